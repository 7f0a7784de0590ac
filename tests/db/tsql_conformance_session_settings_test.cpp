// SET DATEFIRST: the first day of the week for datepart(weekday) and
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

}  // namespace
}  // namespace qomar::db::testing
