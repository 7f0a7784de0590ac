/*
 * Byte-oriented string helpers that never decode UTF-8: only the ASCII space and the ASCII letters
 * get special treatment, and every other byte passes through unchanged. Each function builds and
 * returns a new std::string from the views it is given.
 */
#include "platform/text.h"

namespace qomar {

Variant nz(const Variant& value, const Variant& default_value) {
  // Only Null and Empty fall back; zero, False and "" are returned as they are.
  return value.is_null() || value.is_empty() ? default_value : value;
}

std::string format_caption(std::string_view format, const std::vector<std::string>& values) {
  std::string result;
  result.reserve(format.size());
  size_t pos = 0;
  while (pos < format.size()) {
    char c = format[pos];
    if (c != '%') {
      result += c;
      ++pos;
      continue;
    }
    size_t end = pos + 1;
    size_t number = 0;
    // At most nine digits are read, keeping number below 10^9: "%1234567890" reads 123456789 and
    // leaves the final "0" as plain text.
    while (end < format.size() && format[end] >= '0' && format[end] <= '9' && end - pos <= 9) {
      number = number * 10 + static_cast<size_t>(format[end] - '0');
      ++end;
    }
    // end > pos + 1 means at least one digit was read. With two values, "%12" gives 12, which is
    // out of range, so "%12" is copied unchanged, as are "%0" and a lone "%".
    if (end > pos + 1 && number >= 1 && number <= values.size()) {
      result += values[number - 1];
    } else {
      result.append(format.substr(pos, end - pos));
    }
    pos = end;
  }
  return result;
}

std::string ltrim(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  return std::string(text.substr(begin));
}

std::string rtrim(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string trim(std::string_view text) { return ltrim(rtrim(text)); }

std::string to_lower_ascii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::string to_upper_ascii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

bool iequals(std::string_view a, std::string_view b) {
  // Lengths must match first, since case folding never changes a byte count.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match at pos each time without advancing, looping forever.
  if (from.empty()) return std::string(text);
  std::string result;
  size_t pos = 0;
  while (true) {
    size_t found = text.find(from, pos);
    if (found == std::string_view::npos) break;
    result.append(text.substr(pos, found - pos));
    result.append(to);
    // Matches do not overlap and scanning resumes after each one: replace_all("aaa", "aa", "b") is
    // "ba".
    pos = found + from.size();
  }
  result.append(text.substr(pos));
  return result;
}

}  // namespace qomar
