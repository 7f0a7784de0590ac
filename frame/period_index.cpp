/*
 * Turns a year and period into one ordered number, and picks the later of two year and period
 * pairs. The number is year times a multiplier of at least 12, plus the period, and comes either
 * as a C++ value or as SQL text over column expressions.
 */
#include "frame/period_index.h"

#include <algorithm>
#include <cassert>

namespace qomar::frame {

int32_t period_index_base(int32_t periods_per_year) { return std::max<int32_t>(periods_per_year, 12); }

int64_t period_index(int32_t year, int32_t period, int32_t periods_per_year) {
  // With 13 periods, 2023/13 gives 2023*13+13 = 26312, which stays below 2024/1 = 26313. The
  // widening to int64 is done before the multiply.
  return int64_t{year} * period_index_base(periods_per_year) + period;
}

std::string period_index_sql(std::string_view year_expr, std::string_view period_expr, int32_t periods_per_year) {
  // Column expressions ("isnull(k.FYear,0)"): nothing that opens a literal or ends the statement.
  assert(year_expr.find_first_of("';") == std::string_view::npos);
  assert(period_expr.find_first_of("';") == std::string_view::npos);
  std::string sql(year_expr);
  sql += '*';
  sql += std::to_string(period_index_base(periods_per_year));
  sql += '+';
  sql += period_expr;
  return sql;
}

YearPeriod clamp_start_period(YearPeriod start, YearPeriod use) { return std::max(start, use); }

}  // namespace qomar::frame
