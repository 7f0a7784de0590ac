// The ODBC backend, run against the SQLite ODBC driver with plain SQL it accepts.
// The driver runs one statement per call, so batches here have one statement.
#include "platform/db/odbc/odbc_connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/decimal_text.h"

namespace qomar::db {
namespace {

// The SQLite ODBC driver is found at this fixed library path; when the file is absent, every test
// here is skipped.
constexpr const char* kDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

class OdbcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDriver)) GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the new directory's path and each
    // test gets its own database file.
    char pattern[] = "/tmp/qomar-odbc-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // The driver is named by its library path, and the database file lives in the test's own
    // directory.
    connection_string_ = std::string("Driver=") + kDriver + ";Database=" + (dir_ / "test.db").string();
    cn_ = odbc::open_odbc(connection_string_);
  }
  void TearDown() override {
    // The connection is released before its directory is removed.
    cn_.reset();
    // dir_ stays empty when SetUp skipped before mkdtemp, so nothing is removed then.
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Expects exactly one rowset from the statement. It records a failure otherwise and returns an
  // empty Rowset when there are no results at all.
  Rowset query(std::string_view sql) {
    auto results = cn_->execute(sql);
    EXPECT_EQ(results.size(), 1u) << sql;
    EXPECT_TRUE(!results.empty() && results[0].is_rowset) << sql;
    return results.empty() ? Rowset{} : results[0].rowset;
  }

  std::filesystem::path dir_;
  std::string connection_string_;
  std::unique_ptr<Connection> cn_;
};

TEST_F(OdbcTest, MapsColumnTypesAndValues) {
  cn_->execute(
      "create table t (i int, s varchar(20), n nvarchar(10), d decimal(28,10), m money, r real, b bit, "
      "dt datetime)");
  cn_->execute(
      "insert into t values (42, 'it''s', '期初余额', 2.125, 1234567.89, 0.5, 1, "
      "'2024-01-31 10:20:30')");
  cn_->execute("insert into t (i) values (null)");
  Rowset rs = query("select * from t order by i desc");

  struct Expected {
    const char* name;
    SqlType type;
  };
  const Expected columns[] = {{"i", SqlType::Int},     {"s", SqlType::VarChar},  {"n", SqlType::NVarChar},
                              {"d", SqlType::Decimal}, {"m", SqlType::Money},    {"r", SqlType::Real},
                              {"b", SqlType::Bit},     {"dt", SqlType::DateTime}};
  ASSERT_EQ(rs.columns.size(), std::size(columns));
  for (size_t i = 0; i < rs.columns.size(); ++i) {
    EXPECT_EQ(rs.columns[i].name, columns[i].name);
    EXPECT_EQ(rs.columns[i].type, columns[i].type) << columns[i].name;
  }
  // varchar(20) reports size 20, and money reports scale 4.
  EXPECT_EQ(rs.columns[1].size, 20);
  EXPECT_EQ(rs.columns[4].scale, 4);

  ASSERT_EQ(rs.rows.size(), 2u);
  const auto& row = rs.rows[0];
  EXPECT_EQ(row[0], Value(int64_t{42}));
  EXPECT_EQ(row[1], Value(std::string("it's")));
  EXPECT_EQ(row[2], Value(std::string("期初余额")));
  // Exact from the driver's text, not through a double; the driver reports
  // no scale for decimal(28,10), so the text's own decimals are kept.
  ASSERT_TRUE(std::holds_alternative<Decimal>(row[3]));
  EXPECT_EQ(decimal_to_string(std::get<Decimal>(row[3])), "2.125");
  // Money keeps four decimals, so 1234567.89 reads back at scale 4.
  EXPECT_EQ(decimal_to_string(std::get<Decimal>(row[4])), "1234567.8900");
  EXPECT_EQ(row[5], Value(0.5));
  EXPECT_EQ(row[6], Value(true));
  EXPECT_EQ(row[7], Value(DateTime{2024, 1, 31, 10, 20, 30, 0}));
  // The row with only i given sorts last under desc, since SQLite orders null lowest. Every column
  // of that row is null.
  for (size_t i = 1; i < rs.rows[1].size(); ++i) EXPECT_TRUE(is_null(rs.rows[1][i])) << rs.columns[i].name;
}

