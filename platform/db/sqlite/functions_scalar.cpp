// Scalar built-ins of T-SQL written by people rather than by the reports:
//   tsql_char(n), tsql_nchar(n)   the character of a code: ASCII for char
//                          (a code 128-255 depends on a code page, which the
//                          embedded database does not have: an error), any
//                          BMP code point for nchar; NULL outside the range.
//   tsql_ascii(s)          the code of the first character (ASCII only).
//   tsql_replicate(s, n, limit)   s n times, NULL for a negative n, cut at
//                          `limit` characters (-1: none) as varchar(8000) is.
//   tsql_quotename(s, q)   s between q and its partner, the closing one
//                          doubled inside; NULL for an unknown q or more than
//                          128 characters.
//   tsql_exp(x), tsql_log(x [, base]), tsql_log10(x)   error 3623 where the
//                          result is no number.
//   tsql_isdate(x)         1 when x reads as a datetime, else 0 (NULL too).
//   tsql_datetimefromparts(y, m, d, h, mi, s, ms),
//   tsql_smalldatetimefromparts(y, m, d, h, mi)   error 289 for a part out of
//                          its range.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/civil_date.h"
#include "platform/db/sqlite/functions_datetime.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

// Encodes a code point below 0x10000 as one to three UTF-8 bytes: 0xE9 becomes 0xC0|3 = 0xC3, then
// 0x80|0x29 = 0xA9. Code points of four bytes are not handled, so callers pass only BMP values
// outside the surrogate range.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Gives NULL for a NULL argument or a code outside 0..255. Codes 128..255 raise an error. A code
// below 128 becomes a single byte, which is valid UTF-8 as it stands.
void tsql_char(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  int64_t code;
  if (!int_argument(context, argv[0], code)) return;
  if (code < 0 || code > 255) return sqlite3_result_null(context);
  if (code > 127) {
    return raise_error(
        context, kNotSupported,
        "CHAR(" + std::to_string(code) + ") depends on a code page, which the embedded database does not have.");
  }
  result_text(context, std::string(1, static_cast<char>(code)));
}

void tsql_nchar(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  int64_t code;
  if (!int_argument(context, argv[0], code)) return;
  // A lone surrogate has no UTF-8 form.
  if (code < 0 || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) return sqlite3_result_null(context);
  // The code is at most 0xFFFF here, so append_utf8 writes at most three bytes.
  std::string out;
  append_utf8(out, static_cast<uint32_t>(code));
  result_text(context, out);
}

void tsql_ascii(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const std::string_view text = value_text(argv[0]);
  // An empty string gives NULL rather than an error.
  if (text.empty()) return sqlite3_result_null(context);
  // The cast makes a UTF-8 lead byte read as above 127. For example, 'é' begins with 0xC3 = 195
  // and is refused, not returned as a negative code.
  const auto first = static_cast<unsigned char>(text.front());
  if (first > 127) {
    return raise_error(context, kNotSupported,
                       "ASCII() of a character outside ASCII depends on a code page, which the embedded database "
                       "does not have.");
  }
  sqlite3_result_int(context, first);
}

