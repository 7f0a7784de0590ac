// Money and numbers as SQL Server converts and computes them: money
// constants and text, money arithmetic, money and numbers written as text,
// floats written as text, and the overflow errors of conversions.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Each BatchCase gives a case name, a batch run before the one under test (empty when nothing has
// to exist first), the batch under test, the expected rows with columns joined by '|', and, for
// failing cases, the error number expected instead of rows.
class MoneyValues : public BatchCaseTest {};
// The test body only calls check(), so every expectation lives in the case data of the
// instantiation below.
TEST_P(MoneyValues, AnswerAsSqlServer) { check(); }

// Money division keeps four decimals by cutting, not rounding. 100/339 is 0.29498..., which is
// stored as 0.2949, so multiplying by 10000 gives 2949.0000 in both the variable form and the
// constant form. Casting money to int rounds half away from zero (1.56 to 2, -1.5 to -2), while
// decimal truncates (1.56 to 1). Text casts accept a leading $ and thousands commas. CONVERT style
// 0 writes two decimals, style 1 adds commas (-1234567.891 gives -1,234,567.89, and 999.5 gives
// 999.50), and style 2 keeps four decimals. Plain casts round 12.345 to 12.35.
INSTANTIATE_TEST_SUITE_P(
    Money, MoneyValues,
    ::testing::Values(
        BatchCase{"MoneyToIntRounds",
                  "",
                  "select cast(cast(1.56 as money) as int), cast(cast(-1.5 as money) as int), "
                  "cast(cast(1.56 as decimal(5,2)) as int)",
                  {"2|-2|1"}},
        BatchCase{"MoneyQuotientKeepsFourDecimals",
                  "",
                  "declare @mon1 money, @mon2 money, @mon3 money, @mon4 money "
                  "set @mon1 = 100 set @mon2 = 339 set @mon3 = 10000 "
                  "set @mon4 = @mon1/@mon2*@mon3 "
                  "select @mon4, $100/$339*10000, $100/$339",
                  {"2949.0000|2949.0000|0.2949"}},
        BatchCase{"MoneyConstants",
                  "",
                  "select $23.12, -$5, $0.5 * 2, $.25, $1 + 1",
                  {"23.1200|-5.0000|1.0000|0.2500|2.0000"}},
        BatchCase{"MoneyConstantOfColumn",
                  "create table #m (m money) insert into #m values ($12.5)",
                  "select m from #m where m > $10",
                  {"12.5000"}},
        BatchCase{"TextAsMoney",
                  "",
                  "select cast('$10' as money), cast('-214,748.3648' as smallmoney), cast('1,234,567.89' as money)",
                  {"10.0000|-214748.3648|1234567.8900"}},
        BatchCase{"TextThatIsNoMoney", "", "select cast('ten' as money)", {}, 235},
        BatchCase{"ConvertMoneyWithStyle",
                  "",
                  "select convert(varchar, $4235.98, 0), convert(varchar, $3510.92, 1), "
                  "convert(varchar, $4235.9819, 2), convert(varchar(20), cast(-1234567.891 as money), 1), "
                  "convert(varchar, $999.5, 1)",
                  {"4235.98|3,510.92|4235.9819|-1,234,567.89|999.50"}},
        BatchCase{"MoneyAndDecimalsAsText",
                  "",
                  "declare @n numeric(10,3) = 2.5 "
                  "select cast($1.5 as varchar), ltrim(@n), 'x' + cast(cast(2 as money) as varchar(10)), "
                  "rtrim(cast(12.345 as money))",
                  {"1.50|2.500|x2.00|12.35"}}),
    case_name);

// A style the engine has no meaning for fails instead of guessing one.
class MoneyStyles : public BatchCaseTest {};
TEST_P(MoneyStyles, UnknownStyleFails) { check(); }

// Style 5 is expected to fail with 281, the same number FloatText expects for style 5 on a float.
INSTANTIATE_TEST_SUITE_P(Money, MoneyStyles,
                         ::testing::Values(BatchCase{"Style5", "", "select convert(varchar, $1, 5)", {}, 281}),
                         case_name);

// Integer targets expect 220 when the value is out of range, whether the value is set into a
// variable, cast, or inserted from an int column; text cast to smallint expects 244 instead.
class NumberOverflow : public BatchCaseTest {};
TEST_P(NumberOverflow, FailsAsSqlServer) { check(); }

