/*
 * Builds the column map that reads a contract execution detail result set into typed ExeDetailRow
 * values. Each entry pairs a result column name with a row field. The text columns pass 355, the
 * same length as the varchar(355) columns of the work tables in lines.cpp.
 */
#include "contracts/execution/detail_result.h"

namespace qomar::contracts {

const frame::ResultTable<ExeDetailRow>& exe_detail_columns() {
  using frame::column;
  using R = ExeDetailRow;
  // The table is a function-local static, so it is built once, on the first call, with thread-safe
  // initialisation. Every later call returns a reference to that same object.
  static const frame::ResultTable<R> table = {
      column("FNumber", &R::number, 355),
      column("FName", &R::name, 355),
      column("FContractType", &R::contract_type, 355),
      column("FContractName", &R::contract_name, 355),
      column("FContractNo", &R::contract_no, 355),
      column("FBillDate", &R::bill_date),
      column("FDeptNo", &R::dept_no, 355),
      column("FDeptName", &R::dept_name, 355),
      column("FEmpNo", &R::emp_no, 355),
      column("FEmpName", &R::emp_name, 355),
      column("FCurrencyName", &R::currency_name, 355),
      column("FTotalAmountFor", &R::total),
      column("FAmountDecimal", &R::amount_decimal),
      column("FPhaseName", &R::phase_name, 355),
      column("FBillNumber", &R::bill_number, 355),
      column("FExpanlation", &R::explanation, 355),
      column("FDate", &R::date),
      column("FAmountOrder", &R::ordered),
      column("FNAmountOrder", &R::open_ordered),
      column("FAmountInOut", &R::delivered),
      column("FNAmountInOut", &R::open_delivered),
      column("FAmountTicket", &R::invoiced),
      column("FNAmountTicket", &R::open_invoiced),
      column("FAmountAccept", &R::received),
      column("FNAmountAccept", &R::open_received),
      column("FTypeID", &R::type_id),
      column("FSumTypeID", &R::sum_type_id),
      column("FSumSort", &R::sum_sort),
  };
  return table;
}

}  // namespace qomar::contracts
