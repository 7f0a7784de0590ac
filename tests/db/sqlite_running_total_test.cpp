// Running-total UPDATEs (`SET @v = col = expr`) and GROUP BY ... WITH ROLLUP.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Rows inserted out of key order; two rows tie on the whole key (FYear,
// FPeriod, FName) and must keep their insertion order.
constexpr const char* kLedger =
    "create table #MyTempSubTable (FYear int, FPeriod int, FName varchar(20), FAmount decimal(28,4), "
    "FEndBalance decimal(28,4), RowNum int)\n"
    "insert into #MyTempSubTable values (2005, 2, 'b', 5, 0, 0)\n"
    "insert into #MyTempSubTable values (2005, 1, 'B', 1, 0, 0)\n"
    "insert into #MyTempSubTable values (2004, 12, 'z', 100, 0, 0)\n"
    "insert into #MyTempSubTable values (2005, 1, 'a', 10, 0, 0)\n"
    "insert into #MyTempSubTable values (2005, 1, 'b ', 1000, 0, 0)\n"
    " CREATE CLUSTERED INDEX #idx_temp ON #mytempSubTable (FYear,FPeriod,FName) \n";

// Each BatchCase below carries a test name, a setup batch, the batch under test, and the rows it
// should give with columns joined by '|'; a case that must fail adds the native error number and
// expects no rows.
class RunningTotals : public BatchCaseTest {};
// The SET items of an UPDATE run left to right for each row, so a variable set earlier in the list
// is seen by later items. A column read anywhere in the list is still its value before the update.
// In ColumnReadAfterAssignmentIsPreUpdate, FAmount = 0 comes first, yet @x still sums
// 5+1+100+10+1000 = 1116.
TEST_P(RunningTotals, FollowClusteredOrder) { check(); }

// The clustered index is on (FYear, FPeriod, FName), and comparisons ignore case and trailing
// blanks. So the rows run z of 2004-12, then a, B and 'b ' of 2005-1, then b of 2005-2. B and 'b '
// are equal keys and keep their insertion order. @ROWNUM starts at 1 and each row takes @ROWNUM +
// 1, giving RowNum 2 to 6 on amounts 100, 10, 1, 1000, 5. RunningBalance over 2005 gives 10, 11,
// 1011, 1016. ItemsLeftToRight restarts @amount when FYear changes, so the 2004 row keeps 100.
INSTANTIATE_TEST_SUITE_P(
    Quirky, RunningTotals,
    ::testing::Values(
        BatchCase{"RowNumberInKeyOrderWithTies",
                  kLedger,
                  " DECLARE @ROWNUM int SET @ROWNUM = 1 Update #MyTempSubTable SET @ROWNUM = RowNum  =  @ROWNUM + 1 "
                  "select RowNum, FAmount from #MyTempSubTable order by RowNum",
                  {"2|100.0000", "3|10.0000", "4|1.0000", "5|1000.0000", "6|5.0000"}},
        BatchCase{"RunningBalance",
                  kLedger,
                  "declare @amount decimal(28,4) set @amount = 0"
                  "update v1 set @amount = v1.FEndBalance = @amount + v1.FAmount from #MyTempSubTable v1 "
                  "Where FYear = 2005 select FName, FEndBalance from #MyTempSubTable where FYear=2005 "
                  "order by FEndBalance",
                  {"a|10.0000", "B|11.0000", "b |1011.0000", "b|1016.0000"}},
        BatchCase{"ItemsLeftToRightWithPreUpdateColumns",
                  kLedger,
                  "declare @amount decimal(28,4),@Year int set @amount = 0 set @Year=0 "
                  "update v1 set  @amount =(case when v1.FYear=@Year then @amount + v1.FAmount else v1.FAmount end),"
                  "v1.FAmount = @amount,@Year=v1.FYear from #MyTempSubTable v1 "
                  "select FYear, FAmount from #MyTempSubTable order by FYear, FAmount",
                  {"2004|100.0000", "2005|10.0000", "2005|11.0000", "2005|1011.0000", "2005|1016.0000"}},
        BatchCase{"ColumnReadAfterAssignmentIsPreUpdate",
                  kLedger,
                  "declare @x decimal(28,4) set @x = 0 "
                  "update #MyTempSubTable set FAmount = 0, @x = @x + FAmount "
                  "select @x",
                  {"1116.0000"}},
        BatchCase{"NoClusteredIndexUsesInsertionOrder",
                  "create table #h (n int, r int) insert into #h values (3, 0) insert into #h values (1, 0) "
                  "insert into #h values (2, 0)",
                  "declare @i int set @i = 0 update #h set @i = r = @i + 1 select n from #h order by r",
                  {"3", "1", "2"}},
        BatchCase{"ClusteredPrimaryKeyOrdersRows",
                  "create table #p (a int, b int, r int, primary key clustered (a, b)) insert into #p values (2, 1, 0) "
                  "insert into #p values (1, 2, 0) insert into #p values (1, 1, 0)",
                  "declare @i int set @i = 0 update #p set @i = r = @i + 1 select a, b from #p order by r",
                  {"1|1", "1|2", "2|1"}},
        BatchCase{"PlainPrimaryKeyIsClustered",
                  "create table #p (r int, n int not null constraint pk_p primary key) insert into #p values (0, 3) "
                  "insert into #p values (0, 1) insert into #p values (0, 2)",
                  "declare @i int set @i = 0 update #p set @i = r = @i + 1 select n from #p order by r",
                  {"1", "2", "3"}},
        BatchCase{"NonclusteredPrimaryKeyUsesInsertionOrder",
                  "create table #p (n int, r int, primary key nonclustered (n desc)) insert into #p values (3, 0) "
                  "insert into #p values (1, 0) insert into #p values (2, 0)",
                  "declare @i int set @i = 0 update #p set @i = r = @i + 1 select n from #p order by r",
                  {"3", "1", "2"}}),
    case_name);

