/*
 * Turns the untyped option dictionary of a call into one typed TrendOptions, which is all the
 * statement builder reads, so every option reaches the SQL through the conversions made here.
 * ReportType is range-checked here, while the year and period bounds are left to option_long_in.
 * The defaults match those the catalog advertises.
 */
#include "analysis/trend/options.h"

#include <string>

#include "frame/frame_errors.h"
#include "frame/options.h"
#include "platform/automation_error.h"

namespace qomar::analysis {

TrendOptions read_trend_options(const Dictionary& prop) {
  TrendOptions o;
  const int32_t report_type = frame::option_long(prop, "ReportType", 1);
  // Checked before the cast below, so TrendSlice only ever holds one of its three enumerators; for
  // example, ReportType 3 throws an invalid-argument error ending "not 3".
  if (report_type < 0 || report_type > 2) {
    throw AutomationError(
        hresult::kInvalidArgument, std::string(frame::kLibrarySource),
        "option ReportType must be 0 (year), 1 (period) or 2 (date), not " + std::to_string(report_type));
  }
  o.slice = static_cast<TrendSlice>(report_type);
  // AnaType is not range-checked: any value outside 0 to 6 selects the contacts of ItemClassID
  // through TrendOptions::by_contact.
  o.object = frame::option_long(prop, "AnaType", kTrendContact);
  // Documented as text but compared as a number: converted here, so that only
  // digits reach the statement.
  o.item_class_id = frame::option_long(prop, "ItemClassID", 1);
  // Absent, a year or period reads 0 (not asked).
  o.year_from = frame::option_long_in(prop, "YearFrom", frame::kFirstYear, frame::kLastYear);
  o.year_to = frame::option_long_in(prop, "YearTo", frame::kFirstYear, frame::kLastYear);
  o.period_from = frame::option_long_in(prop, "PeriodFrom", 0, frame::kMaxPeriod);
  o.period_to = frame::option_long_in(prop, "PeriodTo", 0, frame::kMaxPeriod);
  // Both dates default to 1900-01-01 and only restrict rows in the date slice.
  const Date first_day = Date::from_ymd(1900, 1, 1);
  o.date_from = frame::option_date(prop, "DateFrom", first_day);
  o.date_to = frame::option_date(prop, "DateTo", first_day);
  // When absent this reads 0, which applies no currency filter and reports local amounts.
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.number_from = frame::option_text(prop, "NumberFrom");
  o.number_to = frame::option_text(prop, "NumberTo");
  o.include_not_audited = frame::option_bool(prop, "IncludeNotAuidt");
  o.show_department = frame::option_bool(prop, "ShowDepartment");
  o.show_employee = frame::option_bool(prop, "ShowEmployee");
  o.cash_invoices = frame::option_bool(prop, "XXInvocie");
  return o;
}

}  // namespace qomar::analysis
