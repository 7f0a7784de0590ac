// The string built-ins whose meaning SQLite's own functions do not carry:
// positions counted in characters from 1 with SQL Server's rules for starts
// and lengths out of range, REPLACE under the database collation, STR.
//
//   tsql_substring(s, start, length)  the characters start .. start+length-1
//                          that exist ('hello', -1, 3 gives 'h'; any bigint
//                          start and length); a negative length is error 537.
//   tsql_left(s, n), tsql_right(s, n)  the first or last n characters; a
//                          negative n is error 536.
//   tsql_reverse(s)        the characters in reverse order.
//   tsql_stuff(s, start, length, r)  s with `length` characters from `start`
//                          replaced by r (NULL r deletes them); NULL when start
//                          is not a position of s or length is negative;
//                          start or length outside int's range is error 8115.
//   tsql_replace(s, find, r)  every occurrence of find replaced, letter case
//                          and width ignored as the collation ignores them; an
//                          empty find leaves s as it is.
//   tsql_space(n)          n blanks; NULL for a negative n, 8115 outside int.
//   tsql_strfn(x, length, decimals)  STR: x (a float) right-justified in
//                          `length` characters with `decimals` places (at most
//                          16), fewer places when they do not fit, '*' repeated
//                          `length` times when the integral part does not fit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/collation.h"
#include "platform/db/gb18030.h"
#include "platform/db/sqlite/functions_decimal.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

// The most characters a varchar holds; bounds every result built here.
constexpr int64_t kMaxChars = 8000;

// Byte offsets of the characters of UTF-8 text, with the end as the last entry.
std::vector<size_t> character_starts(std::string_view text) {
  std::vector<size_t> starts;
  starts.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

// The characters [first, last) (0-based, clamped to the text) of `text`.
void result_characters(sqlite3_context* context, std::string_view text, int64_t first, int64_t last) {
  const std::vector<size_t> starts = character_starts(text);
  const auto count = static_cast<int64_t>(starts.size()) - 1;
  first = std::clamp<int64_t>(first, 0, count);
  last = std::clamp<int64_t>(last, first, count);
  const size_t from = starts[static_cast<size_t>(first)];
  const size_t to = starts[static_cast<size_t>(last)];
  sqlite3_result_text(context, text.data() + from, static_cast<int>(to - from), SQLITE_TRANSIENT);
}

int64_t character_count(std::string_view text) { return static_cast<int64_t>(character_starts(text).size()) - 1; }

void raise_invalid_length(sqlite3_context* context, int number, const char* function) {
  raise_error(context, number, std::string("Invalid length parameter passed to the ") + function + " function.");
}

void tsql_substring(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int64_t start = sqlite3_value_int64(argv[1]);
  const int64_t length = sqlite3_value_int64(argv[2]);
  if (length < 0) return raise_invalid_length(context, kInvalidSubstringLength, "substring");
  // Positions before 1 count against the length: ('hello', -1, 3) is 'h'.
  // Any bigint start and length: their sum is taken in 128 bits.
  const __int128 first = __int128{start} - 1;
  const __int128 last = first + length;
  const auto position = [](__int128 p) { return static_cast<int64_t>(std::clamp<__int128>(p, 0, INT64_MAX)); };
  result_characters(context, value_text(argv[0]), position(first), position(last));
}

void tsql_left(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int64_t n = sqlite3_value_int64(argv[1]);
  if (n < 0) return raise_invalid_length(context, kInvalidLeftRightLength, "left");
  result_characters(context, value_text(argv[0]), 0, n);
}

void tsql_right(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int64_t n = sqlite3_value_int64(argv[1]);
  if (n < 0) return raise_invalid_length(context, kInvalidLeftRightLength, "right");
  const std::string_view text = value_text(argv[0]);
  const int64_t count = character_count(text);
  result_characters(context, text, count - std::min(n, count), count);
}

void tsql_reverse(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const std::string_view text = value_text(argv[0]);
  const std::vector<size_t> starts = character_starts(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = starts.size() - 1; i > 0; --i) out.append(text.substr(starts[i - 1], starts[i] - starts[i - 1]));
  result_text(context, out);
}

void tsql_stuff(sqlite3_context* context, int, sqlite3_value** argv) {
  for (int i = 0; i < 3; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(context);
  }
  const std::string_view text = value_text(argv[0]);
  const std::vector<size_t> starts = character_starts(text);
  const auto count = static_cast<int64_t>(starts.size()) - 1;
  int64_t start, length;
  if (!int_argument(context, argv[1], start) || !int_argument(context, argv[2], length)) return;
  if (start < 1 || start > count || length < 0) return sqlite3_result_null(context);
  const int64_t end = std::min(count, start - 1 + std::min(length, count));
  std::string out(text.substr(0, starts[static_cast<size_t>(start - 1)]));
  if (sqlite3_value_type(argv[3]) != SQLITE_NULL) out += value_text(argv[3]);
  out += text.substr(starts[static_cast<size_t>(end)]);
  result_text(context, out);
}

// A character of UTF-8 text with its bytes, folded as the collation compares.
struct FoldedCharacter {
  char32_t folded;
  size_t begin, end;
};

std::vector<FoldedCharacter> folded(std::string_view text) {
  std::vector<FoldedCharacter> out;
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  const auto base = p;
  const auto end = p + text.size();
  while (p < end) {
    const auto start = p;
    const char32_t c = fold_character(decode_utf8(p, end));
    out.push_back({c, static_cast<size_t>(start - base), static_cast<size_t>(p - base)});
  }
  return out;
}

void tsql_replace(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const std::string_view text = value_text(argv[0]);
  const std::vector<FoldedCharacter> haystack = folded(text);
  const std::vector<FoldedCharacter> needle = folded(value_text(argv[1]));
  if (needle.empty()) return sqlite3_result_value(context, argv[0]);
  const std::string_view replacement = value_text(argv[2]);
  const auto same = [](const FoldedCharacter& a, const FoldedCharacter& b) { return a.folded == b.folded; };
  std::string out;
  size_t i = 0;
  while (i < haystack.size()) {
    if (i + needle.size() <= haystack.size() &&
        std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i), same)) {
      out += replacement;
      i += needle.size();
    } else {
      out.append(text.substr(haystack[i].begin, haystack[i].end - haystack[i].begin));
      ++i;
    }
  }
  result_text(context, out);
}

