// Text conversions and comparisons: tsql_to_varchar, tsql_to_nvarchar,
// tsql_cast_varchar, tsql_cast_nvarchar, tsql_str, tsql_compare_text,
// charindex, tsql_like, tsql_patindex, tsql_pad, tsql_datalength_text.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/collation.h"
#include "platform/db/gb18030.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_decimal.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

// varchar(n) counts bytes of the database code page, nvarchar(n) UTF-16 units.
enum class Width { kVarchar, kNvarchar };

int character_units(char32_t cp, Width width) {
  if (width == Width::kVarchar) return gb18030_length(cp);
  return cp >= 0x10000 && cp < kInvalidByteBase ? 2 : 1;
}

// Bytes of the longest prefix of `text` that takes at most `limit` units,
// never splitting a character; `units` receives the units of the whole text.
size_t fitting_prefix(std::string_view text, Width width, int64_t limit, int64_t& units) {
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  const auto begin = p;
  const auto end = p + text.size();
  size_t fit = text.size();
  units = 0;
  while (p < end) {
    const auto start = p;
    const int n = *p < 0x80 ? (++p, 1) : character_units(decode_utf8(p, end), width);
    if (units + n > limit && fit == text.size()) fit = static_cast<size_t>(start - begin);
    units += n;
  }
  return fit;
}

std::string integer_text(int64_t value) { return std::to_string(value); }

const char* type_name(Width width) { return width == Width::kVarchar ? "varchar" : "nvarchar"; }

// Converts a value to (n)varchar(limit), as CAST does (`assignment` false) or
// as an INSERT or UPDATE does (`assignment` true). Numbers that do not fit
// follow SQL Server: int to varchar gives '*', the others fail with 8115.
// Text that does not fit is cut by CAST; an assignment fails with 8152 unless
// only blanks would be lost.
void convert_to_text(sqlite3_context* context, sqlite3_value** argv, Width width, bool assignment) {
  const int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_NULL) return sqlite3_result_null(context);
  const int64_t limit = sqlite3_value_type(argv[1]) == SQLITE_NULL ? -1 : sqlite3_value_int64(argv[1]);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    const bool is_integer = type == SQLITE_INTEGER;
    const std::string text =
        is_integer ? integer_text(sqlite3_value_int64(argv[0])) : format_real(sqlite3_value_double(argv[0]));
    if (limit < 0 || static_cast<int64_t>(text.size()) <= limit) return result_text(context, text);
    if (is_integer && width == Width::kVarchar) return result_text(context, "*");
    return raise_overflow(context, is_integer ? "expression" : "numeric", type_name(width));
  }
  const std::string_view text = value_text(argv[0]);
  if (limit < 0) return sqlite3_result_value(context, argv[0]);
  int64_t units;
  const size_t fit = fitting_prefix(text, width, limit, units);
  if (fit == text.size()) return sqlite3_result_value(context, argv[0]);
  if (assignment && text.find_first_not_of(' ', fit) != std::string_view::npos) return raise_truncation(context);
  sqlite3_result_text(context, text.data(), static_cast<int>(fit), SQLITE_TRANSIENT);
}

void tsql_to_varchar(sqlite3_context* context, int, sqlite3_value** argv) {
  convert_to_text(context, argv, Width::kVarchar, true);
}
void tsql_to_nvarchar(sqlite3_context* context, int, sqlite3_value** argv) {
  convert_to_text(context, argv, Width::kNvarchar, true);
}
void tsql_cast_varchar(sqlite3_context* context, int, sqlite3_value** argv) {
  convert_to_text(context, argv, Width::kVarchar, false);
}
void tsql_cast_nvarchar(sqlite3_context* context, int, sqlite3_value** argv) {
  convert_to_text(context, argv, Width::kNvarchar, false);
}

// tsql_pad(x, n, unicode): a char(n) or nchar(n) value, blank-padded to n
// bytes (GB18030) or UTF-16 units. Longer text is left as it is.
void tsql_pad(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  const Width width = sqlite3_value_int(argv[2]) ? Width::kNvarchar : Width::kVarchar;
  const int64_t limit = sqlite3_value_int64(argv[1]);
  // No char(n) is longer (the translation refuses such a type): a larger n
  // from another caller must not allocate it.
  const int64_t most = width == Width::kNvarchar ? 4000 : 8000;
  if (limit > most) {
    return raise_error(context, kTypeTooLong,
                       "The size (" + std::to_string(limit) + ") given to the type '" +
                           (width == Width::kNvarchar ? "nchar" : "char") +
                           "' exceeds the maximum allowed for any data type (" + std::to_string(most) + ").");
  }
  std::string text(value_text(argv[0]));
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  int64_t units;
  fitting_prefix(text, width, limit, units);
  if (units < limit) text.append(static_cast<size_t>(limit - units), ' ');
  result_text(context, text);
}

