#include "frame/sql_literals.h"

#include <climits>

namespace qomar::frame {

std::string sql_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    escaped += c;
    if (c == '\'') escaped += '\'';
  }
  return escaped;
}

std::string sql_quote(std::string_view text) { return "'" + sql_escape(text) + "'"; }

std::string sql_int(int64_t value) { return std::to_string(value); }

std::string sql_money(Currency value) { return value.to_string(); }

std::string sql_date(const Date& value) { return "'" + value.to_string() + "'"; }

std::optional<int32_t> parse_int32(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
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

namespace {

// The option's value, or nullptr when the key is absent.
const Variant* find_option(const Dictionary& options, std::string_view key) {
  return options.exists(key) ? &options.get(key) : nullptr;
}

}  // namespace

int32_t option_long(const Dictionary& options, std::string_view key, int32_t default_value) {
  const Variant* value = find_option(options, key);
  return value ? value->to_long(key) : default_value;
}

int16_t option_int(const Dictionary& options, std::string_view key, int16_t default_value) {
  const Variant* value = find_option(options, key);
  return value ? value->to_int(key) : default_value;
}

bool option_bool(const Dictionary& options, std::string_view key, bool default_value) {
  const Variant* value = find_option(options, key);
  return value ? value->to_bool(key) : default_value;
}

Currency option_currency(const Dictionary& options, std::string_view key, Currency default_value) {
  const Variant* value = find_option(options, key);
  return value ? value->to_currency(key) : default_value;
}

Date option_date(const Dictionary& options, std::string_view key, Date default_value) {
  const Variant* value = find_option(options, key);
  return (value ? value->to_date(key) : default_value).date_only();
}

std::string option_text(const Dictionary& options, std::string_view key, std::string_view default_value) {
  const Variant* value = find_option(options, key);
  if (!value || value->is_empty()) return std::string(default_value);
  return value->to_string(key);
}

int32_t required_option_long(const Dictionary& options, std::string_view key) {
  return options.get(key).to_long(key);
}

Date required_option_date(const Dictionary& options, std::string_view key) {
  return options.get(key).to_date(key).date_only();
}

}  // namespace qomar::frame
