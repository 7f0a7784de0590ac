// Values as SQL Server types them: exact money and decimals, datetime as
// canonical text, varchar limits, `+` by type, isnull's type.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Three rows whose money values give 1234567.89 - 1234567.8 - 0.09 = 0 and whose FQty values give
// 0.3 - 0.1 - 0.2 = 0, exact only when money and decimals are not held as binary floats; FDate,
// FName and FFlag stay NULL in every row, which the isnull and + cases rely on.
constexpr const char* kAmounts =
    "create table #a (FID int, FAmount money, FRate decimal(28,10), FQty decimal(28,4), FDate datetime, "
    "FName varchar(10), FFlag bit)\n"
    "insert into #a (FID, FAmount, FRate, FQty) values (1, 1234567.89, 3, 0.3)\n"
    "insert into #a (FID, FAmount, FRate, FQty) values (2, 1234567.8, 7, 0.1)\n"
    "insert into #a (FID, FAmount, FRate, FQty) values (3, 0.09, 0, 0.2)\n";

// Each BatchCase gives a name, a setup batch (empty for none), the batch under test and its
// expected rendered rows; a trailing number marks a case whose batch must fail with that native
// error, and its rows are then empty.
class TypedValues : public BatchCaseTest {};
// Further traces: '2005-03-31 10:20:00' is later than '2005-03-31', which means midnight, so only
// 2005-03-01 is returned; month('2005-12-01')+1 builds '2005-13-01', which fails with 242 instead
// of comparing as text; '12'+3 adds to 15 while 'a'+'b' concatenates.
TEST_P(TypedValues, MatchSqlServer) { check(); }

