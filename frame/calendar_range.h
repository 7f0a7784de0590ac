// The end of a report range checked against the accounting calendar.
//
// Reports that walk period by period up to the end of their range (carrying
// balances forward, filling periods without movement) would otherwise run for
// as long as the range is wide; a year past the calendar has no data to show.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/data_source.h"
#include "frame/period_index.h"

namespace qomar::frame {

// Fails with the invalid-argument error naming `year_key` when `end.year`
// lies more than one year after the last year of the calendar (t_PeriodDate), or naming
// `period_key` when `end.period` is above `periods_per_year`. An empty
// calendar bounds only the period.
void check_range_end_in_calendar(const CDataSource& data_source, YearPeriod end, std::string_view year_key,
                                 std::string_view period_key, int32_t periods_per_year);

}  // namespace qomar::frame