void tsql_space(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  int64_t n;
  if (!int_argument(context, argv[0], n)) return;
  if (n < 0) return sqlite3_result_null(context);
  result_text(context, std::string(static_cast<size_t>(std::min(n, kMaxChars)), ' '));
}

void tsql_strfn(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  double x = sqlite3_value_double(argv[0]);
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
    auto parsed = parse_float(value_text(argv[0]));
    if (!parsed) return raise_numeric_conversion(context, "float");
    x = *parsed;
  }
  int64_t length = 10, decimals = 0;
  if (argc > 1 && !int_argument(context, argv[1], length)) return;
  if (argc > 2 && !int_argument(context, argv[2], decimals)) return;
  if (length < 1 || length > kMaxChars || decimals < 0) return sqlite3_result_null(context);
  for (auto places = static_cast<int>(std::min<int64_t>(decimals, 16)); places >= 0; --places) {
    char buf[400];
    // Half away from zero, as SQL Server rounds; printf alone would round half to even.
    const int n = std::snprintf(buf, sizeof buf, "%.*f", places, round_real(x, places));
    if (n < 0 || n >= static_cast<int>(sizeof buf)) break;
    if (n <= length) {
      std::string text(static_cast<size_t>(length - n), ' ');
      text.append(buf, static_cast<size_t>(n));
      return result_text(context, text);
    }
  }
  result_text(context, std::string(static_cast<size_t>(length), '*'));
}

}  // namespace

int register_string_functions(sqlite3* handle) {
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_substring", 3, tsql_substring}, {"tsql_left", 2, tsql_left},   {"tsql_right", 2, tsql_right},
      {"tsql_reverse", 1, tsql_reverse},     {"tsql_stuff", 4, tsql_stuff}, {"tsql_replace", 3, tsql_replace},
      {"tsql_space", 1, tsql_space},         {"tsql_strfn", 1, tsql_strfn}, {"tsql_strfn", 2, tsql_strfn},
      {"tsql_strfn", 3, tsql_strfn},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
