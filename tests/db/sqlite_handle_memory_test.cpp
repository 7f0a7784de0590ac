// A handle kept between sessions keeps the file's table descriptions and the
// translations made from them (handle_memory.h). A later session on the handle
// may use them only while they still describe what it sees: a translation
// reused against a table of other columns would read the wrong columns.
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {
namespace {

namespace fs = std::filesystem;

using SqliteHandleMemoryTest = SqliteBackendTest;

// What a session sees of a SELECT: its column names and types, then its rows.
struct SeenRowset {
  std::vector<std::string> columns;
  std::vector<SqlType> types;
  std::vector<std::string> rows;
};

SeenRowset seen_rowset(Connection& cn, std::string_view batch) {
  std::vector<Result> results = cn.execute(batch);
  SeenRowset seen;
  for (auto it = results.rbegin(); it != results.rend(); ++it) {
    if (!it->is_rowset) continue;
    for (const Column& c : it->rowset.columns) {
      seen.columns.push_back(c.name);
      seen.types.push_back(c.type);
    }
    seen.rows = render_rows(it->rowset);
    return seen;
  }
  ADD_FAILURE() << "no rowset from: " << batch;
  return seen;
}

// The size and modification time of the file: what tells the idle pool that
// a file has been written.
std::pair<off_t, int64_t> size_and_mtime(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {-1, -1};
  return {st.st_size, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string schema_version_of(const std::string& file) {
  sqlite3* raw = nullptr;
  std::string version = "(cannot read)";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(raw, "PRAGMA schema_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    version = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(raw);
  return version;
}

// The same statements in the next session, against a `#` table of the same
// name made with other columns: nothing translated for the first table holds.
TEST_F(SqliteHandleMemoryTest, TemporaryTableOfTheSameNameInTheNextSessionIsItsOwn) {
  cn_->close();
  auto first = open_another();
  first->execute("create table #w (a int)");
  first->execute("insert into #w (a) values (1)");
  const SeenRowset before = seen_rowset(*first, "select * from #w where a = 1");
  EXPECT_EQ(before.columns, (std::vector<std::string>{"a"}));
  EXPECT_EQ(before.types, std::vector<SqlType>{SqlType::Int});
  first->close();

  auto second = open_another();  // the first session's handle, kept
  second->execute("create table #w (a varchar(10), b int)");
  second->execute("insert into #w (a) values (1)");
  const SeenRowset after = seen_rowset(*second, "select * from #w where a = 1");
  EXPECT_EQ(after.columns, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(after.types, (std::vector<SqlType>{SqlType::VarChar, SqlType::Int}));
  EXPECT_EQ(after.rows, std::vector<std::string>{"1|NULL"});
}

// Another connection changes a table while the handle that translated a
// statement on it is idle. Its writes stay in the log, so the file itself is
// unchanged and the handle is handed out again: the schema version must tell.
TEST_F(SqliteHandleMemoryTest, SchemaChangedByAnotherConnectionIsReadAfresh) {
  cn_->execute("create table t (x int); insert into t values (1)");
  cn_->close();
  auto reader = open_another();
  EXPECT_EQ(seen_rowset(*reader, "select * from t where x = 1").columns, std::vector<std::string>{"x"});
  auto writer = open_another();  // a handle of its own: the reader's is in use
  reader->close();
  const auto file_before = size_and_mtime(path_);
  writer->execute("drop table t");
  writer->execute("create table t (x varchar(10), y int); insert into t values ('1', 2)");
  ASSERT_EQ(size_and_mtime(path_), file_before) << "the change reached the file: the kept handle would not be used";

  auto next = open_another();
  const SeenRowset seen = seen_rowset(*next, "select * from t where x = 1");
  EXPECT_EQ(seen.columns, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(seen.types, (std::vector<SqlType>{SqlType::VarChar, SqlType::Int}));
  EXPECT_EQ(seen.rows, std::vector<std::string>{"1|2"});
  writer->close();
}

// The same with a clustered index, which orders a running total: made by
// another connection after the kept handle read the table without one.
TEST_F(SqliteHandleMemoryTest, ClusteredIndexMadeByAnotherConnectionOrdersTheNextSession) {
  cn_->execute(
      "create table running (FName varchar(10), FAmount money, FBalance money) "
      "insert into running values ('b', 1, 0) insert into running values ('A', 10, 0) "
      "insert into running values ('c', 100, 0)");
  cn_->close();
  const char* running_total = "declare @v money set @v = 0 update running set @v = FBalance = @v + FAmount";
  const char* balances = "select FName, FBalance from running order by FName";
  auto reader = open_another();
  reader->execute(running_total);
  EXPECT_EQ(seen_rowset(*reader, balances).rows, (std::vector<std::string>{"A|11.0000", "b|1.0000", "c|111.0000"}));
  auto writer = open_another();
  reader->close();
  const auto file_before = size_and_mtime(path_);
  writer->execute("create clustered index ix_running on running (FName)");
  ASSERT_EQ(size_and_mtime(path_), file_before) << "the change reached the file: the kept handle would not be used";

  auto next = open_another();
  next->execute(running_total);
  EXPECT_EQ(seen_rowset(*next, balances).rows, (std::vector<std::string>{"A|10.0000", "b|11.0000", "c|111.0000"}));
  writer->close();
}

// A file replaced by another database of the same schema version, whose table
// of the same name has other columns: nothing learnt from the first file is
// used on the second.
TEST_F(SqliteHandleMemoryTest, FileReplacedByOneOfTheSameSchemaVersionIsReadAfresh) {
  const std::string other = path_.string() + ".other";
  fs::remove(other);
  {
    auto cn = sqlite::open_sqlite(other, OpenMode::Create);
    cn->execute("create table t (x int, y int); insert into t values (1, 2)");
    cn->close();
  }
  cn_->execute("create table t (x int); insert into t values (1)");
  cn_->close();
  ASSERT_EQ(schema_version_of(path_.string()), schema_version_of(other));

  auto first = open_another();
  EXPECT_EQ(seen_rowset(*first, "select * from t where x = 1").columns, std::vector<std::string>{"x"});
  first->close();
  fs::rename(other, path_);

  auto second = open_another();
  const SeenRowset seen = seen_rowset(*second, "select * from t where x = 1");
  EXPECT_EQ(seen.columns, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(seen.rows, std::vector<std::string>{"1|2"});
}

}  // namespace
}  // namespace qomar::db::testing
