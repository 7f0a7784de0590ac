/*
 * Tests TestDatabase, the fixture that gives each test its own database file. By default the file
 * holds the accounting schema with no rows, and the file and its directory are deleted when the
 * object is destroyed. Connections from connect() see each other's ordinary tables but not their #
 * temporary tables. With Schema::Empty, t_Item does not exist and a query on it fails with native
 * error 208.
 */
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/connection_string.h"

namespace qomar::testing {
namespace {

// Reads the first cell of the first row as an int64, so sql must return an integer scalar such as
// count(*).
int64_t count(db::Connection& cn, const std::string& sql) {
  return std::get<int64_t>(cn.execute(sql).at(0).rowset.rows.at(0).at(0));
}

// Both databases live inside the block so that their destructors run before the file and its
// parent directory are checked.
TEST(TestDatabase, EachIsFreshAndRemovedAfterwards) {
  std::filesystem::path file;
  {
    TestDatabase db;
    file = db.path();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(db.connection_string(), db::sqlite_connection_string(file.string()));
    db.execute("insert into t_Item (FItemID) values (1)");
    EXPECT_EQ(count(db.connection(), "select count(*) from t_Item"), 1);
    // A second database starts from the empty schema again.
    TestDatabase other;
    EXPECT_NE(other.path(), file);
    EXPECT_EQ(count(other.connection(), "select count(*) from t_Item"), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST(TestDatabase, ConnectionsShareTablesButNotTemporaryOnes) {
  TestDatabase db;
  auto first = db.connect();
  auto second = db.connect();
  // Both statements run as one batch on the first connection, so #mine belongs to that connection
  // alone.
  first->execute("insert into t_Item (FItemID) values (7) create table #mine (x int)");
  EXPECT_EQ(count(*second, "select count(*) from t_Item"), 1);
  EXPECT_THROW(second->execute("select * from #mine"), db::DbError);
  EXPECT_NO_THROW(first->execute("select * from #mine"));
}

TEST(TestDatabase, EmptyHasNoSchema) {
  TestDatabase db(TestDatabase::Schema::Empty);
  try {
    db.execute("select * from t_Item");
    FAIL() << "t_Item exists in an empty database";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.native_error(), 208);
  }
}

}  // namespace
}  // namespace qomar::testing
