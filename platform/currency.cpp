/*
 * Implements Currency as a 64-bit count of ten-thousandths, so 1.5 is 15000 units. Operations
 * compute in 128 bits and pass their result through checked, which raises the overflow
 * AutomationError outside the int64 range. Rounding is half to even in division, in scaling down
 * decimals and in parsing text. Doubles are converted by way of their shortest fixed text.
 */
#include "platform/currency.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/automation_error.h"
#include "platform/db/decimal_text.h"

namespace qomar {
namespace {

using Int128 = __int128;

constexpr const char* kCurrencySource = "Currency";

[[noreturn]] void overflow(const std::string& what) {
  throw AutomationError(hresult::kOverflow, kCurrencySource, "overflow: " + what + " does not fit in Currency");
}

// Int128 holds the powers of ten up to 10^38.
Int128 pow10(int exponent) {
  Int128 result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

// numerator / denominator rounded half to even; denominator != 0.
Int128 divide_half_even(Int128 numerator, Int128 denominator) {
  // Making the denominator positive lets the remainder keep the numerator's sign, so `sign` gives
  // the direction to round.
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  Int128 quotient = numerator / denominator;
  Int128 remainder = numerator % denominator;
  if (remainder == 0) return quotient;
  Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  int sign = numerator < 0 ? -1 : 1;
  // For example, 25/10 gives 2 (a tie, kept even), 35/10 gives 4, -35/10 gives -4 and 26/10 gives
  // 3.
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += sign;
  return quotient;
}

std::string int128_to_string(Int128 value) { return db::decimal_to_string(db::Decimal{value, 0}); }

// `describe` names the operation for the overflow error; it is called only
// when the result does not fit, so a sum that fits builds no text.
template <typename Describe>
Currency checked(Int128 units, Describe describe) {
  // The range test comes before the cast, which would otherwise wrap around.
  if (units > std::numeric_limits<int64_t>::max() || units < std::numeric_limits<int64_t>::min()) overflow(describe());
  return Currency::from_units(static_cast<int64_t>(units));
}

// Units of a decimal text at `scale` decimals, rounded half to even; nullopt
// for text that is not a plain decimal or does not fit.
std::optional<Int128> parse_units(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  // Only spaces are trimmed. Anything other than digits, one point and one leading sign makes the
  // text invalid, including a second point.
  text = text.substr(begin, end - begin);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  Int128 whole = 0;
  Int128 fraction = 0;
  int fraction_digits = 0;
  bool any_digit = false, seen_point = false;
  for (char c : text) {
    if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (c >= '0' && c <= '9') {
      any_digit = true;
      if (!seen_point) {
        whole = whole * 10 + (c - '0');
        // Stops before the whole part can outgrow Int128; anything over 10^20 is far beyond the
        // int64 range of units anyway.
        if (whole > pow10(20)) return std::nullopt;
      } else if (fraction_digits < 30) {
        fraction = fraction * 10 + (c - '0');
        ++fraction_digits;
      } else if (c != '0' && fraction_digits == 30) {
        // Digits this far out only tell a tie from a value above it: one
        // non-zero digit stands for all of them.
        fraction = fraction * 10 + 1;
        ++fraction_digits;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!any_digit) return std::nullopt;
  Int128 units = whole * Currency::kUnitsPerOne;
  // Four or fewer decimals scale up exactly, and more are rounded at the fourth. "1.23455" gives
  // 12345 units with rest 5 of 10, a tie on an odd count, so 12346; "1.23445" stays 12344.
  if (fraction_digits <= 4) {
    units += fraction * pow10(4 - fraction_digits);
  } else {
    Int128 scale = pow10(fraction_digits - 4);
    Int128 rest = fraction % scale;
    units += fraction / scale;
    if (rest * 2 > scale || (rest * 2 == scale && units % 2 != 0)) units += 1;
  }
  // The sign is applied after rounding, so -1.23455 becomes -1.2346, mirroring the positive case.
  if (negative) units = -units;
  // Text that fits Int128 but not the int64 range of units is rejected like text that is not a
  // number.
  if (units > std::numeric_limits<int64_t>::max() || units < std::numeric_limits<int64_t>::min()) return std::nullopt;
  return units;
}

}  // namespace

Currency Currency::from_integer(int64_t value) {
  // Values beyond about 922 trillion overflow, since their ten-thousandths must fit int64.
  return checked(static_cast<Int128>(value) * kUnitsPerOne, [&] { return std::to_string(value); });
}

Currency Currency::from_double(double value) {
  // The 1e15 bound also keeps the text within the 64-byte buffer. Values from about 9.22e14 to
  // 1e15 pass here but fail in parse_units, and overflow below.
  if (!std::isfinite(value) || std::fabs(value) > 1e15) overflow(std::to_string(value));
  // Far below half a unit: 0 (its fixed text, 1e-300 say, would not fit below).
  if (std::fabs(value) < 1e-6) return Currency();
  // The shortest text that reads back as this double, rounded as decimal text:
  // 0.12345 is a tie at the fourth decimal, as a person reads it.
  char text[64];
  // Fixed notation, never exponent form, because parse_units reads only digits, a sign and a
  // point.
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  assert(result.ec == std::errc());
  auto units = parse_units(std::string_view(text, result.ptr - text));
  if (!units) overflow(std::string(text, result.ptr - text));
  return from_units(static_cast<int64_t>(*units));
}

Currency Currency::from_decimal(const db::Decimal& value) {
  Int128 units;
  if (value.scale <= 4) {
    Int128 factor = pow10(4 - value.scale);
    // Guards the 128-bit multiplication itself; checked then tests the int64 range.
    if (value.units > std::numeric_limits<Int128>::max() / factor ||
        value.units < std::numeric_limits<Int128>::min() / factor)
      overflow("a decimal");
    units = value.units * factor;
  } else {
    // For example, 123456 at scale 5 (1.23456) divides by 10 to 12346 units, which is 1.2346.
    units = divide_half_even(value.units, pow10(value.scale - 4));
  }
  return checked(units,
                 [&] { return "the decimal " + int128_to_string(value.units) + "E-" + std::to_string(value.scale); });
}

std::optional<Currency> Currency::try_parse(std::string_view text) {
  auto units = parse_units(text);
  if (!units) return std::nullopt;
  return from_units(static_cast<int64_t>(*units));
}

Currency Currency::parse(std::string_view text) {
  // try_parse with the type-mismatch error added for text it cannot read.
  auto value = try_parse(text);
  if (!value)
    throw AutomationError(hresult::kTypeMismatch, kCurrencySource,
                          "type mismatch: \"" + std::string(text) + "\" is not a plain decimal number");
  return *value;
}

std::string Currency::to_string() const {
  Int128 units = units_;
  bool negative = units < 0;
  if (negative) units = -units;
  // Works in Int128, so negating the smallest int64 cannot overflow.
  std::string text = int128_to_string(units / kUnitsPerOne);
  int fraction = static_cast<int>(units % kUnitsPerOne);
  // Trailing zeros are dropped, and whole values print without a point: 12500 units give "1.25",
  // -5 give "-0.0005", and 20000 give "2".
  if (fraction != 0) {
    std::string digits = std::to_string(fraction + kUnitsPerOne).substr(1);  // four digits
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return negative ? "-" + text : text;
}

Currency Currency::round(int decimals) const {
  if (decimals < 0 || decimals > 4)
    throw AutomationError(hresult::kInvalidProcedureCall, kCurrencySource,
                          "invalid argument: " + std::to_string(decimals) + " decimals (0 to 4)");
  // For example, 12350 units (1.235) at two decimals: step 100, quotient 123 remainder 50 is a tie
  // on an odd quotient, so 124, giving 1.24. The result can still overflow at the ends of the
  // range.
  Int128 step = pow10(4 - decimals);
  return checked(divide_half_even(units_, step) * step, [&] { return to_string(); });
}

std::string Currency::to_string_fixed(int decimals) const {
  // round validates `decimals`, so substr always has four digits to cut from. Zeros are kept, so
  // 1.5 at two decimals reads "1.50", and a value that rounds to 0 prints without a minus.
  Currency rounded = round(decimals);
  Int128 units = rounded.units_;
  bool negative = units < 0;
  if (negative) units = -units;
  std::string text = int128_to_string(units / kUnitsPerOne);
  if (decimals > 0) {
    std::string digits = std::to_string(static_cast<int>(units % kUnitsPerOne) + kUnitsPerOne).substr(1);
    text += "." + digits.substr(0, decimals);
  }
  return negative ? "-" + text : text;
}

Currency Currency::operator-() const {
  // Negating the smallest int64 gives one past the maximum, which checked reports as overflow.
  return checked(-static_cast<Int128>(units_), [&] { return to_string(); });
}

Currency& Currency::operator+=(Currency other) {
  *this = checked(static_cast<Int128>(units_) + other.units_, [&] { return to_string() + " + " + other.to_string(); });
  return *this;
}

Currency& Currency::operator-=(Currency other) {
  *this = checked(static_cast<Int128>(units_) - other.units_, [&] { return to_string() + " - " + other.to_string(); });
  return *this;
}

Currency operator*(Currency a, Currency b) {
  // The product of two unit counts carries eight decimals; dividing by kUnitsPerOne brings it back
  // to four with half-even rounding. For example, 1.5 * 2.5 is 15000 * 25000 / 10000 = 37500,
  // which is 3.75.
  Int128 product = static_cast<Int128>(a.units_) * b.units_;
  return checked(divide_half_even(product, Currency::kUnitsPerOne),
                 [&] { return a.to_string() + " * " + b.to_string(); });
}

Currency operator*(Currency a, int64_t b) {
  // The product of two int64 values always fits Int128, so only the final range test can fail.
  return checked(static_cast<Int128>(a.units_) * b, [&] { return a.to_string() + " * " + std::to_string(b); });
}

Currency operator/(Currency a, Currency b) {
  if (b.units_ == 0)
    throw AutomationError(hresult::kDivisionByZero, kCurrencySource, "division by zero: " + a.to_string() + " / 0");
  // The numerator gains four decimals first so the quotient stays in units. For example, 1 / 3 is
  // 100000000 / 30000 = 3333.33, rounded to 3333, which is 0.3333.
  Int128 numerator = static_cast<Int128>(a.units_) * Currency::kUnitsPerOne;
  return checked(divide_half_even(numerator, b.units_), [&] { return a.to_string() + " / " + b.to_string(); });
}

Currency operator/(Currency a, int64_t b) {
  if (b == 0)
    throw AutomationError(hresult::kDivisionByZero, kCurrencySource, "division by zero: " + a.to_string() + " / 0");
  // A negative divisor is handled by the sign normalisation in divide_half_even.
  return checked(divide_half_even(a.units_, b), [&] { return a.to_string() + " / " + std::to_string(b); });
}

}  // namespace qomar
