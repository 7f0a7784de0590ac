// A recordset opened over a table writes its new rows with only the assigned
// columns. A fake connection records what reaches the database.
#include <gtest/gtest.h>

#include <functional>

#include "platform/automation_error.h"
#include "platform/recordset.h"

namespace qomar {
namespace {

// A fake db::Connection that records each statement and its parameters in calls. A batch execute
// returns select_result as a rowset. A parameterised execute returns one affected row, or throws a
// DbError with native error 515 while fail_inserts is set.
class RecordingConnection : public db::Connection {
 public:
  struct Call {
    std::string sql;
    std::vector<db::Value> params;
  };

  // The rowset returned for every batch; SetUp gives it columns, and a test may add rows before
  // opening.
  db::Rowset select_result;
  std::vector<Call> calls;
  // While this is true, every parameterised statement throws, as a database would when it refuses
  // a row.
  bool fail_inserts = false;

  std::vector<db::Result> execute(std::string_view batch) override {
    calls.push_back({std::string(batch), {}});
    db::Result result;
    result.is_rowset = true;
    result.rowset = select_result;
    return {result};
  }
  std::vector<db::Result> execute(std::string_view statement, const std::vector<db::Value>& params) override {
    calls.push_back({std::string(statement), params});
    if (fail_inserts) {
      db::ErrorInfo error;
      error.number = db::kErrorInCommand;
      error.description = "Cannot insert the value NULL";
      error.native_error = 515;
      throw db::DbError({error});
    }
    db::Result result;
    result.row_count = 1;
    return {result};
  }
  const std::vector<db::ErrorInfo>& errors() const override { return errors_; }
  void set_command_timeout(int) override {}
  void clear_errors() override {}
  std::string_view backend() const override { return "fake"; }
  void close() override {}
  bool is_open() const override { return true; }

 private:
  std::vector<db::ErrorInfo> errors_;
};

class RecordsetTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only FSonCompany is declared not nullable. FDebit is money with four decimal places, and
    // FRate is a float, which takes the separate double path.
    cn.select_result.columns = {
        {"FLngYear", db::SqlType::Int, 4, 0, 0, true},           {"FName", db::SqlType::NVarChar, 80, 0, 0, true},
        {"FSonCompany", db::SqlType::NVarChar, 80, 0, 0, false}, {"FDebit", db::SqlType::Money, 8, 19, 4, true},
        {"FDate", db::SqlType::DateTime, 8, 0, 0, true},         {"FRate", db::SqlType::Float, 8, 0, 0, true}};
  }
  RecordingConnection cn;
};

TEST_F(RecordsetTableTest, NewRowsAreInsertedWithOnlyTheAssignedColumns) {
  // Opening runs the select once as a batch and takes the table name from its from clause.
  auto rs = Recordset::open_table(cn, "select * from tmpArGroupGenLdg where FLngYear=-1");
  ASSERT_EQ(cn.calls.size(), 1u);
  EXPECT_EQ(cn.calls[0].sql, "select * from tmpArGroupGenLdg where FLngYear=-1");
  EXPECT_EQ(rs->table_name(), "tmpArGroupGenLdg");
  EXPECT_EQ(rs->active_connection(), &cn);
  EXPECT_TRUE(rs->eof());

  rs->add_new();
  // The text "2024" is converted for the int column and sent as int64_t 2024.
  rs->set_value("FLngYear", "2024");
  // Field lookup ignores case. The amount 12345678.9999 is sent as Decimal 123456789999 with scale
  // 4.
  rs->set_value("fdebit", Currency::parse("12345678.9999"));
  rs->set_value("FDate", "2024-01-31");
  rs->add_new();  // saves the first row
  ASSERT_EQ(cn.calls.size(), 2u);
  // Only the three assigned columns appear, in the order they were assigned; FName and FSonCompany
  // are left to the database.
  EXPECT_EQ(cn.calls[1].sql, "insert into tmpArGroupGenLdg (FLngYear,FDebit,FDate) values (?,?,?)");
  EXPECT_EQ(cn.calls[1].params,
            (std::vector<db::Value>{int64_t{2024}, db::Decimal{123456789999, 4}, db::DateTime{2024, 1, 31}}));
  rs->set_value("FName", "O'Hara");
  // An explicit null still puts the column into the insert, sent as db::Null, unlike a column that
  // is never assigned.
  rs->set_value("FDebit", Variant::null());
  rs->update();  // saves the last row
  ASSERT_EQ(cn.calls.size(), 3u);
  EXPECT_EQ(cn.calls[2].sql, "insert into tmpArGroupGenLdg (FName,FDebit) values (?,?)");
  EXPECT_EQ(cn.calls[2].params, (std::vector<db::Value>{std::string("O'Hara"), db::Null{}}));
  // No row is pending, so this update sends nothing.
  rs->update();
  EXPECT_EQ(cn.calls.size(), 3u);
  EXPECT_EQ(rs->record_count(), 2);
}

