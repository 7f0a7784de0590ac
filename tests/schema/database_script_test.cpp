/*
 * Tests the schema script code. accounting_table_names must name each table once, and each name
 * must be queryable. sql_value_literal must give literals that read back as the same db::Value and
 * never split a batch. write_database_script writes inserts for non-empty tables, splitting large
 * tables into several statements. Its output, split by split_batches and run against an
 * empty-schema database, must reproduce every table row for row.
 */
#include "schema/database_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "schema/accounting_schema.h"
#include "tests/support/test_database.h"

namespace qomar::schema {
namespace {

using db::Value;
using testing::TestDatabase;

// Throws unless exactly one row comes back, so a missing key fails loudly instead of reading past
// the rows.
std::vector<db::Value> select_row(db::Connection& cn, const std::string& sql) {
  const db::Rowset rows = db::first_rowset(cn.execute(sql));
  if (rows.rows.size() != 1) throw std::runtime_error("not one row: " + sql);
  return rows.rows[0];
}

size_t occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  // The search resumes one past each match start, so overlapping matches count: "aa" occurs twice
  // in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(DatabaseScript, NamesEveryTableOfTheSchemaOnce) {
  TestDatabase database;
  const std::vector<std::string> names = accounting_table_names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.size(), 67u + 4u);  // the accounting tables and the suite components'
  EXPECT_EQ(names.front(), "t_RP_SystemProfile");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A name without a table would throw here.
    EXPECT_NO_THROW(database.execute("select count(*) from " + name));
  }
}

// Each value, written as a literal into a column of its type, reads back as it was.
TEST(SqlValueLiteral, ReadsBackAsTheValueOnTheEmbeddedBackend) {
  struct Case {
    const char* column;
    Value value;
  };
  // These cases cover the edges. Money at four decimals, a decimal with 28 digits, quotes of both
  // kinds, GO alone on a line, CRLF, empty text and a -- inside text are included. So are doubles
  // with extreme exponents, a datetime with milliseconds and a null.
  const std::vector<Case> cases = {
      {"i", Value{int64_t{-2147483647}}},
      {"b", Value{true}},
      {"m", Value{db::Decimal{-92233720368547758, 4}}},
      {"m", Value{db::Decimal{15000, 4}}},
      {"d", Value{db::Decimal{static_cast<__int128>(123456789012345678) * 10000000000 + 1, 10}}},
      {"t", Value{std::string("O'Brien \"quoted\"")}},
      {"t", Value{std::string("人民币 '按季度'")}},
      {"t", Value{std::string("two lines\nGO\nand a tab\there")}},
      {"t", Value{std::string("\r\n")}},
      {"t", Value{std::string("")}},
      {"v", Value{std::string("plain ascii; -- not a comment")}},
      {"f", Value{0.1}},
      {"f", Value{-1.5e300}},
      {"f", Value{3.0}},
      {"dt", Value{db::DateTime{2026, 2, 28}}},
      {"dt", Value{db::DateTime{1999, 12, 31, 23, 59, 58, 997}}},
      {"t", Value{db::Null{}}},
  };
  // Only the lit table is needed, so no accounting tables are made.
  TestDatabase database(TestDatabase::Schema::Empty);
  database.execute(
      "create table lit (k int not null primary key, i int, b bit, m money, d decimal(28,10), t nvarchar(50), "
      "v varchar(50), f float, dt datetime)");
  int key = 0;
  for (const Case& c : cases) {
    const std::string literal = sql_value_literal(c.value);
    SCOPED_TRACE(literal);
    const std::string insert =
        "insert into lit (k, " + std::string(c.column) + ") values\n(" + std::to_string(++key) + ", " + literal + ")\n";
    // No line of a literal ends the batch it stands in.
    ASSERT_EQ(split_batches(insert).size(), 1u);
    database.execute(insert);
    const auto row = select_row(database.connection(),
                                "select " + std::string(c.column) + " from lit where k = " + std::to_string(key));
    // Compares the whole Value, so the type read back must match as well as the value.
    EXPECT_EQ(row[0], c.value);
  }
  // A date reads the same under any DATEFORMAT: ISO 8601 with a T.
  EXPECT_EQ(sql_value_literal(Value{db::DateTime{2026, 1, 2}}), "'2026-01-02T00:00:00'");
  // Only text with non-ASCII characters gets the N prefix.
  EXPECT_EQ(sql_value_literal(Value{std::string("人")}), "N'人'");
  EXPECT_EQ(sql_value_literal(Value{std::string("a")}), "'a'");
}

// A table of more rows than one INSERT may hold goes as several, and the
// script made into an empty database gives every row back.
TEST(DatabaseScript, RecreatesTheDatabaseInInsertsOfAtMostAThousandRows) {
  TestDatabase source;
  std::string batch;
  // 2500 rows should give 1000 + 1000 + 500, hence three statements.
  for (int id = 1; id <= 2500; ++id) {
    batch += "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (" + std::to_string(id) + ", 1, '" +
             std::to_string(id) + "', N'客户 " + std::to_string(id) + "')\n";
  }
  source.execute(batch);
  // Ten decimal places check that the script keeps the rate's precision.
  source.execute("insert into t_Currency (FCurrencyID, FNumber, FExchangeRate) values (2, 'USD', 7.1234567891)");

  std::ostringstream script;
  write_database_script(source.connection(), script);
  // The trailing space keeps tables whose names merely start with t_Item, such as t_ItemClass, out
  // of the count.
  EXPECT_EQ(occurrences(script.str(), "insert into t_Item "), 3u);
  EXPECT_EQ(occurrences(script.str(), "insert into t_Currency "), 1u);
  EXPECT_EQ(occurrences(script.str(), "insert into t_Voucher "), 0u);  // no rows, no statement

  TestDatabase copy(TestDatabase::Schema::Empty);
  // Each batch runs alone, in script order, on an empty-schema database.
  for (const std::string& statement : split_batches(script.str())) copy.execute(statement);
  for (const std::string& table : accounting_table_names()) {
    SCOPED_TRACE(table);
    const db::Rowset want = db::first_rowset(source.execute("select * from " + table));
    const db::Rowset got = db::first_rowset(copy.execute("select * from " + table));
    // Rows are compared in the order each select returns them.
    EXPECT_EQ(got.rows, want.rows);
  }
}

}  // namespace
}  // namespace qomar::schema
