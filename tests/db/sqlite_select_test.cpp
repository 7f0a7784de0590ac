// SELECT forms the engine writes, and where SQL Server's answer differs from SQLite's own.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Four items: the top-level numbers '01' and '02' with parent 0, and two children of item 1.
// 'Gamma ' keeps a trailing blank and item 4 has a NULL FName, which the collation, LIKE and NULL
// cases rely on. FNumber sorts descending as '02', '01.002', '01.001', '01'.
constexpr const char* kItems =
    "create table t_item (FItemID int, FNumber varchar(80), FName varchar(255), FLevel int, FParentID int)\n"
    "insert into t_item values (1, '01', 'Alpha', 1, 0)\n"
    "insert into t_item values (2, '01.001', 'beta', 2, 1)\n"
    "insert into t_item values (3, '02', 'Gamma ', 1, 0)\n"
    "insert into t_item values (4, '01.002', NULL, 2, 1)\n";

// A setup batch may be empty, as in the arithmetic and string cases, which then run against no
// table at all. A failing case lists no rows and gives the native error number SQL Server raises.
class SelectForms : public BatchCaseTest {};
// Several cases pin down SQL Server's arithmetic and NULL rules. -7/2 truncates toward zero to -3.
// NOT IN against a list holding NULL yields no row at all. A scalar subquery returning items 1 and
// 3 raises 512, while one returning no row gives NULL, which isnull turns into '-'.
TEST_P(SelectForms, GivesSqlServerRows) { check(); }

