/*
 * Turns the Contract.GetSubLdg property dictionary into a typed ContractSubLdgOptions. The range
 * mode is chosen first, because it decides whether period or date options are required.
 * "cmbBillType0" is range-checked before it becomes an enum. The remaining options are copied
 * without further checks.
 */
#include "contracts/subsidiary/options.h"

#include "frame/options.h"
#include "platform/automation_error.h"

namespace qomar::contracts {

ContractSubLdgOptions read_contract_sub_ldg_options(const Dictionary& prop) {
  ContractSubLdgOptions o;
  o.item_class = frame::option_long(prop, "FItemClassID");
  // "optDate" wins when both date flags are set. With neither set, the default kPeriod mode stays.
  if (frame::option_bool(prop, "optDate")) {
    o.mode = SubRangeMode::kDocumentDate;
  } else if (frame::option_bool(prop, "optFincDate")) {
    o.mode = SubRangeMode::kPostingDate;
  }
  // Only the range of the chosen mode is read and required. The other range keeps its default
  // values.
  if (o.mode == SubRangeMode::kPeriod) {
    o.start = {frame::required_option_year(prop, "intStartYear"),
               frame::required_option_period(prop, "intStartPeriod")};
    o.end = {frame::required_option_year(prop, "intEndYear"), frame::required_option_period(prop, "intEndPeriod")};
  } else {
    o.date_from = frame::required_option_date(prop, "DateFrom");
    o.date_to = frame::required_option_date(prop, "DateTo");
  }
  o.item_from = frame::option_text(prop, "sItemNoStart");
  o.item_to = frame::option_text(prop, "sItemNoEnd");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  const int32_t bill_type = frame::option_long(prop, "cmbBillType0");
  // The range check runs before the cast below, so bill_type always holds one of the six named
  // SubBillType values.
  if (bill_type < 0 || bill_type > 5) {
    throw AutomationError(hresult::kInvalidArgument, "Contract.GetSubLdg",
                          "cmbBillType0 must be 0 to 5 (invoices, bills, settlements, reversed prepayments, "
                          "prepayments, all), not " +
                              std::to_string(bill_type));
  }
  // The check above keeps this cast inside the enum's named values 0 to 5.
  o.bill_type = static_cast<SubBillType>(bill_type);
  o.sub_bill_type = frame::option_long(prop, "SubBillType");
  o.on_sale = frame::option_bool(prop, "chkOnSale");
  o.stock_unbilled = frame::option_bool(prop, "chkStockUnBill");
  o.expense = frame::option_bool(prop, "chkExpense");
  o.include_unchecked = frame::option_bool(prop, "chkUnCheck");
  o.hide_occ_zero = frame::option_bool(prop, "chkHideOccZero");
  o.hide_balance_zero = frame::option_bool(prop, "chkHideBalanceZero");
  o.by_manager = frame::option_bool(prop, "chkManager");
  o.department_from = frame::option_text(prop, "sDeptNoStart");
  o.department_to = frame::option_text(prop, "sDeptNoEnd");
  o.employee_from = frame::option_text(prop, "sEmpNoStart");
  o.employee_to = frame::option_text(prop, "sEmpNoEnd");
  o.account_from = frame::option_text(prop, "sAcctFrom");
  o.account_to = frame::option_text(prop, "sAcctTo");
  return o;
}

}  // namespace qomar::contracts
