// The charts of a document table as inline SVG (a figure that needs nothing
// from elsewhere), drawn by the chart its description names:
//   - BalanceLine: the end balance (FEndBalance) of each period (FLngYear,
//     FLngPeriod) summed over the period subtotal rows, as a line over a
//     labelled axis that spans the values with a margin, not from the lowest;
//   - AgingBucketsBar: the local-currency amount of each age bucket summed
//     over the detail rows, as bars in day order (not due farthest first, due
//     today, then overdue by age), not-due bars coloured apart from overdue
//     ones, empty buckets left out.
// Labels that would overlap are thinned out or left out; none is clipped.
#pragma once

#include <optional>
#include <string>

#include "outputs/document_table.h"

namespace qomar::outputs {

std::optional<std::string> table_chart(const DocumentTable& table, int money_decimals, std::string_view language);

}  // namespace qomar::outputs
