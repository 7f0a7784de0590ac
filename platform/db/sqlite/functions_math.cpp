// The mathematical built-ins on integers and floats (exact numbers have
// their own in functions_exact.cpp):
//   tsql_sign(x)           -1, 0 or 1, an integer for an integer, else a REAL.
//   tsql_floor(x), tsql_ceiling(x)   of a REAL (text is read as a float).
//   tsql_power(x, y, bits) x to the power y. bits 0: a REAL. bits 32 or 64: an
//                          integer of that size, exact when x and y are
//                          integers, else the real power truncated toward
//                          zero; outside the type error 232.
//   tsql_sqrt(x)           a negative x is error 3623.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/db/sqlite/functions_decimal.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

// The argument as a float; raises 8114 for text that is no number.
bool read_real(sqlite3_context* context, sqlite3_value* value, double& out) {
  if (sqlite3_value_type(value) != SQLITE_TEXT) {
    out = sqlite3_value_double(value);
    return true;
  }
  auto parsed = parse_float(value_text(value));
  if (!parsed) {
    raise_numeric_conversion(context, "float");
    return false;
  }
  out = *parsed;
  return true;
}

void raise_invalid_float_operation(sqlite3_context* context) {
  raise_error(context, kInvalidFloatOperation, "An invalid floating point operation occurred.");
}

void tsql_sign(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
    const int64_t x = sqlite3_value_int64(argv[0]);
    return sqlite3_result_int(context, x > 0 ? 1 : x < 0 ? -1 : 0);
  }
  double x;
  if (read_real(context, argv[0], x)) sqlite3_result_double(context, x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0);
}

template <double (*Round)(double)>
void rounded_real(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  double x;
  if (read_real(context, argv[0], x)) sqlite3_result_double(context, Round(x) + 0.0);  // + 0.0: no -0
}

double floor_of(double x) { return std::floor(x); }
double ceiling_of(double x) { return std::ceil(x); }

void raise_power_overflow(sqlite3_context* context, int bits, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  raise_error(
      context, kIntegerOverflowForType,
      std::string("Arithmetic overflow error for type ") + (bits == 64 ? "bigint" : "int") + ", value = " + text + ".");
}

// x^y of integers by repeated squaring; false when it leaves 64 bits.
bool integer_power(int64_t x, int64_t y, int64_t& out) {
  out = 1;
  while (y > 0) {
    if ((y & 1) != 0 && __builtin_mul_overflow(out, x, &out)) return false;
    y >>= 1;
    if (y > 0 && __builtin_mul_overflow(x, x, &x)) return false;
  }
  return true;
}

void tsql_power(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int bits = sqlite3_value_int(argv[2]);
  double x, y;
  if (!read_real(context, argv[0], x) || !read_real(context, argv[1], y)) return;
  if (x == 0 && y < 0) return raise_invalid_float_operation(context);
  if (bits == 0) {
    const double r = std::pow(x, y);
    if (std::isnan(r)) return raise_invalid_float_operation(context);
    if (std::isinf(r)) return raise_overflow(context, "expression", "float");
    return sqlite3_result_double(context, r);
  }
  const int64_t low = bits == 64 ? INT64_MIN : INT32_MIN;
  const int64_t high = bits == 64 ? INT64_MAX : INT32_MAX;
  int64_t r = 0;
  const bool integral = sqlite3_value_type(argv[0]) == SQLITE_INTEGER && y == std::trunc(y) && y >= 0 && y < 64;
  if (integral) {
    if (!integer_power(sqlite3_value_int64(argv[0]), static_cast<int64_t>(y), r) || r < low || r > high) {
      return raise_power_overflow(context, bits, std::pow(x, y));
    }
    return sqlite3_result_int64(context, r);
  }
  const double real = std::trunc(std::pow(x, y));
  if (std::isnan(real)) return raise_invalid_float_operation(context);
  if (!(real >= static_cast<double>(low) && real <= static_cast<double>(high))) {
    return raise_power_overflow(context, bits, real);
  }
  sqlite3_result_int64(context, static_cast<int64_t>(real));
}

void tsql_sqrt(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  double x;
  if (!read_real(context, argv[0], x)) return;
  if (x < 0) return raise_invalid_float_operation(context);
  sqlite3_result_double(context, std::sqrt(x));
}

}  // namespace

int register_math_functions(sqlite3* handle) {
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_sign", 1, tsql_sign},
      {"tsql_floor", 1, rounded_real<floor_of>},
      {"tsql_ceiling", 1, rounded_real<ceiling_of>},
      {"tsql_power", 3, tsql_power},
      {"tsql_sqrt", 1, tsql_sqrt},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
