// Rows inserted through Connection::insert_rows are stored as an INSERT of
// literals stores them: the same SQLite values and types, byte for byte, and
// the same errors for values their columns refuse.
#include <sqlite3.h>

#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {
namespace {

constexpr const char* kColumns =
    "(FID int not null primary key, FSmall smallint, FBit bit, FAmount money, FSmallMoney smallmoney, "
    "FQty decimal(9,2), FRate decimal(28,10), FFloat float, FDate datetime, FMinute smalldatetime, "
    "FCode varchar(8), FName nvarchar(8), FFixed char(4), FNote text)";

const std::vector<std::string> kNames = {"FID",    "FSmall", "FBit",    "FAmount", "FSmallMoney", "FQty",   "FRate",
                                         "FFloat", "FDate",  "FMinute", "FCode",   "FName",       "FFixed", "FNote"};

struct StoredRow {
  const char* literals;
  std::vector<Value> values;
};

const std::vector<StoredRow> kRows = {
    {"1, -5, 1, -1234.50, 0.05, 7.12, 7.1200, 1.5, '2025-01-31', '2025-01-31 10:20:30', 'O''Neill', N'人民币', "
     "'ab', 'x'",
     {int64_t{1}, int64_t{-5}, true, Decimal{-123450, 2}, Decimal{5, 2}, Decimal{712, 2}, Decimal{71200, 4}, 1.5,
      DateTime{2025, 1, 31}, DateTime{2025, 1, 31, 10, 20, 30}, std::string("O'Neill"), std::string("人民币"),
      std::string("ab"), std::string("x")}},
    {"2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
     {int64_t{2}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{},
      Null{}}},
    // The limits of each type, empty text, the last tick of a leap day.
    {"3, 32767, 0, 922337203685477.5807, -214748.3648, -9999999.99, -123456789012345678.0123456789, -0.25, "
     "'2024-02-29 23:59:59.997', '2024-02-29 23:59:00', '', N'', '', ''",
     {int64_t{3}, int64_t{32767}, false, Decimal{INT64_MAX, 4}, Decimal{-2147483648LL, 4}, Decimal{-999999999, 2},
      Decimal{-(__int128{1234567890123456780LL} * 1000000000 + 123456789), 10}, -0.25,
      DateTime{2024, 2, 29, 23, 59, 59, 997}, DateTime{2024, 2, 29, 23, 59}, std::string(), std::string(),
      std::string(), std::string()}},
    // Rounding to the column: extra decimals, milliseconds between ticks, seconds of a smalldatetime;
    // whole numbers into exact and float columns; text of the database code page in a varchar.
    {"4, 0, 7, 1.23455, 0.00005, 2.345, 1, 1, '1753-01-01 00:00:00.002', '2079-06-06 10:20:31', N'中文', "
     "N'中文中文中文中文', 'abcd', 'long text'",
     {int64_t{4}, int64_t{0}, int64_t{7}, Decimal{123455, 5}, Decimal{5, 5}, Decimal{2345, 3}, int64_t{1}, int64_t{1},
      DateTime{1753, 1, 1, 0, 0, 0, 2}, DateTime{2079, 6, 6, 10, 20, 31}, std::string("中文"),
      std::string("中文中文中文中文"), std::string("abcd"), std::string("long text")}},
};

class RowInserterTest : public SqliteBackendTest {
 protected:
  // Each column's SQLite type and value, as SQLite itself reads the file.
  std::vector<std::string> stored(const std::string& table) {
    std::string columns;
    for (const std::string& name : kNames) {
      columns += (columns.empty() ? "" : "||'|'||") + ("typeof(" + name + ")||':'||quote(" + name + ")");
    }
    const std::string sql = "select " + columns + " from " + table + " order by FID";
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path_.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return rows;
  }

