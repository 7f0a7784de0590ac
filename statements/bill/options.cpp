/*
 * Reads every bill statement option from the caller's Dictionary with the frame's typed readers,
 * one key per field. DateFrom and DateTo are required, and MultiRpt is range-checked before it
 * becomes a BillStmtKind. remaining_mode is derived from both optBill and the kind.
 */
#include "statements/bill/options.h"

#include "frame/frame_errors.h"
#include "frame/options.h"
#include "platform/automation_error.h"

namespace qomar::statements {

BillStmtOptions read_bill_stmt_options(const Dictionary& prop) {
  BillStmtOptions o;
  o.date_from = frame::required_option_date(prop, "DateFrom");
  o.date_to = frame::required_option_date(prop, "DateTo");
  // The true defaults passed here for optFDate, chkXX, optNumber and ChkCurrency are the same as
  // the "True" defaults the catalog shows for those options, so a change to one belongs in both.
  o.by_date = frame::option_bool(prop, "optFDate", true);
  const int32_t kind = frame::option_long(prop, "MultiRpt");
  // MultiRpt is checked before the cast, so the enum never holds a value outside its three
  // enumerators. For example, MultiRpt 3 throws the invalid-argument error ending "not 3".
  if (kind < 0 || kind > 2) {
    throw AutomationError(hresult::kInvalidArgument, std::string(frame::kLibrarySource),
                          "MultiRpt must be 0, 1 or 2, not " + std::to_string(kind));
  }
  o.kind = static_cast<BillStmtKind>(kind);
  o.item_class_id = frame::option_long(prop, "ItemClassID");
  o.customer_from = frame::option_text(prop, "ItemNoStart");
  o.customer_to = frame::option_text(prop, "ItemNoEnd");
  o.department_from = frame::option_text(prop, "DeptNoStart");
  o.department_to = frame::option_text(prop, "DeptNoEnd");
  o.employee_from = frame::option_text(prop, "EmpNoStart");
  o.employee_to = frame::option_text(prop, "EmpNoEnd");
  o.by_manager = frame::option_bool(prop, "chkManange");
  o.region = frame::option_text(prop, "DistinctNo");
  o.trade = frame::option_text(prop, "TradeNo");
  o.item_from = frame::option_text(prop, "GoodNo1");
  o.item_to = frame::option_text(prop, "GoodNo2");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.bill_amount = frame::option_bool(prop, "bBillAmount", true);
  o.amount_from = frame::option_currency(prop, "AmountFrom");
  o.amount_to = frame::option_currency(prop, "AmountTo");
  o.include_not_audit = frame::option_bool(prop, "chkCheck");
  o.include_self_settled = frame::option_bool(prop, "chkXX", true);
  o.settlement_lines = frame::option_bool(prop, "chkHx");
  // MultiRpt 2 forces document-remaining mode whatever optBill says. For example, optBill False
  // with MultiRpt 2 still gives true, so m() is 1 there.
  o.remaining_mode = frame::option_bool(prop, "optBill") || o.kind == BillStmtKind::kBalanceAt;
  o.sort_by_number = frame::option_bool(prop, "optNumber", true);
  o.contract_no = frame::option_bool(prop, "bContractNo");
  o.show_sum_qty = frame::option_bool(prop, "bShowSumQty");
  o.show_detail = frame::option_bool(prop, "chkShowDetail");
  o.show_all_currencies = frame::option_bool(prop, "chkShowAllCur");
  o.drop_without_documents = frame::option_bool(prop, "chkShowBill");
  o.drop_zero_balance = frame::option_bool(prop, "chkShowZero");
  o.currency_filter = frame::option_bool(prop, "ChkCurrency", true);
  // DepartmentID and EmployeeID are part of the screen's options but choose
  // nothing here: departments and employees are chosen by number ranges.
  return o;
}

}  // namespace qomar::statements
