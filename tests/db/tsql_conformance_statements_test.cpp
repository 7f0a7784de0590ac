// T-SQL statements as SQL Server answers them: assignment to variables,
// UPDATE and DELETE with a FROM list, DDL, grouping and ordering, and the
// constructs the backend refuses instead of answering otherwise.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Three rows whose values are chosen so results can be traced by hand: a sums to 6, a % 2 splits
// the rows into an odd group of two (1 and 3) and an even group of one (2), and 'three' is the
// larger name in the odd group. The assignment, grouping and ordering cases below rely on these
// numbers.
constexpr const char* kNumbers =
    "create table t (a int, name varchar(10))\n"
    "insert into t values (1, 'one')\n"
    "insert into t values (2, 'two')\n"
    "insert into t values (3, 'three')\n";

// t1 has keys 1..3, t2 matches key 1 and has a key 4 of its own.
constexpr const char* kPairs =
    "create table t1 (k int, a int)\n"
    "insert into t1 values (1, 0)\n"
    "insert into t1 values (2, 0)\n"
    "insert into t1 values (3, 0)\n"
    "create table t2 (k int)\n"
    "insert into t2 values (1)\n"
    "insert into t2 values (4)\n"
    "create table t3 (k int, v int)\n"
    "insert into t3 values (1, 7)\n"
    "insert into t3 values (2, 8)\n";

// Each case is read in field order as its name, a setup script, the batch under test, the expected
// rows of the last result with columns joined by '|' and NULL spelled out, and, where present, the
// error number the batch must fail with. When an error number is given, the expected rows are
// empty.
class Assignment : public BatchCaseTest {};
// The same single check serves every suite in this file, so each case is nothing but data.
TEST_P(Assignment, AssignsAsSqlServer) { check(); }

