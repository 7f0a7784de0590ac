/*
 * Turns the property dictionary of a Contract-form initial-balance call into one typed
 * InitialOptions. The SQL builders then read each option by its own type and never look at the
 * dictionary again.
 */
#include "ledgers/initial/contract_options.h"

#include "frame/options.h"
#include "ledgers/initial/initial_data.h"

namespace qomar::ledgers {

InitialOptions read_initial_options(const Dictionary& prop) {
  using frame::option_long;
  InitialOptions o;
  o.item_class_id = option_long(prop, "ItemClassID");
  o.contact_from = option_long(prop, "ItemNoStart");
  o.contact_to = option_long(prop, "ItemNoEnd");
  o.department_from = option_long(prop, "DeptNoStart");
  o.department_to = option_long(prop, "DeptNoEnd");
  o.employee_from = option_long(prop, "EmpNoStart");
  o.employee_to = option_long(prop, "EmpNoEnd");
  o.account_from = option_long(prop, "AccountStart");
  o.account_to = option_long(prop, "AccountEnd");
  o.currency_id = option_long(prop, "CurrencyID");
  o.bound_bill_amount = frame::option_bool(prop, "bBillAmt", true);
  o.amount_max = frame::option_currency(prop, "AmtMax");
  o.amount_min = frame::option_currency(prop, "AmtMin");
  // SortBy becomes a fixed column name here, so the ORDER BY clause never contains a raw number. A
  // value outside 0..5 yields "", and no sort column is added.
  o.sort_column = initial_sort_column(option_long(prop, "SortBy"));
  return o;
}

}  // namespace qomar::ledgers
