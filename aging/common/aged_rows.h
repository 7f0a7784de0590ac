// Reading the rows of an aging statement: the amounts with the sign the
// report gives them, and the subtotal tag.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "frame/money_pair.h"
#include "frame/rowset_columns.h"
#include "platform/date.h"

namespace qomar::aging {

// FRemainAmount and FRemainAmountFor, negated for receipts and payments (kinds
// 5, 6, 15, 16) when `negate_settlements`.
frame::MoneyPair signed_amount(const frame::RowsetColumns& c, std::size_t row, bool negate_settlements);

// The subtotal tag FSumTag: Null reads as "", "*" as the caption `other`.
std::string sum_tag(const frame::RowsetColumns& c, std::size_t row, std::string_view other);

}  // namespace qomar::aging
