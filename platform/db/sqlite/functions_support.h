// What the SQL Server function families share: raising SQL Server errors,
// reading argument text, and the registration entry point of each family.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/sql_server_errors.h"
#include "platform/db/sqlite/sqlite_api.h"

namespace qomar::db::sqlite {

// Flags of a function whose result depends only on its arguments.
inline constexpr int kPureFunction = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

// Raises "[<number>] <message>", the form the backend turns into a native error.
void raise_error(sqlite3_context* context, int number, std::string_view message);

// The common SQL Server errors, with SQL Server's own wording.
void raise_divide_by_zero(sqlite3_context* context);  // kDivideByZero
void raise_conversion_failed(sqlite3_context* context, std::string_view text,
                             std::string_view type);                                          // kConversionFailed
void raise_numeric_conversion(sqlite3_context* context, std::string_view type);               // kNumericConversion
void raise_overflow(sqlite3_context* context, std::string_view from, std::string_view type);  // kArithmeticOverflow
void raise_truncation(sqlite3_context* context);                                              // kStringTruncated
void raise_date_conversion(sqlite3_context* context);                                         // kDateConversion
void raise_date_out_of_range(sqlite3_context* context, std::string_view type);                // kDateOutOfRange

// An argument SQL Server takes as int (a length, a count of months): a
// float truncated, text as SQLite reads a number from it. Raises 8115 and
// returns false when the value lies outside int's range.
bool int_argument(sqlite3_context* context, sqlite3_value* value, int64_t& out);

// Reports the exception being handled as the function's error: a C++
// exception must never unwind through SQLite's C frames (the host would
// end). Running out of memory is SQL Server's error 701.
void raise_exception(sqlite3_context* context) noexcept;

// `Function` with its exceptions reported by raise_exception; the form every
// step and final function of an aggregate is registered in.
template <auto Function, class... Args>
void guarded(sqlite3_context* context, Args... args) noexcept {
  try {
    Function(context, args...);
  } catch (...) {
    raise_exception(context);
  }
}

// The SET options of the session whose batch runs on this thread: the
// connection sets them before its statements run (a host of the loadable
// extension keeps the defaults).
enum class DateOrder;  // functions_datetime.h
struct SessionSettings {
  int date_first = 7;      // SET DATEFIRST: the first day of the week, 1 Monday ... 7 Sunday
  DateOrder date_order{};  // SET DATEFORMAT: ymd unless set
};
SessionSettings& session_settings();

// The UTF-8 text of a value (numbers as SQLite renders them; use only for TEXT/BLOB).
inline std::string_view value_text(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return text == nullptr ? std::string_view() : std::string_view(text, sqlite3_value_bytes(value));
}

inline void result_text(sqlite3_context* context, const std::string& text) {
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// True when any argument is NULL; sets the NULL result.
inline bool any_null(sqlite3_context* context, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
      sqlite3_result_null(context);
      return true;
    }
  }
  return false;
}

// A scalar function of a family, for register_functions, which registers it
// guarded as above.
struct FunctionEntry {
  const char* name;
  int arguments;  // -1 for any number
  void (*function)(sqlite3_context*, int, sqlite3_value**);
  int flags = kPureFunction;
};
// The entries must outlive the handle (the families declare them static):
// each is its function's user data.
int register_functions(sqlite3* handle, std::span<const FunctionEntry> functions);

// Each family registers its functions; SQLite result codes.
int register_numeric_functions(sqlite3* handle);
int register_math_functions(sqlite3* handle);
int register_sum(sqlite3* handle);
int register_exact_functions(sqlite3* handle);
int register_text_functions(sqlite3* handle);
int register_float_text_functions(sqlite3* handle);
int register_string_functions(sqlite3* handle);
int register_datetime_functions(sqlite3* handle);
int register_date_part_functions(sqlite3* handle);
int register_catalog_functions(sqlite3* handle);
int register_session_functions(sqlite3* handle);
int register_scalar_functions(sqlite3* handle);
int register_temporal_functions(sqlite3* handle);
int register_try_functions(sqlite3* handle);
int register_string_agg(sqlite3* handle);
int register_format_function(sqlite3* handle);

}  // namespace qomar::db::sqlite
