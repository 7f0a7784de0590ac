/*
 * Maps each column name of the two Contract initial-ledger results onto a field of its typed row,
 * so a fetched rowset can become a typed recordset. The general table serves the per-contact
 * summary and the subsidiary table the per-document listing. Each table is built once, on first
 * use, and shared by every later call.
 */
#include "ledgers/initial/contract_result.h"

namespace qomar::ledgers {

const frame::ResultTable<GenInitRow>& gen_init_columns() {
  using frame::column;
  using R = GenInitRow;
  // A function-local static, so the table is built on the first call and the returned reference
  // stays valid afterwards. The names must match the aliases the general result SELECT returns.
  static const frame::ResultTable<GenInitRow> table = {
      column("FNumber", &R::number),
      column("ItemName", &R::item_name),
      column("FCurrencyName", &R::currency_name),
      column("FCurrencyID", &R::currency_id),
      column("FItemClassID", &R::item_class_id),
      column("FComID", &R::com_id),
      column("FSumSort", &R::sum_sort),
      column("FOccAmountFor", &R::occurred),
      column("FMustReceiveAmountFor", &R::due),
      column("FReceiveAmountFor", &R::settled),
      column("FInitAmountFor", &R::initial),
  };
  return table;
}

const frame::ResultTable<SubInitRow>& sub_init_columns() {
  using frame::column;
  using R = SubInitRow;
  // Lists every column the subsidiary result SELECT returns, including the currency columns.
  // contract_run reads detail rows through this table without leaving any column out.
  static const frame::ResultTable<SubInitRow> table = {
      column("FInterID", &R::inter_id),
      column("FClassTypeID", &R::class_type_id),
      column("FNumber", &R::number),
      column("ItemName", &R::item_name),
      column("DeptNumber", &R::dept_number),
      column("DeptName", &R::dept_name),
      column("EmpNumber", &R::emp_number),
      column("EmpName", &R::emp_name),
      column("FBillType", &R::bill_type),
      column("FBillNo", &R::bill_no),
      column("FDate", &R::date),
      column("FFincDate", &R::finc_date),
      column("AccountNumber", &R::account_number),
      column("AccountName", &R::account_name),
      column("FExplanation", &R::explanation),
      column("FComID", &R::com_id),
      column("FSumSort", &R::sum_sort),
      column("FCurrencyName", &R::currency_name),
      column("FCurrencyID", &R::currency_id),
      column("FScale", &R::scale),
      column("FOccAmountFor", &R::occurred),
      column("FMustReceiveAmountFor", &R::due),
      column("FReceiveAmountFor", &R::settled),
      column("FInitAmountFor", &R::initial),
  };
  return table;
}

}  // namespace qomar::ledgers
