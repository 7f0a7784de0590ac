// Built-in functions of T-SQL written by people (row-access conditions,
// caller filters, `qledger sql`), each batch with the answer SQL Server gives:
// most answers are the examples of SQL Server's own function reference.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Checks T-SQL string, null-handling, number and date functions against the answers SQL Server
// gives. The cases cover positions before or past the text, negative lengths, NULL arguments,
// result types and overflow. Four fixtures, each an empty subclass of BatchCaseTest whose test
// calls check(), take their cases from the instantiation after each. A case lists its rows, with
// columns joined by '|' and NULL written as NULL, or lists no rows and gives the error number.
class StringFunctions : public BatchCaseTest {};
TEST_P(StringFunctions, AnswerAsSqlServer) { check(); }

// substring counts length characters from the start even before position 1: (-1, 3) covers
// positions -1 to 1 and gives 'h', and (0, 3) gives 'he'. A negative length fails with 537, and
// with left or right it fails with 536. stuff returns NULL when the start is 0 or past the text,
// or the length is negative. A NULL insert just deletes, so stuff('abc', 2, 1, null) is 'ac'.
// replace ignores letter case, and an empty pattern leaves the text unchanged. str pads to 10
// characters with no decimals by default and gives '**' when the number cannot fit its length. A
// datetime in a string function becomes its 19-character default text, and money becomes text with
// two decimals.
INSTANTIATE_TEST_SUITE_P(
    Functions, StringFunctions,
    ::testing::Values(
        BatchCase{"SubstringStartsBeforeTheText",
                  "",
                  "select substring('hello',-1,3), substring('hello',0,3), substring('abcdef',2,3), "
                  "substring('abc',5,1), substring('abc',2,100)",
                  {"h|he|bcd||bc"}},
        BatchCase{"SubstringOfColumns",
                  "create table #s (s varchar(10), b int, n int) insert into #s values ('hello', -1, 3) "
                  "insert into #s values ('hello', 4, 10)",
                  "select substring(s, b, n) from #s order by b",
                  {"h", "lo"}},
        BatchCase{"SubstringNegativeLength", "", "select substring('abc', 1, -1)", {}, 537},
        BatchCase{"LeftRightReverse",
                  "",
                  "select left('abcdefg', 2), right('abcdefg', 2), right('ab', 5), left('ab', 0), reverse('abc'), "
                  "reverse(N'期初余额')",
                  {"ab|fg|ab||cba|额余初期"}},
        BatchCase{"LeftNegativeLength", "", "select left('abc', -1)", {}, 536},
        BatchCase{"RightNegativeLength",
                  "create table #n (n int) insert into #n values (-2)",
                  "select right('abc', n) from #n",
                  {},
                  536},
        BatchCase{"LenIgnoresTrailingBlanks", "", "select len('abc  '), len('  ab'), len(''), len(12345)", {"3|4|0|5"}},
        BatchCase{
            "Trims", "", "select '[' + ltrim('  a b  ') + ']', '[' + rtrim('  a b  ') + ']'", {"[a b  ]|[  a b]"}},
        BatchCase{"Stuff",
                  "",
                  "select stuff('abcdef', 2, 3, 'ijklmn'), stuff('abc', 3, 5, 'x'), stuff('abc', 2, 1, null), "
                  "stuff('abc', 4, 1, 'x'), stuff('abc', 0, 1, 'x'), stuff('abc', 1, -1, 'x')",
                  {"aijklmnef|abx|ac|NULL|NULL|NULL"}},
        BatchCase{"ReplaceIgnoresLetterCase",
                  "",
                  "select replace('abcdefghicde', 'cde', 'xxx'), replace('ABCabc', 'b', '-'), replace('abc', '', 'x'), "
                  "replace('abc', 'b', null)",
                  {"abxxxfghixxx|A-Ca-c|abc|NULL"}},
        BatchCase{"ReplaceInColumn",
                  "create table #r (s varchar(20)) insert into #r values ('2024/01/29')",
                  "select replace(s, '/', '-') from #r",
                  {"2024-01-29"}},
        BatchCase{"Space", "", "select 'a' + space(3) + 'b', space(-1)", {"a   b|NULL"}},
        BatchCase{"Char",
                  "",
                  "select 'a' + char(66) + char(9) + 'c', char(256), char(-1), char(null)",
                  {"aB\tc|NULL|NULL|NULL"}},
        BatchCase{"Str",
                  "",
                  "select str(123.45, 6, 1), str(123.45, 2, 2), str(floor(123.45), 8, 3), str(123.45), "
                  "str(123.45, 5, 2)",
                  {" 123.5|**| 123.000|       123|123.5"}},
        BatchCase{"Patindex",
                  "",
                  "select patindex('%ter%', 'interesting data'), patindex('%en_ure%', 'please ensure the door is "
                  "locked'), patindex('%[0-9]%', 'ab12'), patindex('ab%', 'abc'), patindex('b%', 'abc'), "
                  "patindex('%z%', 'abc')",
                  {"3|8|3|1|0|0"}},
        BatchCase{"Charindex",
                  "",
                  "select charindex('bicycle', 'Reflectors are vital safety components of your bicycle.'), "
                  "charindex('vital', 'Reflectors are vital safety components of your bicycle.', 5), "
                  "charindex('x', 'abc')",
                  {"48|16|0"}},
        BatchCase{"DatetimeInStringFunctionIsItsText",
                  "create table #d (d datetime) insert into #d values ('2024-01-05 13:30')",
                  "select ltrim(d), left(d, 6), len(d) from #d",
                  {"Jan  5 2024  1:30PM|Jan  5|19"}},
        BatchCase{"MoneyInStringFunctionsHasTwoDecimals",
                  "",
                  "select ltrim(cast(1.5 as money)), len($1.5), left(cast(3.10 as decimal(5,2)), 4)",
                  {"1.50|4|3.10"}}),
    case_name);

