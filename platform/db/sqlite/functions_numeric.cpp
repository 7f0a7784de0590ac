// Arithmetic and assignment conversions of integers, floats and text:
// tsql_div, tsql_mod, tsql_add, tsql_to_int, tsql_to_sized_int, tsql_to_bit, tsql_to_float, tsql_to_real,
// tsql_coerce.
// Exact numbers have their own functions (functions_exact.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_decimal.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

// The int range is held as int64_t so that 64-bit parsed values and products compare against it
// without narrowing.
constexpr int64_t kIntMin = INT32_MIN;
constexpr int64_t kIntMax = INT32_MAX;

// A BLOB counts as text, so every conversion below reads its bytes through value_text like a
// varchar.
bool is_text(sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

// An empty string counts as blank too, so both '' and '   ' convert to 0 in the text conversions
// that call this.
bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A number read from an argument: an integer or a REAL.
struct Number {
  bool is_integer = true;
  int64_t integer = 0;
  double real = 0;
  // The conversion to double loses precision for integers beyond 2^53, so mixed arithmetic on very
  // large integers is approximate.
  double as_real() const { return is_integer ? static_cast<double>(integer) : real; }
};

// Text as SQL Server converts varchar to int ('' is 0). Raises 245 or 248 and
// returns false when it does not convert.
bool text_to_int(sqlite3_context* context, std::string_view text, int64_t& out) {
  // Blank text becomes 0 before parsing, since SQL Server converts an empty varchar to int as 0.
  if (is_blank(text)) {
    out = 0;
    return true;
  }
  const ParsedInteger parsed = parse_integer(text);
  if (parsed.status == ParsedInteger::kNotInteger) {
    raise_conversion_failed(context, text, "int");
    return false;
  }
  // Text that parses but lies outside the 32-bit range, for example '3000000000', raises the same
  // overflow message as text beyond 64 bits.
  if (parsed.status == ParsedInteger::kOverflow || parsed.value < kIntMin || parsed.value > kIntMax) {
    raise_error(context, kIntOverflowFromText,
                "The conversion of the varchar value '" + std::string(text) + "' overflowed an int column.");
    return false;
  }
  out = parsed.value;
  return true;
}

// An operand of arithmetic or comparison with `other`: text is converted to
// the type class of `other`, int when it is an integer and decimal otherwise,
// as SQL Server converts the varchar side to the other side's type.
bool read_operand(sqlite3_context* context, sqlite3_value* value, sqlite3_value* other, Number& out) {
  // Integers and floats pass through unchanged; only text or BLOB operands are converted. When
  // both sides are text, `other` is not an integer, so the decimal path is taken.
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: out = Number{true, sqlite3_value_int64(value), 0}; return true;
    case SQLITE_FLOAT: out = Number{false, 0, sqlite3_value_double(value)}; return true;
    default: break;
  }
  const std::string_view text = value_text(value);
  if (sqlite3_value_type(other) == SQLITE_INTEGER) {
    // Set explicitly because `out` may hold an earlier REAL when it is reused.
    out.is_integer = true;
    return text_to_int(context, text, out.integer);
  }
  auto decimal = parse_decimal(text);
  if (!decimal) {
    raise_numeric_conversion(context, "numeric");
    return false;
  }
  out = Number{false, 0, decimal_to_double(*decimal)};
  return true;
}

// Stores an integer result as INTEGER and anything else as REAL, so the caller's type class
// survives.
void result_number(sqlite3_context* context, const Number& n) {
  if (n.is_integer) {
    sqlite3_result_int64(context, n.integer);
  } else {
    sqlite3_result_double(context, n.real);
  }
}