INSTANTIATE_TEST_SUITE_P(
    Money, NumberOverflow,
    ::testing::Values(BatchCase{"SmallintVariable", "", "declare @s smallint set @s = 40000", {}, 220},
                      BatchCase{"CastToSmallint", "", "select cast(40000 as smallint)", {}, 220},
                      BatchCase{"CastToTinyint", "", "select cast(-1 as tinyint)", {}, 220},
                      BatchCase{"IntColumnIntoSmallint",
                                "create table #i (i int) insert into #i values (70000) create table #s (s smallint)",
                                "insert into #s select i from #i",
                                {},
                                220},
                      BatchCase{"TextToSmallint", "", "select cast('40000' as smallint)", {}, 244},
                      BatchCase{"MoneyToInt", "", "select cast($3000000000 as int)", {}, 8115},
                      BatchCase{
                          "BigintToMoney", "", "select cast(cast(9223372036854775807 as bigint) as money)", {}, 8115},
                      BatchCase{"DecimalToSmallmoney", "", "select cast(1000000.0 as smallmoney)", {}, 8115},
                      BatchCase{"MoneyConstantTooLarge", "", "select $922337203685478", {}, 8115}),
    case_name);

// These cases are the boundary values themselves: smallint 32767 and -32768, and tinyint 255 from
// a literal or from text. They convert without error, and a bigint above int's range comes back
// unchanged.
class NumbersInRange : public BatchCaseTest {};
TEST_P(NumbersInRange, AnswerAsSqlServer) { check(); }

INSTANTIATE_TEST_SUITE_P(Money, NumbersInRange,
                         ::testing::Values(BatchCase{"SmallIntegersAtTheirLimits",
                                                     "",
                                                     "declare @s smallint = 32767, @t tinyint = 255 "
                                                     "select @s, @t, cast(-32768 as smallint), cast('255' as tinyint), "
                                                     "cast(cast(3000000000 as bigint) as bigint)",
                                                     {"32767|255|-32768|255|3000000000"}}),
                         case_name);

// A float as text: style 0 (CAST, implicit conversions) keeps at most six
// significant digits and writes an exponent of three digits from 1e6 on and
// below 1e-4; CONVERT styles 1 and 2 always write 8 and 16 digits with one.
class FloatText : public BatchCaseTest {};
TEST_P(FloatText, AnswersAsSqlServer) { check(); }

INSTANTIATE_TEST_SUITE_P(
    Numbers, FloatText,
    ::testing::Values(
        BatchCase{"CastKeepsSixDigits",
                  "",
                  "select cast(cast(123456789 as float) as varchar), cast(cast(0.1 as float) as varchar), "
                  "cast(cast(100000 as float) as varchar(20)), cast(cast(1000000 as float) as varchar(20)), "
                  "convert(varchar(50), cast(-58.3921465762225 as float))",
                  {"1.23457e+008|0.1|100000|1e+006|-58.3921"}},
        BatchCase{"SmallNumbersTakeAnExponentBelowOneTenThousandth",
                  "",
                  "select cast(cast(0.0001 as float) as varchar), cast(cast(0.00001234 as float) as varchar), "
                  "cast(cast(1234567 as real) as varchar), cast(cast(-0.5 as float) as nvarchar(10))",
                  {"0.0001|1.234e-005|1.23457e+006|-0.5"}},
        BatchCase{"ImplicitConversionsWriteStyleZero",
                  "create table #f (f float) insert into #f values (2500000)",
                  "declare @v varchar(20) select @v = f from #f "
                  "select @v, ltrim(cast(1e20 as float)), 'x' + cast(f as varchar(12)) from #f",
                  {"2.5e+006|1e+020|x2.5e+006"}},
        BatchCase{
            "ConvertStyles",
            "",
            "select convert(varchar, cast(123456789 as float), 1), convert(varchar, cast(123456789 as float), 2), "
            "convert(varchar, cast(-1.5 as float), 1), convert(varchar, cast(0.1 as float), 0), "
            "convert(varchar, cast(1 as float), null)",
            {"1.2345679e+008|1.234567890000000e+008|-1.5000000e+000|0.1|NULL"}},
        BatchCase{"TooLongForTheTypeIs8115", "", "select convert(varchar(5), cast(123456789 as float))", {}, 8115},
        BatchCase{"LosslessStyleIsRefused", "", "select convert(varchar, cast(1 as float), 3)", {}, 40517},
        BatchCase{"UnknownStyleIs281", "", "select convert(varchar, cast(1 as float), 5)", {}, 281}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
