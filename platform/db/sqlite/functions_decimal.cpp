/*
 * Implements exact decimals as a signed 128-bit count of units plus a scale, and the conversions
 * around them. Text becomes units through parse_decimal, and a double becomes units through its
 * scientific text at a chosen number of significant digits. rescale rounds half away from zero.
 * format_real and round_real chain these steps: significant_digits picks the digit count,
 * decimal_from_double reads the decimal, rescale rounds, and format_decimal or decimal_to_double
 * gives the result. Every power of ten used comes from the compile-time table kPowers.
 */
#include "platform/db/sqlite/functions_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace qomar::db::sqlite {
namespace {

// 10^38 still fits a signed __int128 (its limit is about 1.7e38), so indexes 0..38 are all valid.
constexpr std::array<__int128, kMaxScale + 1> make_powers() {
  std::array<__int128, kMaxScale + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= kMaxScale; ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}
constexpr std::array<__int128, kMaxScale + 1> kPowers = make_powers();

// Doubles that hold 10^n exactly (n <= 22).
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The largest magnitude of 38 digits. rescale refuses to scale a value up past it.
constexpr __int128 kMaxUnits = kPowers[kMaxScale] - 1;

// Only ' ' is stripped. A tab or newline stays in the text and makes the parsers reject it.
std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The do/while writes "0" for a zero magnitude. 48 bytes hold the 39 digits of any 128-bit value.
std::string format_units(unsigned __int128 magnitude) {
  char digits[48];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  return std::string(std::make_reverse_iterator(digits + n), std::make_reverse_iterator(digits));
}

}  // namespace

// n indexes kPowers directly, so callers keep it within 0..38.
__int128 power_of_ten(int n) { return kPowers[n]; }

// Example: "0005.10" skips three leading zeros and ends with units 510, scale 2 and significant 3.
// The trailing zero counts as significant. A lone "." or a second '.' returns nullopt.
std::optional<Decimal> parse_decimal(std::string_view text) {
  text = trim_blanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  __int128 units = 0;
  int scale = 0;
  int significant = 0;
  bool any_digit = false;
  bool seen_point = false;
  for (char c : text) {
    if (c == '.' && !seen_point) {
      seen_point = true;
      continue;
    }
    if (!is_digit(c)) return std::nullopt;
    any_digit = true;
    if (units != 0 || c != '0') ++significant;
    if (significant > kMaxScale) return std::nullopt;
    units = units * 10 + (c - '0');
    if (seen_point) {
      // The scale is capped even for zeros that are not significant, so 39 decimals fail even when
      // they are all 0.
      if (scale == kMaxScale) return std::nullopt;
      ++scale;
    }
  }
  if (!any_digit) return std::nullopt;
  return Decimal{negative ? -units : units, scale};
}

ParsedInteger parse_integer(std::string_view text) {
  text = trim_blanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return {};
  __int128 value = 0;
  bool overflow = false;
  for (char c : text) {
    if (!is_digit(c)) return {};
    if (!overflow) value = value * 10 + (c - '0');
    // Accumulation stops once the value passes 2^63, so the __int128 never overflows. 2^63 itself
    // is allowed so that "-9223372036854775808" negates to INT64_MIN.
    if (value > (__int128{1} << 63)) overflow = true;
  }
  if (negative) value = -value;
  if (overflow || value > INT64_MAX || value < INT64_MIN) return {ParsedInteger::kOverflow, 0};
  return {ParsedInteger::kOk, static_cast<int64_t>(value)};
}