// ROUND(x, n) for any n: a negative n rounds to tens, hundreds ... (half away
// from zero); an integer stays an integer.
// ROUND(x, n, truncate) with a non-zero truncate: the digits after the n-th
// decimal dropped (toward zero), x read as its decimal first so that 0.29
// keeps 0.29 at two decimals.
void truncate_number(sqlite3_context* context, sqlite3_value* value, int64_t n) {
  // Integers need no fraction handling: a non-negative n leaves x as it is, and a negative n
  // truncates toward zero. For example, x = -1234 and n = -2 give unit 100 and -12 * 100 = -1200.
  if (sqlite3_value_type(value) == SQLITE_INTEGER) {
    const int64_t x = sqlite3_value_int64(value);
    if (n >= 0) return sqlite3_result_int64(context, x);
    // 10^19 does not fit in int64_t, so dropping 19 or more digits leaves 0.
    if (n < -18) return sqlite3_result_int64(context, 0);
    const auto unit = static_cast<int64_t>(power_of_ten(static_cast<int>(-n)));
    return sqlite3_result_int64(context, x / unit * unit);
  }
  double x = sqlite3_value_double(value);
  if (is_text(value)) {
    auto decimal = parse_decimal(value_text(value));
    if (!decimal) return raise_numeric_conversion(context, "numeric");
    x = decimal_to_double(*decimal);
  }
  // n is clamped to 0..kMaxScale only to choose how many digits to keep. The real n, which may be
  // negative, is applied below.
  auto d = decimal_from_double(x, significant_digits(x, static_cast<int>(std::clamp<int64_t>(n, 0, kMaxScale))));
  // When there is no decimal form, or the value has no more than n decimals, there is nothing to
  // drop, so x is returned unchanged.
  if (!d || n >= d->scale) return sqlite3_result_double(context, x);
  const int64_t drop = d->scale - n;
  // Dropping more than 38 digits leaves nothing of an exact value, so the result is 0.
  if (drop > 38) return sqlite3_result_double(context, 0.0);
  // Integer division truncates toward zero. For example, units 2912 at scale 4 with n = 2 drop 2
  // digits and keep 29, which reads back as 0.29.
  const __int128 kept = d->units / power_of_ten(static_cast<int>(drop));
  if (n >= 0) return sqlite3_result_double(context, decimal_to_double(Decimal{kept, static_cast<int>(n)}) + 0.0);
  // For a negative n, `kept` counts units of 10^-n. For example, 1234.5 as units 12345 at scale 1
  // with n = -2 keeps 12, and 12 * 100 gives 1200. Adding + 0.0 turns -0 into 0.
  sqlite3_result_double(context, decimal_to_double(Decimal{kept, 0}) * std::pow(10.0, static_cast<double>(-n)) + 0.0);
}

void tsql_round(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  int64_t n, function = 0;
  // The optional third argument selects truncation. Two-argument calls keep function = 0 and
  // round.
  if (!int_argument(context, argv[1], n) || (argc == 3 && !int_argument(context, argv[2], function))) return;
  if (function != 0) return truncate_number(context, argv[0], n);
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
    const int64_t x = sqlite3_value_int64(argv[0]);
    if (n >= 0) return sqlite3_result_int64(context, x);
    if (n < -18) return sqlite3_result_int64(context, 0);
    const int64_t unit = static_cast<int64_t>(power_of_ten(static_cast<int>(-n)));
    // Rounds the magnitude half away from zero, then restores the sign. For example, x = -1250 and
    // n = -2: x / unit is -12, giving 1200; the remainder 50 doubled reaches 100, so 100 is added,
    // giving 1300, and the result is -1300.
    const int64_t magnitude = x < 0 ? -(x / unit) * unit + ((-(x % unit)) * 2 >= unit ? unit : 0)
                                    : (x / unit) * unit + ((x % unit) * 2 >= unit ? unit : 0);
    return sqlite3_result_int64(context, x < 0 ? -magnitude : magnitude);
  }
  double x = sqlite3_value_double(argv[0]);
  if (is_text(argv[0])) {
    auto decimal = parse_decimal(value_text(argv[0]));
    if (!decimal) return raise_numeric_conversion(context, "numeric");
    x = decimal_to_double(*decimal);
  }
  // Non-negative scales beyond kMaxScale are capped, so round_real is never asked for more
  // decimals than it supports.
  if (n >= 0) return sqlite3_result_double(context, round_real(x, static_cast<int>(std::min<int64_t>(n, kMaxScale))));
  if (n < -38) return sqlite3_result_double(context, 0.0);
  // A negative n scales x down, rounds to a whole number and scales back. For example, 1250.0 with
  // n = -2 rounds 12.5 and multiplies the result by 100.
  const double unit = std::pow(10.0, static_cast<double>(-n));
  sqlite3_result_double(context, round_real(x / unit, 0) * unit);
}

