// The ODBC backend against PostgreSQL through psqlODBC, a driver that returns
// every result of a multi-statement batch, so the walk over SQLMoreResults runs
// for real. Runs when QOMAR_TEST_PG_ODBC holds an ODBC connection string
// (scripts/pg-test-server starts a throwaway server and prints one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/decimal_text.h"

namespace qomar::db {
namespace {

constexpr const char* kConnectionVariable = "QOMAR_TEST_PG_ODBC";

class OdbcPostgresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* text = std::getenv(kConnectionVariable);
    if (text == nullptr || *text == '\0')
      GTEST_SKIP() << kConnectionVariable << " is not set (scripts/pg-test-server starts a server and prints it)";
    cn_ = open_connection(text);
  }

  std::unique_ptr<Connection> cn_;
};

// What a result is, written short for comparisons: "count 2" or "rows 1,2,3"
// (a rowset's first column, rows joined by commas).
std::string describe(const Result& result) {
  if (!result.is_rowset) return "count " + std::to_string(result.row_count);
  std::string text = "rows ";
  for (size_t i = 0; i < result.rowset.rows.size(); ++i) {
    const Value& v = result.rowset.rows[i].at(0);
    if (i > 0) text += ",";
    if (auto* n = std::get_if<int64_t>(&v)) text += std::to_string(*n);
    else if (auto* s = std::get_if<std::string>(&v)) text += *s;
    else if (auto* d = std::get_if<Decimal>(&v)) text += decimal_to_string(*d);
    else text += is_null(v) ? "null" : "?";
  }
  return text;
}

std::vector<std::string> describe(const std::vector<Result>& results) {
  std::vector<std::string> out;
  out.reserve(results.size());
  for (const Result& r : results) out.push_back(describe(r));
  return out;
}

// The temp table is made by its own command: psqlODBC counts 0 for DDL where
// SQL Server reports no count, and the backend passes on what the driver says.
TEST_F(OdbcPostgresTest, BatchGivesEveryResultInOrder) {
  struct Case {
    const char* batch;
    std::vector<std::string> results;
  };
  const Case cases[] = {
      {"insert into t values (1); insert into t values (2),(3); select a from t order by a; update t set a=a+1; "
       "select count(*) from t",
       {"count 1", "count 2", "rows 1,2,3", "count 3", "rows 3"}},
      // A statement that changes nothing is still a result, also between others.
      {"delete from t where a > 100; select 'x' as s union all select 'y'; update t set a = 0 where a < 0; "
       "select null",
       {"count 0", "rows x,y", "count 0", "rows null"}},
      {"do $$ begin perform 1; end $$; select 5", {"rows 5"}},
  };
  for (const Case& c : cases) {
    cn_->execute("drop table if exists t; create temp table t(a int)");
    EXPECT_EQ(describe(cn_->execute(c.batch)), c.results) << c.batch;
    EXPECT_TRUE(cn_->errors().empty()) << c.batch;
  }
}

TEST_F(OdbcPostgresTest, ErrorInABatchIsCollectedAndThrown) {
  cn_->execute("create temp table e(a int)");
  try {
    cn_->execute("insert into e values (1); select * from no_such_table; insert into e values (2)");
    FAIL() << "no error";
  } catch (const DbError& e) {
    ASSERT_EQ(e.errors().size(), 1u);
    const ErrorInfo& error = e.errors()[0];
    EXPECT_EQ(error.number, kErrorInCommand);
    EXPECT_EQ(error.sql_state, "42P01");  // undefined table
    EXPECT_NE(error.native_error, 0);
    EXPECT_NE(error.description.find("no_such_table"), std::string::npos) << error.description;
    EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos) << e.what();
    ASSERT_EQ(cn_->errors().size(), 1u);
    EXPECT_EQ(cn_->errors()[0].description, error.description);
    // PostgreSQL runs a multi-statement batch as one transaction and stops at
    // the error (SQL Server would go on): no result reaches the client.
    EXPECT_TRUE(e.results().empty());
  }
  EXPECT_EQ(describe(cn_->execute("select count(*) from e")), std::vector<std::string>{"rows 0"});
  EXPECT_TRUE(cn_->errors().empty());
}

TEST_F(OdbcPostgresTest, ParametersAreBoundInOrder) {
  cn_->execute("create temp table p(s varchar(40), n bigint, m numeric(19,4))");
  const std::vector<Value> row = {std::string("O'Brien 王"), int64_t{-7}, Decimal{-1234567, 4}};
  EXPECT_EQ(describe(cn_->execute("insert into p values (?, ?, ?)", row)), std::vector<std::string>{"count 1"});
  auto stored = cn_->execute("select s, n, m from p").at(0).rowset.rows.at(0);
  EXPECT_EQ(stored.at(0), row[0]);
  EXPECT_EQ(stored.at(1), row[1]);
  ASSERT_TRUE(std::holds_alternative<Decimal>(stored.at(2)));
  EXPECT_EQ(decimal_to_string(std::get<Decimal>(stored.at(2))), "-123.4567");

  struct Case {
    std::string text;
    const char* count;
  };
  // A text parameter selects by value; a quote in it is data, not SQL.
  const Case cases[] = {{"O'Brien 王", "rows 1"}, {"x' or '1'='1", "rows 0"}, {"O'Brien", "rows 0"}};
  for (const Case& c : cases)
    EXPECT_EQ(describe(cn_->execute("select count(*) from p where s = ?", {c.text})), std::vector<std::string>{c.count})
        << c.text;
}

TEST_F(OdbcPostgresTest, ServerMessagesAreKeptButNotThrown) {
  struct Case {
    const char* level;
    const char* sql_state;
  };
  // A NOTICE comes with the success state 00000, a WARNING with 01000.
  const Case cases[] = {{"notice", "00000"}, {"warning", "01000"}};
  for (const Case& c : cases) {
    const std::string batch = std::string("do $$ begin raise ") + c.level + " 'opening balance row'; end $$; select 1";
    EXPECT_EQ(describe(cn_->execute(batch)), std::vector<std::string>{"rows 1"}) << c.level;
    ASSERT_EQ(cn_->errors().size(), 1u) << c.level;
    const ErrorInfo& message = cn_->errors()[0];
    EXPECT_EQ(message.number, 0) << c.level;
    EXPECT_EQ(message.sql_state, c.sql_state);
    EXPECT_NE(message.description.find("opening balance row"), std::string::npos) << message.description;
  }
}

// The session settings the backend gives SQL Server (SET ANSI_WARNINGS ON, SET
// DATEFORMAT ymd, ...) would fail on PostgreSQL and so the connect.
TEST_F(OdbcPostgresTest, OpensWithoutSqlServerSessionSettings) {
  EXPECT_TRUE(cn_->errors().empty());
  EXPECT_EQ(cn_->backend(), "odbc");
  EXPECT_EQ(describe(cn_->execute("select 1")), std::vector<std::string>{"rows 1"});
}

}  // namespace
}  // namespace qomar::db
