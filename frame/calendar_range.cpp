/*
 * Rejects the end of a report range whose period lies past the periods of a year, or whose year
 * lies more than one year past the last year in t_PeriodDate, by throwing AutomationError with
 * kInvalidArgument.
 */
#include "frame/calendar_range.h"

#include <optional>
#include <string>

#include "frame/frame_errors.h"
#include "frame/query.h"
#include "platform/automation_error.h"

namespace qomar::frame {

void check_range_end_in_calendar(const CDataSource& data_source, YearPeriod end, std::string_view year_key,
                                 std::string_view period_key, int32_t periods_per_year) {
  // The period is checked before any query, so an end wrong in both year and period reports the
  // period.
  if (end.period > periods_per_year) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "option " + std::string(period_key) + " must be from 1 to " +
                              std::to_string(periods_per_year) + ", the periods of a year in the calendar, not " +
                              std::to_string(end.period));
  }
  std::unique_ptr<db::Connection> cn = data_source.UnCommittedConnection();
  const std::optional<Variant> last = query_first_value(*cn, "select max(FYear) from t_PeriodDate");
  // An empty t_PeriodDate gives a null maximum, and then only the period bound applies.
  if (!last || last->is_null()) return;
  // The year after the calendar may still be asked: its periods show the
  // balances carried into it before its calendar is made.
  const int32_t last_year = last->to_long("FYear") + 1;
  // With a last calendar year N, last_year is N + 1: an end in year N + 1 passes and an end in
  // year N + 2 throws.
  if (end.year > last_year) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "option " + std::string(year_key) + " must not lie after " + std::to_string(last_year) +
                              ", the year after the accounting calendar, not " + std::to_string(end.year));
  }
}

}  // namespace qomar::frame
