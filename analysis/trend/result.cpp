/*
 * Binds each result column name to the TrendRow member it fills, in the order the catalog lists
 * the columns and the statement selects them.
 */
#include "analysis/trend/result.h"

namespace qomar::analysis {

const frame::ResultTable<TrendRow>& trend_columns() {
  using frame::column;
  using R = TrendRow;
  // Built once as a static; a member added to TrendRow needs an entry here under the exact column
  // name the statement selects.
  static const frame::ResultTable<TrendRow> table = {
      column("FYear", &R::year),
      column("FPeriod", &R::period),
      column("FDate", &R::date),
      column("FRPAmountFor", &R::rp_amount),
      column("FRPQuantity", &R::rp_quantity),
      column("FAmountFor", &R::amount),
      column("FQuantity", &R::quantity),
      column("FNumber", &R::number),
      column("FName", &R::name),
      column("FItemID", &R::item_id),
      column("FField1", &R::field1),
      column("FField2", &R::field2),
      column("FField3", &R::field3),
  };
  return table;
}

}  // namespace qomar::analysis
