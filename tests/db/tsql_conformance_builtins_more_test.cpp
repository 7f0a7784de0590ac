// TRY_CAST and TRY_CONVERT, ISNUMERIC, CONCAT_WS and NEWID. Where no server
// answer was at hand:
//   TRY_CAST (NULL where the cast fails; an error where the conversion is
//   not permitted at all):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/try-cast-transact-sql
//   ISNUMERIC (1 for text that converts to int, money, decimal or float,
//   such as '+', '-' and the currency sign alone):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/isnumeric-transact-sql
//   STRING_AGG (NULLs skipped; NULL when no value; WITHIN GROUP orders):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/string-agg-transact-sql
//   CONCAT_WS (NULL values skipped with their separator):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/concat-ws-transact-sql
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Traced: try_convert(date, '2024-02-30') is NULL since February has no 30th, and '1234.5' needs
// four integer digits where decimal(5,2) allows three, so it is NULL too; try_cast(1 as date)
// fails with 529 instead of giving NULL. In TryCastOverRows 'x' fails, so the sum is 1 + 3 = 4 and
// one row gives NULL.
class MoreBuiltins : public BatchCaseTest {};
// concat_ws drops each NULL with its separator, so (',', 'a', null, 'b') gives a,b, and all NULLs
// give empty text rather than NULL.
TEST_P(MoreBuiltins, AnswerAsSqlServer) { check(); }

// isnumeric accepts '-' alone and ' 12 ' with blanks, but not '' or '1.2.3'. In StringAgg, group
// 1's NULL name is skipped, order by name puts Alpha before beta, and order by n desc gives 3 then
// 2; group 3 has only a NULL name, so its name aggregates are NULL while n gives 1. FORMAT rounds
// -0.5 to -1 and 2.5 to 3, away from zero, and 0.125 to 0.13. newid() is 36 characters long, two
// calls differ, and the 15th character is the version digit 4 of a random UUID.
INSTANTIATE_TEST_SUITE_P(
    MoreBuiltins, MoreBuiltins,
    ::testing::Values(
        BatchCase{"TryCast",
                  "",
                  "select try_cast('12' as int), try_cast('abc' as int), try_convert(date, '2024-02-30'), "
                  "cast(try_convert(date, '29/01/2024', 103) as varchar(10)), try_cast('123.45' as decimal(5,2)), "
                  "try_cast('1234.5' as decimal(5,2)), try_cast(null as int)",
                  {"12|NULL|NULL|2024-01-29|123.45|NULL|NULL"}},
        BatchCase{"TryCastOverRows",
                  "create table #t (v varchar(10)) insert into #t values ('1') insert into #t values ('x') "
                  "insert into #t values ('3')",
                  "select sum(try_cast(v as int)), (select count(*) from #t where try_cast(v as int) is null) from #t",
                  {"4|1"}},
        BatchCase{"TryCastNotPermitted", "", "select try_cast(1 as date)", {}, 529},
        BatchCase{"IsNumeric",
                  "",
                  "select isnumeric('123'), isnumeric('abc'), isnumeric('1e5'), isnumeric('$1,000.50'), "
                  "isnumeric(''), isnumeric(null), isnumeric('-'), isnumeric(12.5), isnumeric(' 12 '), "
                  "isnumeric(getdate()), isnumeric('1.2.3')",
                  {"1|0|1|1|0|0|1|1|1|0|0"}},
        BatchCase{"ConcatWs",
                  "",
                  "select concat_ws(',', 'a', null, 'b'), concat_ws(' - ', 1, 2.50, null), concat_ws(',', null, null)",
                  {"a,b|1 - 2.50|"}},
        BatchCase{"StringAgg",
                  "create table #t (g int, name varchar(10), n int) insert into #t values (1, 'beta', 2) "
                  "insert into #t values (1, 'Alpha', 3) insert into #t values (1, null, 1) "
                  "insert into #t values (2, 'gamma', 5) insert into #t values (3, null, 1)",
                  "select g, string_agg(name, ', ') within group (order by name), "
                  "string_agg(name, '/') within group (order by n desc), string_agg(n, '+') within group (order by n) "
                  "from #t group by g order by g",
                  {"1|Alpha, beta|Alpha/beta|1+2+3", "2|gamma|gamma|5", "3|NULL|NULL|1"}},
        // FORMAT with the .NET patterns under en-US; money keeps its digits.
        BatchCase{"FormatNumbers",
                  "",
                  "select format(1234567.891, 'N2'), format($1234.5, 'N'), format(-0.5, 'N0'), "
                  "format(1234.5, '#,##0.00'), format(7, '000'), format(42, 'D5'), format(2.5, 'F0'), "
                  "format(922337203685477.5807, 'N4'), format(0.125, '0.## kg'), format(12.5, '#0.0 pcs')",
                  {"1,234,567.89|1,234.50|-1|1,234.50|007|00042|3|922,337,203,685,477.5807|0.13 kg|12.5 pcs"}},
        BatchCase{"FormatDates",
                  "",
                  "declare @d datetime2 = '2024-01-05 13:07:09.1234567' "
                  "select format(@d, 'yyyy-MM-dd'), format(@d, 'dd/MM/yyyy HH:mm:ss'), format(@d, 'MMM d, yyyy'), "
                  "format(@d, 'dddd h:mm tt'), format(@d, 'HH:mm:ss.fff'), format(cast('2024-01-05' as date), 'd'), "
                  "format(@d, 'yyyy''年''MM'), format(getdate(), 'q')",
                  {"2024-01-05|05/01/2024 13:07:09|Jan 5, 2024|Friday 1:07 PM|13:07:09.123|1/5/2024|2024年01|NULL"}},
        BatchCase{"FormatOfText", "", "select format('12', 'N2')", {}, 8116},
        BatchCase{"FormatOtherCulture", "", "select format(12, 'N2', 'de-DE')", {}, 40517},
        BatchCase{"FormatCurrencyUnwritten", "", "select format(12, 'C2')", {}, 40517},
        BatchCase{"FormatMonthDayUnwritten", "", "select format(getdate(), 'M')", {}, 40517},
        BatchCase{"NewId",
                  "",
                  "select len(newid()), case when newid() = newid() then 1 else 0 end, substring(newid(), 15, 1)",
                  {"36|0|4"}}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
