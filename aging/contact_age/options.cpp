/*
 * Reads every option of the contact aging from the caller's Dictionary into ContactAgeOptions in a
 * single pass, falling back to defaults for absent keys. Flag pairs are resolved here into one
 * layout, one date mode and one subtotal group. In group mode, sDsn and cnn are also required.
 * tag_column turns the chosen subtotal group into the FSumTag fragment that both customer
 * statements append to their select lists.
 */
#include "aging/contact_age/options.h"

#include "frame/options.h"

namespace qomar::aging {

ContactAgeOptions read_contact_age_options(const Dictionary& prop) {
  ContactAgeOptions o;
  o.date_to = frame::required_option_date(prop, "DateTo");
  ContactScope& s = o.scope;
  s.number_from = frame::option_text(prop, "CustomerNumberFrom");
  s.number_to = frame::option_text(prop, "CustomerNumberTo");
  s.department_id = frame::option_long(prop, "DepartmentID");
  s.department_prefix = frame::option_text(prop, "DepartmentNumber");
  s.employee_id = frame::option_long(prop, "EmployeeID");
  s.region = frame::option_text(prop, "Region");
  s.trade = frame::option_text(prop, "Trade");
  s.currency_id = frame::option_long(prop, "CurrencyID");
  s.item_class_id = frame::option_long(prop, "FItemClassID");
  s.include_not_audit = frame::option_bool(prop, "IncludeNotAudit");
  s.query_by_manager = frame::option_bool(prop, "bQueryByManager");

  // bAnaByCustomer defaults to true, so the customer layout wins unless the caller turns it off.
  // Only then does bAnaByStock choose between the stock and document layouts.
  if (frame::option_bool(prop, "bAnaByCustomer", true)) {
    o.layout = ContactAgeLayout::Customer;
  } else {
    o.layout = frame::option_bool(prop, "bAnaByStock") ? ContactAgeLayout::Stock : ContactAgeLayout::Document;
  }
  o.sort_by_name = frame::option_bool(prop, "bSortByName", true);
  // With neither flag set, the default Due mode stays, and each payment-plan line ages by its own
  // due date.
  if (frame::option_bool(prop, "bBillDate")) {
    o.date_mode = AgeDateMode::Document;
  } else if (frame::option_bool(prop, "bVoucherDate")) {
    o.date_mode = AgeDateMode::Voucher;
  }
  o.debit = frame::option_bool(prop, "bDebit", true);
  o.all = frame::option_bool(prop, "bAll");
  o.current_balance = frame::option_bool(prop, "bCurBal", true);
  const int32_t sum_type = frame::option_long(prop, "SumType");
  // For example, SumType 1 gives Region and 2 gives Trade, while 0, 3 or a negative value gives
  // None.
  o.sum_group = sum_type == 1 ? SumGroup::Region : sum_type == 2 ? SumGroup::Trade : SumGroup::None;
  o.bill_type = frame::option_int(prop, "iBillType", -1);
  o.group_mode = frame::option_bool(prop, "bGetGroupLdg");
  if (o.group_mode) {
    o.son_company_name = frame::option_text(prop, "SonCompanyName");
    // Both keys are checked together before either of them is read.
    frame::require_options(prop, {"sDsn", "cnn"});
    o.group_dsn = prop.get("sDsn").to_string("sDsn");
    o.group_connection = prop.get("cnn").to_connection("cnn");
  }
  return o;
}

// The leading comma lets the fragment go straight after the last fixed column of a select list.
std::string tag_column(SumGroup group) {
  switch (group) {
    case SumGroup::Region: return " ,r.FRegion FSumTag ";
    case SumGroup::Trade: return " ,r.FTrade FSumTag ";
    case SumGroup::None: break;
  }
  // Without subtotals the column is still selected as an empty string, so every statement returns
  // an FSumTag column.
  return " ,'' FSumTag ";
}

}  // namespace qomar::aging