// Traces with kNumbers: the join sums 1*1 + 2*2 + 3*3 = 14. The grouped sum adds 2*10 + 1 for the
// odd group and 1*10 + 0 for the even group, giving 31. With DISTINCT, only the two distinct a % 2
// rows assign, so 0 + 11 + 10 = 21 rather than 32. Ordering groups by count(*) puts the odd group
// last, so @n ends at 2 and @m reads the @n assigned earlier in that same row, giving 20. /= is
// integer division, so 10 / 3 = 3. Money results show four decimals.
INSTANTIATE_TEST_SUITE_P(
    Statements, Assignment,
    ::testing::Values(
        BatchCase{"SelectAssignsWithoutFrom", "", "declare @v money set @v=0 select @v=@v+1 select @v", {"1.0000"}},
        BatchCase{"SelectAssignsLastRow", kNumbers, "declare @v int select @v = a from t order by a select @v", {"3"}},
        BatchCase{"SelectOfNoRowsKeepsValue",
                  kNumbers,
                  "declare @v varchar(20) select @v = 'Generic Name' select @v = name from t where a = 99 select @v",
                  {"Generic Name"}},
        BatchCase{"SubqueryOfNoRowAssignsNull",
                  kNumbers,
                  "declare @v varchar(20) select @v = 'x' select @v = (select name from t where a = 99) select @v",
                  {"NULL"}},
        BatchCase{"SelectAccumulatesOverRows",
                  kNumbers,
                  "declare @s int set @s = 0 select @s = @s + a from t select @s",
                  {"6"}},
        BatchCase{"SelectCompoundAccumulates",
                  kNumbers,
                  "declare @s int set @s = 10 select @s += a from t select @s",
                  {"16"}},
        BatchCase{"SelectAccumulatesOverJoin",
                  kNumbers,
                  "declare @s int set @s = 0 select @s = @s + x.a * y.a from t x join t y on x.a = y.a select @s",
                  {"14"}},
        BatchCase{"SelectAssignsSeveralVariables",
                  kNumbers,
                  "declare @lo int, @hi int select @lo = min(a), @hi = max(a) from t select @lo, @hi",
                  {"1|3"}},
        BatchCase{"SelectAddsAggregateToVariable",
                  kNumbers,
                  "declare @v int set @v = 10 select @v = @v + sum(a) from t select @v",
                  {"16"}},
        BatchCase{"LaterItemSeesEarlierAssignment",
                  "",
                  "declare @a int, @b int select @a = 1, @b = @a + 1 select @a, @b",
                  {"1|2"}},
        BatchCase{"SelectAssignmentWithRetrievalIs141", kNumbers, "declare @v int select @v = a, a from t", {}, 141},
        BatchCase{
            "SelectAssignmentInUnionIs141", kNumbers, "declare @v int select @v = a from t union select 1", {}, 141},
        BatchCase{"SelectAssignsUndeclaredVariable", "", "select @nope = 1", {}, 137},
        BatchCase{"SelectAccumulatesOverGroups",
                  kNumbers,
                  "declare @s int set @s = 0 select @s = @s + count(*) * 10 + a % 2 from t group by a % 2 select @s",
                  {"31"}},
        BatchCase{"SelectAssignsGroupsInResultOrder",
                  kNumbers,
                  "declare @s varchar(20) set @s = '' select @s = @s + cast(a % 2 as varchar) + ':' + "
                  "cast(count(*) as varchar) + ',' from t group by a % 2 order by a % 2 desc select @s",
                  {"1:2,0:1,"}},
        BatchCase{"SelectAssignsGroupsKeptByHaving",
                  kNumbers,
                  "declare @s varchar(20) set @s = '' select @s = @s + max(name) + ',' from t group by a % 2 "
                  "having count(*) > 1 select @s",
                  {"three,"}},
        BatchCase{"SelectOfGroupsKeepsLastRow",
                  kNumbers,
                  "declare @n int, @m int select @n = count(*), @m = @n * 10 from t group by a % 2 order by count(*) "
                  "select @n, @m",
                  {"2|20"}},
        BatchCase{"SelectDistinctAssignsOncePerDistinctRow",
                  kNumbers,
                  "declare @s int set @s = 0 select distinct @s = @s + a % 2 + 10 from t select @s",
                  {"21"}},
        BatchCase{"SelectOfGroupsWithUngroupedColumnIs8120",
                  kNumbers,
                  "declare @s int set @s = 0 select @s = @s + a from t group by a % 2",
                  {},
                  8120},
        BatchCase{"SelectOfGroupsAggregatingAssignedVariableIsRefused",
                  kNumbers,
                  "declare @s int set @s = 0 select @s = sum(a + @s) from t group by a % 2",
                  {},
                  40517},
        BatchCase{"SelectOfGroupsChosenByAssignedVariableIsRefused",
                  kNumbers,
                  "declare @s int set @s = 0 select @s = @s + count(*) from t group by a % 2 having count(*) > @s",
                  {},
                  40517},
        BatchCase{"SelectOfRollupIsRefused",
                  kNumbers,
                  "declare @s int set @s = 0 select @s = @s + sum(a) from t group by a % 2 with rollup",
                  {},
                  40517},
        BatchCase{"SetAddAssign", "", "declare @v int set @v = 10 set @v += 3 select @v", {"13"}},
        BatchCase{"SetSubtractAssign", "", "declare @v int set @v = 10 set @v -= 3 select @v", {"7"}},
        BatchCase{"SetMultiplyAssign", "", "declare @v int set @v = 10 set @v *= 3 select @v", {"30"}},
        BatchCase{"SetDivideAssign", "", "declare @v int set @v = 10 set @v /= 3 select @v", {"3"}},
        BatchCase{"SetModuloAssign", "", "declare @v int set @v = 10 set @v %= 3 select @v", {"1"}},
        BatchCase{"SetAddAssignMoney", "", "declare @v money set @v = 1.5 set @v += 2.25 select @v", {"3.7500"}},
        BatchCase{
            "SetAddAssignConcatenates", "", "declare @v varchar(10) set @v = 'ab' set @v += 'cd' select @v", {"abcd"}},
        BatchCase{"UpdateAddAssign", kNumbers, "update t set a += 10 select a from t order by a", {"11", "12", "13"}},
        BatchCase{"SetCutsTextToVariableLength", "", "declare @v varchar(3) set @v = 'abcdef' select @v", {"abc"}},
        BatchCase{"DeclareCutsTextToVariableLength", "", "declare @v varchar(3) = 'abcdef' select @v", {"abc"}},
        BatchCase{"SelectCutsTextToVariableLength",
                  kNumbers,
                  "declare @v varchar(2) select @v = name from t where a = 3 select @v",
                  {"th"}},
        BatchCase{"CharVariablePadsAndCuts", "", "declare @v char(4) set @v = 'abcdef' select @v + '|'", {"abcd|"}},
        BatchCase{
            "InsertTooLongTextIs8152", "create table #c (s varchar(3))", "insert into #c values ('abcdef')", {}, 8152},
        BatchCase{"UpdateTooLongTextIs8152",
                  "create table #c (s varchar(3)) insert into #c values ('abc')",
                  "update #c set s = 'abcdef'",
                  {},
                  8152}),
    case_name);

