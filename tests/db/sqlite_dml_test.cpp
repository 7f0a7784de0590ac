// INSERT, UPDATE (plain and T-SQL UPDATE ... FROM), DELETE and SELECT INTO.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Three orders with FSort 1, 1 and 2 and amounts 10, 20 and 30, plus a reference table whose keys
// are 'a' and 'B '. The expected rows below show 'A' matching 'a' and 'B' matching 'B ', so these
// joins compare without case and ignore trailing blanks, while 'C' finds no match.
constexpr const char* kOrders =
    "create table #o (FID int, FNumber varchar(20), FName varchar(20), FAmount money, FSort int)\n"
    "insert into #o values (1, 'A', 'a1', 10, 1)\n"
    "insert into #o values (2, 'B', 'b1', 20, 1)\n"
    "insert into #o values (3, 'C', 'c1', 30, 2)\n"
    "create table t_ref (FNumber varchar(20), FName varchar(20), FLevel int)\n"
    "insert into t_ref values ('a', 'Ref A', 1)\n"
    "insert into t_ref values ('B ', 'Ref B', 2)\n";

// Empty subclass: the parameterised base already does the work, and a separate class gives this
// set of cases its own suite name.
class Modifications : public BatchCaseTest {};
// Every BatchCase in the instantiation below becomes one run of this body, named by case_name
// after its name field.
TEST_P(Modifications, ChangeRowsAsSqlServer) { check(); }

// Worked numbers: two VALUES rows on three gives 5. Per-FSort sums are 30 and 30, so the
// derived-aggregate update gives 10+30=40 and 30+30=60 while FID 2 stays 20. The self-referencing
// subqueries give 30 to every row only if they read pre-update amounts; an already-updated FID 1
// would make FID 2 get 30+20=50. A 21-character FNumber into varchar(20) is 8152. The untyped ''
// column of SELECT INTO is NOT NULL, so omitting it raises 515. ROLLUP's total row gives the one
// null FName.
INSTANTIATE_TEST_SUITE_P(
    Dml, Modifications,
    ::testing::Values(
        BatchCase{"InsertWithoutInto", kOrders, "insert #o (FID) values (4) select count(*) from #o", {"4"}},
        BatchCase{"InsertPositionalSelect",
                  kOrders,
                  "insert into #o select FID+10, FNumber, FName, FAmount, FSort from #o where FID=1 "
                  "select FID, FAmount from #o where FID=11",
                  {"11|10.0000"}},
        BatchCase{"InsertUnionReadingItsTarget",
                  kOrders,
                  "insert into #o (FID, FName) select 5, 'x' union all select FID+100, 'copy' from #o where FID=1 "
                  "select FID, FName from #o where FID>3 order by FID",
                  {"5|x", "101|copy"}},
        BatchCase{
            "InsertMultipleRowValues", kOrders, "insert into #o (FID) values (7),(8) select count(*) from #o", {"5"}},
        BatchCase{"InsertColumnCountMismatch", kOrders, "insert into #o values (1, 'x')", {}, 213},
        BatchCase{"InsertUnknownColumn", kOrders, "insert into #o (FNope) values (1)", {}, 207},
        BatchCase{"DeleteWithoutFrom", kOrders, "delete #o where isnull(FName,'')='b1' select count(*) from #o", {"2"}},
        BatchCase{
            "PlainUpdateWithArithmetic",
            kOrders,
            "update #o set FAmount=FAmount +(0.1),FSort=FSort+1 where FID=1 select FAmount, FSort from #o where FID=1",
            {"10.1000|2"}},
        BatchCase{"UpdateFromCommaJoin",
                  kOrders,
                  "update a set a.FName=b.FName from #o a, t_ref b where a.FNumber=b.FNumber and b.FLevel=1 "
                  "select FName from #o order by FID",
                  {"Ref A", "b1", "c1"}},
        BatchCase{"UpdateFromLeftJoinSetsNullWithoutMatch",
                  kOrders,
                  "update t1 set t1.FName=t2.FName from #o t1 left join t_ref t2 on t1.FNumber=t2.FNumber "
                  "select isnull(FName,'-') from #o order by FID",
                  {"Ref A", "Ref B", "-"}},
        BatchCase{"UpdateFromInnerJoinUpperCaseAlias",
                  kOrders,
                  "UPDATE A SET A.FNAME=B.FNAME FROM #o a inner JOIN t_ref b ON a.FNumber=b.FNumber "
                  "select FName from #o order by FID",
                  {"Ref A", "Ref B", "c1"}},
        BatchCase{"UpdateFromDerivedAggregate",
                  kOrders,
                  "update a set a.FAmount=a.FAmount+b.s from #o a inner join (select FSort, sum(FAmount) s from #o "
                  "group by FSort) b on a.FSort=b.FSort where a.FID<>2 select FAmount from #o order by FID",
                  {"40.0000", "20.0000", "60.0000"}},
        BatchCase{"UpdateFromSelfSeesPreUpdateValues",
                  kOrders,
                  "update a set FAmount=(select sum(FAmount) from #o b where b.FSort=a.FSort) from #o a "
                  "select FAmount from #o order by FID",
                  {"30.0000", "30.0000", "30.0000"}},
        BatchCase{"PlainUpdateSubquerySeesPreUpdateValues",
                  kOrders,
                  "update #o set FAmount=(select sum(b.FAmount) from #o b where b.FSort=#o.FSort) "
                  "select FAmount from #o order by FID",
                  {"30.0000", "30.0000", "30.0000"}},
        BatchCase{"UpdateTableNameWithAliasedFrom",
                  kOrders,
                  "update #o set FName=b.FName from #o a, (select max(FName) FName from t_ref) b where a.FID=3 "
                  "select FName from #o order by FID",
                  {"a1", "b1", "Ref B"}},
        BatchCase{"UpdateUnaliasedFromSameTable",
                  kOrders,
                  "update #o set FName = k.FName from #o left join t_ref k on #o.FNumber = k.FNumber "
                  "select isnull(FName,'-') from #o order by FID",
                  {"Ref A", "Ref B", "-"}},
        BatchCase{"UpdateFromCastConcatenation",
                  kOrders,
                  "update #o set FName=cast(FID as varchar(4))+'.'+cast(FSort as varchar(2)) from #o a "
                  "select FName from #o where FID=3",
                  {"3.2"}},
        BatchCase{"UpdateOverflowIs8152", kOrders, "update #o set FNumber='123456789012345678901'", {}, 8152},
        BatchCase{"SelectIntoTypesTheTable",
                  kOrders,
                  "select FID, null FNote, '' FEmpty, sum(FAmount) FTotal into #s from #o group by FID "
                  "insert into #s (FID, FNote, FEmpty, FTotal) values (9, '12', '', 1.23456) "
                  "select FID, FNote, FTotal from #s where FID=9",
                  {"9|12|1.2346"}},
        BatchCase{"SelectIntoLiteralColumnIsNotNull",
                  kOrders,
                  "select FID, '' FEmpty, isnull(FName, '') FName into #s from #o "
                  "insert into #s (FID, FName) values (9, 'x')",
                  {},
                  515},
        BatchCase{"SelectIntoIsnullWithNullableReplacementIsNullable",
                  kOrders,
                  "select isnull(FName, FNumber) FName, 0 FCount, null FNull into #s from #o where 1=0 "
                  "insert into #s (FCount) values (1) select count(*) from #s where FName is null and FNull is null",
                  {"1"}},
        BatchCase{"SelectIntoRollupKeysAreNullable",
                  kOrders,
                  "select isnull(FName, '') FName, sum(FAmount) FTotal into #s from #o group by isnull(FName, '') "
                  "with rollup select count(*) from #s where FName is null",
                  {"1"}},
        BatchCase{"SelectIntoWithOrderBy",
                  kOrders,
                  "select FID, FName into #s from #o where FID>1 order by FName desc select FID from #s order by FID",
                  {"2", "3"}},
        BatchCase{"SelectIntoExistingTable", kOrders, "select FID into #o from #o", {}, 2714},
        BatchCase{"SelectIntoNeedsNames", kOrders, "select FID+1 into #s from #o", {}, 1038}),
    case_name);

