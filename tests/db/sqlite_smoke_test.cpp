/*
 * Runs one pass of table and view DDL, a two-statement insert batch, selects and drops on the
 * SQLite backend, then checks that a dropped table reports error 208.
 */
#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {
namespace {

using ::testing::ElementsAre;

class SqliteSmoke : public SqliteBackendTest {};

TEST_F(SqliteSmoke, CreateInsertSelectDrop) {
  cn_->execute("create table t_x (FID int not null, FName varchar(20) default(''), FAmount money)");
  auto results = cn_->execute("insert into t_x (FID, FName, FAmount) values (1, 'a', 1.5) insert t_x(FID) values(2)");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].row_count, 1);
  Rowset r = query("select FID, FName, FAmount from t_x order by FID");
  // Row 2 gets FName's default of empty text, shown as nothing, while FAmount, which has no
  // default, is NULL.
  EXPECT_THAT(render_rows(r), ElementsAre("1|a|1.5000", "2||NULL"));
  cn_->execute("create view v_x as select FID, FAmount * 2 as FDouble from t_x");
  EXPECT_THAT(render_rows(query("select * from v_x where FID = 1")), ElementsAre("1|3.0000"));
  cn_->execute("drop view v_x drop table t_x");
  EXPECT_EQ(error_of("select * from t_x"), 208);
}

}  // namespace
}  // namespace qomar::db::testing
