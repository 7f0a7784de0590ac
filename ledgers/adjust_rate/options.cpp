/*
 * Reads the exchange-adjustment options from the caller's Dictionary: the two period bounds
 * limited to 0 through frame::kMaxPeriod, the four ids as plain longs and the two contact number
 * bounds as text.
 */
#include "ledgers/adjust_rate/options.h"

#include "frame/options.h"

namespace qomar::ledgers {

AdjustRateOptions read_adjust_rate_options(const Dictionary& prop) {
  AdjustRateOptions o;
  // 0 leaves that end of the range open.
  o.period_from = frame::option_long_in(prop, "PeriodFrom", 0, frame::kMaxPeriod);
  // The key is spelled "Periodto", as the catalog lists it.
  o.period_to = frame::option_long_in(prop, "Periodto", 0, frame::kMaxPeriod);
  o.department_id = frame::option_long(prop, "DepartmentID");
  o.employee_id = frame::option_long(prop, "EmployeeID");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.item_class_id = frame::option_long(prop, "FItemClassID");
  o.customer_number_from = frame::option_text(prop, "CustomerNumberFrom");
  o.customer_number_to = frame::option_text(prop, "CustomerNumberTo");
  return o;
}

}  // namespace qomar::ledgers
