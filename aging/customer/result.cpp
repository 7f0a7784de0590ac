/*
 * Declares the fixed output columns of the customer layout once, as a function-local static built
 * on first use. Each entry binds a column name to a CustomerAgeRow member. Each money pair is
 * split into a local column and a For column.
 */
#include "aging/customer/result.h"

namespace qomar::aging {

const frame::ResultTable<CustomerAgeRow>& customer_age_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = CustomerAgeRow;
  static const frame::ResultTable<CustomerAgeRow> table = {
      column("FName", &R::name, 80),
      column("FNumber", &R::number),
      column("FCreditDays", &R::credit_days),
      column("FCreditLimit", &R::credit_limit),
      column("FCreditLimitFor", &R::credit_limit_for),
      column("FEndBalance", &R::end_balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::end_balance, &MoneyPair::foreign),
      column("FSum", &R::sum, &MoneyPair::local),
      column("FSumFor", &R::sum, &MoneyPair::foreign),
      column("FTag", &R::tag, 20),
  };
  return table;
}

}  // namespace qomar::aging
