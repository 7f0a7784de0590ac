// The work table as the lock of a consolidation: what a run claims it drops,
// on success or failure; what it did not create it never touches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/query.h"
#include "group/consolidation/work_table.h"
#include "platform/automation_error.h"
#include "tests/support/test_database.h"

namespace qomar::group {
namespace {

constexpr std::string_view kCreate = " create table tmpArGroupTest( FSonCompany varchar(255) not null default('') ) ";

class WorkTableTest : public ::testing::Test {
 protected:
  bool exists() {
    return frame::query_first_value(*cn_, "select count(*) from sysobjects where id = object_id(N'tmpArGroupTest')")
               ->to_long() > 0;
  }

  testing::TestDatabase db_{testing::TestDatabase::Schema::Empty};
  std::unique_ptr<db::Connection> cn_ = db_.connect();
};

TEST_F(WorkTableTest, ARunDropsTheTableItCreatedWhetherItEndsWellOrNot) {
  {
    ClaimedWorkTable table(*cn_, "tmpArGroupTest", kCreate, "the source", "the refusal");
    EXPECT_TRUE(exists());
    table.drop();
    EXPECT_FALSE(exists());
  }
  {
    ClaimedWorkTable table(*cn_, "tmpArGroupTest", kCreate, "the source", "the refusal");
    cn_->execute("insert into tmpArGroupTest(FSonCompany) values('North')");
  }  // a run that ended by an error
  EXPECT_FALSE(exists());
}

TEST_F(WorkTableTest, ATableThatExistsIsRefusedAndLeftAlone) {
  cn_->execute(kCreate);
  cn_->execute("insert into tmpArGroupTest(FSonCompany) values('the running one')");
  try {
    ClaimedWorkTable table(*cn_, "tmpArGroupTest", kCreate, "the source", "the refusal");
    FAIL() << "claimed a table that exists";
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), kGroupConsolidationError);
    EXPECT_EQ(error.source(), "the source");
    EXPECT_EQ(error.description(), "the refusal");
  }
  EXPECT_EQ(frame::query_first_value(*cn_, "select FSonCompany from tmpArGroupTest")->to_string(), "the running one");
}

TEST_F(WorkTableTest, ACreateThatFailsForAnotherReasonPassesItsErrorAndTouchesNothing) {
  cn_->execute(kCreate);
  // Not the refusal: the database's own error, and the table of another run stays.
  EXPECT_THROW(ClaimedWorkTable(*cn_, "tmpArGroupTest", " create table tmpArGroupTest( ", "the source", "the refusal"),
               db::DbError);
  EXPECT_TRUE(exists());
}

}  // namespace
}  // namespace qomar::group
