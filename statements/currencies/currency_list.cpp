/*
 * Runs clsStmt.GetCur: it votes complete, opens the data source through the unchecked call and
 * returns every t_currency row with an id above 0, in id order.
 */
#include "statements/currencies/currency_list.h"

#include "frame/query.h"
#include "platform/object_context.h"

namespace qomar::statements {

std::shared_ptr<Recordset> GetCur(frame::ReportObjectState& state, const std::string& sdsn) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call_unchecked(sdsn);
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  return Recordset::from_rowset(
      frame::query_rows(*cn, "select * from t_currency  where FCurrencyID>0 order by FCurrencyID"));
}

}  // namespace qomar::statements