class NullFunctions : public BatchCaseTest {};
TEST_P(NullFunctions, AnswerAsSqlServer) { check(); }

// nullif gives NULL when its arguments are equal and the first argument otherwise, and coalesce
// and isnull give the first non-NULL. The second iif returns its false branch 2.5 unchanged even
// though its other branch is an int.
INSTANTIATE_TEST_SUITE_P(
    Functions, NullFunctions,
    ::testing::Values(BatchCase{"NullifCoalesceIsnull",
                                "",
                                "select nullif(1, 1), nullif(1, 2), coalesce(null, null, 3), isnull(null, 'x')",
                                {"NULL|1|3|x"}},
                      BatchCase{
                          "IifChoosesByCondition",
                          "",
                          "declare @a int = 45, @b int = 40 select iif(@a > @b, 'TRUE', 'FALSE'), iif(@a < @b, 1, 2.5)",
                          {"TRUE|2.5"}}),
    case_name);

class NumberFunctions : public BatchCaseTest {};
TEST_P(NumberFunctions, AnswerAsSqlServer) { check(); }

// A non-zero third argument to round truncates: 64.24 to one place is 64.20, and 1789 at -2 is
// 1700, where rounding gives 1800. round keeps the decimal's scale, so round(150.75, 0) is 151.00,
// and 123.9995 to three places carries into 124.0000. The float rows come back ordered by n, so
// 1789 at -2 is first. sign, floor and ceiling keep money as money with four decimals. power keeps
// its base's type, so power(2, -100.0) is 0 as an int, and power(10, 10) overflows int with 232.
// The remainder takes the dividend's sign: -7 % 3 is -1.
INSTANTIATE_TEST_SUITE_P(
    Functions, NumberFunctions,
    ::testing::Values(
        BatchCase{"RoundTruncates",
                  "",
                  "select round(64.24, 1, 1), round(150.75, 0), round(150.75, 0, 1), round(748.58, -1), "
                  "round(123.9994, 3), round(123.9995, 3)",
                  {"64.20|151.00|150.00|750.00|123.9990|124.0000"}},
        BatchCase{"RoundTruncatesFloats",
                  "create table #f (f float, n int) insert into #f values (64.24, 1) insert into #f values (0.29, 2) "
                  "insert into #f values (-1.99, 0) insert into #f values (1789, -2)",
                  "select round(f, n, 1), round(f, n) from #f order by n",
                  {"1700|1800", "-1|-2", "64.2|64.2", "0.29|0.29"}},
        BatchCase{"Abs", "", "select abs(-1.0), abs(0.0), abs(1.0), abs(-5)", {"1.0|0.0|1.0|5"}},
        BatchCase{"SignKeepsTheType",
                  "",
                  "select sign(-125), sign(0), sign(564), sign(-2.50), sign($3), sign(cast(-1 as float))",
                  {"-1|0|1|-1.00|1.0000|-1"}},
        BatchCase{"FloorAndCeiling",
                  "",
                  "select floor(123.45), floor(-123.45), floor($123.45), ceiling($123.45), ceiling($-123.45), "
                  "ceiling($0.0), floor(7), ceiling(cast(1.2 as float))",
                  {"123|-124|123.0000|124.0000|-123.0000|0.0000|7|2"}},
        BatchCase{"PowerHasTheTypeOfItsBase",
                  "",
                  "select power(2, 10), power(2, -100.0), power(2.0, -100.0), power(2.00, -100.0), power(2.0, 3), "
                  "power(cast(2 as float), 0.5)",
                  {"1024|0|0.0|0.00|8.0|1.4142135623731"}},
        BatchCase{"PowerOverflowsInt", "", "select power(10, 10)", {}, 232},
        BatchCase{"SquareAndSqrt", "", "select square(5), sqrt(16), sqrt(2.25)", {"25|4|1.5"}},
        BatchCase{"SqrtOfNegative", "", "select sqrt(-1)", {}, 3623},
        BatchCase{"ModuloOfDecimals",
                  "",
                  "select 10.5 % 3, cast(10.5 as decimal(5,2)) % 3, -7 % 3, 7.25 % 2.5",
                  {"1.5|1.50|-1|2.25"}}),
    case_name);

