// The date type: a day without a time of day, read from text (years from 1
// on) or taken from a datetime, written yyyy-mm-dd, and kept apart from
// numbers. Where no server answer was at hand:
//   date (Transact-SQL):
//     https://learn.microsoft.com/en-us/sql/t-sql/data-types/date-transact-sql
//   CAST and CONVERT (Transact-SQL), "Implicit conversions" (date and the
//   number types convert in neither direction, error 529):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/cast-and-convert-transact-sql
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Checks the date type against SQL Server: it reads text and datetime values, keeps only the day,
// and writes yyyy-mm-dd. It refuses numbers in both directions with 529 and time-of-day parts with
// 9810. The file also checks datetime arithmetic, where a number is added as days with its
// fraction as a time of day. Two fixtures, each an empty subclass of BatchCaseTest whose test
// calls check(), take their cases from the instantiations below.
class DateType : public BatchCaseTest {};
TEST_P(DateType, AnswerAsSqlServer) { check(); }

// date accepts 1500-06-01, which datetime rejects with 242. Both inserted rows lose their time, so
// adding a month takes 01-29 and 01-30 to 02-29, the last day of February 2024, and datediff to
// 2024-02-01 gives 3 and 2. Text '2024-01-29 10:00' still matches the date, while the datetime at
// 10:00 is later than it, so each sum is 1. len(d) is 10, the length of yyyy-mm-dd.
INSTANTIATE_TEST_SUITE_P(
    DateType, DateType,
    ::testing::Values(BatchCase{"FromTextAndDatetime",
                                "",
                                "select cast('2024-01-29 13:05' as date), convert(date, '29/01/2024', 103), "
                                "cast(cast('2024-01-29 23:59:59' as datetime) as date), cast('1500-06-01' as date), "
                                "cast('29-Jan-2024' as date)",
                                {"2024-01-29|2024-01-29|2024-01-29|1500-06-01|2024-01-29"}},
                      BatchCase{"AsText",
                                "create table #d (d date) insert into #d values ('2024-01-05')",
                                "select cast(d as varchar(10)), convert(varchar, d), convert(varchar, d, 101), len(d), "
                                "concat('x', d), convert(varchar, d, 106) from #d",
                                {"2024-01-05|2024-01-05|01/05/2024|10|x2024-01-05|05 Jan 2024"}},
                      BatchCase{"ColumnKeepsTheDay",
                                "create table #d (d date) insert into #d values ('2024-01-29 13:05') "
                                "declare @v date = '2024-01-30 08:00' insert into #d values (@v)",
                                "select d, dateadd(day, 1, d), dateadd(month, 1, d), datediff(day, d, '2024-02-01'), "
                                "datepart(month, d), datename(weekday, d) from #d order by d",
                                {"2024-01-29|2024-01-30|2024-02-29|3|1|Monday",
                                 "2024-01-30|2024-01-31|2024-02-29|2|1|Tuesday"}},
                      BatchCase{"ComparedWithTextAndDatetime",
                                "create table #d (d date) insert into #d values ('2024-01-29')",
                                "select sum(case when d = '2024-01-29 10:00' then 1 else 0 end), "
                                "sum(case when d < cast('2024-01-29 10:00' as datetime) then 1 else 0 end), "
                                "sum(case when d = cast('2024-01-29' as datetime) then 1 else 0 end) from #d",
                                {"1|1|1"}},
                      BatchCase{"FromANumber", "", "select cast(45318 as date)", {}, 529},
                      BatchCase{"ToANumber", "", "select cast(cast('2024-01-29' as date) as int)", {}, 529},
                      BatchCase{"AddingHours", "", "select dateadd(hour, 1, cast('2024-01-29' as date))", {}, 9810},
                      BatchCase{"NamingTheMinute", "", "select datepart(minute, cast('2024-01-29' as date))", {}, 9810},
                      BatchCase{"DayOutOfRange", "", "select cast('2024-02-30' as date)", {}, 242},
                      BatchCase{"NoDate", "", "select cast('abc' as date)", {}, 241},
                      BatchCase{"DatetimeStillStartsIn1753", "", "select cast('1500-06-01' as datetime)", {}, 242}),
    case_name);

// d holds 18:00, so d + 0.25 reaches midnight and shows as 2024-01-30, and d + $1.5 reaches
// 2024-01-31 06:00. One datetime minus another gives the gap as a datetime: 1.5 days is 1900-01-02
// 12:00. 2024-01-30 - 7 is 2024-01-23, so only the 01-29 row counts. One day past 9999-12-31 fails
// with 8115, a date plus a number with 206, and a datetime times a number with 402.
class DatetimeArithmetic : public BatchCaseTest {};
TEST_P(DatetimeArithmetic, AnswerAsSqlServer) { check(); }

// + and - (Transact-SQL): a datetime plus or minus a number of days, the
// fraction a time of day; a date takes no number (error 206).
//   https://learn.microsoft.com/en-us/sql/t-sql/language-elements/add-transact-sql
INSTANTIATE_TEST_SUITE_P(
    DateType, DatetimeArithmetic,
    ::testing::Values(
        BatchCase{"DaysAddedAndTakenAway",
                  "create table #d (d datetime, s smalldatetime) insert into #d values ('2024-01-29 18:00', "
                  "'2024-01-29 13:05')",
                  "select d + 1, d - 1, d + 0.25, d + $1.5, s + 1, cast(1.5 as datetime) + 1 from #d",
                  {"2024-01-30 18:00:00|2024-01-28 18:00:00|2024-01-30|2024-01-31 06:00:00|2024-01-30 13:05:00|"
                   "1900-01-03 12:00:00"}},
        BatchCase{"DatetimeMinusDatetime",
                  "",
                  "select cast('2024-01-29 12:00' as datetime) - cast('2024-01-28' as datetime), "
                  "'2024-01-29' + cast(1 as datetime)",
                  {"1900-01-02 12:00:00|2024-01-30"}},
        BatchCase{"RecentRows",
                  "create table #d (d datetime) insert into #d values ('2024-01-29 10:00') "
                  "insert into #d values ('2024-01-20')",
                  "select count(*) from #d where d > cast('2024-01-30' as datetime) - 7",
                  {"1"}},
        BatchCase{"PastTheLastDay", "", "select cast('9999-12-31' as datetime) + 1", {}, 8115},
        BatchCase{"DatePlusNumber", "", "select cast('2024-01-29' as date) + 1", {}, 206},
        BatchCase{"DatetimeTimesNumber", "", "select cast('2024-01-29' as datetime) * 2", {}, 402}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