// A primary key orders the rows of a shared table for every connection,
// unless it is NONCLUSTERED.
TEST_F(SqliteBackendTest, PrimaryKeyOfSharedTableHoldsForEveryConnection) {
  // Each case pairs a primary-key clause with the rows expected after the running total. Rows go
  // in as b(1), A(10), c(100). A clustered or plain key walks them A, b, c, giving 10, 11, 111. A
  // NONCLUSTERED key keeps insertion order, giving b 1, A 11, c 111.
  struct Case {
    const char* key;
    std::vector<std::string> rows;
  } cases[] = {
      {"primary key (FName)", {"A|10.0000", "b|11.0000", "c|111.0000"}},
      {"primary key clustered (FName)", {"A|10.0000", "b|11.0000", "c|111.0000"}},
      {"primary key nonclustered (FName)", {"A|11.0000", "b|1.0000", "c|111.0000"}},
  };
  // The table is created and dropped through a second connection, while the update and the query
  // run through cn_. The key order must therefore hold on a connection that did not declare it.
  auto other = open_another();
  for (const Case& c : cases) {
    other->execute(std::string("create table tmpKeyed (FName varchar(10), FAmount money, FBalance money, ") + c.key +
                   ") insert into tmpKeyed values ('b', 1, 0) insert into tmpKeyed values ('A', 10, 0) "
                   "insert into tmpKeyed values ('c', 100, 0)");
    // @v carries the total from row to row, so each FBalance depends on the order in which the
    // update walks the rows.
    cn_->execute("declare @v money set @v = 0 update tmpKeyed set @v = FBalance = @v + FAmount");
    EXPECT_EQ(render_rows(query("select FName, FBalance from tmpKeyed order by FName")), c.rows) << c.key;
    // Dropping the table lets the next case create tmpKeyed again under the same name with a
    // different key.
    other->execute("drop table tmpKeyed");
  }
}

// A clustered index made by a separate CREATE CLUSTERED INDEX, not by a key, also orders the
// update run through cn_. 'A' and 'a ' are equal under the collation and keep insertion order, so
// the totals run A 10, 'a ' 110, b 111.
TEST_F(SqliteBackendTest, ClusteredKeyOfSharedTableHoldsForEveryConnection) {
  auto other = open_another();
  other->execute(
      "create table tmpRunning (FName varchar(10), FAmount money, FBalance money) "
      "insert into tmpRunning values ('b', 1, 0) insert into tmpRunning values ('A', 10, 0) "
      "insert into tmpRunning values ('a ', 100, 0) create clustered index idx_running on tmpRunning (FName)");
  cn_->execute("declare @v money set @v = 0 update tmpRunning set @v = FBalance = @v + FAmount");
  EXPECT_EQ(render_rows(query("select FName, FBalance from tmpRunning order by FBalance")),
            (std::vector<std::string>{"A|10.0000", "a |110.0000", "b|111.0000"}));
}

