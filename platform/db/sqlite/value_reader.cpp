/*
 * Converts the value SQLite returns for a result cell into the client Value that matches the T-SQL
 * type the translator inferred. The storage class decides how each type is read: integer types
 * truncate floats, decimals become units at the type's scale from an integer, a wide blob, a
 * double or text, and datetimes are parsed from their canonical text. When a stored value does not
 * fit its type, its text is returned instead of an error. The helpers in the anonymous namespace
 * do the scaling, rounding and parsing for this translation unit alone.
 */
#include "platform/db/sqlite/value_reader.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/db/exact_storage.h"
#include "platform/db/sqlite/functions_temporal.h"

namespace qomar::db::sqlite {
namespace {

// A decimal holds at most 38 digits; the scale of a type never exceeds them
// (the translator refuses such a type).
[[maybe_unused]] constexpr int kMaxDigits = 38;  // read only by asserts

// 10^38 is below 2^127 (about 1.7e38), so every n the assert admits fits in __int128.
__int128 pow10(int n) {
  assert(n >= 0 && n <= kMaxDigits);
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// units * 10^n; false when the product leaves the 128-bit range.
bool scale_up(__int128 units, int n, __int128& out) { return !__builtin_mul_overflow(units, pow10(n), &out); }

// false when the value does not fit 38 digits at this scale.
bool decimal_from_double(double d, int scale, Decimal& out) {
  // Scaled in long double, then rounded half away from zero: 2.345 at scale 2 becomes about 234.5
  // before roundl.
  const long double scaled = std::roundl(static_cast<long double>(d) * static_cast<long double>(pow10(scale)));
  // The negated comparison also rejects NaN, because every comparison with NaN is false; the bound
  // keeps the units within 38 digits.
  if (!(std::fabs(scaled) < 1e38L)) return false;  // also NaN
  out = Decimal{static_cast<__int128>(scaled), scale};
  return true;
}

// Exact decimal text ("-12.3456"); false when the text is not a plain number.
bool decimal_from_text(std::string_view text, int scale, Decimal& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Text that is empty or only spaces reads as zero.
  if (text.empty()) {
    out = Decimal{0, scale};
    return true;
  }
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  __int128 units = 0;
  // Stays -1 until a point is seen; then it counts the fractional digits kept, never more than the
  // scale.
  int decimals = -1;
  int extra_digit = -1;  // first digit beyond the scale, for rounding
  for (char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    if (decimals >= 0) {
      // Digits past the scale are not accumulated; only the first one is kept for rounding. At
      // scale 2, "1.235" gives units 123 and extra_digit 5.
      if (decimals == scale) {
        if (extra_digit < 0) extra_digit = c - '0';
        continue;
      }
      ++decimals;
    }
    if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, c - '0', &units)) return false;
  }
  if (decimals < 0) decimals = 0;
  // Pads the fraction to the scale: "12.3" at scale 4 has units 123 and decimals 1, and times 10^3
  // gives 123000. The exponent is never negative, since decimals stops at the scale.
  if (!scale_up(units, scale - decimals, units)) return false;
  // Rounds the magnitude before the sign is applied, so halves round away from zero: "-1.235" at
  // scale 2 gives -124.
  if (extra_digit >= 5) ++units;
  out = Decimal{negative ? -units : units, scale};
  return true;
}

// sqlite3_value_text can return null; the length comes from sqlite3_value_bytes, called after it
// so the count is of the UTF-8 text, and embedded zero bytes are kept.
std::string text_of(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : std::string();
}

// At most 15 significant digits, so 0.1 prints as 0.1 rather than its longer binary expansion.
std::string format_double(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

}  // namespace

// Accepts "YYYY-MM-DD", optionally followed by a space or T and "hh:mm:ss", optionally followed by
// a point and fraction digits. Fields are only checked for being digits, not for their ranges.
bool parse_datetime(std::string_view s, DateTime& out) {
  auto digits = [&](size_t pos, size_t n, int& value) {
    if (pos + n > s.size()) return false;
    value = 0;
    for (size_t i = pos; i < pos + n; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      value = value * 10 + (s[i] - '0');
    }
    return true;
  };
  DateTime d;
  // Each length check comes before the characters it guards are indexed, so short text fails
  // rather than reading past its end.
  if (!digits(0, 4, d.year) || s.size() < 10 || s[4] != '-' || !digits(5, 2, d.month) || s[7] != '-' ||
      !digits(8, 2, d.day)) {
    return false;
  }
  if (s.size() > 10) {
    if ((s[10] != ' ' && s[10] != 'T') || !digits(11, 2, d.hour) || s.size() < 19 || s[13] != ':' ||
        !digits(14, 2, d.minute) || s[16] != ':' || !digits(17, 2, d.second)) {
      return false;
    }
    if (s.size() > 19) {
      if (s[19] != '.') return false;
      // Only the first three fraction digits are read and any later characters are not examined;
      // fewer are padded: ".5" gives 500 ms and ".1234" gives 123.
      int ms = 0, n = 0;
      for (size_t i = 20; i < s.size() && n < 3; ++i, ++n) {
        if (s[i] < '0' || s[i] > '9') return false;
        ms = ms * 10 + (s[i] - '0');
      }
      while (n++ < 3) ms *= 10;
      d.millisecond = ms;
    }
  }
  out = d;
  return true;
}

// Only the storage class decides: a blob or NULL gives Unknown.
SqlType type_of_value(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return SqlType::Int;
    case SQLITE_FLOAT: return SqlType::Float;
    case SQLITE_TEXT: return SqlType::VarChar;
    default: return SqlType::Unknown;
  }
}

