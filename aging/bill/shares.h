// The share row of the bill aging: each bucket's share of the total rounded
// to two decimals, the last non-zero share completing 100.
#pragma once

#include <cstdint>

#include "aging/common/buckets.h"

namespace qomar::aging {

// From the foreign amounts into the foreign columns when `currency_id` > 0,
// else from the local amounts into both columns; then completed to 100.
BucketCells bill_share_cells(const BucketSums& grand, int32_t currency_id, const BucketScheme& scheme);

// Walks the buckets not-due groups first, then the overdue groups, then due
// today: copies each foreign share into its local column and writes 100 less
// the shares before it into the last non-zero one (not when that is the
// first bucket). Nothing happens when either group list is empty.
void AdjustShareRow(BucketCells& cells, const BucketScheme& scheme);

}  // namespace qomar::aging
