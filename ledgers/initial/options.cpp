/*
 * Reads the initial-balance ledger options from a property dictionary into an InitLdgOptions, one
 * named key per field, through the frame's typed option readers.
 */
#include "ledgers/initial/options.h"

#include "frame/options.h"

namespace qomar::ledgers {

// Only two readers get an explicit default: "bBillAmt" gets true, and "QueryByAmt" gets `summary`.
// So the summary filters by amount unless the key says otherwise, while the detail does not.
InitLdgOptions read_init_ldg_options(const Dictionary& prop, bool summary) {
  InitLdgOptions o;
  o.item_class_id = frame::option_long(prop, "ItemClassID");
  o.item_from = frame::option_text(prop, "ItemNoStart");
  o.item_to = frame::option_text(prop, "ItemNoEnd");
  o.department_from = frame::option_text(prop, "DeptNoStart");
  o.department_to = frame::option_text(prop, "DeptNoEnd");
  o.employee_from = frame::option_text(prop, "EmpNoStart");
  o.employee_to = frame::option_text(prop, "EmpNoEnd");
  o.account_from = frame::option_text(prop, "AccountStart");
  o.account_to = frame::option_text(prop, "AccountEnd");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.sort_by = frame::option_long(prop, "SortBy");
  o.bill_amount = frame::option_bool(prop, "bBillAmt", true);
  o.amount_max = frame::option_currency(prop, "AmtMax");
  o.amount_min = frame::option_currency(prop, "AmtMin");
  o.no_account = frame::option_bool(prop, "chkNoAcct");
  // When this is true, init_outer_filter bounds one amount column by both AmtMin and AmtMax, so
  // both amounts take effect.
  o.query_by_amount = frame::option_bool(prop, "QueryByAmt", summary);
  return o;
}

}  // namespace qomar::ledgers
