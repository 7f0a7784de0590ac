// Batches: statements without separators, results in order, errors that let
// the batch go on, existence tests, variables, parameters, `#` table scope.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

class Batches : public BatchCaseTest {};
TEST_P(Batches, RunAsOnSqlServer) { check(); }

// Worked cases: in "0update" the number ends before the keyword, so @amount is set and 2 + 3 is
// summed to 5. decimal(28,4) rounds 1.23456 to 1.2346, while int truncates 2005.9 to 2005.
// object_id of a bracketed `#` name is NULL, so the drop is skipped and the table still counts 0
// rows. `#` names match regardless of case but never match the permanent table without `#`, which
// fails with 208.
INSTANTIATE_TEST_SUITE_P(
    Batch, Batches,
    ::testing::Values(
        BatchCase{"NoSeparatorAfterBracketedDrop",
                  "create table #TTempGenTable (a int)",
                  "drop table [dbo].[#TTempGenTable]CREATE TABLE #TTempGenTable(b int) insert into #TTempGenTable "
                  "values (1) select b from #TTempGenTable",
                  {"1"}},
        BatchCase{"NumberTouchingKeyword",
                  "create table #v (n int) insert into #v values (1) insert into #v values (2)",
                  "declare @amount decimal(28,4) set @amount = 0update #v set n = n + 1 select sum(n) from #v",
                  {"5"}},
        BatchCase{"SemicolonsAndEmptyStatements", "", "; select 1 ;; ", {"1"}},
        BatchCase{"CommentsEndAtCrOrLf", "", "--head\rselect 1 -- tail\n+1", {"2"}},
        BatchCase{"CommentInsideUnion",
                  "",
                  "select 1 x\r\n--first section\r\nunion all\r\n--second\r\nselect 2 order by x",
                  {"1", "2"}},
        BatchCase{"UpdatesRunTogether",
                  "create table #c (a int, b int) insert into #c values (1, 1)",
                  " Update #c set a=a+1 where b=1 Update #c set b=a*10 select a, b from #c",
                  {"2|20"}},
        BatchCase{"ObjectIdOfTempTableIsNull",
                  "create table #TTempGenTable (a int)",
                  "if exists (select * from sysobjects where id = object_id(N'[dbo].[#TTempGenTable]') and "
                  "OBJECTPROPERTY(id, N'IsUserTable') = 1) drop table [dbo].[#TTempGenTable] "
                  "select count(*) from #TTempGenTable",
                  {"0"}},
        BatchCase{"IfExistsDropsPermanentTable",
                  "create table tmpArContStm (a int)",
                  "if exists (select * from sysobjects where id = object_id(N'[dbo].[tmpArContStm]') and "
                  "OBJECTPROPERTY(id, N'IsUserTable') = 1) drop table [dbo].[tmpArContStm] "
                  "select count(*) from sysobjects where name='tmpArContStm'",
                  {"0"}},
        BatchCase{"IfControlsOnlyTheNextStatement", "", "if 1=0 select 'skipped' select 'runs'", {"runs"}},
        BatchCase{"LockTestCountsUserTables",
                  "create table tmpArGroupGenLdg (a int)",
                  "select count(*) from sysobjects where id = object_id(N'[dbo].[tmpArGroupGenLdg]') and "
                  "OBJECTPROPERTY(id, N'IsUserTable') = 1",
                  {"1"}},
        BatchCase{"DeclareSetTyped",
                  "",
                  "declare @amount decimal(28,4),@Year int set @amount = 1.23456 set @Year=2005.9 "
                  "select @amount, @Year",
                  {"1.2346|2005"}},
        BatchCase{"UndeclaredVariable", "", "set @x = 1", {}, 137},
        BatchCase{"IsolationLevelIsAccepted", "", "SET TRANSACTION ISOLATION LEVEL READ UnCOMMITTED select 1", {"1"}},
        BatchCase{
            "SyntaxErrorRunsNothing", "create table #s (a int)", "insert into #s values (1) select from", {}, 156},
        BatchCase{"DropMissingTable", "", "drop table #nope", {}, 3701},
        BatchCase{"CreateExistingTable", "create table t_dup (a int)", "create table t_dup (b int)", {}, 2714},
        BatchCase{"TempNameDistinctFromPermanent",
                  "create table tmpArGroupGenLdg (a int) insert into tmpArGroupGenLdg values (1)",
                  "select * from #tmpArGroupGenLdg where a=-1",
                  {},
                  208},
        BatchCase{"CaseVariantTempName",
                  "create table #tempGen (a int)",
                  "insert into #TempGen values (4) select a from #TEMPGEN",
                  {"4"}},
        BatchCase{"GroupedSubqueryInSelectList",
                  "create table #g (k int, v int) insert into #g values (1, 5)",
                  "select k, isnull((select sum(v) from #g i where i.k=o.k),0) from #g o group by k",
                  {"1|5"}}),
    case_name);

