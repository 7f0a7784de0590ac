// A bit compared with a number or text: the other side becomes a bit first,
// so any non-zero value equals 1 (SQL Server converts toward the bit here,
// against the usual type precedence).
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Traced with @b = 1: 5, 2.5, -1 and $0.01 all become 1 and equal it, 0 does not, and in @b < 2
// the 2 also becomes 1, so 1 < 1 is false and yields n.
class BitComparison : public BatchCaseTest {};
TEST_P(BitComparison, AnswerAsSqlServer) { check(); }

// In ColumnsOfOtherTypes, row 1's 3, 0.5 and 0.1 all become 1 and match b = 1, row 3 has b 0
// against 7, 2 and -1, each turned to 1, so none match, and row 4's NULL bit matches nothing. In
// InListCaseAndText only the row with b 1 matches 3 or 4, 7, '7' and 'true', and b <> 2 holds only
// for b 0, giving 1 in every sum; 'abc' converts to no bit and fails with 245.
INSTANTIATE_TEST_SUITE_P(
    Bit, BitComparison,
    ::testing::Values(BatchCase{"LiteralsOnEitherSide",
                                "",
                                "declare @b bit = 1 select case when @b = 5 then 'y' else 'n' end, "
                                "case when @b = 2.5 then 'y' else 'n' end, case when 5 = @b then 'y' else 'n' end, "
                                "case when @b = -1 then 'y' else 'n' end, case when @b = $0.01 then 'y' else 'n' end, "
                                "case when @b = 0 then 'y' else 'n' end, case when @b < 2 then 'y' else 'n' end",
                                {"y|y|y|y|y|n|n"}},
                      BatchCase{"ColumnsOfOtherTypes",
                                "create table #t (id int, b bit, n int, d decimal(5,2), f float) "
                                "insert into #t values (1, 1, 3, 0.5, 0.1) insert into #t values (2, 0, 0, 0, 0) "
                                "insert into #t values (3, 0, 7, 2, -1) insert into #t values (4, null, 1, 1, 1)",
                                "select id, case when b = n then 1 else 0 end, case when b = d then 1 else 0 end, "
                                "case when b = f then 1 else 0 end from #t order by id",
                                {"1|1|1|1", "2|1|1|1", "3|0|0|0", "4|0|0|0"}},
                      BatchCase{
                          "InListCaseAndText",
                          "create table #t (b bit) insert into #t values (1) insert into #t values (0)",
                          "select sum(case when b in (3, 4) then 1 else 0 end), sum(case b when 7 then 1 else 0 end), "
                          "sum(case when b = '7' then 1 else 0 end), sum(case when b = 'true' then 1 else 0 end), "
                          "sum(case when b <> 2 then 1 else 0 end) from #t",
                          {"1|1|1|1|1"}},
                      BatchCase{"TextThatIsNoBit",
                                "create table #t (b bit) insert into #t values (1)",
                                "select count(*) from #t where b = 'abc'",
                                {},
                                245}),
    case_name);

}  // namespace
}  // namespace qomar::db::testing
