// Date text in the forms SQL Server reads beyond the plain ones, CONVERT's
// date styles in both directions, and the finer date parts. Language
// us_english and DATEFORMAT ymd, as the engine's connections set them.
// Sources where no server answer was at hand:
//   CAST and CONVERT (Transact-SQL), "Date and time styles":
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/cast-and-convert-transact-sql
//   datetime (Transact-SQL), "Supported string literal formats for datetime":
//     https://learn.microsoft.com/en-us/sql/t-sql/data-types/datetime-transact-sql
//   DATEPART (Transact-SQL), "ISO_WEEK datepart" and "microsecond":
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/datepart-transact-sql
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Checks how SQL Server reads date text into datetime: month names between separators, ODBC escape
// braces, a trailing UTC 'Z' and two-digit years. It also checks how CONVERT style numbers steer
// reading text into dates and writing dates as text, and the ISO week and sub-second date parts.
// Four fixtures, each an empty subclass of BatchCaseTest whose test calls check(), take their
// cases from the instantiation after each. A failing case lists no rows and the error number: 241
// for text that is no date, 242 for a part out of range, 281 for an unknown style.
class DateTextForms : public BatchCaseTest {};
TEST_P(DateTextForms, AnswerAsSqlServer) { check(); }

// Two-digit years below 50 go to the 2000s and 50 upward to the 1900s: '49-12-31' gives 2049 and
// '50-01-01' gives 1950, in the numeric and month-name forms alike. Braces with ts or d are read
// even with blanks around them, and the 'Z' mark drops away with no change to the hour. A brace
// with another letter, such as x, is error 241.
INSTANTIATE_TEST_SUITE_P(
    DateStyles, DateTextForms,
    ::testing::Values(
        BatchCase{"MonthNameBetweenSeparators",
                  "",
                  "select cast('29-Jan-2024' as datetime), cast('Jan-29-2024' as datetime), "
                  "cast('2024-Jan-29' as datetime), cast('29/Jan/2024' as datetime), "
                  "cast('29.Jan.2024 10:30' as datetime), cast('29-jan-24' as datetime)",
                  {"2024-01-29|2024-01-29|2024-01-29|2024-01-29|2024-01-29 10:30:00|2024-01-29"}},
        BatchCase{"OdbcEscapesInText",
                  "",
                  "select cast('{ts ''2024-01-29 13:05:09''}' as datetime), cast('{d ''2024-01-29''}' as datetime), "
                  "convert(varchar(23), cast(' { ts ''2024-01-29 13:05:09.5'' } ' as datetime), 121)",
                  {"2024-01-29 13:05:09|2024-01-29|2024-01-29 13:05:09.500"}},
        BatchCase{"OdbcEscapeInColumn",
                  "create table #o (s varchar(40)) insert into #o values ('{ts ''2024-01-29 13:05:09''}')",
                  "select dateadd(day, 1, s) from #o",
                  {"2024-01-30 13:05:09"}},
        BatchCase{"UtcMark",
                  "",
                  "select cast('2024-01-29T13:05:09Z' as datetime), convert(datetime, '2024-01-29T13:05:09.5z', 127)",
                  {"2024-01-29 13:05:09|2024-01-29 13:05:09"}},
        BatchCase{"UnknownOdbcEscape", "", "select cast('{x ''2024-01-29''}' as datetime)", {}, 241},
        BatchCase{"TwoDigitYearCutoff",
                  "",
                  "select cast('49-12-31' as datetime), cast('50-01-01' as datetime), cast('1 Jan 49' as datetime), "
                  "cast('1 Jan 50' as datetime)",
                  {"2049-12-31|1950-01-01|2049-01-01|1950-01-01"}}),
    case_name);

// 103, 104 and 105, with their two-digit-year styles 3, 4 and 5, read the day first. 101 and 110,
// with 1 and 10, read the month first, and 2, 102, 11 and 12 read the year first.
class ConvertTextToDate : public BatchCaseTest {};
TEST_P(ConvertTextToDate, AnswerAsSqlServer) { check(); }

