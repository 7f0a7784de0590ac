/*
 * Tests that a CallDeadline in scope makes connections opened later on the same thread fail with a
 * query timeout (HYT00). This holds whether a command is already running or has not started. SetUp
 * fills a 400-row table so that a three-way cross join runs long enough to be cut off. Nested
 * deadlines, a connection opened earlier and one opened on another thread show how a deadline
 * attaches to connections.
 */
#include "platform/db/call_deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/test_database.h"

namespace qomar::db {
namespace {

using Clock = std::chrono::steady_clock;

class CallDeadlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fill = "create table n (n int)";
    // One batch holds the create statement followed by 400 inserts of 0 to 399, all sent in a
    // single execute call.
    for (int i = 0; i < 400; ++i) fill += " insert into n (n) values (" + std::to_string(i) + ")";
    db_.execute(fill);
  }

  static void expect_timeout(Connection& cn, std::string_view batch) {
    try {
      cn.execute(batch);
      // Reaching this line means execute returned normally, so the test fails and names the batch.
      ADD_FAILURE() << "no timeout: " << batch;
    } catch (const DbError& e) {
      ASSERT_FALSE(e.errors().empty());
      // Only the last collected error is checked for the timeout number and state.
      EXPECT_EQ(e.errors().back().number, kQueryTimeoutExpired);
      EXPECT_EQ(e.errors().back().sql_state, "HYT00");
    }
  }

  testing::TestDatabase db_{testing::TestDatabase::Schema::Empty};
};

// Three copies of 400 rows joined: 64 million rows, far beyond a second.
constexpr std::string_view kLongQuery = "select count(*) from n a, n b, n c where a.n + b.n <> c.n";

TEST_F(CallDeadlineTest, ARunningCommandIsStoppedAtTheDeadline) {
  const auto start = Clock::now();
  {
    CallDeadline deadline(start + std::chrono::seconds(1));
    auto cn = db_.connect();
    expect_timeout(*cn, kLongQuery);
  }
  // The time is measured from before the connect and includes teardown, so the bound is loose
  // against the one-second deadline.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 20.0);
}

TEST_F(CallDeadlineTest, NoCommandRunsOncePastTheDeadline) {
  CallDeadline deadline(Clock::now() + std::chrono::seconds(30));
  auto cn = db_.connect();
  EXPECT_NO_THROW(cn->execute("select count(*) from n"));
  {
    // A nested deadline shortens, never extends.
    CallDeadline passed(Clock::now() - std::chrono::seconds(1));
    CallDeadline later(Clock::now() + std::chrono::hours(1));
    // This connection is opened while both nested deadlines are in scope, so it takes the earlier
    // one, which has already passed.
    auto late = db_.connect();
    expect_timeout(*late, "select 1");
    // Starting a row insertion under a passed deadline also throws, not only execute.
    EXPECT_THROW(late->insert_rows("n", {"n"}), DbError);
  }
  // The connection opened before keeps its own deadline.
  EXPECT_NO_THROW(cn->execute("select count(*) from n"));
}

TEST_F(CallDeadlineTest, ConnectionsOpenedWithoutADeadlineOrOnAnotherThreadAreUntouched) {
  CallDeadline passed(Clock::now() - std::chrono::seconds(1));
  std::unique_ptr<Connection> other;
  // The connection is opened on a new thread, where this thread's deadline does not apply, and it
  // is used here after the join.
  std::thread([&] { other = db_.connect(); }).join();
  EXPECT_NO_THROW(other->execute("select 1"));
}

}  // namespace
}  // namespace qomar::db
