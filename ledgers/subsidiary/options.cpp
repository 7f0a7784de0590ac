/*
 * Reads the subsidiary ledger's options from the caller's dictionary into one SubLdgOptions value,
 * using the frame option readers for each declared type. The period bounds and, in date modes,
 * both dates are required. The other keys are read with the readers' defaults.
 */
#include "ledgers/subsidiary/options.h"

#include "frame/options.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::ledgers {

// A bound made only of spaces counts as absent, so an account filter is added only for a non-blank
// bound.
bool SubLdgOptions::has_account_bound() const { return !trim(account_from).empty() || !trim(account_to).empty(); }

SubLdgOptions read_sub_ldg_options(const Dictionary& prop) {
  SubLdgOptions o;
  o.start = {frame::required_option_year(prop, "iStartYear"), frame::required_option_period(prop, "iStartPeriod")};
  o.end = {frame::required_option_year(prop, "iEndYear"), frame::required_option_period(prop, "iEndPeriod")};
  o.customer_id = frame::option_long(prop, "CustomerID");
  o.scope.department_id = frame::option_long(prop, "DepartmentID");
  o.scope.department_prefix = frame::option_text(prop, "DepartmentNumber");
  o.scope.employee_id = frame::option_long(prop, "EmployeeID");
  o.scope.query_by_manager = frame::option_bool(prop, "bQueryByManager");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.include_not_check = frame::option_bool(prop, "bIncludeNotCheck");
  o.include_est = frame::option_bool(prop, "bIncludeEst");
  o.account_from = frame::option_text(prop, "AcctNumberFrom");
  o.account_to = frame::option_text(prop, "AcctNumberTo");
  // BillType is read by option_long_in within kBillTypeAdvances to kBillTypeAll, with kBillTypeAll
  // as its last argument, so it always fits int16_t.
  o.bill_type =
      static_cast<int16_t>(frame::option_long_in(prop, "BillType", kBillTypeAdvances, kBillTypeAll, kBillTypeAll));
  o.money_type = frame::option_long(prop, "MoneyType");
  o.by_date = frame::option_bool(prop, "bDate");
  o.by_finc_date = frame::option_bool(prop, "bFincDate");
  // The dates are read, and required, only when either date mode is on. Otherwise they keep their
  // default Date values, which period_condition and document_query never use then.
  if (o.by_date || o.by_finc_date) {
    o.date_from = frame::required_option_date(prop, "DateFrom");
    o.date_to = frame::required_option_date(prop, "DateTo");
  }
  o.item_class_id = frame::option_long(prop, "FItemClassID");
  return o;
}

}  // namespace qomar::ledgers
