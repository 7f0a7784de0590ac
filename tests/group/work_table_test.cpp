// The work table as the lock of a consolidation, held in a transaction: no
// other connection sees it while the run lasts, and a run leaves neither
// table nor transaction behind, whether it ends well or not, in a transaction
// of its own or in one its caller holds. A table left committed by a run that
// died is replaced; a lock not granted within the busy timeout is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frame/query.h"
#include "group/consolidation/work_table.h"
#include "platform/automation_error.h"
#include "tests/support/test_database.h"

namespace qomar::group {
namespace {

constexpr std::string_view kCreate = " create table tmpArGroupTest( FSonCompany varchar(255) not null default('') ) ";

class WorkTableTest : public ::testing::Test {
 protected:
  void SetUp() override { cn_->execute("create table t_Caller (x int)"); }

  ClaimedWorkTable claim(std::string_view create = kCreate) {
    return ClaimedWorkTable(*cn_, "tmpArGroupTest", create, "the source", "the refusal");
  }
  static bool exists(db::Connection& cn) {
    return frame::query_first_value(cn, "select count(*) from sysobjects where id = object_id(N'tmpArGroupTest')")
               ->to_long() > 0;
  }
  static int32_t count(db::Connection& cn, const std::string& table) {
    return frame::query_first_value(cn, "select count(*) from " + table)->to_long();
  }
  int32_t trancount() { return frame::query_first_value(*cn_, "select @@TRANCOUNT")->to_long(); }

  testing::TestDatabase db_{testing::TestDatabase::Schema::Empty};
  std::unique_ptr<db::Connection> cn_ = db_.connect();
  std::unique_ptr<db::Connection> other_ = db_.connect();
};

// Whether the run ran in a transaction the caller began, and whether it finished.
struct RunCase {
  std::string name;
  bool in_callers_transaction;
  bool finishes;
};

const std::vector<RunCase> kRunCases = {
    {"its own transaction, finished", false, true},
    {"its own transaction, failed", false, false},
    {"the caller's transaction, finished", true, true},
    {"the caller's transaction, failed", true, false},
};

TEST_F(WorkTableTest, ARunIsSeenByNoOtherConnectionAndLeavesNoTableNorTransaction) {
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.name);
    if (c.in_callers_transaction) cn_->execute("begin transaction; insert into t_Caller values (1)");
    {
      ClaimedWorkTable table = claim();
      cn_->execute("insert into tmpArGroupTest(FSonCompany) values('North')");
      EXPECT_TRUE(exists(*cn_));
      EXPECT_FALSE(exists(*other_)) << "the table is committed before the run ends";
      if (c.finishes) table.finish();
    }
    EXPECT_FALSE(exists(*cn_));
    EXPECT_EQ(trancount(), c.in_callers_transaction ? 1 : 0);
    if (c.in_callers_transaction) {
      EXPECT_EQ(count(*cn_, "t_Caller"), 1) << "the caller's own work is undone";
      cn_->execute("commit transaction");
      EXPECT_EQ(count(*other_, "t_Caller"), 1);
      cn_->execute("delete from t_Caller");
    }
    EXPECT_FALSE(exists(*other_));
  }
}

TEST_F(WorkTableTest, ATableLeftCommittedIsReplacedWithinTheRunsTransaction) {
  cn_->execute(kCreate);
  cn_->execute("insert into tmpArGroupTest(FSonCompany) values('left over')");
  for (const bool finishes : {false, true}) {
    SCOPED_TRACE(finishes ? "finished" : "failed");
    {
      ClaimedWorkTable table = claim();
      EXPECT_EQ(count(*cn_, "tmpArGroupTest"), 0) << "the run sees the rows left over";
      EXPECT_EQ(count(*other_, "tmpArGroupTest"), 1) << "the replacement is committed before the run ends";
      if (finishes) table.finish();
    }
    EXPECT_EQ(trancount(), 0);
    // A failed run rolls the drop back too: the next run replaces the table then.
    EXPECT_EQ(exists(*other_), !finishes);
  }
}

TEST_F(WorkTableTest, ACreateThatFailsForAnotherReasonPassesItsErrorAndRollsBack) {
  for (const bool in_callers_transaction : {false, true}) {
    SCOPED_TRACE(in_callers_transaction ? "the caller's transaction" : "its own transaction");
    if (in_callers_transaction) cn_->execute("begin transaction; insert into t_Caller values (1)");
    EXPECT_THROW(claim(" create table tmpArGroupTest( "), db::DbError);
    EXPECT_EQ(trancount(), in_callers_transaction ? 1 : 0);
    if (in_callers_transaction) {
      EXPECT_EQ(count(*cn_, "t_Caller"), 1);
      cn_->execute("rollback transaction");
    }
    EXPECT_FALSE(exists(*cn_));
  }
}

TEST_F(WorkTableTest, AClaimWaitsForAnotherWriterAndIsRefusedPastTheBusyTimeout) {
  other_->execute("begin transaction; insert into t_Caller values (1)");
  const auto start = std::chrono::steady_clock::now();
  try {
    claim();
    FAIL() << "claimed while another connection held the database's write lock";
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), kGroupConsolidationError);
    EXPECT_EQ(error.source(), "the source");
    EXPECT_EQ(error.description(), "the refusal");
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(9)) << "refused without waiting";
  EXPECT_EQ(trancount(), 0);
  other_->execute("commit transaction");

  ClaimedWorkTable table = claim();
  table.finish();
  EXPECT_FALSE(exists(*other_));
}

}  // namespace
}  // namespace qomar::group