  // The error number of inserting `row` into t_fast, or 0.
  int insert_error(const std::vector<std::string>& columns, const std::vector<Value>& row) {
    try {
      cn_->insert_rows("t_fast", columns)->insert(row);
    } catch (const DbError& e) {
      return e.native_error();
    }
    return 0;
  }
};

// The embedded backend's own inserter and the parameterized INSERT every
// other backend sends both store what the literals store.
TEST_F(RowInserterTest, StoresWhatAnInsertOfLiteralsStores) {
  for (const char* table : {"t_literal", "t_fast", "t_param"}) {
    cn_->execute(std::string("create table ") + table + " " + kColumns);
  }
  const std::unique_ptr<RowInserter> fast = cn_->insert_rows("t_fast", kNames);
  const std::unique_ptr<RowInserter> param = cn_->Connection::insert_rows("t_param", kNames);
  for (const StoredRow& row : kRows) {
    cn_->execute("insert into t_literal (" +
                 [] {
                   std::string names;
                   for (const std::string& n : kNames) names += (names.empty() ? "" : ",") + n;
                   return names;
                 }() +
                 ") values (" + row.literals + ")");
    fast->insert(row.values);
    param->insert(row.values);
  }
  fast->flush();
  param->flush();  // the parameterized inserter sends its rows in groups
  const std::vector<std::string> expected = stored("t_literal");
  ASSERT_EQ(expected.size(), kRows.size());
  // Spot checks that the comparison sees storage: units of the column's scale, a wide decimal as a BLOB.
  EXPECT_THAT(expected[0], ::testing::HasSubstr("integer:-12345000|integer:500|integer:712|blob:X'"));
  EXPECT_EQ(stored("t_fast"), expected);
  EXPECT_EQ(stored("t_param"), expected);
}

struct RefusedValue {
  const char* column;
  const char* literal;
  Value value;
  int error;
};

// A value its column refuses fails with the error of the literal INSERT, and
// the rows before it stay.
TEST_F(RowInserterTest, RefusesWhatAnInsertOfLiteralsRefuses) {
  cn_->execute(std::string("create table t_fast ") + kColumns);
  cn_->insert_rows("t_fast", {"FID"})->insert({int64_t{1}});
  const std::vector<RefusedValue> cases = {
      {"FSmall", "40000", int64_t{40000}, 220},
      {"FAmount", "922337203685477.5808", Decimal{9223372036854775808ULL / 10 + 1, 3}, 8115},
      {"FQty", "10000000", int64_t{10000000}, 8115},
      {"FCode", "'abcdefghi'", std::string("abcdefghi"), 8152},
      {"FName", "N'中文中文中文中文中'", std::string("中文中文中文中文中"), 8152},
      {"FDate", "'1752-12-31'", DateTime{1752, 12, 31}, 242},
  };
  for (const RefusedValue& c : cases) {
    const int literal =
        error_of(std::string("insert into t_fast (FID, ") + c.column + ") values (2, " + c.literal + ")");
    EXPECT_EQ(literal, c.error) << c.column;
    EXPECT_EQ(insert_error({"FID", c.column}, {int64_t{2}, c.value}), c.error) << c.column;
  }
  EXPECT_EQ(error_of("insert into t_fast (FID) values (3000000000)"), 8115);
  EXPECT_EQ(insert_error({"FID"}, {int64_t{3000000000}}), 8115);
  EXPECT_EQ(insert_error({"FID"}, {int64_t{1}}), 2627);
  EXPECT_EQ(insert_error({"FID", "FCode"}, {Null{}, std::string("x")}), 515);
  EXPECT_EQ(render_rows(query("select FID from t_fast")), std::vector<std::string>{"1"});
}

// Names the catalog does not know fail at once; a value of another kind than
// its column's, or a row of the wrong size, is the caller's mistake.
TEST_F(RowInserterTest, UnknownNamesAndMismatchedValuesAreRefused) {
  cn_->execute(std::string("create table t_fast ") + kColumns);
  const auto error_number = [&](std::string_view table, const std::vector<std::string>& columns) {
    try {
      cn_->insert_rows(table, columns);
    } catch (const DbError& e) {
      return e.native_error();
    }
    return 0;
  };
  EXPECT_EQ(error_number("t_missing", {"FID"}), 208);
  EXPECT_EQ(error_number("t_fast", {"FID", "FMissing"}), 207);
  const std::unique_ptr<RowInserter> rows = cn_->insert_rows("t_fast", {"FID", "FAmount", "FDate"});
  EXPECT_THROW(rows->insert({int64_t{1}, std::string("12.50"), Null{}}), std::invalid_argument);
  EXPECT_THROW(rows->insert({int64_t{1}, Null{}, Decimal{20250131, 0}}), std::invalid_argument);
  EXPECT_THROW(rows->insert({int64_t{1}, Null{}}), std::invalid_argument);
  EXPECT_EQ(render_rows(query("select count(*) from t_fast")), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace qomar::db::testing
