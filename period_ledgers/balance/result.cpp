/*
 * Maps each result column name to its SmsBalanceRow member, built once as a function-local static;
 * the names match the aliases of sms_result_query.
 */
#include "period_ledgers/balance/result.h"

namespace qomar::period_ledgers {

const frame::ResultTable<SmsBalanceRow>& sms_balance_columns() {
  using frame::column;
  using R = SmsBalanceRow;
  static const frame::ResultTable<SmsBalanceRow> table = {
      column("FItemNumber", &R::item_number),
      column("FItemName", &R::item_name),
      column("FCurrencyName", &R::currency_name),
      column("FEndBalanceFor", &R::balance_for),
  };
  return table;
}

}  // namespace qomar::period_ledgers