// A double is written by a statement that converts it for its column; the
// prepared insert takes only values of its columns' own kinds.
TEST_F(RecordsetTableTest, ARowWithADoubleFieldIsInsertedByAStatement) {
  auto rs = Recordset::open_table(cn, "select * from tmpArGroupGenLdg where FLngYear=-1");
  rs->add_new();
  rs->set_value("FLngYear", int32_t{2024});
  rs->set_value("FRate", 0.25);
  // update_batch also saves the row that is still pending.
  rs->update_batch();
  ASSERT_EQ(cn.calls.size(), 2u);
  // The upper-case keywords here, against the lower-case insert in the first test, tell the double
  // path apart from the prepared insert.
  EXPECT_EQ(cn.calls[1].sql, "INSERT INTO tmpArGroupGenLdg (FLngYear,FRate) VALUES (?,?)");
  EXPECT_EQ(cn.calls[1].params, (std::vector<db::Value>{int64_t{2024}, 0.25}));
}

TEST_F(RecordsetTableTest, ARowWithNothingAssignedTakesEveryDefault) {
  auto rs = Recordset::open_table(cn, "select * from [dbo].[tmpArGroupAgeLdg] where 0>1 ");
  rs->add_new();
  // With nothing assigned, the insert names no columns and uses DEFAULT VALUES, and the bracketed
  // schema-qualified table name is kept as written.
  rs->update();
  ASSERT_EQ(cn.calls.size(), 2u);
  EXPECT_EQ(cn.calls[1].sql, "INSERT INTO [dbo].[tmpArGroupAgeLdg] DEFAULT VALUES");
}

TEST_F(RecordsetTableTest, DatabaseErrorsPassUnchangedAndTheRowStaysPending) {
  // A temporary table's name keeps its leading #.
  auto rs = Recordset::open_table(cn, "SELECT * FROM #tmpArGroupGenLdg WHERE FLngYear=-1");
  EXPECT_EQ(rs->table_name(), "#tmpArGroupGenLdg");
  rs->add_new();
  rs->set_value("FLngYear", int32_t{2024});
  cn.fail_inserts = true;
  try {
    // The connection's DbError reaches the caller unwrapped, still carrying its native error.
    rs->update();
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.native_error(), 515);
  }
  cn.fail_inserts = false;
  // The row stayed pending after the failure, so a second update sends the same insert again.
  rs->update();
  EXPECT_EQ(cn.calls.back().sql, "insert into #tmpArGroupGenLdg (FLngYear) values (?)");
}

TEST_F(RecordsetTableTest, DetachedViewKeepsItsRowsButWritesNothing) {
  // One stored row; its Decimal 10000 with scale 4 reads as 1.
  cn.select_result.rows = {
      {int64_t{2023}, std::string("a"), std::string(""), db::Decimal{10000, 4}, db::Null{}, db::Null{}}};
  auto rs = Recordset::open_table(cn, "select * from tmpArGroupGenLdg");
  EXPECT_EQ(rs->value("FName").to_string(), "a");
  try {
    // Changing a row that was read from the table is refused with kNotSupported.
    rs->set_value("FName", "b");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kNotSupported);
  }
  // detach drops the connection while the rows stay readable.
  rs->detach();
  EXPECT_EQ(rs->active_connection(), nullptr);
  EXPECT_EQ(rs->value("FDebit").to_string(), "1");
  rs->add_new();
  try {
    // A new row can still be started, but saving it without a connection raises kObjectClosed.
    rs->update();
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kObjectClosed);
  }
  // Only the opening select ever reached the connection.
  EXPECT_EQ(cn.calls.size(), 1u);
}

TEST_F(RecordsetTableTest, AStatementWithoutATableIsRejectedBeforeItRuns) {
  try {
    // "select 1" has no from clause, so no table name is found and the statement is never sent.
    Recordset::open_table(cn, "select 1");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kRecordsetArgument);
  }
  EXPECT_TRUE(cn.calls.empty());
}

}  // namespace
}  // namespace qomar
