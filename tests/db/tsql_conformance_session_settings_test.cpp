// SET DATEFIRST and SET DATEFORMAT. SET DATEFIRST: the first day of the week for datepart(weekday) and
// datepart(week), kept by the connection for its later batches; datediff
// counts weeks from Sunday whatever it is. Where no server answer was at hand:
//   SET DATEFIRST, @@DATEFIRST, DATEPART ("week and weekday dateparts"),
//   DATEDIFF ("always uses Sunday as the first day of the week"):
//     https://learn.microsoft.com/en-us/sql/t-sql/statements/set-datefirst-transact-sql
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/datepart-transact-sql
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

class DateFirst : public BatchCaseTest {};
TEST_P(DateFirst, AnswerAsSqlServer) { check(); }

// 2024-01-01 is a Monday, 2024-01-07 a Sunday.
INSTANTIATE_TEST_SUITE_P(
    DateFirst, DateFirst,
    ::testing::Values(
        BatchCase{"SundayUnlessSet",
                  "",
                  "select datepart(weekday, '2024-01-07'), datepart(week, '2024-01-07'), @@datefirst",
                  {"1|2|7"}},
        BatchCase{"MondayFirst",
                  "",
                  "set datefirst 1 select datepart(weekday, '2024-01-07'), datepart(weekday, '2024-01-01'), "
                  "datepart(week, '2024-01-07'), datename(weekday, '2024-01-07'), @@datefirst, "
                  "datepart(weekday, cast('2024-01-07 10:00' as datetime2)), "
                  "datediff(week, '2024-01-06', '2024-01-07')",
                  {"7|1|1|Sunday|1|7|1"}},
        BatchCase{
            "KeptForLaterBatches", "set datefirst 3", "select datepart(weekday, '2024-01-03'), @@datefirst", {"1|3"}}),
    case_name);

class DateFormat : public BatchCaseTest {};
TEST_P(DateFormat, AnswerAsSqlServer) { check(); }

// SET DATEFORMAT orders the numbers of date text read without a style, for
// the rest of the connection; a style still gives its own order.
//   https://learn.microsoft.com/en-us/sql/t-sql/statements/set-dateformat-transact-sql
INSTANTIATE_TEST_SUITE_P(
    DateFormat, DateFormat,
    ::testing::Values(BatchCase{"DayMonthYear",
                                "",
                                "set dateformat dmy select cast('29/01/2024' as datetime), cast('01/02/03' as date), "
                                "cast('2024-01-29 10:00' as datetime2(0)), convert(datetime, '01/02/2024', 101), "
                                "isdate('13/01/2024'), isdate('01/13/2024')",
                                {"2024-01-29|2003-02-01|2024-01-29 10:00:00|2024-01-02|1|0"}},
                      BatchCase{"EachOrder",
                                "",
                                "set dateformat mdy declare @a datetime = '01/02/03' "
                                "set dateformat ydm declare @b datetime = '03/02/01' "
                                "set dateformat myd declare @c datetime = '01/03/02' "
                                "set dateformat dym declare @d datetime = '02/03/01' "
                                "set dateformat ymd declare @e datetime = '03/01/02' "
                                "select @a, @b, @c, @d, @e",
                                {"2003-01-02|2003-01-02|2003-01-02|2003-01-02|2003-01-02"}},
                      BatchCase{
                          "YearInTheMiddle", "set dateformat myd", "select cast('01/2024/29' as date)", {"2024-01-29"}},
                      BatchCase{"KeptForLaterBatches",
                                "set dateformat dmy",
                                "create table #d (d datetime) insert into #d values ('05/01/2024') select d from #d",
                                {"2024-01-05"}},
                      BatchCase{"NoSuchDay", "set dateformat dmy", "select cast('01/13/2024' as datetime)", {}, 242},
                      BatchCase{"NoSuchOrder", "", "set dateformat dd", {}, 40517}),
    case_name);

// CONVERT styles 22 and 24 of a datetime.
//   https://learn.microsoft.com/en-us/sql/t-sql/functions/cast-and-convert-transact-sql
class MoreStyles : public BatchCaseTest {};
TEST_P(MoreStyles, AnswerAsSqlServer) { check(); }

INSTANTIATE_TEST_SUITE_P(DateFormat, MoreStyles,
                         ::testing::Values(BatchCase{"TwentyTwoAndTwentyFour",
                                                     "",
                                                     "select convert(varchar(30), cast('2024-01-29 13:05:09' as "
                                                     "datetime), 22), convert(varchar(30), cast('2024-01-29 "
                                                     "13:05:09' as datetime), 24)",
                                                     {"01/29/24  1:05:09 PM|13:05:09"}}),
                         case_name);

}  // namespace
}  // namespace qomar::db::testing
