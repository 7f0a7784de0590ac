// Text helpers of the foundation library: value-or-default, the caption
// formatter, a string builder, trimming and ASCII case helpers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace qomar {

// `value`, or `default_value` when it is Null or Empty (a field read back from
// the database that holds NULL): nz(rs->value("FName"), "").to_string().
Variant nz(const Variant& value, const Variant& default_value);

// Puts values[n-1] in place of each marker "%n" (n = 1, 2, ...; all digits
// after '%' form the number). A marker with no value, and a '%' without
// digits, stay as they are: format_caption("%1年%2月", {"2026", "5"}) is
// "2026年5月".
std::string format_caption(std::string_view format, const std::vector<std::string>& values);

// A growable text buffer for long statements.
class StringBuilder {
 public:
  StringBuilder& append(std::string_view piece) {
    text_.append(piece);
    return *this;
  }
  StringBuilder& operator<<(std::string_view piece) { return append(piece); }
  const std::string& str() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

// Blanks (spaces only, as the foundation library trims) removed from both
// ends, the left end or the right end.
std::string trim(std::string_view text);
std::string ltrim(std::string_view text);
std::string rtrim(std::string_view text);

std::string to_lower_ascii(std::string_view text);
std::string to_upper_ascii(std::string_view text);
// Equal when ASCII letter case is ignored (other bytes compare exactly).
bool iequals(std::string_view a, std::string_view b);

// Every occurrence of `from` (non-empty) replaced by `to`, exact letter case.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

}  // namespace qomar
