// Exact decimals as text: the plain form clients read and write
// ("-1234.5600": '.' separator, no grouping, no exponent).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace qomar::db {

// All `scale` decimals are written, as SQL Server shows the type
// (money 1.5 -> "1.5000"); scale 0 has no '.'.
std::string decimal_to_string(const Decimal& d);

// Reads a decimal number (optional sign, digits, optional '.' and digits,
// optional exponent) and brings it to `scale` decimals, rounding half away
// from zero. nullopt when the text is not a number or does not fit 38 digits.
std::optional<Decimal> parse_decimal(std::string_view text, int scale);

}  // namespace qomar::db
