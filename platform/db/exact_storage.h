// How the embedded backend stores exact numbers (money, smallmoney, decimal,
// numeric): as whole units of 10^-scale, the scale being that of the value's
// T-SQL type, which the translator always knows.
//
//   money, smallmoney, decimal(p,s) with p <= 18   INTEGER units
//   decimal(p,s) with 19 <= p <= 38                16-byte BLOB: the units as a
//                                                  big-endian two's complement
//                                                  number with the sign bit flipped
//
// Every value of one type thus has one representation and one encoding: the
// built-in comparison, ORDER BY, min, max, GROUP BY and DISTINCT work on them
// unchanged (memcmp order of the BLOBs is numeric order), and no digit is lost.
//
// A "target" names an exact type's range and representation where SQL passes
// it to a runtime function: its precision 1..38 for decimal(p,s), or
// kMoneyTarget / kSmallMoneyTarget.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace qomar::db {

inline constexpr int kMoneyTarget = 100;
inline constexpr int kSmallMoneyTarget = 101;
inline constexpr int kWideBytes = 16;
// The most digits a decimal held as INTEGER units has.
inline constexpr int kMaxNarrowPrecision = 18;

// True for a decimal of 19 to 38 digits, held as a BLOB.
inline bool wide_target(int target) { return target > kMaxNarrowPrecision && target <= 38; }

// Whether `units` lies in the range of the target type.
bool fits_target(__int128 units, int target);

// "money", "smallmoney" or "numeric", as SQL Server names the type in messages.
std::string_view target_type_name(int target);

void encode_wide(__int128 units, unsigned char out[kWideBytes]);
__int128 decode_wide(const unsigned char in[kWideBytes]);

// The SQL text of `units` in the representation of `target`: digits
// ("-15000") or a BLOB literal ("X'80...'").
std::string units_literal(__int128 units, int target);

// The precision of a decimal literal of this value: its digits without
// leading zeros, at least its scale and at least 1 (0.05 is decimal(2,2),
// 12.50 is decimal(4,2)).
int literal_precision(const Decimal& d);

}  // namespace qomar::db
