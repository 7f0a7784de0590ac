// Errors handled in T-SQL: BEGIN TRY ... END TRY BEGIN CATCH ... END CATCH
// with ERROR_NUMBER(), ERROR_MESSAGE(), ERROR_SEVERITY(), ERROR_STATE();
// RAISERROR with its substitutions; THROW; PRINT; @@ERROR and @@ROWCOUNT.
// Where no server answer was at hand:
//   TRY...CATCH, RAISERROR, THROW (THROW outside a CATCH block without
//   arguments, error numbers below 50000), PRINT, @@ROWCOUNT, @@ERROR:
//     https://learn.microsoft.com/en-us/sql/t-sql/language-elements/try-catch-transact-sql
//     https://learn.microsoft.com/en-us/sql/t-sql/language-elements/raiserror-transact-sql
//     https://learn.microsoft.com/en-us/sql/t-sql/language-elements/throw-transact-sql
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/rowcount-transact-sql
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

class TryCatch : public BatchCaseTest {};
TEST_P(TryCatch, AnswerAsSqlServer) { check(); }

INSTANTIATE_TEST_SUITE_P(
    TryCatch, TryCatch,
    ::testing::Values(
        BatchCase{"CatchesTheEngineError",
                  "create table #t (a int)",
                  "begin try insert into #t values (1) select 1/0 insert into #t values (2) end try begin catch "
                  "select error_number(), error_message(), error_severity(), error_state(), (select count(*) from #t) "
                  "end catch",
                  {"8134|Divide by zero error encountered.|16|1|1"}},
        BatchCase{"RaiserrorSubstitutes",
                  "",
                  "begin try raiserror('Row %d of %s is %5s', 16, 2, 5, N'ledger', 'ok') end try begin catch "
                  "select error_number(), error_message(), error_severity(), error_state() end catch",
                  {"50000|Row 5 of ledger is    ok|16|2"}},
        BatchCase{"ThrowKeepsNumberAndState",
                  "",
                  "begin try throw 50001, 'No rate for the period', 3; end try begin catch "
                  "select error_number(), error_message(), error_severity(), error_state() end catch",
                  {"50001|No rate for the period|16|3"}},
        BatchCase{"NothingCaught",
                  "",
                  "begin try select 1 end try begin catch select 2 end catch select error_number(), @@rowcount",
                  {"NULL|1"}},
        BatchCase{"NestedCatchSeesItsOwn",
                  "",
                  "begin try select 1/0 end try begin catch "
                  "  begin try throw 50002, 'inner', 1; end try begin catch select 0 end catch "
                  "  select error_number() end catch",
                  {"8134"}},
        BatchCase{"Rethrow", "", "begin try select 1/0 end try begin catch throw; end catch", {}, 8134},
        BatchCase{"ThrowOutsideCatch", "", "throw;", {}, 10704},
        BatchCase{"ThrowNumberTooSmall", "", "throw 49999, 'no', 1;", {}, 35100},
        BatchCase{"RaiserrorOutsideTry", "", "raiserror('Bad period %d', 16, 1, 13)", {}, 50000}),
    case_name);

class RowCount : public BatchCaseTest {};
TEST_P(RowCount, AnswerAsSqlServer) { check(); }

INSTANTIATE_TEST_SUITE_P(
    RowCount, RowCount,
    ::testing::Values(
        BatchCase{"AfterUpdate",
                  "create table #t (a int) insert into #t values (1) insert into #t values (2) "
                  "insert into #t values (3)",
                  "update #t set a = a + 1 where a > 1 select @@rowcount",
                  {"2"}},
        BatchCase{"AfterSelectAndAssignment",
                  "create table #t (a int) insert into #t values (1) insert into #t values (2)",
                  "declare @n int, @m int select a from #t set @n = @@rowcount set @m = @@rowcount select @n, @m",
                  {"2|1"}},
        BatchCase{"ErrorIsZeroAfterSuccess", "", "select 1 select @@error", {"0"}},
        BatchCase{"InACondition",
                  "create table #t (a int)",
                  "delete from #t if @@rowcount = 0 select 'none' else select 'some'",
                  {"none"}}),
    case_name);

class RaisedMessages : public SqliteBackendTest {};

// PRINT and RAISERROR of severity 10 or less are messages: the batch runs
// on and does not fail, and the messages stay in the error collection.
TEST_F(RaisedMessages, PrintAndInformationalRaiserrorDoNotFail) {
  const Rowset r = query(
      "print 'opening balance ' + cast(5 as varchar(5)) raiserror('%s done', 10, 1, 'aging') "
      "select @@error");
  EXPECT_EQ(render_rows(r), std::vector<std::string>{"0"});
  ASSERT_EQ(cn_->errors().size(), 2u);
  EXPECT_EQ(cn_->errors()[0].description, "opening balance 5");
  EXPECT_EQ(cn_->errors()[0].number, 0);
  EXPECT_EQ(cn_->errors()[0].sql_state, "01000");
  EXPECT_EQ(cn_->errors()[1].description, "aging done");
  EXPECT_EQ(cn_->errors()[1].number, 0);
}

// RAISERROR above severity 10 fails the statement and the batch runs on;
// THROW outside TRY ends the batch.
TEST_F(RaisedMessages, RaiserrorGoesOnThrowStops) {
  try {
    cn_->execute("raiserror('first', 16, 1) select @@error select 2");
    ADD_FAILURE() << "RAISERROR of severity 16 did not fail the batch";
  } catch (const DbError& e) {
    EXPECT_EQ(e.native_error(), 50000);
    ASSERT_EQ(e.results().size(), 2u);
    EXPECT_EQ(render_rows(e.results()[0].rowset), std::vector<std::string>{"50000"});
  }
  try {
    cn_->execute("throw 50000, 'stop', 1; select 2");
    ADD_FAILURE() << "THROW did not fail the batch";
  } catch (const DbError& e) {
    EXPECT_EQ(e.native_error(), 50000);
    EXPECT_TRUE(e.results().empty());
  }
}

// @@ERROR gives the number of the statement before; the failed statement
// counted no rows.
TEST_F(RaisedMessages, ErrorOfTheStatementBefore) {
  try {
    cn_->execute("select 1/0 select @@error, @@rowcount");
    ADD_FAILURE() << "divide by zero did not fail the batch";
  } catch (const DbError& e) {
    EXPECT_EQ(e.native_error(), 8134);
    ASSERT_FALSE(e.results().empty());
    EXPECT_EQ(render_rows(e.results().back().rowset), std::vector<std::string>{"8134|0"});
  }
}

}  // namespace
}  // namespace qomar::db::testing
