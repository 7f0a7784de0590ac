/*
 * Turns the report's property dictionary into typed InterestOptions in one pass. Required dates
 * raise through the frame option readers.
 */
#include "analysis/interest/options.h"

#include "frame/options.h"

namespace qomar::analysis {

InterestOptions read_interest_options(const Dictionary& prop) {
  InterestOptions o;
  // Absent, no interest start: the rows come without base and interest.
  o.start_type = static_cast<int16_t>(frame::option_long_in(prop, "iBegDateType", 1, 2, 0));
  o.appoint_date_from = frame::option_bool(prop, "bAppointDateFrom");
  // DateFrom is required only when the start must be no earlier than it; otherwise date_from keeps
  // its default.
  if (o.appoint_date_from) o.date_from = frame::required_option_date(prop, "DateFrom");
  o.date_to = frame::required_option_date(prop, "DateTo");
  o.customer_from = frame::option_text(prop, "CustomerNumberFrom");
  o.customer_to = frame::option_text(prop, "CustomerNumberTo");
  o.department_id = frame::option_long(prop, "DepartmentID");
  o.employee_id = frame::option_long(prop, "EmployeeID");
  o.region = frame::option_text(prop, "Region");
  o.trade = frame::option_text(prop, "Trade");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.include_check = frame::option_bool(prop, "bIncludeCheck");
  o.include_not_audit = frame::option_bool(prop, "bIncludeNotAudit");
  // A value of 0 or less means no item-class condition in the statement.
  o.item_class_id = frame::option_long(prop, "FItemClassID");
  return o;
}

}  // namespace qomar::analysis