void tsql_div(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  // Two text operands have no numeric type to convert to, so the division is refused rather than
  // guessed.
  if (is_text(argv[0]) && is_text(argv[1])) {
    return raise_error(context, kInvalidOperandType, "Operand data type varchar is invalid for divide operator.");
  }
  Number a, b;
  // Each operand is converted against the other's type, so the text side takes its partner's type
  // class.
  if (!read_operand(context, argv[0], argv[1], a) || !read_operand(context, argv[1], argv[0], b)) return;
  // The zero divisor is checked before the operand types are, so 1 / 0.0 and 1 / 0 both raise
  // divide by zero.
  if (b.is_integer ? b.integer == 0 : b.real == 0) return raise_divide_by_zero(context);
  if (a.is_integer && b.is_integer) {
    // INT64_MIN / -1 is the only integer quotient that leaves 64 bits.
    if (a.integer == INT64_MIN && b.integer == -1) return raise_overflow(context, "expression", "bigint");
    sqlite3_result_int64(context, a.integer / b.integer);  // C++ division truncates toward zero, as T-SQL does
    return;
  }
  sqlite3_result_double(context, a.as_real() / b.as_real());
}

void tsql_mod(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  if (is_text(argv[0]) && is_text(argv[1])) {
    return raise_error(context, kInvalidOperandType, "Operand data type varchar is invalid for modulo operator.");
  }
  Number a, b;
  if (!read_operand(context, argv[0], argv[1], a) || !read_operand(context, argv[1], argv[0], b)) return;
  if (b.is_integer ? b.integer == 0 : b.real == 0) return raise_divide_by_zero(context);
  if (a.is_integer && b.is_integer) {
    // INT64_MIN % -1 is undefined in C++; its remainder is 0.
    sqlite3_result_int64(context, b.integer == -1 ? 0 : a.integer % b.integer);  // sign of the dividend, as T-SQL
    return;
  }
  // fmod keeps the sign of the dividend, as the integer branch does.
  sqlite3_result_double(context, std::fmod(a.as_real(), b.as_real()));
}

void tsql_add(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  if (is_text(argv[0]) && is_text(argv[1])) {
    // Two text operands are concatenated, as + does on two varchars.
    std::string text(value_text(argv[0]));
    text += value_text(argv[1]);
    return result_text(context, text);
  }
  Number a, b;
  if (!read_operand(context, argv[0], argv[1], a) || !read_operand(context, argv[1], argv[0], b)) return;
  if (a.is_integer && b.is_integer) {
    int64_t sum;
    // The sum is checked for 64-bit overflow, so it never wraps.
    if (__builtin_add_overflow(a.integer, b.integer, &sum)) return raise_overflow(context, "expression", "bigint");
    sqlite3_result_int64(context, sum);
    return;
  }
  sqlite3_result_double(context, a.as_real() + b.as_real());
}

void tsql_to_int(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  int64_t value = 0;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: value = sqlite3_value_int64(argv[0]); break;
    case SQLITE_FLOAT: {
      // A float is truncated toward zero. The negated comparison also rejects NaN, which fails
      // both bounds.
      const double truncated = std::trunc(sqlite3_value_double(argv[0]));
      if (!(truncated >= kIntMin && truncated <= kIntMax)) return raise_overflow(context, "expression", "int");
      value = static_cast<int64_t>(truncated);
      break;
    }
    default:
      if (!text_to_int(context, value_text(argv[0]), value)) return;
      break;
  }
  // Re-checks integer inputs; floats and text have already been limited to the int range.
  if (value < kIntMin || value > kIntMax) return raise_overflow(context, "expression", "int");
  sqlite3_result_int64(context, value);
}

