/*
 * Writes values into SQL text: text gets each quote doubled and may be wrapped in quotes,
 * integers, money and dates use their own string forms, names are checked against a small
 * character set, and text is read strictly as a 32-bit integer.
 */
#include "frame/sql_literals.h"

#include <climits>

namespace qomar::frame {

std::string sql_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    escaped += c;
    // The quote is copied and then added once more, so O'Brien becomes O''Brien and cannot close
    // the literal early.
    if (c == '\'') escaped += '\'';
  }
  return escaped;
}

std::string sql_quote(std::string_view text) { return "'" + sql_escape(text) + "'"; }

std::string sql_int(int64_t value) { return std::to_string(value); }

std::string sql_money(Currency value) { return value.to_string(); }

std::string sql_date(const Date& value) { return "'" + value.to_string() + "'"; }

bool is_sql_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '#' && c != '.') return false;
  }
  return true;
}

std::optional<int32_t> parse_int32(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Ten digits cover every int32 magnitude, and the limit keeps the int64 accumulator from
  // overflowing before the range check; "-2147483648" passes because the sign is removed first and
  // applied afterwards.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace qomar::frame