// Worked numbers: TOP 2 by FNumber desc takes '02' and '01.002', so items 3 and 4. In 6 & 3 + 1, &
// binds like + and runs left to right, so (6 & 3) + 1 = 2 + 1 = 3. The nested CASE gives 1 for
// item 1, 10 for item 3 and 100 for each level-2 item, 211 in all. max(FItemID*12+FLevel) peaks at
// item 4: 48 + 2 = 50. The concatenated pattern '01%' matches '01', '01.001' and '01.002', hence
// 3.
INSTANTIATE_TEST_SUITE_P(
    Select, SelectForms,
    ::testing::Values(
        BatchCase{"AliasEqualsExpr", kItems, "select Code=FNumber, X='' from t_item where FItemID=1", {"01|"}},
        BatchCase{"AliasGluedToParenAndLiteral",
                  kItems,
                  "select isnull(FName,'none')FName,''Fmodel from t_item where FItemID=4",
                  {"none|"}},
        BatchCase{"StarNextToColumns", kItems, "select *,1 FPos from t_item where FItemID=2", {"2|01.001|beta|2|1|1"}},
        BatchCase{"QualifiedStarDistinct",
                  kItems,
                  "select distinct c.* from t_item c, t_item d where c.FItemID=d.FParentID",
                  {"1|01|Alpha|1|0"}},
        BatchCase{"TopWithOrder", kItems, "select top 2 FItemID from t_item order by FNumber desc", {"3", "4"}},
        BatchCase{"TopInScalarSubquery",
                  kItems,
                  "select (select top 1 FName from t_item where FLevel=2 order by FNumber) x",
                  {"beta"}},
        BatchCase{"DerivedTableGluedAlias",
                  kItems,
                  "select y.n from t_item a left join(select FParentID, count(*) n from t_item group by FParentID)y "
                  "on a.FItemID=y.FParentID where a.FItemID=1",
                  {"2"}},
        BatchCase{"ScalarSubqueryOfManyRowsFails",
                  kItems,
                  "select FItemID from t_item where FParentID = (select FItemID from t_item where FLevel=1)",
                  {},
                  512},
        BatchCase{
            "ScalarSubqueryOfOneOrNoRow",
            kItems,
            "select (select FName from t_item where FItemID=2), isnull((select FName from t_item where FItemID=9),'-')",
            {"beta|-"}},
        BatchCase{"CrossJoin", kItems, "select count(*) from t_item a cross join (select 1 k union select 2) b", {"8"}},
        BatchCase{"InSubqueryWithUnion",
                  kItems,
                  "select FItemID from t_item where FItemID in (select 1 union select 3) order by 1",
                  {"1", "3"}},
        BatchCase{"NotInWithNullGivesNothing",
                  kItems,
                  "select FItemID from t_item where FItemID not in (select FParentID from t_item union select null)",
                  {}},
        BatchCase{"ExistsCorrelated",
                  kItems,
                  "select FNumber from t_item c where exists(select 1 from t_item d where d.FParentID=c.FItemID)",
                  {"01"}},
        BatchCase{"NotIsNull", kItems, "select count(*) from t_item where not FName is null", {"3"}},
        BatchCase{"BitwiseAndBindsBeforeComparison",
                  "create table s (FStatus int) insert into s values (17) insert into s values (16)",
                  "select FStatus from s where FStatus & 1 = 1 and FStatus&16<>0",
                  {"17"}},
        BatchCase{"BitwiseAndSameLevelAsPlus", "", "select 6 & 3 + 1", {"3"}},
        BatchCase{"IntegerDivisionTruncates", "", "select 7/2, -7/2, 7%3", {"3|-3|1"}},
        BatchCase{"DivideByZero", "", "select 1/0", {}, 8134},
        BatchCase{"CaseSimpleAndSearchedNested",
                  kItems,
                  "select sum(case FLevel when 1 then case when FItemID>1 then 10 else 1 end else 100 end) from t_item",
                  {"211"}},
        BatchCase{"CharindexSubstring",
                  "",
                  "select charindex('.', '01.002'), charindex('.', 'a.b.c', 3), substring('01.002', 1, 2)",
                  {"3|4|01"}},
        BatchCase{"YearMonthOfText", "", "select year('2005-03-31'), month('2005-03-31')+1", {"2005|4"}},
        BatchCase{"UpperAndLike", kItems, "select FNumber from t_item where upper(FName) like 'AL%'", {"01"}},
        BatchCase{"LikeWithConcatenatedPattern",
                  kItems,
                  "select count(*) from t_item t1, t_item t3 where t3.FItemID=1 and t1.FNumber like t3.FNumber+'%'",
                  {"3"}},
        BatchCase{"Between", kItems, "select count(*) from t_item where FItemID between 2 and 3", {"2"}},
        BatchCase{
            "InListOfStringsOnIntColumn", kItems, "select count(*) from t_item where FItemID in ('1','2')", {"2"}},
        BatchCase{"IntColumnEqualsQuotedNumber",
                  kItems,
                  "select count(*) from (select isnull(FLevel,0) k from t_item) x where x.k='1'",
                  {"2"}},
        BatchCase{"UnnamedExpressionColumn", kItems, "select max(FItemID*12+FLevel) from t_item", {"50"}},
        BatchCase{"GroupByHaving",
                  kItems,
                  "select FLevel, count(*) from t_item group by FLevel having count(*)>1 order by FLevel",
                  {"1|2", "2|2"}},
        BatchCase{"CountDistinctIgnoresCase",
                  "create table n (s varchar(5)) insert into n values ('a') insert into n values ('A ')",
                  "select count(distinct s) from n",
                  {"1"}},
        BatchCase{"UngroupedColumnIsRejected", kItems, "select FLevel, FName from t_item group by FLevel", {}, 8120},
        BatchCase{"BareColumnBesideAggregateIsRejected", kItems, "select FName, count(*) from t_item", {}, 8120},
        BatchCase{"GroupedColumnQualifiedDifferently",
                  kItems,
                  "select b.FLevel, count(*) from t_item b group by FLevel order by 1",
                  {"1|2", "2|2"}},
        BatchCase{"GroupedExpressionMayBeReused",
                  kItems,
                  "select FLevel*10, count(*) from t_item group by FLevel*10 order by 1",
                  {"10|2", "20|2"}},
        BatchCase{
            "DuplicateColumnInDerivedTable", kItems, "select * from (select FItemID, FItemID from t_item) a", {}, 8156},
        BatchCase{"InvalidColumn", kItems, "select FNope from t_item", {}, 207},
        BatchCase{"InvalidObject", kItems, "select * from t_nope", {}, 208},
        BatchCase{"UnboundQualifier", kItems, "select z.FItemID from t_item a", {}, 4104},
        BatchCase{"AmbiguousColumn", kItems, "select FItemID from t_item a, t_item b", {}, 209},
        BatchCase{"BracketsAndDbo", kItems, "select [FName] from [dbo].[t_item] where [FItemID]=2", {"beta"}},
        BatchCase{"UnicodeLiteral", "", "select N'核销序号' + N'x'", {"核销序号x"}}),
    case_name);

// Text here compares under a collation that ignores case and trailing blanks, unlike SQLite's
// default binary comparison. Equality, joins, ORDER BY, GROUP BY, UNION de-duplication and MAX/MIN
// all treat 'a' and 'A ' as one value.
class OrderAndCollation : public BatchCaseTest {};
// GroupByTextMergesCase counts 'a' and 'A' as one group of 2 rows summing 1 + 2 = 3.
// UnionDedupIgnoresCase leaves a single row from 'a' and 'A '.
TEST_P(OrderAndCollation, FollowsTheDatabaseCollation) { check(); }

