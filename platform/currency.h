// Currency: money as a 64-bit count of ten-thousandths.
//
// Addition and subtraction are exact. Multiplication and division round half
// to even at the fourth decimal, as does every conversion into Currency from a
// value with more decimals (text, double, database decimals). A result that
// does not fit raises the overflow error; division by zero raises the
// division-by-zero error.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace qomar {

class Currency {
 public:
  static constexpr int64_t kUnitsPerOne = 10000;

  constexpr Currency() = default;

  // The value units / 10000.
  static constexpr Currency from_units(int64_t units) {
    Currency c;
    c.units_ = units;
    return c;
  }
  static Currency from_integer(int64_t value);
  static Currency from_double(double value);  // raises overflow for NaN, infinity, out of range
  static Currency from_decimal(const db::Decimal& value);

  // Plain decimal text: optional blanks, optional sign, digits with an optional
  // '.' and fraction ("1234.5", "-0.0001", ".5"). No grouping, no exponent.
  // More than four decimals round half to even. Anything else is a type
  // mismatch (parse) or nullopt (try_parse).
  static Currency parse(std::string_view text);
  static std::optional<Currency> try_parse(std::string_view text);

  constexpr int64_t units() const { return units_; }
  db::Decimal to_decimal() const { return db::Decimal{units_, 4}; }
  double to_double() const { return static_cast<double>(units_) / kUnitsPerOne; }
  bool is_zero() const { return units_ == 0; }

  // Canonical text: '.' as separator, no grouping, no exponent, no trailing
  // zeros in the fraction and no '.' for a whole number: "0", "-5.5",
  // "12345678.9999". Safe to splice into SQL as a number.
  std::string to_string() const;
  // Rounded half to even to `decimals` (0..4) and written with exactly that
  // many decimals: Currency 2.5 with 2 gives "2.50".
  std::string to_string_fixed(int decimals) const;

  // Rounded half to even to `decimals` (0..4).
  Currency round(int decimals) const;

  Currency operator-() const;
  Currency& operator+=(Currency other);
  Currency& operator-=(Currency other);
  friend Currency operator+(Currency a, Currency b) { return a += b; }
  friend Currency operator-(Currency a, Currency b) { return a -= b; }
  friend Currency operator*(Currency a, Currency b);
  friend Currency operator*(Currency a, int64_t b);
  friend Currency operator/(Currency a, Currency b);
  friend Currency operator/(Currency a, int64_t b);

  friend constexpr bool operator==(Currency, Currency) = default;
  friend constexpr auto operator<=>(Currency, Currency) = default;

 private:
  int64_t units_ = 0;
};

}  // namespace qomar