std::optional<double> parse_float(std::string_view text) {
  text = trim_blanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars also reads "inf" and "nan", which SQL Server does not.
  if (text.empty() || !(is_digit(text.front()) || text.front() == '.')) return std::nullopt;
  double value = 0;
  // The sign was already taken off, so a second sign fails the digit-or-'.' check above.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

// Example: 123456789012.3456 has 12 integer digits, and with scale 4 that gives 16. Any x below 1
// has 0 integer digits and is clamped up to 15.
int significant_digits(double x, int scale) {
  const double magnitude = std::fabs(x);
  const int integer_digits = magnitude < 1 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  return std::clamp(integer_digits + scale, 15, 17);
}

std::optional<Decimal> decimal_from_double(double x, int digits) {
  if (!std::isfinite(x)) return std::nullopt;
  if (x == 0) return Decimal{0, 0};
  // "d.ddd...e±x" with `digits` significant digits.
  char buffer[40];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, digits - 1);
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  int64_t mantissa = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa = mantissa * 10 + (*p - '0');
  }
  // The '+' is skipped by hand because from_chars does not accept a leading '+'.
  const char* exponent_text = p[1] == '+' ? p + 2 : p + 1;
  int exponent = 0;
  std::from_chars(exponent_text, result.ptr, exponent);
  int shift = exponent - (digits - 1);  // x = mantissa * 10^shift
  // Example: 0.1 + 0.2 at 15 digits prints "3.00000000000000e-01", with mantissa 300000000000000
  // and shift -15. Stripping fourteen zeros leaves {3, scale 1}.
  while (shift < 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    ++shift;
  }
  Decimal d;
  if (shift >= 0) {
    // The check uses `digits`, not the digits left after stripping. At 15 digits, 1e23 passes (23
    // + 15 = 38) and 1e24 returns nullopt.
    if (shift + digits > kMaxScale) return std::nullopt;
    d = Decimal{__int128{mantissa} * kPowers[shift], 0};
  } else if (-shift <= kMaxScale) {
    d = Decimal{mantissa, -shift};
  } else {
    // Tiny magnitudes: only the leading decimals survive at scale 38.
    const int drop = -shift - kMaxScale;
    // Past 18 dropped digits the divisor exceeds int64_t. The mantissa of at most 17 digits would
    // round to 0 anyway.
    d = Decimal{drop > 18 ? 0 : (mantissa + kPowers[drop] / 2) / static_cast<int64_t>(kPowers[drop]), kMaxScale};
  }
  if (negative) d.units = -d.units;
  return d;
}

std::optional<Decimal> rescale(Decimal d, int scale) {
  if (scale == d.scale) return d;
  if (scale > d.scale) {
    const __int128 factor = kPowers[scale - d.scale];
    const __int128 magnitude = d.units < 0 ? -d.units : d.units;
    // Dividing the limit avoids computing an overflowing product.
    if (magnitude > kMaxUnits / factor) return std::nullopt;
    return Decimal{d.units * factor, scale};
  }
  const int drop = d.scale - scale;
  // Any 128-bit magnitude is below half of 10^39, so dropping more than 38 digits rounds to 0.
  if (drop > kMaxScale) return Decimal{0, scale};
  const __int128 divisor = kPowers[drop];
  __int128 quotient = d.units / divisor;
  const __int128 remainder = d.units % divisor;
  // Example: units 2675 at scale 3 taken to scale 2 gives q 267 and remainder 5. Since 10 >= 10 it
  // rounds to 268, and -2675 gives -268.
  if ((remainder < 0 ? -remainder : remainder) * 2 >= divisor) quotient += d.units < 0 ? -1 : 1;
  return Decimal{quotient, scale};
}

double decimal_to_double(Decimal d) {
  constexpr __int128 kExactLimit = __int128{1} << 53;
  if (d.scale < static_cast<int>(kExactPowers.size()) && d.units < kExactLimit && d.units > -kExactLimit) {
    // Both operands are exact, so the quotient is the correctly rounded value.
    return static_cast<double>(static_cast<int64_t>(d.units)) / kExactPowers[d.scale];
  }
  // from_chars gives the correctly rounded double for decimal text of any length.
  const std::string text = format_decimal(d);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string format_decimal(Decimal d) {
  const bool negative = d.units < 0;
  std::string digits = format_units(static_cast<unsigned __int128>(negative ? -d.units : d.units));
  if (d.scale > 0) {
    // Example: units 5 at scale 2 is padded to "005" and then becomes "0.05".
    if (static_cast<int>(digits.size()) <= d.scale) digits.insert(0, d.scale + 1 - digits.size(), '0');
    digits.insert(digits.size() - d.scale, 1, '.');
  }
  if (negative) digits.insert(0, 1, '-');
  return digits;
}

std::string format_real(double x) {
  if (auto d = decimal_from_double(x, significant_digits(x, 4))) return format_decimal(*d);
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
  // Fixed notation of the largest double has 309 digits, so 400 bytes suffice.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

std::string format_real(double x, int scale) {
  if (auto d = decimal_from_double(x, significant_digits(x, scale))) {
    if (auto rounded = rescale(*d, scale)) return format_decimal(*rounded);
  }
  // If rescaling fails, the text falls back to the plain form, without exactly `scale` decimals.
  return format_real(x);
}

double round_real(double x, int scale) {
  // An integral value has nothing to round (adding 0.0 turns -0 into 0).
  if (std::fabs(x) < 9007199254740992.0 && x == std::trunc(x)) return x + 0.0;
  auto d = decimal_from_double(x, significant_digits(x, scale));
  if (!d) return x;
  // Lowering the scale never returns nullopt, so d stays engaged for the conversion below.
  if (d->scale > scale) d = rescale(*d, scale);
  return decimal_to_double(*d);
}

}  // namespace qomar::db::sqlite
