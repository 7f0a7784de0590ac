// Exact decimal arithmetic behind money and decimal(p,s): reading numeric
// text, reading what decimal a REAL stands for, rounding half away from zero,
// and writing plain decimal text (never an exponent).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace qomar::db::sqlite {

inline constexpr int kMaxScale = 38;

// 10^n for 0 <= n <= 38.
__int128 power_of_ten(int n);

// Text as SQL Server converts varchar to decimal: optional blanks, sign,
// digits with at most one '.', optional blanks. No exponent, no grouping.
// nullopt when the text is not of that form or has more than 38 digits.
std::optional<Decimal> parse_decimal(std::string_view text);

// Text as SQL Server converts varchar to int: blanks, sign, digits, blanks.
struct ParsedInteger {
  enum Status { kOk, kNotInteger, kOverflow } status = kNotInteger;
  int64_t value = 0;
};
ParsedInteger parse_integer(std::string_view text);

// Text as SQL Server converts varchar to float: also accepts an exponent.
std::optional<double> parse_float(std::string_view text);

// The decimal a REAL stands for, read at `digits` (15 to 17) significant
// digits. At 15 digits this is exact for every decimal of up to 15 digits and
// drops the noise that binary arithmetic leaves in the last bits (0.1 + 0.2
// reads as 0.3). Trailing zero decimals are dropped. nullopt for infinities,
// NaN and magnitudes of 1e38 or more.
std::optional<Decimal> decimal_from_double(double x, int digits = 15);

// The significant digits to read `x` with when `scale` decimals matter: 15,
// or more for large values whose integer digits plus `scale` need more (a
// money amount of 123456789012.3456 needs 16), at most 17.
int significant_digits(double x, int scale);

// `d` at `scale` decimals (0..38), rounded half away from zero when decimals
// are dropped; nullopt when more decimals would overflow 128 bits.
std::optional<Decimal> rescale(Decimal d, int scale);

// The double nearest to `d`.
double decimal_to_double(Decimal d);

// '-', the digits, and exactly d.scale decimals after '.' ("0.50", "-3").
std::string format_decimal(Decimal d);

// A REAL as plain decimal text, never with an exponent: its decimal read with
// significant_digits(x, 4), without trailing zeros ("0.1", "2.5", "100",
// "123456789012.3456"); with `scale`, read with significant_digits(x, scale)
// and rounded half away from zero to exactly that many decimals ("0.10").
std::string format_real(double x);
std::string format_real(double x, int scale);

// x rounded half away from zero to `scale` decimals, read as its decimal with
// significant_digits(x, scale) first (so 2.675 rounds to 2.68).
double round_real(double x, int scale);

}  // namespace qomar::db::sqlite
