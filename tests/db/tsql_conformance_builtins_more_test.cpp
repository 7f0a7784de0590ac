// TRY_CAST and TRY_CONVERT, ISNUMERIC, CONCAT_WS and NEWID. Where no server
// answer was at hand:
//   TRY_CAST (NULL where the cast fails; an error where the conversion is
//   not permitted at all):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/try-cast-transact-sql
//   ISNUMERIC (1 for text that converts to int, money, decimal or float,
//   such as '+', '-' and the currency sign alone):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/isnumeric-transact-sql
//   CONCAT_WS (NULL values skipped with their separator):
//     https://learn.microsoft.com/en-us/sql/t-sql/functions/concat-ws-transact-sql
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

class MoreBuiltins : public BatchCaseTest {};
TEST_P(MoreBuiltins, AnswerAsSqlServer) { check(); }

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
        BatchCase{"NewId",
                  "",
                  "select len(newid()), case when newid() = newid() then 1 else 0 end, substring(newid(), 15, 1)",
                  {"36|0|4"}}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