// A four-digit year at the front is read as year-month-day whatever the style, so '2024-01-29'
// passes under both 103 and 101. smalldatetime rounds to the minute, so 13:05:40 becomes 13:06:00.
// Under 101, '13/01/2024' puts 13 in the month and fails with 242, while 999 and 17 are no date
// styles and give 281. The round trip writes 2024-01-05 with a style and reads it back with the
// same style; a count of 1 shows day and month stayed in place.
INSTANTIATE_TEST_SUITE_P(
    DateStyles, ConvertTextToDate,
    ::testing::Values(
        BatchCase{"DayFirstStyles",
                  "",
                  "select convert(datetime, '29/01/2024', 103), convert(datetime, '29.01.2024', 104), "
                  "convert(datetime, '29-01-2024', 105), convert(datetime, '29/01/24', 3), "
                  "convert(datetime, '29.01.24', 4), convert(datetime, '29-01-24 13:05', 5)",
                  {"2024-01-29|2024-01-29|2024-01-29|2024-01-29|2024-01-29|2024-01-29 13:05:00"}},
        BatchCase{"MonthFirstStyles",
                  "",
                  "select convert(datetime, '01/29/2024', 101), convert(datetime, '01/29/24', 1), "
                  "convert(datetime, '01-29-2024', 110), convert(datetime, '01-29-24', 10)",
                  {"2024-01-29|2024-01-29|2024-01-29|2024-01-29"}},
        BatchCase{"YearFirstStyles",
                  "",
                  "select convert(datetime, '24.01.29', 2), convert(datetime, '2024.01.29', 102), "
                  "convert(datetime, '24/01/29', 11), convert(datetime, '240129', 12), "
                  "convert(varchar(23), convert(datetime, '2024-01-29 13:05:09.123', 121), 121), convert(datetime, "
                  "'2024-01-29T13:05:09', 126)",
                  {"2024-01-29|2024-01-29|2024-01-29|2024-01-29|2024-01-29 13:05:09.123|2024-01-29 13:05:09"}},
        BatchCase{"FourDigitYearFirstIgnoresTheStyleOrder",
                  "",
                  "select convert(datetime, '2024-01-29', 103), convert(datetime, '2024-01-29', 101)",
                  {"2024-01-29|2024-01-29"}},
        BatchCase{"StyleOfAColumn",
                  "create table #s (s varchar(20)) insert into #s values ('29/01/2024') insert into #s values "
                  "('01/02/2024')",
                  "select convert(datetime, s, 103), convert(smalldatetime, s + ' 13:05:40', 103) from #s order by 1",
                  {"2024-01-29|2024-01-29 13:06:00", "2024-02-01|2024-02-01 13:06:00"}},
        BatchCase{"TextAndStyleRoundTrip",
                  "create table #d (d datetime) insert into #d values ('2024-01-05')",
                  "select count(*) from #d where convert(datetime, convert(varchar(10), d, 103), 103) = d and "
                  "convert(datetime, convert(varchar(10), d, 101), 101) = d and "
                  "convert(datetime, convert(varchar(8), d, 3), 3) = d",
                  {"1"}},
        BatchCase{"DayOutOfRangeInStyleOrder", "", "select convert(datetime, '13/01/2024', 101)", {}, 242},
        BatchCase{"NotADateStyle", "", "select convert(datetime, '2024-01-29', 999)", {}, 281},
        BatchCase{"StyleBetweenRanges", "", "select convert(datetime, '2024-01-29', 17)", {}, 281}),
    case_name);

class ConvertDateToText : public BatchCaseTest {};
TEST_P(ConvertDateToText, AnswerAsSqlServer) { check(); }

// Styles 13 and 113 write the time with milliseconds after a colon, as in 13:05:09:123, and 14 and
// 114 write that time alone. Style 127 on a datetime puts a 'T' between date and time and drops a
// zero fraction, so 08:00 gives 2024-01-30T08:00:00.
INSTANTIATE_TEST_SUITE_P(
    DateStyles, ConvertDateToText,
    ::testing::Values(BatchCase{"EuropeanDefaultWithMilliseconds",
                                "create table #d (d datetime) insert into #d values ('2024-01-29 13:05:09.123')",
                                "select convert(varchar, d, 13), convert(varchar, d, 113), convert(varchar, d, 14), "
                                "convert(varchar, d, 114) from #d",
                                {"29 Jan 2024 13:05:09:123|29 Jan 2024 13:05:09:123|13:05:09:123|13:05:09:123"}},
                      BatchCase{"IsoWithTimeZoneStyleOnDatetime",
                                "create table #d (d datetime) insert into #d values ('2024-01-29 13:05:09.123') "
                                "insert into #d values ('2024-01-30 08:00')",
                                "select convert(varchar(30), d, 127) from #d order by d",
                                {"2024-01-29T13:05:09.123", "2024-01-30T08:00:00"}}),
    case_name);

class FineDateParts : public BatchCaseTest {};
TEST_P(FineDateParts, AnswerAsSqlServer) { check(); }

// Microsecond and nanosecond parts scale the milliseconds: .123 is 123000 and 123000000. datediff
// in ns fits 1.5 seconds (1500000000) but not 3 seconds (3000000000, past 2147483647), which fails
// with 535. dateadd with mcs on a datetime is refused with 9810. week, unlike iso_week, gives 1
// for 2021-01-01.
INSTANTIATE_TEST_SUITE_P(
    DateStyles, FineDateParts,
    ::testing::Values(
        // 2021-01-01, a Friday, is in the last ISO week of 2020; 2024-12-30, a
        // Monday, starts week 1 of 2025.
        BatchCase{"IsoWeek",
                  "",
                  "select datepart(iso_week, '2024-01-29'), datepart(isowk, '2021-01-01'), "
                  "datepart(isoww, '2024-12-30'), datepart(week, '2021-01-01'), datename(iso_week, '2024-01-28')",
                  {"5|53|1|1|4"}},
        BatchCase{"MicroAndNanoseconds",
                  "",
                  "select datepart(microsecond, '2024-01-29 13:05:09.123'), datepart(ns, '2024-01-29 13:05:09.123'), "
                  "datediff(mcs, '2024-01-29', '2024-01-29 00:00:01'), datediff(ns, '2024-01-29', "
                  "'2024-01-29 00:00:01.5')",
                  {"123000|123000000|1000000|1500000000"}},
        BatchCase{"NanosecondsPastInt", "", "select datediff(ns, '2024-01-29', '2024-01-29 00:00:03')", {}, 535},
        BatchCase{
            "AddingMicrosecondsToDatetime", "", "select dateadd(mcs, 1, cast('2024-01-29' as datetime))", {}, 9810}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