INSTANTIATE_TEST_SUITE_P(
    Types, TypedValues,
    ::testing::Values(
        BatchCase{"MoneyDifferenceIsExactlyZero",
                  kAmounts,
                  "select count(*) from #a x, #a y, #a z where x.FID=1 and y.FID=2 and z.FID=3 "
                  "and x.FAmount-y.FAmount-z.FAmount<>0",
                  {"0"}},
        BatchCase{"DecimalDifferenceIsExactlyZero",
                  kAmounts,
                  "select x.FQty-y.FQty-z.FQty from #a x, #a y, #a z where x.FID=1 and y.FID=2 and z.FID=3",
                  {"0.0000"}},
        BatchCase{"SumOfMoneyIsExact",
                  kAmounts,
                  "select sum(FAmount) from #a having sum(FAmount) - 2469135.78 = 0",
                  {"2469135.7800"}},
        BatchCase{"MoneyAssignmentRoundsToFourDecimals",
                  "create table #m (m money) insert into #m values (1.23456)",
                  "select m from #m",
                  {"1.2346"}},
        BatchCase{"DecimalDivisionKeepsScale",
                  kAmounts,
                  "select cast(FAmount/FRate as decimal(28,4)), FQty/FRate from #a where FID=2",
                  {"176366.8286|0.014286"}},
        BatchCase{"MoneyOverIntIsNotIntegerDivision", "", "select cast(5 as money)/100", {"0.0500"}},
        BatchCase{"DecimalDivideByZeroColumn", kAmounts, "select FAmount/FRate from #a where FID=3", {}, 8134},
        BatchCase{"DecimalResultScale", "", "select cast(1 as decimal(28,4)) * cast(2 as decimal(28,4))", {"2.000000"}},
        BatchCase{"EmptyTextIntoDatetimeIsBaseDate",
                  "create table #d (d datetime) insert into #d values ('')",
                  "select d from #d",
                  {"1900-01-01"}},
        BatchCase{"DatetimeStoredCanonical",
                  "create table #d (d datetime) insert into #d values ('2005-3-1') "
                  "insert into #d values ('2005-03-31 10:20:00')",
                  "select d from #d where d <= '2005-03-31' ",
                  {"2005-03-01"}},
        BatchCase{"DateLiteralWithTrailingBlank",
                  "create table #d (d datetime) insert into #d values ('2005-03-31')",
                  "select count(*) from #d where d <= '2005-03-31 '",
                  {"1"}},
        BatchCase{"StringBuiltDateComparesAsDate",
                  "create table #d (d datetime) insert into #d values ('2005-05-03')",
                  "select count(*) from #d where d < cast(year('2005-03-01') as varchar(4))+'-'+"
                  "cast(month('2005-03-01')+1 as varchar(2))+'-01'",
                  {"0"}},
        BatchCase{"MonthThirteenIsAnError",
                  "create table #d (d datetime) insert into #d values ('2005-05-03')",
                  "select count(*) from #d where d < cast(year('2005-12-01') as varchar(4))+'-'+"
                  "cast(month('2005-12-01')+1 as varchar(2))+'-01'",
                  {},
                  242},
        BatchCase{
            "VarcharOverflowIs8152", "create table #v (s varchar(3))", "insert into #v values ('abcd')", {}, 8152},
        BatchCase{"VarcharCountsGbBytes", "create table #v (s varchar(3))", "insert into #v values ('期初')", {}, 8152},
        BatchCase{
            "IntIntoVarchar", "create table #v (s varchar(10)) insert into #v values (3)", "select s from #v", {"3"}},
        BatchCase{"CastOfMoneyHasTwoDecimals",
                  "",
                  "select cast(cast(12.345 as money) as varchar(20)), "
                  "cast(cast(1.5 as decimal(28,4)) as varchar(20))",
                  {"12.35|1.5000"}},
        BatchCase{"CastTruncates", "", "select cast('abcdefghijkl' as nvarchar(10))", {"abcdefghij"}},
        BatchCase{"CastOfDatetimeUsesStyleZero",
                  "",
                  "select cast(cast('2005-03-01 13:05:09' as datetime) as varchar(30)), "
                  "cast(cast('2005-12-11' as datetime) as nvarchar(11))",
                  {"Mar  1 2005  1:05PM|Dec 11 2005"}},
        BatchCase{"ConvertOfDatetimeWithStyle",
                  "create table #d (d datetime) insert into #d values ('2005-03-01 13:05:09.123')",
                  "select convert(varchar(19), d, 120), convert(varchar(8), d, 112), convert(varchar(10), d, 23), "
                  "convert(varchar(30), d, 121), convert(varchar(10), d, 103), convert(varchar(10), d, 111) from #d",
                  {"2005-03-01 13:05:09|20050301|2005-03-01|2005-03-01 13:05:09.123|01/03/2005|2005/03/01"}},
        BatchCase{
            "ConvertWithUnknownStyle", "", "select convert(varchar(10), cast('2005-03-01' as datetime), 999)", {}, 281},
        BatchCase{"ConversionToVarcharWithoutLengthHas30",
                  "",
                  "select cast('abcdefghijklmnopqrstuvwxyz0123456789' as varchar), convert(varchar, 12345)",
                  {"abcdefghijklmnopqrstuvwxyz0123|12345"}},
        BatchCase{"CharIsBlankPadded",
                  "create table #c (c char(5), n nchar(3), d char(4) default('x')) "
                  "insert into #c (c, n) values ('ab', N'中') update #c set c = 'xy'",
                  "select '['+c+']', '['+n+']', '['+d+']', '['+cast('ab' as char(4))+']', len(c), "
                  "case when c = 'xy' and c like 'xy' then 1 else 0 end from #c",
                  {"[xy   ]|[中  ]|[x   ]|[ab  ]|2|1"}},
        BatchCase{"PlusConcatenatesText",
                  "",
                  "select 'a'+'b', cast(12 as varchar(4))+'.'+cast(3 as varchar(2))",
                  {"ab|12.3"}},
        BatchCase{"PlusWithNullIsNull", kAmounts, "select FName+'x' from #a where FID=1", {"NULL"}},
        BatchCase{"PlusAddsNumbers", "", "select '12'+3, 1+2", {"15|3"}},
        BatchCase{"IsnullTakesFirstType",
                  kAmounts,
                  "select isnull(FDate,'2005-01-01'), isnull(FFlag, 5) from #a where FID=1",
                  {"2005-01-01|1"}},
        BatchCase{"IsnullReplacementCutToFirstLength",
                  "create table #i (s varchar(3), n nvarchar(2)) insert into #i values (null, null)",
                  "select isnull(s, 'abcdef'), isnull(n, N'中文字'), isnull(s, 12345), isnull(null, 'abcdef') from #i",
                  {"abc|中文|*|abcdef"}},
        BatchCase{
            "EmptyTextToIntIsZero", "create table #i (i int) insert into #i values ('')", "select i from #i", {"0"}},
        BatchCase{"TextToIntFails", "create table #i (i int)", "insert into #i values ('abc')", {}, 245},
        BatchCase{"BitFromNonZero", "create table #b (b bit) insert into #b values (5)", "select b from #b", {"1"}},
        BatchCase{"RoundHalfAwayFromZero", "", "select round(2.675, 2), round(-2.5, 0)", {"2.680|-3.0"}},
        BatchCase{"RoundToTensWithNegativeLength",
                  "",
                  "select round(125, -1), round(-125, -1), round(123.456, -1), round(cast(1250.5 as money), -2), "
                  "round(5, -1)",
                  {"130|-130|120.000|1300.0000|10"}},
        BatchCase{"UnionUnifiesEmptyTextToInt",
                  "create table #u (n int) insert into #u values (5)",
                  "select x from (select '' x union all select n from #u) t order by x",
                  {"0", "5"}},
        BatchCase{"UnionUnifiesTextDateToDatetime",
                  "create table #u (d datetime) insert into #u values ('1900-01-01')",
                  "select d from #u union select '1900-01-01'",
                  {"1900-01-01"}},
        BatchCase{"UnionUnifiesNullLiteral",
                  "create table #u (m money) insert into #u values (1)",
                  "select null union all select m from #u",
                  {"NULL", "1.0000"}}),
    case_name);

