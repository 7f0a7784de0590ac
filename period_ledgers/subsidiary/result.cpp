/*
 * Maps each result column name to the SubLdgRow field that holds it. The table is built once as a
 * function-local static and shared by every call. Each money pair feeds two columns: the For
 * column from its foreign half and the plain column from its local half. Text columns carry the
 * size 355, or 510 for the explanation, the varchar sizes of #tempSubTable. The order is the
 * catalog rowset's: #tempSubTable's columns, then RowNum and FAmountDecimal.
 */
#include "period_ledgers/subsidiary/result.h"

namespace qomar::period_ledgers {

const frame::ResultTable<SubLdgRow>& sub_ldg_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = SubLdgRow;
  static const frame::ResultTable<SubLdgRow> table = {
      column("FDate", &R::date),
      column("FFincDate", &R::finc_date),
      column("FBillType", &R::bill_type, 355),
      column("FNumber", &R::number, 355),
      column("FSubBillType", &R::sub_bill_type, 355),
      column("FVoucherNo", &R::voucher_no, 355),
      column("FAccountName", &R::account_name, 355),
      column("FExplanation", &R::explanation, 510),
      column("FContractNo", &R::contract_no, 355),
      column("FDepartment", &R::department),
      column("FDeptName", &R::dept_name, 355),
      column("FClassTypeID", &R::class_type_id),
      column("FTranType", &R::tran_type),
      column("FInterID", &R::inter_id),
      column("FImport", &R::imported),
      column("FEmployee", &R::employee),
      column("FEmpName", &R::emp_name, 355),
      column("FMustRPAmountFor", &R::charges, &MoneyPair::foreign),
      column("FMustRPAmount", &R::charges, &MoneyPair::local),
      column("FRPAmountFor", &R::settlements, &MoneyPair::foreign),
      column("FRPAmount", &R::settlements, &MoneyPair::local),
      column("FDiscountAmountFor", &R::discount, &MoneyPair::foreign),
      column("FDiscountAmount", &R::discount, &MoneyPair::local),
      column("FSumSort", &R::sum_sort),
      column("FEndBalanceFor", &R::balance, &MoneyPair::foreign),
      column("FEndBalance", &R::balance, &MoneyPair::local),
      column("FBillID", &R::bill_id),
      column("FType", &R::type),
      column("FPre", &R::pre),
      column("FYear", &R::year),
      column("FPeriod", &R::period),
      column("FCurrencyID", &R::currency_id),
      column("FCurrencyName", &R::currency_name, 355),
      column("FCustomer", &R::customer, 355),
      column("RowNum", &R::row_num),
      column("FAmountDecimal", &R::amount_decimal),
  };
  return table;
}

}  // namespace qomar::period_ledgers