// The text of a value as SQL Server converts it to varchar. `scale`, when the
// caller knows the decimal type, gives the number of decimals to write.
std::string value_as_text(sqlite3_value* value, int scale) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      // The integer with `scale` zero decimals: written, not multiplied, so
      // that no scale overflows.
      if (scale <= 0) return integer_text(sqlite3_value_int64(value));
      return integer_text(sqlite3_value_int64(value)) + "." + std::string(static_cast<size_t>(scale), '0');
    case SQLITE_FLOAT:
      return scale < 0 ? format_real(sqlite3_value_double(value)) : format_real(sqlite3_value_double(value), scale);
    default: return std::string(value_text(value));
  }
}

void tsql_str(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  int scale = -1;
  if (argc == 2) {
    const int64_t s = sqlite3_value_int64(argv[1]);
    scale = s < 0 ? 0 : s > kMaxScale ? kMaxScale : static_cast<int>(s);
  }
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) return sqlite3_result_value(context, argv[0]);
  result_text(context, value_as_text(argv[0], scale));
}

void tsql_compare_text(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int c = compare_text(value_as_text(argv[0], -1), value_as_text(argv[1], -1));
  sqlite3_result_int(context, c < 0 ? -1 : c > 0 ? 1 : 0);
}

std::vector<char32_t> folded_characters(std::string_view text) {
  std::vector<char32_t> characters;
  characters.reserve(text.size());
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  const auto end = p + text.size();
  while (p < end) characters.push_back(fold_character(decode_utf8(p, end)));
  return characters;
}

// CHARINDEX(needle, haystack [, start]): the 1-based character position of
// the first match at or after `start` under the collation's case and width
// folding; 0 when there is none or the needle is empty.
void charindex(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const std::vector<char32_t> needle = folded_characters(value_as_text(argv[0], -1));
  const std::vector<char32_t> haystack = folded_characters(value_as_text(argv[1], -1));
  int64_t start = argc == 3 ? sqlite3_value_int64(argv[2]) : 1;
  if (start < 1) start = 1;
  if (needle.empty() || start > static_cast<int64_t>(haystack.size())) return sqlite3_result_int(context, 0);
  for (size_t i = static_cast<size_t>(start - 1); i + needle.size() <= haystack.size(); ++i) {
    if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i))) {
      return sqlite3_result_int64(context, static_cast<int64_t>(i) + 1);
    }
  }
  sqlite3_result_int(context, 0);
}

// One element of a LIKE pattern.
struct PatternItem {
  enum Kind { kAny, kOne, kChar, kSet } kind;
  char32_t c = 0;                                     // kChar: folded
  bool negated = false;                               // kSet: [^...]
  std::vector<std::pair<uint32_t, uint32_t>> ranges;  // kSet: sort keys, inclusive
};

uint32_t like_key(char32_t cp) { return gb18030_key(fold_character(cp)); }

// Reads a LIKE pattern; false when a '[' has no closing ']' (such a pattern
// matches nothing on SQL Server).
bool parse_pattern(const std::vector<char32_t>& p, std::optional<char32_t> escape, std::vector<PatternItem>& out) {
  for (size_t i = 0; i < p.size(); ++i) {
    const char32_t c = p[i];
    if (escape && c == *escape && i + 1 < p.size()) {
      out.push_back({PatternItem::kChar, fold_character(p[++i])});
    } else if (c == '%') {
      if (out.empty() || out.back().kind != PatternItem::kAny) out.push_back({PatternItem::kAny});
    } else if (c == '_') {
      out.push_back({PatternItem::kOne});
    } else if (c == '[') {
      PatternItem set{PatternItem::kSet};
      size_t j = i + 1;
      if (j < p.size() && p[j] == '^') {
        set.negated = true;
        ++j;
      }
      bool closed = false;
      for (; j < p.size(); ++j) {
        if (p[j] == ']') {
          closed = true;
          break;
        }
        if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
          set.ranges.emplace_back(like_key(p[j]), like_key(p[j + 2]));
          j += 2;
        } else {
          set.ranges.emplace_back(like_key(p[j]), like_key(p[j]));
        }
      }
      if (!closed) return false;
      out.push_back(std::move(set));
      i = j;
    } else {
      out.push_back({PatternItem::kChar, fold_character(c)});
    }
  }
  return true;
}

bool item_matches(const PatternItem& item, char32_t c) {
  switch (item.kind) {
    case PatternItem::kOne: return true;
    case PatternItem::kChar: return item.c == fold_character(c);
    case PatternItem::kSet: {
      const uint32_t k = like_key(c);
      bool in = false;
      for (const auto& [lo, hi] : item.ranges) in = in || (lo <= k && k <= hi);
      return in != item.negated;
    }
    case PatternItem::kAny: return false;
  }
  return false;
}

