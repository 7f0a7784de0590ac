// T-SQL transactions on the embedded backend, with SQL Server's meaning: a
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