// The batch runs five statements: insert (1), a select of a missing table (208), insert (2), a
// drop of a missing temp table (3701) and a count. The three that succeed yield the three results
// checked below: two inserts of one row each and the count of 2.
TEST_F(SqliteBackendTest, ErrorLetsTheBatchContinueThenRaisesAll) {
  cn_->execute("create table tempAr (a int)");
  try {
    cn_->execute(
        "insert into tempAr values (1) select * from t_missing insert into tempAr values (2) drop table #nope "
        "select count(*) from tempAr");
    FAIL() << "the batch should fail";
  } catch (const DbError& e) {
    // The results of the statements that ran travel with the error.
    ASSERT_EQ(e.results().size(), 3u);
    EXPECT_EQ(e.results()[0].row_count, 1);
    EXPECT_EQ(e.results()[1].row_count, 1);
    ASSERT_TRUE(e.results()[2].is_rowset);
    EXPECT_EQ(render_rows(e.results()[2].rowset), (std::vector<std::string>{"2"}));
    ASSERT_EQ(e.errors().size(), 2u);
    EXPECT_EQ(e.errors()[0].native_error, 208);
    // Each error carries two numbers: native_error is the SQL Server code, and number holds
    // kErrorInCommand.
    EXPECT_EQ(e.errors()[0].number, kErrorInCommand);
    EXPECT_EQ(e.errors()[0].sql_state, "42S02");
    EXPECT_NE(e.errors()[0].description.find("t_missing"), std::string::npos);
    EXPECT_EQ(e.errors()[1].native_error, 3701);
  }
  // The errors stay on the connection after the throw until the next batch runs.
  EXPECT_EQ(cn_->errors().size(), 2u);
  EXPECT_EQ(render_rows(query("select count(*) from tempAr")), (std::vector<std::string>{"2"}));
  // The successful query that follows has emptied the connection's error list.
  EXPECT_TRUE(cn_->errors().empty());
}

// The first update fails with 8134, yet the second still runs. So a stays 10 and rate becomes 1,
// shown at money's scale of four decimals.
TEST_F(SqliteBackendTest, DivideByZeroFailsTheStatementOnly) {
  cn_->execute("create table #r (a money, rate money) insert into #r values (10, 0)");
  EXPECT_EQ(error_of("update #r set a = a / rate update #r set rate = 1"), 8134);
  EXPECT_EQ(render_rows(query("select a, rate from #r")), (std::vector<std::string>{"10.0000|1.0000"}));
}

// A `#` table belongs to the connection that made it: the other connection gets 208 for #mine and
// can create its own #mine with a different column. Meanwhile shared_t is one table for both
// connections, so the row the other connection inserts is seen through cn_.
TEST_F(SqliteBackendTest, TempTablesAreInvisibleToOtherConnections) {
  cn_->execute("create table #mine (a int) insert into #mine values (1) create table shared_t (a int)");
  auto other = open_another();
  EXPECT_THROW(other->execute("select * from #mine"), DbError);
  EXPECT_EQ(other->errors().front().native_error, 208);
  other->execute("create table #mine (b varchar(5)) insert into #mine values ('x') insert into shared_t values (7)");
  EXPECT_EQ(render_rows(query("select a from #mine")), (std::vector<std::string>{"1"}));
  EXPECT_EQ(render_rows(query("select a from shared_t")), (std::vector<std::string>{"7"}));
}

// cn_ sees the table the other connection creates after cn_'s own 208, and fails again once that
// connection drops it. The omitted FSonCompany takes its default '', which renders as nothing
// before the '|'.
TEST_F(SqliteBackendTest, SharedTableCreatedByAnotherConnectionIsSeen) {
  auto other = open_another();
  EXPECT_EQ(error_of("select * from tmpArGroupGenLdg"), 208);
  other->execute("create table tmpArGroupGenLdg (FSonCompany varchar(255) not null default(''), FLngYear int)");
  cn_->execute("insert into tmpArGroupGenLdg (FLngYear) values (2005)");
  EXPECT_EQ(render_rows(query("select FSonCompany, FLngYear from tmpArGroupGenLdg")),
            (std::vector<std::string>{"|2005"}));
  other->execute("drop table tmpArGroupGenLdg");
  EXPECT_EQ(error_of("select * from tmpArGroupGenLdg"), 208);
}

// The ? marks are bound in order. The row matches even though 'fitemclassar' differs in case from
// the stored 'FItemClassAR', so this varchar comparison ignores case.
TEST_F(SqliteBackendTest, QuestionMarkParametersAreBound) {
  cn_->execute(
      "create table t_RP_SystemProfile (FCategory varchar(30), FKey varchar(30), FValue varchar(255)) "
      "insert into t_RP_SystemProfile values ('ar', 'FItemClassAR', '1')");
  std::vector<Result> r = cn_->execute("Select FValue From t_RP_SystemProfile Where UPPER(FCategory) = ? And FKey = ?",
                                       {Value{std::string("AR")}, Value{std::string("fitemclassar")}});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(render_rows(r[0].rowset), (std::vector<std::string>{"1"}));
}

// The rowset read before close still renders afterwards, while a batch on the closed connection
// throws DbError.
TEST_F(SqliteBackendTest, RowsetsStayReadableAfterClose) {
  Rowset r = query("select 1 a, 'x' b");
  cn_->close();
  EXPECT_FALSE(cn_->is_open());
  EXPECT_EQ(render_rows(r), (std::vector<std::string>{"1|x"}));
  EXPECT_THROW(cn_->execute("select 1"), DbError);
}

}  // namespace
}  // namespace qomar::db::testing
