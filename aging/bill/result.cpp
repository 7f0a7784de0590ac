/*
 * Binds the row structs' members to named output columns for both layouts, in a current-balance
 * version and an at-date version. Each of the four tables is a function-local static built on
 * first use and picked by at_date, which run_bill_age passes as !current_balance. A money member
 * feeds two columns, one for its local half and one for its foreign half of MoneyPair. FTag and
 * FName carry an extra integer argument.
 */
#include "aging/bill/result.h"

namespace qomar::aging {

const frame::ResultTable<BillCustomerRow>& bill_customer_columns(bool at_date) {
  using frame::column;
  using frame::MoneyPair;
  using R = BillCustomerRow;
  static const frame::ResultTable<BillCustomerRow> current = {
      column("FCustomerName", &R::customer_name),
      column("FCustomerNumber", &R::customer_number),
      column("FCreditDays", &R::credit_days),
      column("FCreditLimit", &R::credit_limit),
      column("FCreditLimitFor", &R::credit_limit_for),
      column("FEndBalance", &R::end_balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::end_balance, &MoneyPair::foreign),
      column("FSum", &R::sum, &MoneyPair::local),
      column("FSumFor", &R::sum, &MoneyPair::foreign),
      column("FCustID", &R::customer_id),
      column("FTag", &R::tag, 20),
      column("FSumSort", &R::sum_sort),
      column("FAmountDecimal", &R::amount_decimal),
  };
  // Has the same columns as the current table, except that FCustID moves after FAmountDecimal and
  // becomes the last column.
  static const frame::ResultTable<BillCustomerRow> at_date_table = {
      column("FCustomerName", &R::customer_name),
      column("FCustomerNumber", &R::customer_number),
      column("FCreditDays", &R::credit_days),
      column("FCreditLimit", &R::credit_limit),
      column("FCreditLimitFor", &R::credit_limit_for),
      column("FEndBalance", &R::end_balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::end_balance, &MoneyPair::foreign),
      column("FSum", &R::sum, &MoneyPair::local),
      column("FSumFor", &R::sum, &MoneyPair::foreign),
      column("FTag", &R::tag, 20),
      column("FSumSort", &R::sum_sort),
      column("FAmountDecimal", &R::amount_decimal),
      column("FCustID", &R::customer_id),
  };
  // Both tables already exist by the time the reference is returned, so the reference stays valid
  // for the whole program.
  return at_date ? at_date_table : current;
}

const frame::ResultTable<BillDocumentRow>& bill_document_columns(bool at_date) {
  using frame::column;
  using frame::MoneyPair;
  using R = BillDocumentRow;
  // Only this table has FTranType, matching the chkNewCheck condition that the catalog puts on
  // that column.
  static const frame::ResultTable<BillDocumentRow> current = {
      column("FDate", &R::date),
      column("FFincDate", &R::finc_date),
      column("FName", &R::name, 40),
      column("FNumber", &R::number),
      column("FCustomerName", &R::customer_name),
      column("FCustomerNumber", &R::customer_number),
      column("FDepartmentName", &R::department_name),
      column("FDepartmentNumber", &R::department_number),
      column("FEmployeeName", &R::employee_name),
      column("FEmployeeNumber", &R::employee_number),
      column("FContractNo", &R::contract_no),
      column("FExplanation", &R::explanation),
      column("FEndBalance", &R::end_balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::end_balance, &MoneyPair::foreign),
      column("FSum", &R::sum, &MoneyPair::local),
      column("FSumFor", &R::sum, &MoneyPair::foreign),
      column("FSumSort", &R::sum_sort),
      column("FTag", &R::tag, 20),
      column("FClassTypeID", &R::class_type_id),
      column("FTranType", &R::tran_type),
      column("FInterID", &R::inter_id),
      column("FAmountDecimal", &R::amount_decimal),
  };
  // Compared with the current table, the contact number comes before the name, the employee before
  // the department, FTag before FSumSort and FInterID before FClassTypeID, and there is no
  // FTranType.
  static const frame::ResultTable<BillDocumentRow> at_date_table = {
      column("FDate", &R::date),
      column("FFincDate", &R::finc_date),
      column("FName", &R::name, 40),
      column("FNumber", &R::number),
      column("FCustomerNumber", &R::customer_number),
      column("FCustomerName", &R::customer_name),
      column("FEmployeeName", &R::employee_name),
      column("FEmployeeNumber", &R::employee_number),
      column("FDepartmentName", &R::department_name),
      column("FDepartmentNumber", &R::department_number),
      column("FContractNo", &R::contract_no),
      column("FExplanation", &R::explanation),
      column("FEndBalance", &R::end_balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::end_balance, &MoneyPair::foreign),
      column("FSum", &R::sum, &MoneyPair::local),
      column("FSumFor", &R::sum, &MoneyPair::foreign),
      column("FTag", &R::tag, 20),
      column("FSumSort", &R::sum_sort),
      column("FInterID", &R::inter_id),
      column("FClassTypeID", &R::class_type_id),
      column("FAmountDecimal", &R::amount_decimal),
  };
  return at_date ? at_date_table : current;
}

}  // namespace qomar::aging