// Cases use kPairs: t1 holds keys 1..3 with a = 0, t2 holds keys 1 and 4, and t3 holds (1, 7) and
// (2, 8). Only rows of the target that the FROM list produces are changed or removed.
class ModificationWithFrom : public BatchCaseTest {};
// The case name is the part that says which FROM shape is being exercised.
TEST_P(ModificationWithFrom, ChangesTheRowsTheFromProduces) { check(); }

// In the outer-side update, t2's key 4 yields a NULL t1 side, so only row 1 becomes 100. In the
// parenthesised join, t1 join t3 matches keys 1 and 2, and the left join to t2 drops nothing, so
// rows 1 and 2 take 7 and 8. In the nested join, t2 join t3 meets only at key 1. The alias delete
// removes the row where v = 8, which is key 2. The left-join delete removes 2 and 3, which have no
// t2 match. TOP (1) over the two-row join with t3 removes one row, leaving a count of 2. Naming t1
// twice under aliases a and b makes the target ambiguous, so the batch fails with 8154.
INSTANTIATE_TEST_SUITE_P(
    Statements, ModificationWithFrom,
    ::testing::Values(
        BatchCase{"UpdateTargetOnOuterSideChangesMatchedRowsOnly",
                  kPairs,
                  "update t1 set a = 100 from t2 left join t1 on t1.k = t2.k select k, a from t1 order by k",
                  {"1|100", "2|0", "3|0"}},
        BatchCase{"UpdateFromParenthesisedJoin",
                  kPairs,
                  "update t1 set a = t3.v from (t1 join t3 on t1.k = t3.k) left join t2 on t2.k = t1.k "
                  "select k, a from t1 order by k",
                  {"1|7", "2|8", "3|0"}},
        BatchCase{"UpdateFromJoinNestedOnTheRight",
                  kPairs,
                  "update x set a = t3.v from t1 x join (t2 join t3 on t2.k = t3.k) on x.k = t2.k "
                  "select k, a from t1 order by k",
                  {"1|7", "2|0", "3|0"}},
        BatchCase{"UpdateTopChangesThatManyRows",
                  kPairs,
                  "update top (2) t1 set a = 5 select count(*) from t1 where a = 5",
                  {"2"}},
        BatchCase{"DeleteTargetFromJoin",
                  kPairs,
                  "delete t1 from t1 join t2 on t1.k = t2.k select k from t1 order by k",
                  {"2", "3"}},
        BatchCase{"DeleteFromTargetFromJoin",
                  kPairs,
                  "delete from t1 from t1 inner join t2 on t1.k = t2.k select k from t1 order by k",
                  {"2", "3"}},
        BatchCase{"DeleteAliasTarget",
                  kPairs,
                  "delete x from t1 x join t3 y on x.k = y.k and y.v = 8 select k from t1 order by k",
                  {"1", "3"}},
        BatchCase{"DeleteUnmatchedOfLeftJoin",
                  kPairs,
                  "delete t1 from t1 left join t2 on t1.k = t2.k where t2.k is null select k from t1",
                  {"1"}},
        BatchCase{"DeleteTopRemovesThatManyRows", kPairs, "delete top (1) from t1 select count(*) from t1", {"2"}},
        BatchCase{"DeleteTopWithFromRemovesThatManyRows",
                  kPairs,
                  "delete top (1) t1 from t1 join t3 on t1.k = t3.k select count(*) from t1",
                  {"2"}},
        BatchCase{"DeleteAmbiguousTarget", kPairs, "delete t1 from t1 a join t1 b on a.k = b.k", {}, 8154},
        BatchCase{"RunningTotalUpdateTopIsRefused",
                  kPairs,
                  "declare @s int set @s = 0 update top (1) t1 set @s = a = @s + k",
                  {},
                  40517}),
    case_name);

// Covers table and index definitions. 40517 is the number every case in this file expects where
// the backend refuses a construct rather than answering otherwise.
class Definition : public BatchCaseTest {};
// A definition either runs and its effect is read back, or it fails with the expected number.
TEST_P(Definition, DefinesAsSqlServer) { check(); }

