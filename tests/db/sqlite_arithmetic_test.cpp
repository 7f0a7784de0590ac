// Arithmetic of numbers as SQL Server defines it: a zero divisor, the
// precision and scale of decimal results, and exact values meeting floats.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

constexpr const char* kOperands =
    "create table #n (FID int, FInt int, FBig bigint, FSmall smallint, FDec decimal(9,2), FWide decimal(30,4), "
    "FMoney money, FSmallMoney smallmoney, FFloat float)\n"
    "insert into #n values (1, 7, 7, 7, 7.50, 7.5, 7.5, 7.5, 7.5)\n"
    "insert into #n values (2, 0, 0, 0, 0, 0, 0, 0, 0)\n";

// An empty subclass gives the parameterized suite its own name. Each BatchCase lists a case name,
// a setup batch, the batch under test, the expected rows as "a|b" strings and, in the failing
// cases, the expected error number.
class ZeroDivisor : public BatchCaseTest {};
// One test instance runs per BatchCase in the list below, and case_name names each instance.
TEST_P(ZeroDivisor, MatchesSqlServer) { check(); }

// Both / and % with a zero divisor fail with 8134, whatever the type and
// however the divisor is written; a divisor that is not zero still divides.
INSTANTIATE_TEST_SUITE_P(
    DivideAndModulo, ZeroDivisor,
    ::testing::Values(
        BatchCase{"ModuloOfIntColumns",
                  kOperands,
                  "select a.FInt % b.FInt from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"ModuloOfBigintColumns",
                  kOperands,
                  "select a.FBig % b.FBig from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"ModuloOfSmallintColumns",
                  kOperands,
                  "select a.FSmall % b.FSmall from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"ModuloOfDecimalColumns",
                  kOperands,
                  "select a.FDec % b.FDec from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"ModuloOfWideDecimalColumns",
                  kOperands,
                  "select a.FWide % b.FWide from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"ModuloOfMoneyColumns",
                  kOperands,
                  "select a.FMoney % b.FMoney from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"ModuloOfSmallmoneyByInt", kOperands, "select FSmallMoney % 0 from #n where FID = 1", {}, 8134},
        BatchCase{"ModuloByIntLiteralZero", "", "select 5 % 0", {}, 8134},
        BatchCase{"ModuloByDecimalLiteralZero", "", "select 5.5 % 0.0", {}, 8134},
        BatchCase{"ModuloByZeroVariable", "", "declare @z int set @z = 0 select 5 % @z", {}, 8134},
        BatchCase{"ModuloByZeroText", "", "declare @z varchar(5) set @z = '0' select 5 % @z", {}, 8134},
        BatchCase{"DivisionOfIntColumns",
                  kOperands,
                  "select a.FInt / b.FInt from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"DivisionOfBigintColumns",
                  kOperands,
                  "select a.FBig / b.FBig from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"DivisionOfDecimalColumns",
                  kOperands,
                  "select a.FDec / b.FDec from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"DivisionOfWideDecimalColumns",
                  kOperands,
                  "select a.FWide / b.FWide from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"DivisionOfMoneyColumns",
                  kOperands,
                  "select a.FMoney / b.FMoney from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"DivisionOfSmallmoneyByInt", kOperands, "select FSmallMoney / FInt from #n where FID = 2", {}, 8134},
        BatchCase{"DivisionOfFloatColumns",
                  kOperands,
                  "select a.FFloat / b.FFloat from #n a, #n b where a.FID = 1 and b.FID = 2",
                  {},
                  8134},
        BatchCase{"DivisionByFloatLiteralZero", "", "select 1e0 / 0e0", {}, 8134},
        BatchCase{"DivisionByIntLiteralZero", "", "select 7.5 / 0", {}, 8134},
        BatchCase{"RemaindersOfNonZeroDivisors",
                  kOperands,
                  "select -a.FInt % b.FInt, a.FBig % -b.FSmall, a.FDec % b.FInt, a.FMoney % b.FDec, "
                  "-a.FWide % b.FInt from #n a, #n b where a.FID = 1 and b.FID = 1",
                  {"0|0|0.50|0.0000|-0.5000"}},
        BatchCase{"RemaindersKeepTheDividendsSign",
                  "",
                  "declare @a int, @b int set @a = -7 set @b = 3 select @a % @b, 7 % -3, @b % @a",
                  {"-1|1|3"}}),
    case_name);

// Worked numbers for the cases below: 1 / 3 and 5e37 / 9e37 keep 6 decimals, giving 0.333333 and
// 0.555556 (rounded up). decimal(38,2) * decimal(38,2) has scale 4, under 6, so that scale is kept
// and the 32-digit result fits. 38 nines times 10 needs 39 integral digits and fails with 8115, as
// does 38 nines plus 1. decimal(38,0) + decimal(38,38) gives all 38 digits to the integer part, so
// ...678 + 0.5 rounds to ...679 and 1e-38 - 1 rounds to -1.
class DecimalResultType : public BatchCaseTest {};
// The remainder case shows that % keeps the finer scale (37) and takes the dividend's sign (-7.5 %
// 2 = -1.5).
TEST_P(DecimalResultType, MatchesSqlServer) { check(); }

// Past 38 digits a result's scale is reduced and its value rounded, as SQL
// Server documents it: a product or quotient keeps at least 6 decimals (fewer
// only when its operands had fewer), a sum or difference gives its decimals to
// the integral digits. Intermediates past 128 bits are computed exactly.
INSTANTIATE_TEST_SUITE_P(
    PrecisionAndScale, DecimalResultType,
    ::testing::Values(
        // decimal(61,40) capped: 21 integral digits leave 17 decimals.
        BatchCase{"ProductKeepsSeventeenDecimals",
                  "",
                  "select cast(0.0000009000 as decimal(30,20)) * cast(1.0000000000 as decimal(30,20))",
                  {"0.00000090000000000"}},
        // decimal(61,20) capped: 41 integral digits leave decimal(38,6).
        BatchCase{"ProductRoundedToSixDecimals",
                  "",
                  "select cast(0.0000009000 as decimal(30,10)) * cast(1.0000000000 as decimal(30,10))",
                  {"0.000001"}},
        BatchCase{"ProductOfWideDecimalsPast128Bits",
                  "",
                  "select cast(123456789012345678.12345678901234567890 as decimal(38,20)) * cast(2 as decimal(38,20)), "
                  "cast(-123456789012345678.12345678901234567890 as decimal(38,20)) * cast(2 as decimal(38,20))",
                  {"246913578024691356.246914|-246913578024691356.246914"}},
        BatchCase{"ProductKeepsAScaleBelowSix",
                  "",
                  "select cast(12345678901234567890123456.78 as decimal(38,2)) * cast(100.01 as decimal(38,2))",
                  {"1234691346912469134691246912.5678"}},
        BatchCase{"ProductPastThirtyEightDigits",
                  "",
                  "select cast(99999999999999999999999999999999999999 as decimal(38,0)) * cast(10 as decimal(38,0))",
                  {},
                  8115},
        BatchCase{"QuotientRoundedToSixDecimals",
                  "",
                  "select cast(1 as decimal(38,0)) / cast(3 as decimal(38,0)), "
                  "cast(50000000000000000000000000000000000000 as decimal(38,0)) / "
                  "cast(90000000000000000000000000000000000000 as decimal(38,0))",
                  {"0.333333|0.555556"}},
        BatchCase{"SumKeepsTheScaleOfItsOperands",
                  "",
                  "select cast(1.0000000001 as decimal(38,10)) + cast(2.0000000002 as decimal(38,10)), "
                  "cast(1.0000000001 as decimal(38,10)) - cast(2.0000000002 as decimal(38,10))",
                  {"3.0000000003|-1.0000000001"}},
        BatchCase{"SumRoundedToTheIntegralDigits",
                  "",
                  "select cast(12345678901234567890123456789012345678 as decimal(38,0)) + cast(0.5 as decimal(38,38)), "
                  "cast(0.00000000000000000000000000000000000001 as decimal(38,38)) - cast(1 as decimal(38,0))",
                  {"12345678901234567890123456789012345679|-1"}},
        BatchCase{"SumWhoseCarryPassesThirtyEightDigits",
                  "",
                  "select cast(99999999999999999999999999999999999999 as decimal(38,0)) + 1",
                  {},
                  8115},
        BatchCase{"RemainderAtTheFinerScale",
                  "",
                  "select cast(12345678901234567890123456789012345678 as decimal(38,0)) % cast(0.7 as decimal(38,37)), "
                  "cast(-7.5 as decimal(38,1)) % 2",
                  {"0.6000000000000000000000000000000000000|-1.5"}}),
    case_name);

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is converted to 9007199254740992
// and compares equal to it. Against an int literal the comparison stays exact and fails. The two
// money values differ only in the 18th significant digit, beyond a double's precision, so they
// compare equal and not greater. 0.1 + 0.2 as floats is not 0.3e0, while the decimal sum is
// exactly 0.3.
class ExactWithFloat : public BatchCaseTest {};
// ColumnsOfEachKind expects both rows, because 7.5 and 0 are exact in every type, so each
// comparison holds.
TEST_P(ExactWithFloat, MatchesSqlServer) { check(); }

// float precedes decimal and money: the exact value is converted to float
// and compared or computed as a float, so digits beyond a double's are lost.
INSTANTIATE_TEST_SUITE_P(
    FloatPrecedence, ExactWithFloat,
    ::testing::Values(
        BatchCase{"WideDecimalEqualsTheFloatItRoundsTo",
                  "",
                  "select case when cast(9007199254740993 as decimal(38,0)) = cast(9007199254740992 as float) "
                  "then 1 else 0 end, case when cast(9007199254740993 as decimal(38,0)) = 9007199254740992 "
                  "then 1 else 0 end",
                  {"1|0"}},
        BatchCase{"MoneyComparedAsFloat",
                  "",
                  "declare @m money, @f float set @m = 12345678901234.5678 set @f = 12345678901234.5677 "
                  "select case when @m = @f then 1 else 0 end, case when @m > @f then 1 else 0 end",
                  {"1|0"}},
        BatchCase{"SumWithFloatIsAFloatSum",
                  "",
                  "select case when cast(0.1 as decimal(5,1)) + cast(0.2 as float) = 0.3e0 then 1 else 0 end, "
                  "case when cast(0.1 as decimal(5,1)) + cast(0.2 as decimal(5,1)) = 0.3 then 1 else 0 end",
                  {"0|1"}},
        BatchCase{"ColumnsOfEachKind",
                  kOperands,
                  "select FID from #n where FMoney = FFloat and FDec = FFloat and FWide = FFloat "
                  "and FSmallMoney <= FFloat order by FID",
                  {"1", "2"}}),
    case_name);

// A statement whose divisor is zero on some row changes no row.
TEST_F(SqliteBackendTest, ZeroDivisorLeavesTheTableUnchanged) {
  // #n is created on cn_, the connection every update below runs on, so the temp table is visible
  // to them.
  cn_->execute(kOperands);
  // Each update would succeed on row 1 (10 % 7, 7.5 % 7.50, 7.5 / 7) but hits a zero on row 2
  // (FInt, FDec and FBig are all 0). The check afterwards therefore shows whether row 1 was
  // written before the failure.
  for (const char* update : {"update #n set FInt = 10 % FInt", "update #n set FMoney = FMoney % FDec",
                             "update #n set FWide = FWide / FBig"}) {
    // The update text is streamed so a failure names the statement.
    EXPECT_EQ(error_of(update), 8134) << update;
  }
  // Row 1 keeps FInt 7 rather than 3, and FMoney and FWide keep 7.5000, so no update left a
  // partial change behind. Money and decimal(30,4) render at scale 4.
  EXPECT_EQ(render_rows(query("select FID, FInt, FMoney, FWide from #n order by FID")),
            (std::vector<std::string>{"1|7|7.5000|7.5000", "2|0|0.0000|0.0000"}));
}

}  // namespace
}  // namespace qomar::db::testing