// Wildcard matching with backtracking to the last '%': every other item
// matches exactly one character.
bool like_matches(const std::vector<char32_t>& text, const std::vector<PatternItem>& pattern, bool blanks_matter) {
  size_t t = 0, p = 0;
  size_t star = std::string::npos, star_text = 0;
  auto rest_is_blank = [&](size_t from) {
    if (blanks_matter) return from == text.size();
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                       [](char32_t c) { return c == ' '; });
  };
  for (;;) {
    if (p < pattern.size() && pattern[p].kind == PatternItem::kAny) {
      star = p++;
      star_text = t;
      continue;
    }
    if (p == pattern.size() && rest_is_blank(t)) return true;
    if (t < text.size() && p < pattern.size() && item_matches(pattern[p], text[t])) {
      ++t;
      ++p;
      continue;
    }
    if (star == std::string::npos || star_text >= text.size()) return false;
    p = star + 1;
    t = ++star_text;
  }
}

// tsql_like(text, pattern, escape, unicode): T-SQL LIKE under the database
// collation: letter case and width ignored, `[abc]`, `[a-c]` and `[^a]`
// classes, trailing blanks of the text ignored unless both sides are Unicode.
void tsql_like(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    return sqlite3_result_null(context);
  }
  std::optional<char32_t> escape;
  if (sqlite3_value_type(argv[2]) != SQLITE_NULL) {
    const std::string_view e = value_text(argv[2]);
    auto p = reinterpret_cast<const unsigned char*>(e.data());
    if (!e.empty()) escape = decode_utf8(p, p + e.size());
  }
  std::vector<char32_t> pattern_chars;
  {
    const std::string pattern_text = value_as_text(argv[1], -1);
    auto p = reinterpret_cast<const unsigned char*>(pattern_text.data());
    const auto end = p + pattern_text.size();
    while (p < end) pattern_chars.push_back(decode_utf8(p, end));
  }
  std::vector<PatternItem> pattern;
  if (!parse_pattern(pattern_chars, escape, pattern)) return sqlite3_result_int(context, 0);
  std::vector<char32_t> text;
  {
    const std::string value = value_as_text(argv[0], -1);
    auto p = reinterpret_cast<const unsigned char*>(value.data());
    const auto end = p + value.size();
    while (p < end) text.push_back(decode_utf8(p, end));
  }
  sqlite3_result_int(context, like_matches(text, pattern, sqlite3_value_int(argv[3]) != 0) ? 1 : 0);
}

std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> out;
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  const auto end = p + text.size();
  while (p < end) out.push_back(decode_utf8(p, end));
  return out;
}

// PATINDEX(pattern, text): the 1-based position where the pattern matches; a
// pattern that does not start with '%' matches only at the start. 0 when it
// matches nowhere.
void tsql_patindex(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  std::vector<PatternItem> pattern;
  if (!parse_pattern(code_points(value_as_text(argv[0], -1)), std::nullopt, pattern)) {
    return sqlite3_result_int(context, 0);
  }
  const std::vector<char32_t> text = code_points(value_as_text(argv[1], -1));
  const bool anywhere = !pattern.empty() && pattern.front().kind == PatternItem::kAny;
  if (anywhere) pattern.erase(pattern.begin());
  // '%' alone matches at the first character.
  if (anywhere && pattern.empty()) return sqlite3_result_int(context, text.empty() ? 0 : 1);
  const size_t last_start = anywhere ? text.size() : 0;
  for (size_t i = 0; i <= last_start && i <= text.size(); ++i) {
    const std::vector<char32_t> rest(text.begin() + static_cast<std::ptrdiff_t>(i), text.end());
    if (like_matches(rest, pattern, false)) return sqlite3_result_int64(context, static_cast<int64_t>(i) + 1);
  }
  sqlite3_result_int(context, 0);
}

// tsql_datalength_text(s, unicode): the bytes SQL Server keeps of a text,
// trailing blanks included: of the code page for varchar, two per UTF-16
// unit for nvarchar.
void tsql_datalength_text(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const Width width = sqlite3_value_int(argv[1]) != 0 ? Width::kNvarchar : Width::kVarchar;
  int64_t units = 0;
  fitting_prefix(value_text(argv[0]), width, INT64_MAX, units);
  sqlite3_result_int64(context, width == Width::kNvarchar ? units * 2 : units);
}

}  // namespace

int register_text_functions(sqlite3* handle) {
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_to_varchar", 2, tsql_to_varchar},
      {"tsql_to_nvarchar", 2, tsql_to_nvarchar},
      {"tsql_cast_varchar", 2, tsql_cast_varchar},
      {"tsql_cast_nvarchar", 2, tsql_cast_nvarchar},
      {"tsql_str", 1, tsql_str},
      {"tsql_str", 2, tsql_str},
      {"tsql_compare_text", 2, tsql_compare_text},
      {"charindex", 2, charindex},
      {"charindex", 3, charindex},
      {"tsql_like", 4, tsql_like},
      {"tsql_pad", 3, tsql_pad},
      {"tsql_patindex", 2, tsql_patindex},
      {"tsql_datalength_text", 2, tsql_datalength_text},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