// Four sales rows, one with a NULL customer. A real NULL group and a rollup subtotal both show
// NULL in FCustomer, and only grouping() tells them apart.
constexpr const char* kSales =
    "create table #s (FCustomer varchar(10), FPeriod int, FAmount money)\n"
    "insert into #s values ('c1', 1, 10)\n"
    "insert into #s values ('c1', 2, 20)\n"
    "insert into #s values ('c2', 1, 5)\n"
    "insert into #s values (NULL, 1, 1)\n";

class Rollup : public BatchCaseTest {};
TEST_P(Rollup, AddsSubtotalRows) { check(); }

// In SubtotalsAndGrandTotal, c1 gives 10 and 20 with subtotal 30, c2 gives 5, the NULL customer
// gives 1, and the grand total is 36. grouping(FCustomer) is 1 only on the grand total row, which
// takes 106. grouping(FPeriod) is 1 on each customer subtotal, which takes 107, so the NULL
// customer's subtotal reads NULL|NULL|1.0000|107. With the NULL customer filtered out, the grand
// total falls to 35.
INSTANTIATE_TEST_SUITE_P(
    Rollup, Rollup,
    ::testing::Values(
        BatchCase{"SubtotalsAndGrandTotal",
                  kSales,
                  "select FCustomer, FPeriod, sum(FAmount) s, (case WHEN Grouping(FCustomer)=1 THEN 106 "
                  "WHEN Grouping(FPeriod)=1 THEN 107 else 0 end) as fsumsort from #s "
                  "group by FCustomer,FPeriod with rollup order by fsumsort, FCustomer, FPeriod",
                  {"NULL|1|1.0000|0", "c1|1|10.0000|0", "c1|2|20.0000|0", "c2|1|5.0000|0", "NULL|NULL|36.0000|106",
                   "NULL|NULL|1.0000|107", "c1|NULL|30.0000|107", "c2|NULL|5.0000|107"}},
        BatchCase{
            "InsideDerivedTableOfInsert",
            kSales,
            "create table #t (FNumber varchar(10), FAmount money, FSumSort int) "
            "insert into #t select * from (select t1.FCustomer, sum(t1.FAmount) a, case when grouping(t1.FCustomer)=1 "
            "then 106 else 0 end FSumSort from #s t1 group by t1.FCustomer with rollup) b "
            "select isnull(FNumber,'-'), FAmount, FSumSort from #t order by FSumSort, FNumber",
            {"-|1.0000|0", "c1|30.0000|0", "c2|5.0000|0", "-|36.0000|106"}},
        BatchCase{"WithoutOrderByEachSubtotalFollowsItsGroup",
                  kSales,
                  "select FCustomer, FPeriod, sum(FAmount) from #s group by FCustomer, FPeriod with rollup",
                  {"NULL|1|1.0000", "NULL|NULL|1.0000", "c1|1|10.0000", "c1|2|20.0000", "c1|NULL|30.0000",
                   "c2|1|5.0000", "c2|NULL|5.0000", "NULL|NULL|36.0000"}},
        BatchCase{"OrderByGrouping",
                  kSales,
                  "select isnull(FCustomer, 'all') c, sum(FAmount) from #s where FCustomer is not null "
                  "group by FCustomer with rollup order by grouping(FCustomer) desc, FCustomer desc",
                  {"all|35.0000", "c2|5.0000", "c1|30.0000"}},
        BatchCase{"OrderByAggregateAndQualifiedKey",
                  kSales,
                  "select t.FCustomer k, sum(t.FAmount) from #s t group by t.FCustomer with rollup "
                  "order by sum(t.FAmount), t.FCustomer",
                  {"NULL|1.0000", "c2|5.0000", "c1|30.0000", "NULL|36.0000"}},
        BatchCase{"OrderByUngroupedColumnIsRejected",
                  kSales,
                  "select FCustomer, sum(FAmount) from #s group by FCustomer with rollup order by FPeriod",
                  {},
                  8120}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
