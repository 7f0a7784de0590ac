// The type of a result that joins values of several types: char(n) values of
// different lengths in UNION, CASE and coalesce are padded to the widest.
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

class CombinedTypes : public BatchCaseTest {};
TEST_P(CombinedTypes, AnswerAsSqlServer) { check(); }

INSTANTIATE_TEST_SUITE_P(
    Types, CombinedTypes,
    ::testing::Values(
        BatchCase{"CasePadsCharToTheWidest",
                  "",
                  "select (case when 1 = 1 then cast('a' as char(3)) else cast('bc' as char(5)) end) + '|'",
                  {"a    |"}},
        BatchCase{"UnionPadsCharToTheWidest",
                  "create table #a (c char(3)) insert into #a values ('a') "
                  "create table #b (c char(5)) insert into #b values ('bcdef')",
                  "select c + '|' from (select c from #a union all select c from #b) x order by c",
                  {"a    |", "bcdef|"}},
        BatchCase{"CoalescePadsCharToTheWidest",
                  "create table #a (c char(2), d char(4)) insert into #a values ('x', 'abcd')",
                  "select coalesce(c, d) + '|' from #a",
                  {"x   |"}},
        BatchCase{"CharWithVarcharIsVarchar",
                  "",
                  "select (case when 1 = 1 then 'a' else cast('bc' as char(5)) end) + '|'",
                  {"a|"}}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