// NULL reads as Null whatever the type, before the type is looked at.
Value read_value(sqlite3_value* v, const tsql::TypeRef& type) {
  const int storage = sqlite3_value_type(v);
  if (storage == SQLITE_NULL) return Null{};
  switch (type.type) {
    case SqlType::Int:
    case SqlType::SmallInt:
    case SqlType::TinyInt:
    case SqlType::BigInt:
      if (storage == SQLITE_INTEGER) return static_cast<int64_t>(sqlite3_value_int64(v));
      // A float truncates toward zero (2.9 gives 2, -2.9 gives -2); text goes through strtoll, so
      // text that is not a number reads as 0.
      if (storage == SQLITE_FLOAT) return static_cast<int64_t>(std::trunc(sqlite3_value_double(v)));
      return static_cast<int64_t>(std::strtoll(text_of(v).c_str(), nullptr, 10));
    case SqlType::Bit:
      // Text is true only when it is exactly "1" or "true"; an integer or float is true when it is
      // non-zero.
      if (storage == SQLITE_TEXT) return text_of(v) == "1" || text_of(v) == "true";
      return sqlite3_value_double(v) != 0.0;
    case SqlType::Money:
    case SqlType::SmallMoney:
    case SqlType::Decimal: {
      // Units of the type's scale (exact_storage.h). A value too large for
      // its type reads as the text SQLite holds rather than overflowing.
      Decimal d{0, type.scale};
      // An integer is taken as units already at the type's scale, not as a whole number: 1234 at
      // scale 2 reads as 12.34.
      if (storage == SQLITE_INTEGER) return Decimal{sqlite3_value_int64(v), type.scale};
      // A blob of exactly kWideBytes bytes holds units too wide for an integer; a blob of any
      // other size goes to the text path.
      if (storage == SQLITE_BLOB && sqlite3_value_bytes(v) == kWideBytes) {
        return Decimal{decode_wide(static_cast<const unsigned char*>(sqlite3_value_blob(v))), type.scale};
      }
      if (storage == SQLITE_FLOAT) {
        if (decimal_from_double(sqlite3_value_double(v), type.scale, d)) return d;
      } else if (decimal_from_text(text_of(v), type.scale, d)) {
        return d;
      }
      return text_of(v);
    }
    case SqlType::Float:
    case SqlType::Real:
      // Other text converts through sqlite3_value_double.
      if (storage == SQLITE_TEXT && text_of(v).empty()) return 0.0;
      return sqlite3_value_double(v);
    case SqlType::DateTime:
    case SqlType::SmallDateTime:
    case SqlType::Date:
    case SqlType::DateTime2: {  // to the millisecond
      std::string text = text_of(v);
      // Text that does not parse is returned unchanged below rather than as a DateTime.
      if (text.empty()) return DateTime{};
      DateTime d;
      if (parse_datetime(text, d)) return d;
      return text;
    }
    case SqlType::Time:
    case SqlType::DateTimeOffset: {
      // The client has no value of these types: it reads them as CAST writes them.
      const std::string text = text_of(v);
      // When temporal_display_text gives no text for this precision, the stored text is returned
      // as is.
      auto shown = temporal_display_text(text, type.type == SqlType::Time ? Temporal::kTime : Temporal::kDateTimeOffset,
                                         type.precision);
      return shown ? *shown : text;
    }
    case SqlType::VarChar:
    case SqlType::NVarChar:
    case SqlType::Char:
    case SqlType::NChar:
    case SqlType::Text:
    case SqlType::NText:
      // A float in a text column is formatted with 15 significant digits rather than by SQLite's
      // own text conversion.
      if (storage == SQLITE_FLOAT) return format_double(sqlite3_value_double(v));
      return text_of(v);
    // An unknown type follows the storage class: integer, float, and anything else as text.
    case SqlType::Unknown:
      if (storage == SQLITE_INTEGER) return static_cast<int64_t>(sqlite3_value_int64(v));
      if (storage == SQLITE_FLOAT) return sqlite3_value_double(v);
      return text_of(v);
  }
  // A SqlType without a case above reads as text.
  return text_of(v);
}

}  // namespace qomar::db::sqlite
