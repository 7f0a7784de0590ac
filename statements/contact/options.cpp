/*
 * Reads the contact statement options from the caller's Dictionary, one key per field, using the
 * defaults given here. It also orders the item number bounds.
 */
#include "statements/contact/options.h"

#include "frame/options.h"

namespace qomar::statements {

void order_item_bounds(const std::string& first, const std::string& last, std::string& lower, std::string& upper) {
  // An empty upper bound never swaps, so "B" and "" stay as lower "B" with no upper. "B" and "A"
  // give lower "A" and upper "B". An empty lower with upper "X" stays as given, since "" sorts
  // first.
  if (last.empty() || first < last) {
    lower = first;
    upper = last;
  } else {
    lower = last;
    upper = first;
  }
}

ContactStmtOptions read_contact_stmt_options(const Dictionary& prop, bool by_date_default) {
  ContactStmtOptions o;
  o.date_from = frame::required_option_date(prop, "DateFrom");
  o.date_to = frame::required_option_date(prop, "DateTo");
  o.by_date = frame::option_bool(prop, "bFDate", by_date_default);
  o.customer_from = frame::option_text(prop, "CustomerNumberFrom");
  o.customer_to = frame::option_text(prop, "CustomerNumberTo");
  o.item_class_id = frame::option_long(prop, "FItemClassID");
  o.department_id = frame::option_long(prop, "DepartmentID");
  o.employee_id = frame::option_long(prop, "EmployeeID");
  o.query_by_manager = frame::option_bool(prop, "bQueryByManager");
  o.region = frame::option_text(prop, "Region");
  o.trade = frame::option_text(prop, "Trade");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  // bBillAmount and bSortByNumber default to true when absent; the other flags take the helper's
  // own default.
  o.bill_amount = frame::option_bool(prop, "bBillAmount", true);
  o.amount_from = frame::option_currency(prop, "AmountFrom");
  o.amount_to = frame::option_currency(prop, "AmountTo");
  o.include_check = frame::option_bool(prop, "bIncludeCheck");
  o.include_not_audit = frame::option_bool(prop, "bIncludeNotAudit");
  o.sort_by_number = frame::option_bool(prop, "bSortByNumber", true);
  o.contract_no = frame::option_bool(prop, "bContractNo");
  o.show_sum_qty = frame::option_bool(prop, "bShowSumQty");
  o.include_receive_bill = frame::option_bool(prop, "bIncludeReceiveBill");
  o.bill_remain_amount = frame::option_bool(prop, "bBillRemainAmount");
  order_item_bounds(frame::option_text(prop, "F_InvID"), frame::option_text(prop, "L_InvID"), o.item_from, o.item_to);
  return o;
}

}  // namespace qomar::statements
