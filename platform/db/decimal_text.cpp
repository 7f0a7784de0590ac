#include "platform/db/decimal_text.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

namespace qomar::db {
namespace {

// 10^38: one more than the largest 38-digit value SQL Server's decimal holds.
constexpr __int128 pow10(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}
constexpr __int128 kDecimalLimit = pow10(38);

}  // namespace

std::string decimal_to_string(const Decimal& d) {
  const bool negative = d.units < 0;
  unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(d.units) : d.units;
  // The digits from the last; 128 bits have 39 at most. Division by ten is a
  // library call on 128 bits, so the digits of a value that fits in 64 bits
  // (every amount of money) are divided out on 64.
  char buffer[40];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  while (magnitude > std::numeric_limits<uint64_t>::max()) {
    *--first = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  }
  auto low = static_cast<uint64_t>(magnitude);
  do {
    *--first = static_cast<char>('0' + static_cast<int>(low % 10));
    low /= 10;
  } while (low != 0);
  std::string digits(first, end);
  if (d.scale > 0) {
    if (digits.size() <= static_cast<size_t>(d.scale)) digits.insert(0, d.scale + 1 - digits.size(), '0');
    digits.insert(digits.size() - d.scale, 1, '.');
  }
  return negative ? "-" + digits : digits;
}

std::optional<Decimal> parse_decimal(std::string_view text, int scale) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  // The significant digits, and the power of ten they are scaled by.
  std::string digits;
  int exponent = 0;
  bool any_digit = false;
  for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos, any_digit = true)
    digits += text[pos];
  if (pos < text.size() && text[pos] == '.') {
    for (++pos; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos, any_digit = true) {
      digits += text[pos];
      --exponent;
    }
  }
  if (!any_digit) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool exp_negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) exp_negative = text[pos++] == '-';
    if (pos == text.size()) return std::nullopt;
    int e = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
      e = e * 10 + (text[pos] - '0');
      if (e > 400) return std::nullopt;
    }
    exponent += exp_negative ? -e : e;
  }
  if (pos != text.size()) return std::nullopt;

  // value = digits * 10^exponent; we want units = value * 10^scale.
  const int shift = exponent + scale;
  size_t keep = digits.size();
  int round_digit = 0;
  if (shift < 0) {
    const size_t drop = static_cast<size_t>(-shift);
    if (drop > digits.size()) {
      keep = 0;
    } else {
      keep = digits.size() - drop;
      round_digit = digits[keep] - '0';
    }
  }
  __int128 units = 0;
  for (size_t i = 0; i < keep; ++i) {
    units = units * 10 + (digits[i] - '0');
    if (units >= kDecimalLimit) return std::nullopt;
  }
  for (int i = 0; i < shift; ++i) {
    units *= 10;
    if (units >= kDecimalLimit) return std::nullopt;
  }
  if (round_digit >= 5) ++units;
  return Decimal{negative ? -units : units, scale};
}

}  // namespace qomar::db