TEST_F(OdbcTest, BindsParametersOfEveryKind) {
  cn_->execute("create table p (i int, s varchar(40), m money, dt datetime, b bit, r float, z varchar(10))");
  // One value of each Value alternative is bound here, ending with Null for the last column.
  const std::vector<Value> params = {
      int64_t{7}, std::string("O'Brien 王"), Decimal{-1234567, 4}, DateTime{2005, 3, 31, 0, 0, 0, 0}, true, 2.25,
      Null{}};
  auto results = cn_->execute("insert into p values (?, ?, ?, ?, ?, ?, ?)", params);
  ASSERT_EQ(results.size(), 1u);
  // An insert gives one result that is not a rowset, with a count of 1.
  EXPECT_EQ(results[0].row_count, 1);

  Rowset rs = query("select i, s, m, dt, b, r, z from p");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Value(int64_t{7}));
  EXPECT_EQ(rs.rows[0][1], Value(std::string("O'Brien 王")));
  EXPECT_EQ(decimal_to_string(std::get<Decimal>(rs.rows[0][2])), "-123.4567");
  EXPECT_EQ(rs.rows[0][3], Value(DateTime{2005, 3, 31, 0, 0, 0, 0}));
  EXPECT_EQ(rs.rows[0][4], Value(true));
  EXPECT_EQ(rs.rows[0][5], Value(2.25));
  EXPECT_TRUE(is_null(rs.rows[0][6]));

  // A text parameter selects by value; a quote in it is data, not SQL.
  auto selected = cn_->execute("select count(*) from p where s = ?", {std::string("O'Brien 王")});
  EXPECT_EQ(selected.at(0).rowset.rows.at(0).at(0), Value(int64_t{1}));
  selected = cn_->execute("select count(*) from p where s = ?", {std::string("x' or '1'='1")});
  EXPECT_EQ(selected.at(0).rowset.rows.at(0).at(0), Value(int64_t{0}));
}

TEST_F(OdbcTest, InsertRowsSendsEveryRowInGroupsUntilFlush) {
  cn_->execute("create table g (i int not null primary key, s varchar(20), m money)");
  // 3 columns: groups of 666 rows, so 2,000 rows are three full groups and a
  // short one that only flush() sends.
  auto inserter = cn_->insert_rows("g", {"i", "s", "m"});
  // 2000 = 3 × 666 + 2, so three groups go out during the loop and the last two rows wait for
  // flush; every seventh row has a null m.
  for (int64_t i = 1; i <= 2000; ++i) {
    inserter->insert({i, std::string("row ") + std::to_string(i),
                      i % 7 == 0 ? Value(Null{}) : Decimal{static_cast<__int128>(i) * 25, 2}});
  }
  inserter->flush();
  inserter->flush();  // nothing held: sends nothing
  Rowset rs = query("select count(*), sum(i), min(s), max(i), count(m) from g");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Value(int64_t{2000}));
  // The sum of 1 to 2000 is 2000 × 2001 / 2 = 2,001,000.
  EXPECT_EQ(rs.rows[0][1], Value(int64_t{2001000}));
  // min(s) compares text, and "row 1" sorts before "row 10" and the rest.
  EXPECT_EQ(rs.rows[0][2], Value(std::string("row 1")));
  EXPECT_EQ(rs.rows[0][3], Value(int64_t{2000}));
  // count(m) skips the 285 nulls at multiples of seven, leaving 1715.
  EXPECT_EQ(rs.rows[0][4], Value(int64_t{2000 - 2000 / 7}));
  rs = query("select s, m from g where i = 1999");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Value(std::string("row 1999")));
  // m for row 1999 is 1999 × 25 at scale 2, which is 499.75, read back as money at scale 4.
  EXPECT_EQ(decimal_to_string(std::get<Decimal>(rs.rows[0][1])), "499.7500");

  // A refused row fails its group: the groups before it stay, its own is not inserted.
  auto again = cn_->insert_rows("g", {"i", "s", "m"});
  // 666 rows fill exactly one group, so the 666th insert sends it and the count rises from 2000 to
  // 2666 without a flush.
  for (int64_t i = 3001; i <= 3666; ++i) again->insert({i, std::string("x"), Null{}});
  EXPECT_EQ(query("select count(*) from g").rows.at(0).at(0), Value(int64_t{2666}));
  again->insert({int64_t{4001}, std::string("y"), Null{}});
  // Row 4001 and the duplicate key 1 share the held group, so flush fails and 4001 is not stored
  // either.
  again->insert({int64_t{1}, std::string("duplicate"), Null{}});
  EXPECT_THROW(again->flush(), DbError);
  EXPECT_EQ(query("select count(*) from g where i > 4000").rows.at(0).at(0), Value(int64_t{0}));
  // A row with fewer values than the three columns is refused with invalid_argument.
  EXPECT_THROW(again->insert({int64_t{5}}), std::invalid_argument);
}

