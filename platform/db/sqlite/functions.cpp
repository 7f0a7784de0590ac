/*
 * Turns failures of the T-SQL scalar functions into SQLite errors carrying a SQL Server error
 * number, and registers the function families on a connection. Each raise_ helper builds its
 * message and goes through raise_error. register_functions installs every table entry with
 * call_guarded as the callback and the entry itself as user data, so an exception thrown by any
 * function is caught and reported by raise_exception instead of unwinding through SQLite.
 * register_tsql_functions runs each family's registrar in turn and stops at the first failing
 * code, then adds tsql_error. disable_bloom_filters is separate and is applied per connection.
 */
#include "platform/db/sqlite/functions.h"

#include <cmath>
#include <exception>
#include <new>
#include <string>

#include "platform/db/sqlite/collation.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {

// The message becomes "[number] message", e.g. 8134 and "Divide by zero error encountered." give
// "[8134] Divide by zero error encountered."; sqlite3_result_error copies the text, so the local
// string may be dropped on return.
void raise_error(sqlite3_context* context, int number, std::string_view message) {
  std::string text(1, '[');
  text += std::to_string(number);
  text += "] ";
  text += message;
  sqlite3_result_error(context, text.data(), static_cast<int>(text.size()));
}

void raise_divide_by_zero(sqlite3_context* context) {
  raise_error(context, kDivideByZero, "Divide by zero error encountered.");
}

void raise_conversion_failed(sqlite3_context* context, std::string_view text, std::string_view type) {
  std::string message = "Conversion failed when converting the varchar value '";
  message += text;
  message += "' to data type ";
  message += type;
  message += '.';
  raise_error(context, kConversionFailed, message);
}

void raise_numeric_conversion(sqlite3_context* context, std::string_view type) {
  raise_error(context, kNumericConversion, "Error converting data type varchar to " + std::string(type) + ".");
}

void raise_overflow(sqlite3_context* context, std::string_view from, std::string_view type) {
  raise_error(context, kArithmeticOverflow,
              "Arithmetic overflow error converting " + std::string(from) + " to data type " + std::string(type) + ".");
}

void raise_truncation(sqlite3_context* context) {
  raise_error(context, kStringTruncated, "String or binary data would be truncated.");
}

void raise_date_conversion(sqlite3_context* context) {
  raise_error(context, kDateConversion, "Conversion failed when converting date and/or time from character string.");
}

void raise_date_out_of_range(sqlite3_context* context, std::string_view type) {
  raise_error(context, kDateOutOfRange,
              "The conversion of a varchar data type to a " + std::string(type) +
                  " data type resulted in an out-of-range value.");
}

// A REAL is truncated toward zero (2.9 gives 2, -2.9 gives -2); a REAL whose truncation lies
// outside int, or NaN, which fails both comparisons, is mapped to INT32_MAX + 1 so that the one
// range check below reports it. On false the error is already set and the caller only returns.
bool int_argument(sqlite3_context* context, sqlite3_value* value, int64_t& out) {
  constexpr int64_t kIntMin = INT32_MIN, kIntMax = INT32_MAX;
  if (sqlite3_value_type(value) == SQLITE_FLOAT) {
    const double truncated = std::trunc(sqlite3_value_double(value));
    out = truncated >= static_cast<double>(kIntMin) && truncated <= static_cast<double>(kIntMax)
              ? static_cast<int64_t>(truncated)
              : kIntMax + 1;
  } else {
    out = sqlite3_value_int64(value);
  }
  if (out >= kIntMin && out <= kIntMax) return true;
  raise_overflow(context, "expression", "int");
  return false;
}

// Must be called from inside a catch handler, because the bare throw rethrows the exception being
// handled; each branch catches, which keeps the noexcept promise.
void raise_exception(sqlite3_context* context) noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    raise_error(context, kOutOfMemory,
                "There is insufficient system memory in resource pool 'default' to run this query.");
  } catch (const std::exception& e) {
    raise_error(context, kUserError, std::string("The function failed: ") + e.what());
  } catch (...) {
    raise_error(context, kUserError, "The function failed.");
  }
}

namespace {

// Every scalar function is called through here, its entry (static, as the
// families declare them) being the function's user data.
void call_guarded(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // The user data is the FunctionEntry passed in register_functions, so that entry must outlive
  // the connection; the families use static arrays.
  const auto* entry = static_cast<const FunctionEntry*>(sqlite3_user_data(context));
  try {
    entry->function(context, argc, argv);
  } catch (...) {
    raise_exception(context);
  }
}

}  // namespace

// Entries before a failing one stay registered. The const_cast only satisfies the void* parameter;
// call_guarded reads the entry and never writes it, and the null destructor means SQLite never
// frees the static entry.
int register_functions(sqlite3* handle, std::span<const FunctionEntry> functions) {
  for (const FunctionEntry& f : functions) {
    const int rc = sqlite3_create_function_v2(handle, f.name, f.arguments, f.flags, const_cast<FunctionEntry*>(&f),
                                              call_guarded, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

namespace {

// tsql_error(number, message): fails the statement with that SQL Server error.
void tsql_error(sqlite3_context* context, int, sqlite3_value** argv) {
  raise_error(context, sqlite3_value_int(argv[0]), value_text(argv[1]));
}

}  // namespace

// The families register one after another on the same handle; the first non-OK code is returned,
// and the families after it are not registered.
int register_tsql_functions(sqlite3* handle) {
  for (int (*register_family)(sqlite3*) :
       {register_collation, register_numeric_functions, register_math_functions, register_sum, register_exact_functions,
        register_text_functions, register_float_text_functions, register_string_functions, register_datetime_functions,
        register_date_part_functions, register_catalog_functions, register_session_functions, register_scalar_functions,
        register_temporal_functions, register_try_functions, register_string_agg, register_format_function}) {
    if (int rc = register_family(handle); rc != SQLITE_OK) return rc;
  }
  // Not deterministic: SQLite must not evaluate it ahead of the CASE that guards it.
  static constexpr FunctionEntry kError[] = {{"tsql_error", 2, tsql_error, SQLITE_UTF8}};
  // tsql_error is registered without SQLITE_DETERMINISTIC, the reason the comment above gives.
  return register_functions(handle, kError);
}

void disable_bloom_filters(sqlite3* handle) {
  constexpr int kBloomFilter = 0x00080000, kBloomPulldown = 0x00100000;
  if (sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, handle, kBloomFilter | kBloomPulldown) != SQLITE_OK) {
    sqlite3_exec(handle, "PRAGMA automatic_index=OFF", nullptr, nullptr, nullptr);
  }
}

}  // namespace qomar::db::sqlite
