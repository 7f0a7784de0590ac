/*
 * Binds each result column to an InterestRow field. Money pairs split into a local and a foreign
 * column.
 */
#include "analysis/interest/result.h"

namespace qomar::analysis {

// The column order and names match the rowset in the report description.
const frame::ResultTable<InterestRow>& interest_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = InterestRow;
  // The table is built once, on first use, and shared by every call.
  static const frame::ResultTable<InterestRow> table = {
      column("FNumber", &R::number),
      column("FName", &R::name, 80),
      column("FBillType", &R::bill_type, 100),
      column("FBillNumber", &R::bill_number),
      column("FCurrency", &R::currency, 40),
      column("FStartDate", &R::start_date),
      column("FEndDate", &R::end_date),
      column("FIntDays", &R::days),
      column("FBase", &R::base, &MoneyPair::local),
      column("FBaseFor", &R::base, &MoneyPair::foreign),
      column("FInterestRate", &R::daily_rate),
      column("FInt", &R::interest, &MoneyPair::local),
      column("FIntFor", &R::interest, &MoneyPair::foreign),
      column("FEmployeeNumber", &R::employee_number),
      column("FEmployeeName", &R::employee_name, 80),
  };
  return table;
}

}  // namespace qomar::analysis
