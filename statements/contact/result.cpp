/*
 * Declares the result columns of the contact statement, each bound to a ContactStmtRow member, in
 * the order they appear in the recordset.
 */
#include "statements/contact/result.h"

namespace qomar::statements {

const frame::ResultTable<ContactStmtRow>& contact_stmt_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = ContactStmtRow;
  // A function-local static, built once on first use and shared by every call afterwards. Each
  // money pair becomes two columns, local then foreign, through the MoneyPair member pointer;
  // debit, for example, feeds FMustRPAmount and FMustRPAmountFor. rp_qty is bound to FRPQty
  // although nothing shown fills it.
  static const frame::ResultTable<ContactStmtRow> table = {
      column("FDate", &R::date),
      column("FFincDate", &R::finc_date),
      column("FCustNumber", &R::customer_number),
      column("FName", &R::name, 80),
      column("FBillType", &R::bill_type, 100),
      column("FIsInit", &R::is_init),
      column("FNumber", &R::number),
      column("FMustRPAmount", &R::debit, &MoneyPair::local),
      column("FMustRPAmountFor", &R::debit, &MoneyPair::foreign),
      column("FRPAmount", &R::credit, &MoneyPair::local),
      column("FRPAmountFor", &R::credit, &MoneyPair::foreign),
      column("FBadAmount", &R::bad_amount),
      column("FDiscountAmount", &R::discount, &MoneyPair::local),
      column("FDiscountAmountFor", &R::discount, &MoneyPair::foreign),
      column("FEndBalance", &R::balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::balance, &MoneyPair::foreign),
      column("FStatus", &R::status, 40),
      column("FBillID", &R::bill_id),
      column("FType", &R::type),
      column("FPre", &R::pre),
      column("FImport", &R::imported),
      column("FGroupID", &R::group_id),
      column("FVchNumber", &R::voucher_number),
      column("FExplanation", &R::explanation),
      column("FContractNo", &R::contract_no),
      column("FInvName", &R::item_name, 80),
      column("FModel", &R::model, 80),
      column("FMeasureUnitName", &R::unit_name, 80),
      column("FPrice", &R::price),
      column("FQuantity", &R::quantity),
      column("FRemainQuantity", &R::remain_quantity),
      column("FCurrencyID", &R::currency_id),
      column("FRPQty", &R::rp_qty),
      column("FCustomer", &R::customer),
  };
  return table;
}

}  // namespace qomar::statements