// Statements separated by semicolons each report their own Result. SELECT INTO yields a row count
// rather than a rowset, and the trailing DROP TABLE adds no entry, which is why exactly two are
// expected.
TEST_F(SqliteBackendTest, SelectIntoGivesRowCountThenRowset) {
  // The setup batch runs directly here because a TEST_F case gets no BatchCase parameter.
  cn_->execute(kOrders);
  std::vector<Result> results = cn_->execute(
      "select FID into #tempArCheck from #o ; select FID from #tempArCheck order by FID;"
      " drop table #tempArCheck ");
  // ASSERT rather than EXPECT, because the indexing below would read past the vector if fewer
  // results came back.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].is_rowset);
  EXPECT_EQ(results[0].row_count, 3);
  ASSERT_TRUE(results[1].is_rowset);
  EXPECT_EQ(render_rows(results[1].rowset), (std::vector<std::string>{"1", "2", "3"}));
}

// Each modifying statement reports its own count: the update hits FID 1 and 2 (2), the delete
// removes FID 3 (1), and the insert copies the two remaining rows (2).
TEST_F(SqliteBackendTest, RowCountsOfModifications) {
  cn_->execute(kOrders);
  std::vector<Result> results = cn_->execute(
      "update #o set FSort=0 where FSort=1 delete from #o where FID=3 insert into #o (FID) select FID from #o");
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].row_count, 2);
  EXPECT_EQ(results[1].row_count, 1);
  EXPECT_EQ(results[2].row_count, 2);
}

// Omitted columns take their defaults. FSonCompany becomes '', which the update's WHERE then
// finds; FAmount 0 prints at money scale as 0.0000; and the datetime default '' converts to the
// base date 1900-01-01.
TEST_F(SqliteBackendTest, DefaultsApplyToOmittedColumns) {
  cn_->execute(
      "create table tmpArGroupAgeLdg (FSonCompany varchar(255) not null default(''), FLngYear int, "
      "FAmount money default 0, FDate datetime default(''))");
  cn_->execute("insert into tmpArGroupAgeLdg (FLngYear) values (2005)");
  // The insert succeeds only because the NOT NULL column takes its '' default, and this update
  // finds the row only through that value.
  cn_->execute("update tmpArGroupAgeLdg set FSonCompany='Branch' where FSonCompany='' ");
  EXPECT_EQ(render_rows(query("select * from tmpArGroupAgeLdg")),
            (std::vector<std::string>{"Branch|2005|0.0000|1900-01-01"}));
}

}  // namespace
}  // namespace qomar::db::testing
