/*
 * Computes the share row: each bucket's percentage of the grand total, using shares() over the
 * foreign or local amounts, rounded to two decimals. AdjustShareRow then walks the buckets in a
 * fixed order, mirrors each foreign share into the local column, and lets the last non-zero share
 * take the remainder so the row adds to 100.
 */
#include "aging/bill/shares.h"

#include <vector>

namespace qomar::aging {

BucketCells bill_share_cells(const BucketSums& grand, int32_t currency_id, const BucketScheme& scheme) {
  // A positive currency id shares the foreign amounts; otherwise the local ones.
  const bool foreign = currency_id > 0;
  std::vector<Currency> amounts;
  for (const frame::MoneyPair& b : grand.buckets()) amounts.push_back(foreign ? b.foreign : b.local);
  const std::vector<Currency> percent = shares(amounts, foreign ? grand.sum().foreign : grand.sum().local);
  BucketCells cells(percent.size());
  for (std::size_t i = 0; i < percent.size(); ++i) {
    const Currency rounded = percent[i].round(2);
    cells[i].foreign = rounded;
    if (!foreign) cells[i].local = rounded;
  }
  AdjustShareRow(cells, scheme);
  return cells;
}

void AdjustShareRow(BucketCells& cells, const BucketScheme& scheme) {
  if (scheme.age_group_count() == 0 || scheme.not_due_count() == 0) return;
  std::vector<std::size_t> order;
  // Example: with 4 age groups, 2 not-due groups and six cells, the walk order is 3, 4, 0, 1, 2,
  // 5.
  const std::size_t overdue = scheme.age_group_count() - 1;
  for (std::size_t k = 0; k < scheme.not_due_count(); ++k) order.push_back(overdue + k);
  for (std::size_t n = 0; n < overdue; ++n) order.push_back(n);
  order.push_back(cells.size() - 1);

  std::vector<Currency> before;  // the running sum ahead of each position
  Currency running;
  std::optional<std::size_t> last_non_zero;
  for (std::size_t p = 0; p < order.size(); ++p) {
    BucketCell& cell = cells[order[p]];
    const Currency share = cell.foreign.value_or(Currency());
    cell.local = share;
    before.push_back(running);
    running += share;
    if (!share.is_zero()) last_non_zero = p;
  }
  // Nothing is completed when every share is zero or only the first position is non-zero.
  if (!last_non_zero || *last_non_zero == 0) return;
  // Example: shares 33.33, 33.33 and 33.33 make the last one 100 − 66.66 = 33.34, written to both
  // columns.
  const Currency rest = Currency::from_integer(100) - before[*last_non_zero];
  cells[order[*last_non_zero]] = {rest, rest};
}

}  // namespace qomar::aging
