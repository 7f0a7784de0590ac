// Opening the embedded database for a report never creates or converts it;
// connection errors never show a password.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"

namespace qomar::db {
namespace {

namespace fs = std::filesystem;

class OpenDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qomar_open_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  // The description of the error opening `connection_string` raises, or "".
  static std::string open_error(const std::string& connection_string) {
    try {
      open_connection(connection_string)->close();
    } catch (const DbError& e) {
      return e.what();
    }
    return {};
  }

  static std::string bytes_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(OpenDatabaseTest, MissingOrEmptyFileIsAnErrorNamingItAndStaysAsItWas) {
  const std::string missing = path("missing.db");
  EXPECT_THAT(open_error(sqlite_connection_string(missing)),
              ::testing::AllOf(::testing::HasSubstr(missing), ::testing::HasSubstr("does not exist")));
  EXPECT_FALSE(fs::exists(missing));

  const std::string empty = path("empty.db");
  std::ofstream(empty).close();
  EXPECT_THAT(open_error(sqlite_connection_string(empty)),
              ::testing::AllOf(::testing::HasSubstr(empty), ::testing::HasSubstr("empty")));
  EXPECT_EQ(fs::file_size(empty), 0u);
}

// SQLite would open a device, a directory's name aside, or a memory
// database as a new empty one. Each is refused naming it, whether it is
// opened as it is or to be created, and nothing is made in its place.
TEST_F(OpenDatabaseTest, AnythingButARegularFileIsRefusedNamingIt) {
  const std::string fifo = path("pipe.db");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string source;  // the Data Source
    std::string shown;   // what the error names
    const char* reason;
  };
  const Case cases[] = {
      {"/dev/null", "/dev/null", "not a regular file"},
      {"/dev/zero", "/dev/zero", "not a regular file"},
      {dir_.string(), dir_.string(), "not a regular file"},
      {fifo, fifo, "not a regular file"},
      {":memory:", ":memory:", "in memory"},
      {"file::memory:", "file::memory:", "in memory"},
      {"file:" + path("x.db") + "?mode=memory", "mode=memory", "in memory"},
      {"file:/dev/null", "/dev/null", "not a regular file"},
  };
  for (const Case& c : cases) {
    for (const OpenMode mode : {OpenMode::Existing, OpenMode::Create}) {
      std::string error;
      try {
        open_connection(sqlite_connection_string(c.source), mode)->close();
      } catch (const DbError& e) {
        error = e.what();
      }
      EXPECT_THAT(error, ::testing::AllOf(::testing::HasSubstr(c.shown), ::testing::HasSubstr(c.reason)))
          << c.source << (mode == OpenMode::Create ? " (create)" : "");
    }
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_FALSE(fs::exists(path("x.db")));
  // A URI naming a regular database file still opens.
  const std::string file = path("uri.db");
  open_connection(sqlite_connection_string(file), OpenMode::Create)->close();
  auto cn = open_connection(sqlite_connection_string("file:" + file));
  EXPECT_EQ(first_rowset(cn->execute("select 7")).rows.at(0).at(0), Value(int64_t{7}));
}

// Bytes 18 and 19 of the header: 1 for a rollback journal, 2 for WAL.
TEST_F(OpenDatabaseTest, ReadingLeavesARollbackJournalDatabaseUnchanged) {
  const std::string file = path("journal.db");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; create table t (x int); insert into t values (42);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  const std::string before = bytes_of(file);
  ASSERT_EQ(before[18], 1);

  auto cn = open_connection(sqlite_connection_string(file));
  const Rowset rows = first_rowset(cn->execute("select x from t"));
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0][0], Value(int64_t{42}));
  cn->close();
  EXPECT_EQ(bytes_of(file), before);
  EXPECT_FALSE(fs::exists(file + "-wal"));
}

TEST_F(OpenDatabaseTest, OnlyCreateModeMakesANewDatabaseInWriteAheadLogMode) {
  const std::string file = path("new.db");
  open_connection(sqlite_connection_string(file), OpenMode::Create)->close();
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(bytes_of(file)[18], 2);
  // Opened again as it is, the new database works.
  auto cn = open_connection(sqlite_connection_string(file));
  cn->execute("create table t (x int)");
  EXPECT_EQ(first_rowset(cn->execute("select count(*) from t")).rows.size(), 1u);
}

TEST_F(OpenDatabaseTest, ErrorsNeverShowThePassword) {
  const std::string cases[] = {
      "Provider=MSDASQL Password=S3cr3tPW14;Data Source=x",
      "Provider=SQLite;Data Source=" + path("x.db") + " Password=S3cr3tPW14",
      "Provider=SQLite;Data Source=" + path("x.db") + " pwd=S3cr3tPW14",
      "Provider=Unknown;PASSWORD=S3cr3tPW14",
  };
  for (const std::string& text : cases) {
    const std::string error = open_error(text);
    EXPECT_NE(error, "") << text;
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("S3cr3tPW14"))) << text;
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace qomar::db