TEST_F(OdbcTest, RowCountsIncludeStatementsThatChangeNothing) {
  cn_->execute("create table c (i int)");
  for (int i = 0; i < 3; ++i) cn_->execute("insert into c values (" + std::to_string(i) + ")");
  struct Case {
    const char* sql;
    int64_t count;
  };
  // "changed nothing" arrives from the driver as SQL_NO_DATA, still a result.
  const Case cases[] = {
      {"update c set i = i + 1 where i >= 1", 2}, {"delete from c where i > 100", 0}, {"delete from c", 3}};
  for (const Case& c : cases) {
    auto results = cn_->execute(c.sql);
    ASSERT_EQ(results.size(), 1u) << c.sql;
    EXPECT_FALSE(results[0].is_rowset);
    EXPECT_EQ(results[0].row_count, c.count) << c.sql;
  }
}

TEST_F(OdbcTest, ErrorsFillTheCollectionAndAreThrown) {
  try {
    cn_->execute("select * from no_such_table");
    FAIL() << "no error";
  } catch (const DbError& e) {
    ASSERT_FALSE(e.errors().empty());
    EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos);
    EXPECT_EQ(e.errors()[0].number, kErrorInCommand);
    EXPECT_EQ(e.errors()[0].sql_state.size(), 5u);
    // source names the driver that raised the error.
    EXPECT_NE(e.errors()[0].source.find("SQLite"), std::string::npos);
  }
  ASSERT_FALSE(cn_->errors().empty());
  EXPECT_NE(cn_->errors()[0].description.find("no_such_table"), std::string::npos);
  // The next clean command starts a fresh collection.
  cn_->execute("select 1");
  EXPECT_TRUE(cn_->errors().empty());
  EXPECT_THROW(cn_->execute("selec 1"), DbError);
  // clear_errors empties the collection without running a command.
  cn_->clear_errors();
  EXPECT_TRUE(cn_->errors().empty());
}

TEST_F(OdbcTest, RowsetsOutliveTheConnection) {
  // The rowset is held by value, so its rows stay readable after close.
  Rowset rs = query("select 'kept' as v");
  cn_->close();
  EXPECT_FALSE(cn_->is_open());
  EXPECT_EQ(rs.rows.at(0).at(0), Value(std::string("kept")));
  // Executing on a closed connection throws, while backend() still answers.
  EXPECT_THROW(cn_->execute("select 1"), DbError);
  EXPECT_EQ(cn_->backend(), "odbc");
}

TEST_F(OdbcTest, FailedConnectNeverShowsThePassword) {
  const std::string text = "Driver=/nonexistent/libnodriver.so;UID=u;PWD=hunter2;Database=x";
  try {
    // The password is also passed separately; neither the message nor any error description may
    // contain it.
    odbc::open_odbc(text, "hunter2");
    FAIL() << "connected";
  } catch (const DbError& e) {
    ASSERT_FALSE(e.errors().empty());
    EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
    for (const ErrorInfo& info : e.errors()) EXPECT_EQ(info.description.find("hunter2"), std::string::npos);
  }
}

TEST_F(OdbcTest, OpenConnectionPassesOdbcStringsToTheDriver) {
  // The string has a Driver key, so open_connection hands it to the ODBC backend as it is.
  auto cn = open_connection(connection_string_);
  EXPECT_EQ(cn->backend(), "odbc");
  auto results = cn->execute("select 40 + 2 as answer");
  EXPECT_EQ(results.at(0).rowset.rows.at(0).at(0), Value(int64_t{42}));
}

}  // namespace
}  // namespace qomar::db
