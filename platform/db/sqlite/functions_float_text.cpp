// tsql_float_text: a float written as SQL Server writes it as text.
#include <charconv>
#include <cmath>
#include <string>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {

std::string float_text(double x, int style) {
  x += 0.0;  // -0 prints as 0
  char buffer[64];
  std::to_chars_result written{};
  if (style == 0) {
    written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
  } else {
    written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, style == 1 ? 7 : 15);
  }
  std::string text(buffer, written.ptr);
  // The exponent has at least three digits: 1e+006, not 1e+06.
  if (const size_t e = text.find('e'); e != std::string::npos) {
    const size_t digits = text.size() - e - 2;
    if (digits < 3) text.insert(e + 2, 3 - digits, '0');
  }
  return text;
}

namespace {

// tsql_float_text(x, style, limit): x as text in CONVERT style 0, 1 or 2; more
// than `limit` characters (-1: any) is an overflow, as SQL Server reports it.
void tsql_float_text(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int64_t style = sqlite3_value_int64(argv[1]);
  if (style == 3 || style == 126 || style == 128 || style == 129) {
    return raise_error(context, kNotSupported,
                       "CONVERT style " + std::to_string(style) + " of float to text is not supported.");
  }
  if (style < 0 || style > 2) {
    return raise_error(context, kInvalidDateStyle,
                       std::to_string(style) +
                           " is not a valid style number when converting from float to a "
                           "character string.");
  }
  const double x = sqlite3_value_double(argv[0]);
  if (!std::isfinite(x))
    return raise_error(context, kInvalidFloatOperation, "An invalid floating point operation occurred.");
  const std::string text = float_text(x, static_cast<int>(style));
  const int64_t limit = sqlite3_value_int64(argv[2]);
  if (limit >= 0 && static_cast<int64_t>(text.size()) > limit) return raise_overflow(context, "float", "varchar");
  result_text(context, text);
}

}  // namespace

int register_float_text_functions(sqlite3* handle) {
  static constexpr FunctionEntry kFunctions[] = {{"tsql_float_text", 3, tsql_float_text}};
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
