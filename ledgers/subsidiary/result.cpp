/*
 * Defines the result columns of the subsidiary ledger once, in recordset order, each bound to a
 * SubLdgRow field. Money pairs are split into a local column and a foreign column.
 */
#include "ledgers/subsidiary/result.h"

namespace qomar::ledgers {

const frame::ResultTable<SubLdgRow>& sub_ldg_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = SubLdgRow;
  // A function-local static, so the table is built on the first call and the same reference is
  // returned afterwards.
  static const frame::ResultTable<SubLdgRow> table = {
      column("FDate", &R::date),
      column("FFincDate", &R::finc_date),
      column("FBillType", &R::bill_type),
      column("FNumber", &R::number),
      column("FSubBillType", &R::sub_bill_type),
      column("FExplanation", &R::explanation),
      column("FContractNo", &R::contract_no),
      column("FMustRPAmount", &R::charges, &MoneyPair::local),
      column("FMustRPAmountFor", &R::charges, &MoneyPair::foreign),
      column("FRPAmount", &R::settlements, &MoneyPair::local),
      column("FRPAmountFor", &R::settlements, &MoneyPair::foreign),
      column("FDiscountAmount", &R::discount, &MoneyPair::local),
      column("FDiscountAmountFor", &R::discount, &MoneyPair::foreign),
      column("FEndBalance", &R::balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::balance, &MoneyPair::foreign),
      column("FBillID", &R::bill_id),
      column("FType", &R::type),
      column("FPre", &R::pre),
      column("FImport", &R::imported),
      column("FVoucherNo", &R::voucher_no, 80),
      column("FCurrencyName", &R::currency_name),
      column("FICs", &R::ics, 20),
  };
  // The FCurrencyName entry stays in this table for every query.
  return table;
}

}  // namespace qomar::ledgers