// Counts characters, not bytes, by skipping continuation bytes (10xxxxxx). 'é' is 0xC3 0xA9, and
// 0xA9 & 0xC0 is 0x80, so the result is 1.
size_t utf8_length(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

void tsql_replicate(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  int64_t count;
  if (!int_argument(context, argv[1], count)) return;
  if (count < 0) return sqlite3_result_null(context);
  const std::string_view text = value_text(argv[0]);
  // Any negative limit, not only -1, skips both the cap and the cut below.
  const int64_t limit = sqlite3_value_int64(argv[2]);
  const size_t chars = utf8_length(text);
  // Text with no characters gives '' for any count, and this also keeps the division below from
  // dividing by zero.
  if (chars == 0) return result_text(context, "");
  if (limit >= 0)
    count = std::min<int64_t>(count, (limit + static_cast<int64_t>(chars) - 1) / static_cast<int64_t>(chars));
  std::string out;
  // The reserve comes after the cap, so a huge count under a limit does not allocate huge memory.
  out.reserve(text.size() * static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) out += text;
  if (limit >= 0 && utf8_length(out) > static_cast<size_t>(limit)) {
    size_t kept = 0, pos = 0;
    while (pos < out.size()) {
      // Stops on the lead byte of the character with 0-based index `limit`. The string is then cut
      // just before it, keeping exactly `limit` whole characters and never splitting a multibyte
      // one.
      if ((static_cast<unsigned char>(out[pos]) & 0xC0) != 0x80 && kept++ == static_cast<size_t>(limit)) break;
      ++pos;
    }
    out.resize(pos);
  }
  result_text(context, out);
}

void tsql_quotename(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const std::string_view text = value_text(argv[0]);
  const std::string_view quote = value_text(argv[1]);
  // The length is counted in characters, but the quote must be exactly one byte, so a multibyte
  // quote gives NULL.
  if (utf8_length(text) > 128 || quote.size() != 1) return sqlite3_result_null(context);
  char open = quote.front(), close;
  // Either bracket of a pair selects the same pair, so ']' quotes as '[' does.
  switch (open) {
    case '[':
    case ']': open = '[', close = ']'; break;
    case '(':
    case ')': open = '(', close = ')'; break;
    case '<':
    case '>': open = '<', close = '>'; break;
    case '{':
    case '}': open = '{', close = '}'; break;
    case '\'':
    case '"':
    case '`': close = open; break;
    default: return sqlite3_result_null(context);
  }
  std::string out(1, open);
  // Copies byte by byte. UTF-8 bytes of non-ASCII characters are all 0x80 or above and never equal
  // an ASCII quote, so only real quote characters are doubled: ('a]b', '[') gives '[a]]b]'.
  for (char c : text) {
    out += c;
    if (c == close) out += c;
  }
  out += close;
  result_text(context, out);
}

// Raises error 3623, shared by exp, log and log10.
void raise_invalid_float(sqlite3_context* context) {
  raise_error(context, kInvalidFloatOperation, "An invalid floating point operation occurred.");
}

void tsql_exp(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const double y = std::exp(sqlite3_value_double(argv[0]));
  // An overflow to infinity is refused, for example exp(710), which exceeds the largest double. An
  // underflow to 0 is finite and is returned.
  if (!std::isfinite(y)) return raise_invalid_float(context);
  sqlite3_result_double(context, y);
}

void tsql_log(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const double x = sqlite3_value_double(argv[0]);
  // Written as !(x > 0) so that NaN is refused together with zero and negatives.
  if (!(x > 0)) return raise_invalid_float(context);
  double y = std::log(x);
  if (argc > 1) {
    const double base = sqlite3_value_double(argv[1]);
    // A base of 1 would divide by log(1) = 0. For example, log(8, 2) = 2.0794 / 0.6931 = 3.
    if (!(base > 0) || base == 1) return raise_invalid_float(context);
    y /= std::log(base);
  }
  sqlite3_result_double(context, y);
}

void tsql_log10(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const double x = sqlite3_value_double(argv[0]);
  if (!(x > 0)) return raise_invalid_float(context);
  sqlite3_result_double(context, std::log10(x));
}

void tsql_isdate(sqlite3_context* context, int, sqlite3_value** argv) {
  // Receives the parsed value only because parse_datetime needs an out parameter. It is discarded.
  Serial s;
  // Blank text converts to 1900-01-01 but is no date here.
  const std::string_view text = value_text(argv[0]);
  // NULL is tested here instead of through any_null, so a NULL argument yields 0, not NULL.
  const bool date = sqlite3_value_type(argv[0]) != SQLITE_NULL &&
                    text.find_first_not_of(' ') != std::string_view::npos && parse_datetime(text, s) == DateStatus::kOk;
  sqlite3_result_int(context, date ? 1 : 0);
}

// The parts as ints, or false (with the NULL result) when one is NULL.
bool read_parts(sqlite3_context* context, int argc, sqlite3_value** argv, int64_t* parts) {
  if (any_null(context, argc, argv)) return false;
  // Fills argc entries. The registration gives the exact arities 7 and 5, which match the arrays
  // p[7] and p[5] of the callers.
  for (int i = 0; i < argc; ++i) {
    if (!int_argument(context, argv[i], parts[i])) return false;
  }
  return true;
}

// Seconds and milliseconds are left to the caller, because smalldatetime has none.
// Short-circuiting reaches days_in_month only after the year and month passed their ranges, so the
// int casts cannot truncate.
bool valid_parts(const int64_t* p, int64_t first_year, int64_t last_year) {
  return p[0] >= first_year && p[0] <= last_year && p[1] >= 1 && p[1] <= 12 && p[2] >= 1 &&
         p[2] <= days_in_month(static_cast<int>(p[0]), static_cast<int>(p[1])) && p[3] >= 0 && p[3] <= 23 &&
         p[4] >= 0 && p[4] <= 59;
}

void raise_cannot_construct(sqlite3_context* context, const char* type) {
  raise_error(
      context, kCannotConstructDate,
      std::string("Cannot construct data type ") + type + ", some of the arguments have values which are not valid.");
}

void tsql_datetimefromparts(sqlite3_context* context, int argc, sqlite3_value** argv) {
  int64_t p[7];
  if (!read_parts(context, argc, argv, p)) return;
  if (!valid_parts(p, 1753, 9999) || p[5] < 0 || p[5] > 59 || p[6] < 0 || p[6] > 999) {
    return raise_cannot_construct(context, "datetime");
  }
  DateTime d;
  d.year = static_cast<int>(p[0]), d.month = static_cast<int>(p[1]), d.day = static_cast<int>(p[2]);
  d.hour = static_cast<int>(p[3]), d.minute = static_cast<int>(p[4]), d.second = static_cast<int>(p[5]);
  d.millisecond = static_cast<int>(p[6]);
  // Rounding to ticks can leave whole days in ms. The check adds them before comparing with
  // 9999-12-31, so a value that rounds past the last day is refused.
  const Serial s = round_to_ticks(to_serial(d));
  if (s.days + s.ms / kMsPerDay > days_from_civil(9999, 12, 31)) return raise_cannot_construct(context, "datetime");
  result_text(context, format_serial(s));
}

void tsql_smalldatetimefromparts(sqlite3_context* context, int argc, sqlite3_value** argv) {
  int64_t p[5];
  if (!read_parts(context, argc, argv, p)) return;
  // The valid_parts year range ends at 2079, but the last day is 2079-06-06. So 2079-06-07 passes
  // valid_parts and fails this comparison of day numbers.
  if (!valid_parts(p, 1900, 2079) || days_from_civil(static_cast<int>(p[0]), static_cast<int>(p[1]),
                                                     static_cast<int>(p[2])) > days_from_civil(2079, 6, 6)) {
    return raise_cannot_construct(context, "smalldatetime");
  }
  DateTime d;
  d.year = static_cast<int>(p[0]), d.month = static_cast<int>(p[1]), d.day = static_cast<int>(p[2]);
  d.hour = static_cast<int>(p[3]), d.minute = static_cast<int>(p[4]);
  result_text(context, format_serial(to_serial(d)));
}

}  // namespace

int register_scalar_functions(sqlite3* handle) {
  // tsql_log appears twice, for one and two arguments, with the same function telling the forms
  // apart by argc. tsql_replicate's third argument is the limit supplied by the caller.
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_char", 1, tsql_char},
      {"tsql_nchar", 1, tsql_nchar},
      {"tsql_ascii", 1, tsql_ascii},
      {"tsql_replicate", 3, tsql_replicate},
      {"tsql_quotename", 2, tsql_quotename},
      {"tsql_exp", 1, tsql_exp},
      {"tsql_log", 1, tsql_log},
      {"tsql_log", 2, tsql_log},
      {"tsql_log10", 1, tsql_log10},
      {"tsql_isdate", 1, tsql_isdate},
      {"tsql_datetimefromparts", 7, tsql_datetimefromparts},
      {"tsql_smalldatetimefromparts", 5, tsql_smalldatetimefromparts},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
