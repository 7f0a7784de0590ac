// Conversions and arithmetic that fail in SQL Server, each with the error
// number it gives, beside the neighbouring values that still convert.
// Where no server answer was at hand: CAST and CONVERT (Transact-SQL),
// "Truncating and rounding results" (E: too short to display is an error
// for money, decimal and float, '*' for int),
//   https://learn.microsoft.com/en-us/sql/t-sql/functions/cast-and-convert-transact-sql
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Runs SQL Server arithmetic overflows, failed number-to-text and number-to-real conversions, and
// blank-text conversions as batches, each paired with the error it raises or the rows it returns.
// ConversionErrors is an empty subclass of BatchCaseTest, and its one parameterized test calls
// check() for every BatchCase in the instantiation below. A case gives a name, a setup batch
// (empty when there is none) and the query. It then gives either the expected rows, one string per
// row with columns joined by '|', or an empty row list and the error number. Failing cases sit
// beside cases at the same bounds that still succeed.
class ConversionErrors : public BatchCaseTest {};
// The test body holds no case logic; what a case expects lives wholly in its BatchCase, so a new
// conversion is a new value in the list below.
TEST_P(ConversionErrors, AnswerAsSqlServer) { check(); }

// The int limits are 2147483647 and -2147483648. 65536 * 65536 is 4294967296 and -2147483647 - 2
// is -2147483649, both past those limits, while 2147483646 + 1 and -2147483646 - 2 land exactly on
// them. Decimal and money that need more characters than the text allows raise an error, but int
// gives '*', as with 12345 into varchar(3). '7' / 2 is integer division, giving 3. Blank text
// becomes zero for int, money, float and bit but raises 8114 for decimal.
INSTANTIATE_TEST_SUITE_P(
    Conversions, ConversionErrors,
    ::testing::Values(
        BatchCase{"IntSumPastInt", "", "select 2147483647 + 1", {}, 8115},
        BatchCase{"IntProductPastInt",
                  "create table #n (n int) insert into #n values (65536)",
                  "select n * n from #n",
                  {},
                  8115},
        BatchCase{"IntDifferencePastInt",
                  "create table #n (n int) insert into #n values (-2147483647)",
                  "select n - 2 from #n",
                  {},
                  8115},
        BatchCase{"BigintSumPastBigint",
                  "create table #n (n bigint) insert into #n values (9223372036854775807)",
                  "select n + 1 from #n",
                  {},
                  8115},
        BatchCase{"IntArithmeticAtTheBounds",
                  "create table #n (n int, b bigint) insert into #n values (2147483646, 9223372036854775806)",
                  "select n + 1, -n - 2, b + 1, n * 1 from #n",
                  {"2147483647|-2147483648|9223372036854775807|2147483646"}},
        BatchCase{"DateTextMinusANumber", "", "select '2024-01-30' - 0", {}, 245},
        BatchCase{"NumericTextInArithmetic",
                  "create table #t (s varchar(10)) insert into #t values ('12')",
                  "select s - 2, s * 3, '7' / 2, s - cast(0.5 as float) from #t",
                  {"10|36|3|11.5"}},
        BatchCase{"DecimalLongerThanItsText", "", "select cast(123.45 as varchar(3))", {}, 8115},
        BatchCase{"MoneyLongerThanItsText", "", "select cast($123.45 as varchar(5))", {}, 8115},
        BatchCase{"DecimalColumnLongerThanItsText",
                  "create table #d (d decimal(10,2)) insert into #d values (12345.67)",
                  "select cast(d as char(6)) from #d",
                  {},
                  8115},
        BatchCase{"NumbersThatFitTheirText",
                  "",
                  "select cast(123.45 as varchar(6)), cast($123.45 as varchar(6)), cast(12345 as varchar(3))",
                  {"123.45|123.45|*"}},
        BatchCase{"FloatPastReal", "", "select cast(1e300 as real)", {}, 8115},
        BatchCase{"FloatColumnPastReal",
                  "create table #f (f float) insert into #f values (-1e39)",
                  "select cast(f as real) from #f",
                  {},
                  8115},
        BatchCase{"FloatsWithinReal", "", "select cast(3.4e38 as real), cast('-2.5' as real)", {"3.4e+38|-2.5"}},
        BatchCase{"BlankTextIsNoDecimal", "", "select cast('' as decimal(10,2))", {}, 8114},
        BatchCase{"BlankTextInDecimalComparison",
                  "create table #d (d decimal(10,2)) insert into #d values (0)",
                  "select count(*) from #d where d = ' '",
                  {},
                  8114},
        BatchCase{"BlankTextIsZeroOtherwise",
                  "",
                  "select cast('' as int), cast(' ' as money), cast('' as float), cast('' as bit)",
                  {"0|0.0000|0|0"}}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
