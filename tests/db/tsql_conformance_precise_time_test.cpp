// datetime2, time and datetimeoffset: fractions of a second to 100 ns, text
// in their documented forms, columns and variables, comparisons and the date
// functions over them. Where no server answer was at hand:
//   datetime2, time, datetimeoffset (Transact-SQL):
//     https://learn.microsoft.com/en-us/sql/t-sql/data-types/datetime2-transact-sql
//     https://learn.microsoft.com/en-us/sql/t-sql/data-types/time-transact-sql
//     https://learn.microsoft.com/en-us/sql/t-sql/data-types/datetimeoffset-transact-sql
//   TIMEFROMPARTS and DATETIME2FROMPARTS examples (14:23:44.5 of fraction 5,
//   precision 1):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/timefromparts-transact-sql
//   DATEDIFF_BIG, DATEADD (nanoseconds round to 100 ns), EOMONTH (returns date).
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Fractions round to the target precision. '23:59:59.9999999' as datetime2(0) becomes the next
// day's 00:00:00, time(0) turns '13:05:09.6' into 13:05:10, and datetimeoffset(2) turns .125 into
// .13. Moving to datetime follows its 1/300-second steps, so .9986 becomes 13:05:10.000, and
// datetime's .123 comes back as datetime2 .1233333 (37/300 s). A time cast to datetime takes the
// date 1900-01-01. Style 127 writes a datetimeoffset in UTC, so 13:05:09 +05:30 reads 07:35:09Z.
class PreciseTime : public BatchCaseTest {};
// Adding 150 nanoseconds lands on .0000002, since datetime2 counts 100 ns units. DATEDIFF in
// microseconds up to .0012345 gives 1234, and DATEPART nanosecond scales .1234567 to 123456700.
// Two hours after time 23:00 wraps to 01:00, and a month after January 31 ends on February 29 of
// leap year 2024. January holds 31 × 86400000 = 2678400000 milliseconds, which passes int's
// 2147483647, so DATEDIFF over that span expects 535 while DATEDIFF_BIG answers.
TEST_P(PreciseTime, AnswerAsSqlServer) { check(); }

