// Batches that differ only in their literals share one translation; each run
// must still convert its own literals as SQL Server would.
#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {
namespace {

class ShapeCache : public SqliteBackendTest {
 protected:
  void SetUp() override {
    SqliteBackendTest::SetUp();
    cn_->execute("create table #t (FID int, FName varchar(5), FDate datetime, FAmount money, FFlag bit)");
  }
  void insert(const std::string& values) {
    cn_->execute("insert into #t (FID, FName, FDate, FAmount, FFlag) values (" + values + ")");
  }
};

TEST_F(ShapeCache, EachRunConvertsItsOwnLiterals) {
  insert("1, 'abc', '2005-3-1', 1.5, 0");
  insert("2, '', '', -2.25, 1");
  insert("3, 'x''y', '2005/12/31 10:00', 12345.6789, 1");
  EXPECT_EQ(render_rows(query("select FID, FName, FDate, FAmount, FFlag from #t order by FID")),
            (std::vector<std::string>{"1|abc|2005-03-01|1.5000|0", "2||1900-01-01|-2.2500|1",
                                      "3|x'y|2005-12-31 10:00:00|12345.6789|1"}));
}

TEST_F(ShapeCache, ErrorsOfALaterRunAreItsOwn) {
  insert("1, 'abc', '2005-01-01', 1, 0");
  try {
    insert("2, 'abcdef', '2005-01-01', 1, 0");
    FAIL() << "varchar(5) overflow must fail";
  } catch (const DbError& e) {
    EXPECT_EQ(e.native_error(), 8152);
    EXPECT_NE(e.errors().front().description.find("'abcdef'"), std::string::npos);
  }
  EXPECT_EQ(render_rows(query("select count(*) from #t")), (std::vector<std::string>{"1"}));
}

TEST_F(ShapeCache, TranslationFollowsATableRecreatedWithOtherTypes) {
  insert("1, 'abc', '2005-01-01', 1.23456, 0");
  cn_->execute("drop table #t create table #t (FID int, FName varchar(5), FDate datetime, FAmount int, FFlag bit)");
  insert("1, 'abc', '2005-01-01', 1.23456, 0");
  EXPECT_EQ(render_rows(query("select FAmount from #t")), (std::vector<std::string>{"1"}));
}

TEST_F(ShapeCache, UpdatesWithLiteralArithmetic) {
  insert("1, 'a', '2005-01-01', 10, 0");
  insert("2, 'b', '2005-01-01', 20, 0");
  for (const char* amount : {"0.1", "-0.3", "5", "0.2"}) {
    cn_->execute(std::string("Update #t set FAmount=FAmount +(") + amount + ") where FID=1");
  }
  cn_->execute("Update #t set FAmount=FAmount/4 where FID=2");
  EXPECT_EQ(error_of("Update #t set FAmount=FAmount/0 where FID=2"), 8134);
  EXPECT_EQ(render_rows(query("select FAmount from #t order by FID")),
            (std::vector<std::string>{"15.0000", "5.0000"}));
}

}  // namespace
}  // namespace qomar::db::testing