// tsql_to_sized_int(x, bits): assignment to tinyint (8), smallint (16) or
// bigint (64). An integer out of range is error 220, a float 8115, text that
// does not fit 244 (8114 for bigint), other text 245.
void tsql_to_sized_int(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int bits = sqlite3_value_int(argv[1]);
  // Any bits value other than 8 or 16 is treated as bigint.
  const char* name = bits == 8 ? "tinyint" : bits == 16 ? "smallint" : "bigint";
  // tinyint is unsigned, 0..255, while smallint and bigint are signed.
  const int64_t low = bits == 8 ? 0 : bits == 16 ? INT16_MIN : INT64_MIN;
  const int64_t high = bits == 8 ? UINT8_MAX : bits == 16 ? INT16_MAX : INT64_MAX;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: {
      const int64_t value = sqlite3_value_int64(argv[0]);
      if (value < low || value > high) {
        return raise_error(context, kSmallIntegerOverflow,
                           std::string("Arithmetic overflow error for data type ") + name +
                               ", value = " + std::to_string(value) + ".");
      }
      return sqlite3_result_int64(context, value);
    }
    case SQLITE_FLOAT: {
      const double truncated = std::trunc(sqlite3_value_double(argv[0]));
      // 2^63 is the first double above INT64_MAX.
      if (!(truncated >= static_cast<double>(low) &&
            (bits == 64 ? truncated < 9223372036854775808.0 : truncated <= static_cast<double>(high)))) {
        return raise_overflow(context, "expression", name);
      }
      return sqlite3_result_int64(context, static_cast<int64_t>(truncated));
    }
    default: break;
  }
  const std::string_view text = value_text(argv[0]);
  // Blank text is 0, as with int.
  if (is_blank(text)) return sqlite3_result_int(context, 0);
  const ParsedInteger parsed = parse_integer(text);
  if (parsed.status == ParsedInteger::kNotInteger) return raise_conversion_failed(context, text, name);
  if (parsed.status == ParsedInteger::kOverflow || parsed.value < low || parsed.value > high) {
    // Text beyond bigint raises the numeric conversion error rather than an overflow message, and
    // only tinyint and smallint name INT1 or INT2.
    if (bits == 64) return raise_numeric_conversion(context, name);
    return raise_error(context, kSmallIntegerOverflowFromText,
                       "The conversion of the varchar value '" + std::string(text) + "' overflowed an " +
                           (bits == 8 ? "INT1" : "INT2") + " column. Use a larger integer column.");
  }
  sqlite3_result_int64(context, parsed.value);
}

void tsql_to_bit(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  switch (sqlite3_value_type(argv[0])) {
    // Any non-zero number, negative or fractional, becomes 1.
    case SQLITE_INTEGER: sqlite3_result_int(context, sqlite3_value_int64(argv[0]) != 0); return;
    case SQLITE_FLOAT: sqlite3_result_int(context, sqlite3_value_double(argv[0]) != 0); return;
    default: break;
  }
  const std::string_view text = value_text(argv[0]);
  const char* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  // sqlite3_stricmp compares whole strings case-insensitively, so 'TRUE' matches but ' true' falls
  // through to the integer parse.
  if (sqlite3_stricmp(raw, "true") == 0) return sqlite3_result_int(context, 1);
  if (sqlite3_stricmp(raw, "false") == 0) return sqlite3_result_int(context, 0);
  if (is_blank(text)) return sqlite3_result_int(context, 0);
  const ParsedInteger parsed = parse_integer(text);
  if (parsed.status == ParsedInteger::kNotInteger) return raise_conversion_failed(context, text, "bit");
  // An integer too large to parse is still non-zero, so it converts to 1 instead of failing.
  sqlite3_result_int(context, parsed.value != 0 || parsed.status == ParsedInteger::kOverflow);
}