class DateFunctions : public BatchCaseTest {};
TEST_P(DateFunctions, AnswerAsSqlServer) { check(); }

// dateadd by month, quarter or year clamps the day to the target month's last day: August 30 and
// 31 both go to September 30, and 2024-02-29 plus a year is 2025-02-28. The number is truncated,
// so 1.9 days adds 1. datediff counts boundaries crossed, so 3 milliseconds before New Year count
// as 1 of every unit. Weeks turn on Sunday, so Saturday 2024-01-06 to Sunday 2024-01-07 is 1 week.
// Milliseconds over 24 years pass int and fail with 535. Under DATEFIRST 7, Saturday is weekday 7
// and Sunday 1. The number 0 as a date is 1900-01-01.
INSTANTIATE_TEST_SUITE_P(
    Functions, DateFunctions,
    ::testing::Values(
        BatchCase{"DateaddMonthKeepsTheMonthEnd",
                  "",
                  "select dateadd(month, 1, '20060830'), dateadd(month, 1, '20060831'), dateadd(yy, 1, '2024-02-29'), "
                  "dateadd(day, -1, '2024-03-01'), dateadd(hh, 1, '2024-01-01 23:30'), dateadd(q, -1, '2024-05-31')",
                  {"2006-09-30|2006-09-30|2025-02-28|2024-02-29|2024-01-02 00:30:00|2024-02-29"}},
        BatchCase{
            "DateaddTruncatesTheNumber",
            "",
            "select dateadd(day, 1.9, '2024-01-01'), dateadd(wk, 2, '2024-01-01'), dateadd(mi, -90, '2024-01-01')",
            {"2024-01-02|2024-01-15|2023-12-31 22:30:00"}},
        BatchCase{"DateaddOfColumn",
                  "create table #d (d datetime, n int) insert into #d values ('2024-01-31', 1)",
                  "select dateadd(month, n, d), dateadd(d, n, d) from #d",
                  {"2024-02-29|2024-02-01"}},
        BatchCase{"DateaddOverflow", "", "select dateadd(year, 9000, '2024-01-01')", {}, 517},
        BatchCase{"DateaddUnknownPart", "", "select dateadd(fortnight, 1, '2024-01-01')", {}, 155},
        BatchCase{"DatediffCountsBoundaries",
                  "",
                  "declare @a datetime = '2005-12-31 23:59:59.997', @b datetime = '2006-01-01' "
                  "select datediff(year, @a, @b), datediff(quarter, @a, @b), datediff(month, @a, @b), "
                  "datediff(dayofyear, @a, @b), datediff(day, @a, @b), datediff(week, @a, @b), "
                  "datediff(hour, @a, @b), datediff(minute, @a, @b), datediff(second, @a, @b), "
                  "datediff(millisecond, @a, @b)",
                  {"1|1|1|1|1|1|1|1|1|3"}},
        BatchCase{"DatediffBackwardsAndWithinAWeek",
                  "",
                  "select datediff(day, '2024-03-01', '2024-02-01'), datediff(week, '2024-01-01', '2024-01-06'), "
                  "datediff(week, '2024-01-06', '2024-01-07'), datediff(month, '2024-01-31', '2024-02-01')",
                  {"-29|0|1|1"}},
        BatchCase{"DatediffOverflow", "", "select datediff(millisecond, '2000-01-01', '2024-01-01')", {}, 535},
        BatchCase{"DatepartUnderDatefirstSeven",
                  "",
                  "select datepart(week, '2007-04-21'), datepart(weekday, '2007-04-21'), datepart(dayofyear, "
                  "'2007-04-21'), datepart(quarter, '2007-04-21'), datepart(dw, '2024-01-28'), datepart(wk, "
                  "'2024-01-01'), datepart(ms, '2024-01-01 10:20:30.123')",
                  {"16|7|111|2|1|1|123"}},
        BatchCase{"Datename",
                  "",
                  "select datename(month, '2024-01-29'), datename(weekday, '2024-01-29'), datename(year, '2024-01-29')",
                  {"January|Monday|2024"}},
        BatchCase{"Eomonth",
                  "",
                  "select eomonth('2011-12-01'), eomonth('2011-12-01', 1), eomonth('2011-12-01', -1), "
                  "eomonth('2024-02-10 13:00')",
                  {"2011-12-31|2012-01-31|2011-11-30|2024-02-29"}},
        BatchCase{"YearMonthDayOfZero", "", "select year(0), month(0), day(0)", {"1900|1|1"}}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