// Reads the metadata the backend reports for each column rather than rendered text; grouping by
// every column keeps one row per FID.
TEST_F(SqliteBackendTest, ColumnMetadataFollowsTheTypes) {
  cn_->execute(kAmounts);
  Rowset r = query(
      "select FID, FAmount, FRate, FDate, FName, FFlag, count(*) n, FName+'x', '' e from #a group by FID, "
      "FAmount, FRate, FDate, FName, FFlag");
  // Nine columns: the six grouped ones, count(*) named n, the unnamed concatenation and the empty
  // literal named e.
  ASSERT_EQ(r.columns.size(), 9u);
  EXPECT_EQ(r.columns[0].type, SqlType::Int);
  EXPECT_EQ(r.columns[1].type, SqlType::Money);
  // Money reports scale 4, the digits its rendered values show.
  EXPECT_EQ(r.columns[1].scale, 4);
  EXPECT_EQ(r.columns[2].type, SqlType::Decimal);
  EXPECT_EQ(r.columns[2].precision, 28);
  EXPECT_EQ(r.columns[2].scale, 10);
  EXPECT_EQ(r.columns[3].type, SqlType::DateTime);
  EXPECT_EQ(r.columns[4].type, SqlType::VarChar);
  EXPECT_EQ(r.columns[4].size, 10);
  EXPECT_EQ(r.columns[5].type, SqlType::Bit);
  EXPECT_EQ(r.columns[6].name, "n");
  // An expression without an alias has an empty name; its size 11 is FName's 10 plus the one
  // character of 'x'.
  EXPECT_EQ(r.columns[7].name, "");
  EXPECT_EQ(r.columns[7].size, 11);
  // The empty literal '' still types as varchar.
  EXPECT_EQ(r.columns[8].type, SqlType::VarChar);
  ASSERT_FALSE(r.rows.empty());
  // Money values arrive as the Decimal alternative of the row value, not as a floating-point
  // number.
  EXPECT_TRUE(std::holds_alternative<Decimal>(r.rows[0][1]));
  // FFlag is NULL in every row of kAmounts, so NULL is accepted alongside a bool.
  EXPECT_TRUE(std::holds_alternative<bool>(r.rows[0][5]) || is_null(r.rows[0][5]));
}

}  // namespace
}  // namespace qomar::db::testing