// An identity column is accepted only with the seed and step (1,1); seed 100 is refused. A plain
// primary key counts as the clustered index, so a second clustered index fails with 1902.
// Declaring the key nonclustered lets the clustered index be created. A case-insensitive collation
// matches 'A' with 'a'; a case-sensitive one is refused. object_id finds #t only through the
// tempdb.. prefix: unprefixed '#t' and the missing table both give NULL, hence 1|0|0.
INSTANTIATE_TEST_SUITE_P(
    Statements, Definition,
    ::testing::Values(
        BatchCase{"CreateTableTrailingComma",
                  "",
                  "create table #d (a int, b varchar(5),) insert #d values (1, 'x') select a, b from #d",
                  {"1|x"}},
        BatchCase{"UniqueTableConstraint",
                  "create table #u (a int, b int, constraint u_a unique (a))",
                  "insert #u values (1, 1) insert #u values (1, 2)",
                  {},
                  2627},
        BatchCase{"UniqueColumn",
                  "create table #u (a int unique, b int)",
                  "insert #u values (1, 1) insert #u values (1, 2)",
                  {},
                  2627},
        BatchCase{"IdentityStartingAtOne",
                  "create table #i (id int identity(1,1), s varchar(5))",
                  "insert #i (s) values ('a') insert #i (s) values ('b') select id, s from #i order by id",
                  {"1|a", "2|b"}},
        BatchCase{
            "IdentityOtherSeedIsRefused", "", "create table #i (id int identity(100,1), s varchar(5))", {}, 40517},
        BatchCase{"ClusteredIndexDescendingIsRefused",
                  "create table #x (a int)",
                  "create clustered index ix on #x (a desc)",
                  {},
                  40517},
        BatchCase{
            "ClusteredPrimaryKeyDescendingIsRefused", "", "create table #x (a int, primary key (a desc))", {}, 40517},
        BatchCase{"UniqueClusteredIsRefused", "", "create table #x (a int, unique clustered (a))", {}, 40517},
        BatchCase{"SecondClusteredIndexIs1902",
                  "create table #x (a int primary key, b int)",
                  "create clustered index ix on #x (b)",
                  {},
                  1902},
        BatchCase{"ClusteredIndexBesideNonclusteredKey",
                  "create table #x (a int primary key nonclustered, b int) insert #x values (1, 2)",
                  "create clustered index ix on #x (b) select a, b from #x",
                  {"1|2"}},
        BatchCase{"CaseInsensitiveCollation",
                  "create table #k (s varchar(5) collate Chinese_PRC_CI_AS)",
                  "insert #k values ('A') select count(*) from #k where s = 'a'",
                  {"1"}},
        BatchCase{"CaseSensitiveCollationIsRefused",
                  "",
                  "create table #k (s varchar(5) collate Latin1_General_CS_AS)",
                  {},
                  40517},
        BatchCase{"ObjectIdOfTemporaryTableInTempdb",
                  "create table #t (a int)",
                  "select case when object_id('tempdb..#t') is null then 0 else 1 end, "
                  "case when object_id('tempdb..#missing') is null then 0 else 1 end, "
                  "case when object_id('#t') is null then 0 else 1 end",
                  {"1|0|0"}}),
    case_name);

// Covers HAVING without GROUP BY and which ORDER BY items UNION, GROUP BY and DISTINCT accept.
class GroupingAndOrdering : public BatchCaseTest {};
// Rows are compared in the order given, so the ORDER BY cases check order as well as content.
TEST_P(GroupingAndOrdering, AnswersAsSqlServer) { check(); }