void tsql_to_float(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    // An integer is widened to double, so values beyond 2^53 may round.
    case SQLITE_FLOAT: sqlite3_result_double(context, sqlite3_value_double(argv[0])); return;
    default: break;
  }
  const std::string_view text = value_text(argv[0]);
  if (is_blank(text)) return sqlite3_result_double(context, 0);
  auto value = parse_float(text);
  if (!value) return raise_numeric_conversion(context, "float");
  sqlite3_result_double(context, *value);
}

// tsql_to_real(x): a float or text as real; beyond real's range is 8115.
void tsql_to_real(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  double value = 0;
  // Only the range is checked; the value is returned as a double without narrowing to float
  // precision. Blank text leaves value at 0.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
    value = sqlite3_value_double(argv[0]);
  } else if (const std::string_view text = value_text(argv[0]); !is_blank(text)) {
    auto parsed = parse_float(text);
    if (!parsed) return raise_numeric_conversion(context, "real");
    value = *parsed;
  }
  if (std::fabs(value) > std::numeric_limits<float>::max()) return raise_overflow(context, "float", "real");
  sqlite3_result_double(context, value);
}

// 'yyyy-mm-dd', 'yyyy-mm-dd hh:mm:ss' or 'yyyy-mm-dd hh:mm:ss.fff': the
// stored form of a datetime.
bool is_canonical_datetime(std::string_view s) {
  // In the pattern, each '9' stands for any digit and every other character must match exactly.
  // The three accepted lengths are prefixes of the pattern.
  static constexpr std::string_view kPattern = "9999-99-99 99:99:99.999";
  if (s.size() != 10 && s.size() != 19 && s.size() != 23) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (kPattern[i] == '9' ? (s[i] < '0' || s[i] > '9') : s[i] != kPattern[i]) return false;
  }
  return true;
}

void tsql_coerce(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // `literal` (argv[1]) is the value reshaped to match `other` (argv[0]). NULLs are handled here
  // because this function does not call any_null.
  sqlite3_value* other = argv[0];
  sqlite3_value* literal = argv[1];
  const int other_type = sqlite3_value_type(other);
  if (sqlite3_value_type(literal) == SQLITE_NULL || other_type == SQLITE_NULL || !is_text(literal)) {
    return sqlite3_result_value(context, literal);
  }
  // Against a number, the literal is converted exactly as an arithmetic operand would be, and
  // raises the same errors.
  if (other_type == SQLITE_INTEGER || other_type == SQLITE_FLOAT) {
    Number n;
    if (read_operand(context, literal, other, n)) result_number(context, n);
    return;
  }
  // Against a value already in stored datetime form, a literal that canonical_datetime can read is
  // rewritten to that form. Otherwise it is returned unchanged.
  if (is_canonical_datetime(value_text(other))) {
    if (auto canonical = canonical_datetime(value_text(literal))) return result_text(context, *canonical);
  }
  sqlite3_result_value(context, literal);
}

// tsql_bitxor(a, b): a ^ b on integers, which SQLite has no operator for.
void tsql_bitxor(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  // Both arguments are read by sqlite3_value_int64, so text and floats go through SQLite's own
  // integer conversion.
  sqlite3_result_int64(context, sqlite3_value_int64(argv[0]) ^ sqlite3_value_int64(argv[1]));
}

}  // namespace

int register_numeric_functions(sqlite3* handle) {
  // tsql_round is registered for both two and three arguments. argc then tells it whether a
  // truncate argument was passed.
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_div", 2, tsql_div},           {"tsql_mod", 2, tsql_mod},
      {"tsql_add", 2, tsql_add},           {"tsql_to_int", 1, tsql_to_int},
      {"tsql_to_real", 1, tsql_to_real},   {"tsql_to_bit", 1, tsql_to_bit},
      {"tsql_to_float", 1, tsql_to_float}, {"tsql_coerce", 2, tsql_coerce},
      {"tsql_round", 2, tsql_round},       {"tsql_round", 3, tsql_round},
      {"tsql_bitxor", 2, tsql_bitxor},     {"tsql_to_sized_int", 2, tsql_to_sized_int},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
