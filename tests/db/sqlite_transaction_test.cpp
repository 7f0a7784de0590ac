// T-SQL transactions on the embedded backend, with SQL Server's meaning: the
// writes of a transaction wait for another writer's commit instead of failing,
// a savepoint undoes only what followed it, @@TRANCOUNT tells whether a
// transaction is open, a rollback leaves the catalog as the file has it, and a
// CREATE TABLE overtaken by another connection's create fails with SQL
// Server's error. Tests that run a second thread say "Thread" in their names.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/sql_server_errors.h"
#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {
namespace {

using SqliteTransactionTest = SqliteBackendTest;

// Commits `writer`'s open transaction from another thread after a pause long
// enough for the test's thread to be waiting for the lock.
class DelayedCommit {
 public:
  explicit DelayedCommit(Connection& writer)
      : thread_([&writer] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          writer.execute("commit transaction");
        }) {}
  ~DelayedCommit() { thread_.join(); }
  DelayedCommit(const DelayedCommit&) = delete;
  DelayedCommit& operator=(const DelayedCommit&) = delete;

 private:
  std::thread thread_;
};

TEST_F(SqliteTransactionTest, ATransactionWaitsForTheCommitOfAWriterInAnotherThread) {
  cn_->execute("create table t (x int)");
  auto writer = open_another();
  writer->execute("begin transaction; insert into t values (1)");
  auto second = open_another();
  {
    DelayedCommit commit(*writer);
    // Begun without the write lock, the transaction would read first and then
    // fail at its insert with "database is locked", without waiting.
    second->execute("begin transaction");
    second->execute("insert into t select count(*) + 10 from t");
    second->execute("commit transaction");
  }
  EXPECT_EQ(render_rows(query("select x from t order by x")), (std::vector<std::string>{"1", "11"}));
}

TEST_F(SqliteTransactionTest, ASavepointUndoesOnlyWhatFollowedItAndTrancountCountsTransactions) {
  cn_->execute("create table t (x int)");
  struct Step {
    std::string batch;
    int trancount;
    std::vector<std::string> rows;  // of t after the batch
  };
  const std::vector<Step> steps = {
      {"insert into t values (1)", 0, {"1"}},
      {"begin transaction; insert into t values (2)", 1, {"1", "2"}},
      {"save transaction before_three; insert into t values (3)", 1, {"1", "2", "3"}},
      {"rollback transaction before_three", 1, {"1", "2"}},
      {"insert into t values (4); commit transaction", 0, {"1", "2", "4"}},
      {"begin tran; insert into t values (5); rollback tran", 0, {"1", "2", "4"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.batch);
    cn_->execute(step.batch);
    EXPECT_EQ(render_rows(query("select @@TRANCOUNT")), std::vector<std::string>{std::to_string(step.trancount)});
    EXPECT_EQ(render_rows(query("select x from t order by x")), step.rows);
  }
  EXPECT_EQ(render_rows(query("if @@trancount = 0 select 'none' else select 'open'")),
            std::vector<std::string>{"none"});
}

// The rollback takes the schema version back; another connection's create
// then brings the file to that version again, with another schema.
TEST_F(SqliteTransactionTest, ATableCreatedInARolledBackTransactionIsGoneForTheCatalog) {
  for (const std::string rollback : {"rollback transaction", "rollback transaction before_gone"}) {
    SCOPED_TRACE(rollback);
    const bool to_savepoint = rollback.find("before_gone") != std::string::npos;
    cn_->execute(to_savepoint ? "begin transaction; save transaction before_gone" : "begin transaction");
    cn_->execute("create table gone (x int); insert into gone values (1)");
    EXPECT_EQ(render_rows(query("select x from gone")), std::vector<std::string>{"1"});
    cn_->execute(rollback);
    if (to_savepoint) cn_->execute("commit transaction");
    open_another()->execute("create table kept" + std::to_string(to_savepoint) + " (x int)");

    EXPECT_EQ(error_of("select x from gone"), kInvalidObject);
    cn_->execute("create table gone (y int); insert into gone values (2)");
    EXPECT_EQ(render_rows(query("select y from gone")), std::vector<std::string>{"2"});
    cn_->execute("drop table gone");
  }
}

TEST_F(SqliteTransactionTest, ACreateOvertakenByACreateInAnotherThreadIsSqlServersError) {
  auto first = open_another();
  first->execute("begin transaction; create table t (x int)");
  {
    DelayedCommit commit(*first);
    // The catalog sees no t yet: the create waits for the first's lock and
    // then meets the table the first has committed.
    EXPECT_EQ(error_of("create table t (y int)"), kAlreadyExists);
  }
  EXPECT_EQ(render_rows(query("select count(*) from sysobjects where name = 't'")), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace qomar::db::testing