// Without GROUP BY, HAVING treats the whole table as one group. With count 3 it keeps that group
// as 3|6, and with count(*) > 5 it returns no rows. An empty table still forms one group, so
// count(*) = 0 keeps it and returns 0. After UNION, ORDER BY may name an alias or repeat a
// select-list expression: a + 1 gives 2, 3, 4 plus the 0 from the second branch. a * 2 is neither,
// so it fails with 104. In the alias case, the alias a orders by a % 2 rather than by the column,
// giving 0|2 then 1|3.
INSTANTIATE_TEST_SUITE_P(
    Statements, GroupingAndOrdering,
    ::testing::Values(
        BatchCase{"HavingWithoutGroupByKeepsTheGroup",
                  kNumbers,
                  "select count(*), sum(a) from t having count(*) > 2",
                  {"3|6"}},
        BatchCase{"HavingWithoutGroupByDropsTheGroup", kNumbers, "select count(*) from t having count(*) > 5", {}},
        BatchCase{"HavingWithoutGroupByOverNoRows",
                  "create table e (a int)",
                  "select count(*) from e having count(*) = 0",
                  {"0"}},
        BatchCase{"HavingWithoutAggregateInList", kNumbers, "select 'x' from t having min(a) = 1", {"x"}},
        BatchCase{"HavingWithoutGroupByRefusesColumn", kNumbers, "select a from t having count(*) > 1", {}, 8120},
        BatchCase{"UnionOrderedByAlias",
                  kNumbers,
                  "select a as x from t union select 10 order by x desc",
                  {"10", "3", "2", "1"}},
        BatchCase{"UnionOrderedBySelectListExpression",
                  kNumbers,
                  "select a + 1 from t union select 0 order by a + 1",
                  {"0", "2", "3", "4"}},
        BatchCase{
            "UnionOrderedByOtherExpressionIs104", kNumbers, "select a from t union select 0 order by a * 2", {}, 104},
        BatchCase{"GroupsOrderedByAggregate",
                  kNumbers,
                  "select a % 2, count(*) from t group by a % 2 order by count(*) desc, a % 2",
                  {"1|2", "0|1"}},
        BatchCase{"GroupsOrderedByAlias",
                  kNumbers,
                  "select a % 2 as a, max(a) m from t group by a % 2 order by a",
                  {"0|2", "1|3"}},
        BatchCase{"GroupsOrderedByUngroupedColumnIs8127",
                  kNumbers,
                  "select a % 2, count(*) from t group by a % 2 order by name",
                  {},
                  8127},
        BatchCase{"DistinctOrderedBySelectedExpression",
                  kNumbers,
                  "select distinct a % 2 from t order by a % 2 desc",
                  {"1", "0"}},
        BatchCase{"DistinctOrderedByQualifiedColumn",
                  kNumbers,
                  "select distinct a from t order by t.a desc",
                  {"3", "2", "1"}},
        BatchCase{
            "DistinctOrderedByUnselectedColumnIs145", kNumbers, "select distinct a % 2 from t order by name", {}, 145}),
    case_name);

// Covers SET options: an option that would change results is refused, and an option that changes
// nothing here is accepted.
class RefusedConstruct : public BatchCaseTest {};
// A refused construct must end in error 40517 rather than run with different semantics.
TEST_P(RefusedConstruct, FailsInsteadOfAnsweringOtherwise) { check(); }

// The final case stacks several options that this backend can accept unchanged and still expects
// the plain count of 3 from kNumbers, showing that accepting them alters no result.
INSTANTIATE_TEST_SUITE_P(
    Statements, RefusedConstruct,
    ::testing::Values(BatchCase{"SetAnsiNullsOff", kNumbers, "set ansi_nulls off select count(*) from t", {}, 40517},
                      BatchCase{"SetLanguageFrench", "", "set language french", {}, 40517},
                      BatchCase{"SetDatefirstEight", "", "set datefirst 8", {}, 40517},
                      BatchCase{"SetRowcount", kNumbers, "set rowcount 1 select a from t", {}, 40517},
                      BatchCase{"SetXactAbortOn", "", "set xact_abort on", {}, 40517},
                      BatchCase{"SetConcatNullOff", "", "set concat_null_yields_null off", {}, 40517},
                      BatchCase{"SetOptionsThatChangeNothing",
                                kNumbers,
                                "set nocount on set ansi_nulls, quoted_identifier on set dateformat ymd "
                                "set transaction isolation level read uncommitted select count(*) from t",
                                {"3"}}),
    case_name);

// The refusal names the construct, so that whoever wrote it knows what to change.
TEST_F(SqliteBackendTest, RefusalNamesTheConstruct) {
  // Goes through the connection directly, rather than a BatchCase, so the error's description can
  // be inspected.
  try {
    // The batch is written in lower case, but the expected description says "SET" in capitals.
    // HasSubstr is case-sensitive, so the message must spell the construct its own way and not
    // echo the batch text verbatim.
    cn_->execute("set ansi_nulls off");
    // FAIL() ends the test at once if execute returns instead of throwing.
    FAIL() << "set ansi_nulls off ran";
  } catch (const DbError& e) {
    // Guards front() below, which on an empty collection would be undefined behaviour; ASSERT
    // stops the test before it is reached.
    ASSERT_FALSE(e.errors().empty());
    // The first entry of the error collection is the one that carries the refusal's wording.
    EXPECT_THAT(e.errors().front().description, ::testing::HasSubstr("SET ansi_nulls off"));
  }
}

}  // namespace
}  // namespace qomar::db::testing
