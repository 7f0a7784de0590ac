// Date text as SQL Server reads it into a datetime (language us_english,
// DATEFORMAT ymd, as the engine's connections set it), and datetime values
// converted to numbers and back.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Checks that text reads into datetime as SQL Server reads it under us_english and DATEFORMAT ymd:
// month names, unseparated digits, numeric forms, and times alone or after a date. It also checks
// that datetime converts to and from numbers counted in days. Two fixtures, each an empty subclass
// of BatchCaseTest whose test calls check(), take their cases from the instantiations below. A
// failing case lists no rows and the error number: 241 where no date is found, 242 where a part is
// out of range.
class DateText : public BatchCaseTest {};
TEST_P(DateText, AnswerAsSqlServer) { check(); }

// A month name with only a year gives the first of the month, and a time alone gives 1900-01-01.
// Six unseparated digits read as yymmdd, with 49 going to 2049 and 50 to 1950. 'Feb 30 2024',
// month 13 and '29/01/2024' fail with 242. One row holding 'not a date' fails the whole select
// with 241, though the row before it converts. In ComparedWithColumn both rows fall between '12
// Apr 2000' and '000414', April 14 2000, so the count is 2.
INSTANTIATE_TEST_SUITE_P(
    DateText, DateText,
    ::testing::Values(
        BatchCase{"AlphabeticMonth",
                  "",
                  "select cast('Apr 12 2000' as datetime), cast('12 Apr 2024' as datetime), "
                  "cast('April 12, 2000' as datetime), cast('2000 apr 12' as datetime), cast('Apr 2000' as datetime), "
                  "cast('dec 31 99' as datetime)",
                  {"2000-04-12|2024-04-12|2000-04-12|2000-04-12|2000-04-01|1999-12-31"}},
        BatchCase{"Unseparated",
                  "",
                  "select cast('240129' as datetime), cast('20240129' as datetime), cast('491231' as datetime), "
                  "cast('500101' as datetime)",
                  {"2024-01-29|2024-01-29|2049-12-31|1950-01-01"}},
        BatchCase{"Numeric",
                  "",
                  "select cast('2024-01-29' as datetime), cast('2024 - 3 - 12' as datetime), "
                  "cast('2024/3/5' as datetime), cast('01/29/2024' as datetime), cast('24.1.29' as datetime)",
                  {"2024-01-29|2024-03-12|2024-03-05|2024-01-29|2024-01-29"}},
        BatchCase{"WithTimes",
                  "",
                  "select cast('Apr 12 2000 10:30AM' as datetime), cast('12 Apr 2024 13:05:09' as datetime), "
                  "cast('240129 23:59' as datetime), cast('2024-01-29T13:05:09' as datetime), "
                  "cast('10:30PM' as datetime)",
                  {"2000-04-12 10:30:00|2024-04-12 13:05:09|2024-01-29 23:59:00|2024-01-29 13:05:09|"
                   "1900-01-01 22:30:00"}},
        BatchCase{"ComparedWithColumn",
                  "create table #d (d datetime) insert into #d values ('Apr 12 2000') insert into #d values "
                  "('2000-04-13')",
                  "select count(*) from #d where d >= '12 Apr 2000' and d < '000414'",
                  {"2"}},
        BatchCase{"NoDate", "", "select cast('abc' as datetime)", {}, 241},
        BatchCase{"UnknownMonthName", "", "select cast('Apx 12 2000' as datetime)", {}, 241},
        BatchCase{"TwoMonthNames", "", "select cast('Apr May 2000' as datetime)", {}, 241},
        BatchCase{"BadTextInColumn",
                  "create table #t (s varchar(20)) insert into #t values ('12 Apr 2024') insert into #t values "
                  "('not a date')",
                  "select cast(s as datetime) from #t",
                  {},
                  241},
        BatchCase{"MonthOutOfRange", "", "select cast('2024-13-01' as datetime)", {}, 242},
        BatchCase{"DayOutOfRange", "", "select cast('Feb 30 2024' as datetime)", {}, 242},
        BatchCase{"DayMonthYearIsNotRead", "", "select cast('29/01/2024' as datetime)", {}, 242}),
    case_name);

class DatetimeNumbers : public BatchCaseTest {};
TEST_P(DatetimeNumbers, AnswerAsSqlServer) { check(); }

// A datetime as a number counts days from 1900-01-01, with the time of day as a fraction:
// 1900-01-02 12:00 is 1.5, 06:00 the same day is 1.25, and 1899-12-31 is -1. A cast to int rounds
// at noon, so 11:59:59 on 2024-01-29 stays 45318 and 12:00 becomes 45319. Taking floor through
// float is what drops the time.
INSTANTIATE_TEST_SUITE_P(
    DateText, DatetimeNumbers,
    ::testing::Values(
        BatchCase{"DaysSince1900",
                  "",
                  "select cast(cast('1900-01-02 12:00' as datetime) as float), "
                  "cast(cast('2024-01-29' as datetime) as int), cast(cast('1899-12-31' as datetime) as float), "
                  "cast(cast('1900-01-02 06:00' as datetime) as decimal(10,2))",
                  {"1.5|45318|-1|1.25"}},
        BatchCase{"IntRoundsAtNoon",
                  "",
                  "select cast(cast('2024-01-29 11:59:59' as datetime) as int), "
                  "cast(cast('2024-01-29 12:00' as datetime) as int)",
                  {"45318|45319"}},
        BatchCase{"NumbersBackToDatetime",
                  "",
                  "select cast(45318 as datetime), cast(1.5 as datetime), cast(cast(0.25 as float) as datetime)",
                  {"2024-01-29|1900-01-02 12:00:00|1900-01-01 06:00:00"}},
        BatchCase{"DayOfADatetimeByFloor",
                  "create table #d (d datetime) insert into #d values ('2024-01-29 13:45:10')",
                  "select cast(floor(cast(d as float)) as datetime) from #d",
                  {"2024-01-29"}}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
