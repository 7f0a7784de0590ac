// A connection opened after another one on the same file has closed starts
// as a fresh session, sees the file as it is on disk now, and leaves what it
// wrote in the file itself when it closes.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {
namespace {

namespace fs = std::filesystem;

using SqliteReopenTest = SqliteBackendTest;

Rowset last_rowset(Connection& cn, std::string_view batch) {
  std::vector<Result> results = cn.execute(batch);
  for (auto it = results.rbegin(); it != results.rend(); ++it) {
    if (it->is_rowset) return it->rowset;
  }
  ADD_FAILURE() << "no rowset from: " << batch;
  return {};
}

// The one value a plain SQLite handle reads from `file` with `sql`.
std::string raw_value(const std::string& file, const char* sql) {
  sqlite3* raw = nullptr;
  std::string value = "(cannot open)";
  if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    value = "(no row)";
    if (sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      value = sqlite3_errmsg(raw);
    } else if (sqlite3_step(stmt) == SQLITE_ROW) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(raw);
  return value;
}

// A new database file at `file` whose table t holds the one value `x`.
void write_database(const std::string& file, int x) {
  auto cn = sqlite::open_sqlite(file, OpenMode::Create);
  cn->execute("create table t (x int); insert into t values (" + std::to_string(x) + ")");
  cn->close();
}

TEST_F(SqliteReopenTest, NextSessionHasNoTemporaryTablesTransactionOrLocks) {
  cn_->execute("create table t (x int); insert into t values (1)");
  auto first = open_another();
  first->execute("create table #work (a int); insert into #work values (5); create index ix_work on #work (a)");
  first->execute("begin transaction; insert into t values (2)");
  first->close();  // the open transaction is rolled back

  auto second = open_another();
  EXPECT_EQ(render_rows(last_rowset(*second, "select count(*) from t")), std::vector<std::string>{"1"});
  EXPECT_EQ(render_rows(last_rowset(*second, "select count(*) from sysobjects where name = 't'")),
            std::vector<std::string>{"1"});
  // The first session's #work and its index are gone: the same names take another shape.
  second->execute(
      "create table #work (b varchar(10)); create index ix_work on #work (b); insert into #work values ('x')");
  EXPECT_EQ(render_rows(last_rowset(*second, "select b from #work")), std::vector<std::string>{"x"});
  second->close();

  // No closed session holds a lock: a writer of its own gets the file at once.
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &writer), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE; INSERT INTO t VALUES (3); COMMIT", nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(writer);
  sqlite3_close(writer);
  auto third = open_another();
  EXPECT_EQ(render_rows(last_rowset(*third, "select count(*) from t")), std::vector<std::string>{"2"});
}

TEST_F(SqliteReopenTest, ClosedSessionLeavesItsRowsInTheFileAlone) {
  cn_->execute("create table t (x int); insert into t values (1), (2), (3)");
  cn_->close();
  auto reader = open_another();
  EXPECT_EQ(render_rows(last_rowset(*reader, "select sum(x) from t")), std::vector<std::string>{"6"});
  reader->execute("update t set x = x * 10");  // a session that writes after a reused open
  reader->close();

  const std::string copy = path_.string() + ".copy";
  fs::copy_file(path_, copy, fs::copy_options::overwrite_existing);  // the file without its log
  EXPECT_EQ(raw_value(copy, "select sum(x) from t"), "60");
  fs::remove(copy);
}

// A file replaced after a session read it: rewritten in place (same inode,
// possibly the same size and time stamp) or renamed over.
TEST_F(SqliteReopenTest, FileReplacedOnDiskIsReadAfresh) {
  for (const bool in_place : {true, false}) {
    SCOPED_TRACE(in_place ? "rewritten in place" : "renamed over");
    const std::string other = path_.string() + ".other";
    fs::remove(other);
    write_database(other, in_place ? 20 : 30);
    cn_->close();
    fs::remove(path_);
    write_database(path_.string(), 10);

    auto before = open_another();
    EXPECT_EQ(render_rows(last_rowset(*before, "select x from t")), std::vector<std::string>{"10"});
    before->close();
    if (in_place) {
      fs::copy_file(other, path_, fs::copy_options::overwrite_existing);
    } else {
      fs::rename(other, path_);
    }
    auto after = open_another();
    EXPECT_EQ(render_rows(last_rowset(*after, "select x from t")), std::vector<std::string>{in_place ? "20" : "30"});
    after->close();
    fs::remove(other);
  }
}

TEST_F(SqliteReopenTest, ThreadsOpeningTheSameFileEachGetTheirOwnSession) {
  cn_->execute("create table t (x int); insert into t values (7)");
  constexpr int kThreads = 4;
  constexpr int kOpens = 25;
  std::vector<std::vector<std::string>> failures(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t, &failures] {
      for (int i = 0; i < kOpens; ++i) {
        try {
          auto cn = open_another();
          const std::string mine = std::to_string(t * 1000 + i);
          const Rowset rows = last_rowset(*cn, "create table #mine (n int); insert into #mine values (" + mine +
                                                   "); select count(*), min(n), max(x) from #mine cross join t");
          const std::vector<std::string> expected{"1|" + mine + "|7"};
          if (render_rows(rows) != expected)
            failures[t].push_back("thread " + std::to_string(t) + " read another's row");
          cn->close();
        } catch (const std::exception& e) {
          failures[t].push_back(e.what());
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<std::string>& f : failures) EXPECT_THAT(f, ::testing::IsEmpty());
}

}  // namespace
}  // namespace qomar::db::testing
