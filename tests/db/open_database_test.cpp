// Opening the embedded database for a report never creates or converts it;
// connection errors never show a password.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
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