// '01Z' sorts after '01', '01.001' and '01.002' because '.' precedes 'Z', and before '02', so the
// count is 3. MAX and MIN of 'b', 'A', 'C' ignore case and give 'C' and 'A', where a binary
// comparison would put 'b' highest. OrderByAliasAndSourceColumn sorts on FNumber, which the select
// list leaves out, so '01.002' (item 4) comes before '01.001' (item 2).
INSTANTIATE_TEST_SUITE_P(
    Collation, OrderAndCollation,
    ::testing::Values(
        BatchCase{"EqualityIgnoresCaseAndTrailingBlanks",
                  kItems,
                  "select FItemID from t_item where FName='GAMMA' or FName='ALPHA  ' order by FItemID",
                  {"1", "3"}},
        BatchCase{"JoinOnTextIgnoresCase",
                  "create table a (s varchar(5)) create table b (s varchar(5)) "
                  "insert into a values ('x') insert into b values ('X ')",
                  "select count(*) from a join b on a.s=b.s",
                  {"1"}},
        BatchCase{"OrderByTextIgnoresCase",
                  kItems,
                  "select FName from t_item where FName is not null order by FName",
                  {"Alpha", "beta", "Gamma "}},
        BatchCase{"OrderByExpressionText",
                  kItems,
                  "select isnull(FName,'zzzzzz') n from t_item order by isnull(FName,'zzzzzz') desc",
                  {"zzzzzz", "Gamma ", "beta", "Alpha"}},
        BatchCase{"ChineseInPinyinOrder",
                  "create table c (s varchar(20)) insert into c values ('期初余额') "
                  "insert into c values ('本期合计') insert into c values ('本年累计')",
                  "select s from c order by s",
                  {"本年累计", "本期合计", "期初余额"}},
        BatchCase{"GroupByTextMergesCase",
                  "create table g (s varchar(5), n int) insert into g values ('a', 1) "
                  "insert into g values ('A', 2)",
                  "select count(*), sum(n) from g group by s",
                  {"2|3"}},
        BatchCase{"UnionDedupIgnoresCase", "", "select count(*) from (select 'a' x union select 'A ') u", {"1"}},
        BatchCase{"MaxOfTextUsesCollation",
                  "create table m (s varchar(5)) insert into m values ('b') insert into m values ('A') "
                  "insert into m values ('C')",
                  "select max(s), min(s) from m",
                  {"C|A"}},
        BatchCase{"OrderByAliasAndSourceColumn",
                  kItems,
                  "select FItemID as k from t_item where FLevel=2 order by FNumber desc",
                  {"4", "2"}},
        BatchCase{"ZSentinelSortsLast", kItems, "select count(*) from t_item where FNumber <= '01Z'", {"3"}}),
    case_name);

// LIKE here follows SQL Server. Brackets open a character class with ranges and ^ negation,
// compared without regard to case. An unclosed [ matches nothing, and '[[]' stands for a literal
// bracket. ESCAPE makes the next character literal, so 'a!%c' matches only 'a%c'.
class LikePatterns : public BatchCaseTest {};
// Trailing blanks differ by type: 'Gamma ' LIKE 'gamma' holds for varchar, but a blank at the end
// of the pattern counts, and N'abc ' does not match N'abc'. NOT LIKE on a NULL FName is unknown,
// so only 'beta' and 'Gamma ' count, giving 2. '%ab_' matches 'abcabd', with % taking 'abc'.
TEST_P(LikePatterns, MatchAsOnSqlServer) { check(); }

// Each batch gives 1 when the LIKE holds and 0 when it does not.
INSTANTIATE_TEST_SUITE_P(
    Like, LikePatterns,
    ::testing::Values(
        BatchCase{"CharacterRange", "", "select case when 'abc' like '[a-c]bc' then 1 else 0 end", {"1"}},
        BatchCase{"RangeIgnoresCase", "", "select case when 'B7' like '[a-c][0-9]' then 1 else 0 end", {"1"}},
        BatchCase{"NegatedClass", "", "select case when 'abc' like '[^a]bc' then 1 else 0 end", {"0"}},
        BatchCase{"BracketInPrefixIsAClass", kItems, "select count(*) from t_item where FNumber like '0[2-9]%'", {"1"}},
        BatchCase{"LiteralBracketEscapedAsClass", "", "select case when 'a[b' like 'a[[]b' then 1 else 0 end", {"1"}},
        BatchCase{"UnclosedBracketMatchesNothing", "", "select case when 'a[' like 'a[' then 1 else 0 end", {"0"}},
        BatchCase{"TrailingBlanksOfTextIgnored", kItems, "select count(*) from t_item where FName like 'gamma'", {"1"}},
        BatchCase{"TrailingBlankOfPatternCounts", "", "select case when 'abc' like 'abc ' then 1 else 0 end", {"0"}},
        BatchCase{"UnicodeKeepsTrailingBlanks", "", "select case when N'abc ' like N'abc' then 1 else 0 end", {"0"}},
        BatchCase{"UnderscoreAfterPercent", "", "select case when 'abcabd' like '%ab_' then 1 else 0 end", {"1"}},
        BatchCase{"EscapeCharacter",
                  "",
                  "select case when 'a%c' like 'a!%c' escape '!' then 1 else 0 end, "
                  "case when 'abc' like 'a!%c' escape '!' then 1 else 0 end",
                  {"1|0"}},
        BatchCase{"ChinesePrefix", "", "select case when '期初余额' like '期初%' then 1 else 0 end", {"1"}},
        BatchCase{"NotLikeWithNullIsUnknown", kItems, "select count(*) from t_item where FName not like 'a%'", {"2"}},
        BatchCase{
            "MoneyMatchesItsText", "", "select case when cast(1.5 as money) like '1.50' then 1 else 0 end", {"1"}}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