// Monday 2024-01-29 gives weekday 2 under the default first day, and '23:59:59.9999999' still
// sorts before '2024-01-30'. FROMPARTS reads the fraction at the given precision: fraction 5 at
// precision 1 is .5 and 500 at precision 3 is .500, while 50 at precision 1 has too many digits
// and expects 289, as does February 30. The Now case allows a few seconds or minutes between clock
// functions rather than requiring exact values. Numbers converted to or from these types, and date
// to time, expect 529. A datepart the type lacks expects 9810.
INSTANTIATE_TEST_SUITE_P(
    PreciseTime, PreciseTime,
    ::testing::Values(
        BatchCase{"Datetime2FromText",
                  "",
                  "select cast(cast('2024-01-29 13:05:09.1234567' as datetime2) as varchar(30)), "
                  "cast(cast('2024-01-29 13:05:09.1234567' as datetime2(3)) as varchar(30)), "
                  "cast(cast('2024-01-29 23:59:59.9999999' as datetime2(0)) as varchar(30)), "
                  "cast(cast('0001-01-01' as datetime2) as varchar(30)), "
                  "cast(cast('2024-01-29T13:05:09.5Z' as datetime2(1)) as varchar(30))",
                  {"2024-01-29 13:05:09.1234567|2024-01-29 13:05:09.123|2024-01-30 00:00:00|"
                   "0001-01-01 00:00:00.0000000|2024-01-29 13:05:09.5"}},
        BatchCase{"TimeFromText",
                  "",
                  "select cast(cast('13:05:09.1234567' as time) as varchar(20)), "
                  "cast(cast('2024-01-29 13:05' as time(0)) as varchar(20)), "
                  "convert(varchar(20), cast('1:05 PM' as time(3)))",
                  {"13:05:09.1234567|13:05:00|13:05:00.000"}},
        BatchCase{"DatetimeoffsetFromText",
                  "",
                  "select cast(cast('2024-01-29 13:05:09 +05:30' as datetimeoffset(0)) as varchar(40)), "
                  "cast(cast('2024-01-29 13:05:09' as datetimeoffset(3)) as varchar(40)), "
                  "datepart(tzoffset, cast('2024-01-29T13:05:09-08:00' as datetimeoffset)), "
                  "datename(tzoffset, cast('2024-01-29T13:05:09-08:00' as datetimeoffset))",
                  {"2024-01-29 13:05:09 +05:30|2024-01-29 13:05:09.000 +00:00|-480|-08:00"}},
        BatchCase{"ConvertStyles",
                  "",
                  "select convert(varchar(40), cast('2024-01-29 13:05:09.1234567' as datetime2), 126), "
                  "convert(varchar(40), cast('2024-01-29 13:05:09.1234567' as datetime2), 120), "
                  "convert(varchar(40), cast('2024-01-29 13:05:09.1234567' as datetime2), 121), "
                  "convert(varchar(40), cast('2024-01-29 13:05:09 +05:30' as datetimeoffset(0)), 127), "
                  "convert(varchar(40), convert(datetime2(0), '29/01/2024 13:05', 103)), "
                  "convert(varchar(40), cast('2024-01-29 13:05:09.1234567' as datetime2), 103)",
                  {"2024-01-29T13:05:09.1234567|2024-01-29 13:05:09|2024-01-29 13:05:09.1234567|"
                   "2024-01-29T07:35:09Z|2024-01-29 13:05:00|29/01/2024"}},
        BatchCase{"BetweenTheTypes",
                  "",
                  "select convert(varchar(30), cast(cast('2024-01-29 13:05:09.9986' as datetime2) as datetime), 121), "
                  "cast(cast(cast('2024-01-29 13:05:09.123' as datetime) as datetime2) as varchar(30)), "
                  "convert(varchar(30), cast(cast('10:00' as time) as datetime), 121), "
                  "cast(cast(cast('2024-01-29 13:05 +05:00' as datetimeoffset) as datetime2(0)) as varchar(30)), "
                  "cast(cast(cast('2024-01-29 13:05' as datetime2(0)) as datetimeoffset(0)) as varchar(30)), "
                  "cast(cast(cast('2024-01-29 13:05:09.75' as datetime2) as date) as varchar(10)), "
                  "cast(cast(cast('2024-01-29 13:05:09.75' as datetime2) as time(1)) as varchar(20))",
                  {"2024-01-29 13:05:10.000|2024-01-29 13:05:09.1233333|1900-01-01 10:00:00.000|"
                   "2024-01-29 13:05:00|2024-01-29 13:05:00 +00:00|2024-01-29|13:05:09.8"}},
        BatchCase{"ColumnsAndVariables",
                  "create table #t (a datetime2(3), b time(0), c datetimeoffset(2)) "
                  "insert into #t values ('2024-01-29 13:05:09.12345', '13:05:09.6', '2024-01-29 13:05:09.125 -02:00')",
                  "declare @v datetime2 = '2024-02-01 00:00:00.0000001' "
                  "select cast(a as varchar(30)), b, c, cast(@v as varchar(30)), concat('at ', b) from #t",
                  {"2024-01-29 13:05:09.123|13:05:10|2024-01-29 13:05:09.13 -02:00|2024-02-01 00:00:00.0000001|"
                   "at 13:05:10"}},
        BatchCase{"Comparisons",
                  "create table #t (d datetime2) insert into #t values ('2024-01-29 23:59:59.9999999') "
                  "insert into #t values ('2024-01-30')",
                  "select (select count(*) from #t where d < '2024-01-30'), "
                  "case when cast('2024-01-29 10:00:00.0000001' as datetime2) > cast('2024-01-29 10:00' as datetime) "
                  "then 1 else 0 end, "
                  "case when cast('2024-01-29 10:00 +02:00' as datetimeoffset) = "
                  "cast('2024-01-29 08:00 +00:00' as datetimeoffset) then 1 else 0 end, "
                  "case when cast('09:00' as time) < '10:00' then 1 else 0 end, "
                  "(select count(*) from #t where d between '2024-01-29' and '2024-01-29 23:59:59.9999999')",
                  {"1|1|1|1|1"}},
        BatchCase{"DateFunctions",
                  "",
                  "declare @d datetime2 = '2024-01-29 10:00:00' "
                  "select cast(dateadd(nanosecond, 150, @d) as varchar(30)), "
                  "datediff(microsecond, @d, '2024-01-29 10:00:00.0012345'), "
                  "datepart(nanosecond, cast('2024-01-29 10:00:00.1234567' as datetime2)), "
                  "cast(dateadd(hour, 2, cast('23:00' as time)) as varchar(20)), "
                  "datename(month, @d), year(@d), datepart(weekday, @d), "
                  "cast(dateadd(month, 1, cast('2024-01-31 10:00 +05:00' as datetimeoffset(0))) as varchar(30))",
                  {"2024-01-29 10:00:00.0000002|1234|123456700|01:00:00.0000000|January|2024|2|"
                   "2024-02-29 10:00:00 +05:00"}},
        BatchCase{"DatediffBig",
                  "",
                  "select datediff_big(millisecond, cast('2024-01-01' as datetime2), cast('2024-02-01' as datetime2)), "
                  "datediff_big(day, '2024-01-01', '2024-03-01')",
                  {"2678400000|60"}},
        BatchCase{"FromParts",
                  "",
                  "select cast(datefromparts(2024, 2, 29) as varchar(10)), "
                  "cast(timefromparts(14, 23, 44, 5, 1) as varchar(20)), "
                  "cast(timefromparts(14, 23, 44, 500, 3) as varchar(20)), "
                  "cast(datetime2fromparts(2011, 8, 15, 14, 23, 44, 5, 1) as varchar(30)), "
                  "datefromparts(2024, null, 1)",
                  {"2024-02-29|14:23:44.5|14:23:44.500|2011-08-15 14:23:44.5|NULL"}},
        // EOMONTH returns date; its text was a datetime's.
        BatchCase{"EomonthIsADate",
                  "",
                  "select cast(eomonth('2024-02-10') as varchar(30)), "
                  "cast(eomonth(cast('2024-01-31 13:00:00.5' as datetime2), 1) as varchar(30))",
                  {"2024-02-29|2024-02-29"}},
        BatchCase{"Now",
                  "",
                  "select case when abs(datediff(second, sysdatetime(), getdate())) < 5 then 1 else 0 end, "
                  "case when abs(datediff(minute, sysutcdatetime(), getutcdate())) < 2 then 1 else 0 end, "
                  "case when abs(datediff(second, sysdatetimeoffset(), sysutcdatetime())) < 5 then 1 else 0 end",
                  {"1|1|1"}},
        BatchCase{"FromANumber", "", "select cast(1 as datetime2)", {}, 529},
        BatchCase{"ToANumber", "", "select cast(cast('10:00' as time) as int)", {}, 529},
        BatchCase{"DateToTime", "", "select cast(cast('2024-01-29' as date) as time)", {}, 529},
        BatchCase{"AddingANumber", "", "select cast('2024-01-29' as datetime2) + 1", {}, 206},
        BatchCase{
            "AddingTwo", "", "select cast('2024-01-29' as datetime2) + cast('2024-01-29' as datetime2)", {}, 8117},
        BatchCase{"DayOfATime", "", "select datepart(day, cast('10:00' as time))", {}, 9810},
        BatchCase{"OffsetOfADatetime", "", "select datepart(tzoffset, getdate())", {}, 9810},
        BatchCase{"EightDigits", "", "select cast('10:00' as time(8))", {}, 1002},
        BatchCase{"NoDate", "", "select cast('abc' as datetime2)", {}, 241},
        BatchCase{"OffsetTooLarge", "", "select cast('2024-01-29 10:00 +15:00' as datetimeoffset)", {}, 242},
        BatchCase{"NoFebruary30", "", "select datefromparts(2024, 2, 30)", {}, 289},
        BatchCase{"FractionPastPrecision", "", "select timefromparts(10, 0, 0, 50, 1)", {}, 289},
        BatchCase{"DatetimeKeepsThreeDigits", "", "select cast('2024-01-29 10:00:00.1234' as datetime)", {}, 241},
        BatchCase{"MillisecondsPastInt",
                  "",
                  "select datediff(millisecond, cast('2024-01-01' as datetime2), cast('2024-02-01' as datetime2))",
                  {},
                  535},
        BatchCase{"NanosecondsPastBigint",
                  "",
                  "select datediff_big(nanosecond, cast('0001-01-01' as datetime2), cast('9999-12-31' as datetime2))",
                  {},
                  535},
        BatchCase{"PastTheLastDay", "", "select dateadd(day, 1, cast('9999-12-31' as datetime2))", {}, 517}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
