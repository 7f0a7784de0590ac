// The period index: a year and period pair as one comparable number.
//
// A pair is compared as year * M + period, where M is the calendar's number of
// periods per year, never below 12. With a 12-period calendar this is the
// familiar year * 12 + period; with 13 periods, period 13 of one year stays
// below period 1 of the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qomar::frame {

// The multiplier for a calendar of `periods_per_year` periods (at least 12).
int32_t period_index_base(int32_t periods_per_year);

// year * M + period.
int64_t period_index(int32_t year, int32_t period, int32_t periods_per_year);

// The same number as SQL text over two column expressions, e.g.
// period_index_sql("b.FYear", "b.FPeriod", 12) == "b.FYear*12+b.FPeriod".
// The expressions are code constants (column names), never option values.
std::string period_index_sql(std::string_view year_expr, std::string_view period_expr, int32_t periods_per_year);

// A year and period, ordered as the index orders them.
struct YearPeriod {
  int32_t year = 0;
  int32_t period = 0;
  friend auto operator<=>(const YearPeriod&, const YearPeriod&) = default;
};

// The start of a report range raised to the module's first period of use: the
// later of the two whole pairs (never the year of one with the period of the other).
YearPeriod clamp_start_period(YearPeriod start, YearPeriod use);

}  // namespace qomar::frame
