/*
 * Lists the result columns of the period general ledger in output order and binds each column name
 * to a GenLdgRow member. A MoneyPair member appears twice, once with its local half and once with
 * its foreign half, so the six pairs give twelve amount columns.
 */
#include "period_ledgers/general/result.h"

namespace qomar::period_ledgers {

// The table is a function-local static, which C++ initializes once even under concurrent calls.
// Every call returns a reference to that same object.
const frame::ResultTable<GenLdgRow>& gen_ldg_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = GenLdgRow;
  // The order of the entries is the column order of the result, and each money pair lists its
  // local column before its foreign one.
  static const frame::ResultTable<GenLdgRow> table = {
      column("FSonCompany", &R::son_company),
      column("FLngYear", &R::year),
      column("FLngPeriod", &R::period),
      column("FCustomer", &R::customer),
      column("FCurrencyID", &R::currency_id),
      column("FPeriod", &R::period_text),
      column("FNumber", &R::number),
      column("FName", &R::name),
      column("FDepartment", &R::department),
      column("FDeptNumber", &R::dept_number),
      column("FDeptName", &R::dept_name),
      column("FEmployee", &R::employee),
      column("FEmpNumber", &R::emp_number),
      column("FEmpName", &R::emp_name),
      column("FExplanation", &R::explanation, 510),
      column("FLevelID", &R::level_id),
      column("FBegAmount", &R::opening, &MoneyPair::local),
      column("FBegAmountFor", &R::opening, &MoneyPair::foreign),
      column("FMustRPAmount", &R::charges, &MoneyPair::local),
      column("FMustRPAmountFor", &R::charges, &MoneyPair::foreign),
      column("FRPAmount", &R::settlements, &MoneyPair::local),
      column("FRPAmountFor", &R::settlements, &MoneyPair::foreign),
      column("FEndBalance", &R::closing, &MoneyPair::local),
      column("FEndBalanceFor", &R::closing, &MoneyPair::foreign),
      column("FYearRPAmount", &R::ytd_settlements, &MoneyPair::local),
      column("FYearRPAmountFor", &R::ytd_settlements, &MoneyPair::foreign),
      column("FYearMustRPAmount", &R::ytd_charges, &MoneyPair::local),
      column("FYearMustRPAmountFor", &R::ytd_charges, &MoneyPair::foreign),
      column("FDispRPAmtFor", &R::disp_rp_amt_for),
      column("FDispAmtFor", &R::disp_amt_for),
      column("FDispEndBal", &R::disp_end_bal),
      column("FType", &R::type),
      column("FIsNewYear", &R::is_new_year),
      column("FSumSort", &R::sum_sort),
      column("FIsOcc", &R::is_occ),
      column("FSort", &R::sort),
      column("FAmountDecimal", &R::amount_decimal),
  };
  return table;
}

}  // namespace qomar::period_ledgers
