/*
 * Maps StockAgeRow to the product layout's columns in a static table built on first use. Sum and
 * end balance each give a local and a foreign column; the scheme supplies the bucket columns.
 */
#include "aging/stock/result.h"

namespace qomar::aging {

const frame::ResultTable<StockAgeRow>& stock_age_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = StockAgeRow;
  static const frame::ResultTable<StockAgeRow> table = {
      column("FName", &R::name, 80),
      column("FNumber", &R::number),
      column("FCustName", &R::customer_name, 80),
      column("FCustNumber", &R::customer_number),
      column("FEndBalance", &R::end_balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::end_balance, &MoneyPair::foreign),
      column("FSum", &R::sum, &MoneyPair::local),
      column("FSumFor", &R::sum, &MoneyPair::foreign),
  };
  return table;
}

}  // namespace qomar::aging
