// sum() with SQL Server's exactness. money and decimal values are stored as
// REALs rounded to their scale; adding the REALs would leave binary residues
// (0.1 + 0.2 - 0.3 is not 0), which flip `<> 0` filters. Values that are
// four-decimal numbers are therefore added as integer ten-thousandths; only
// values with more decimals fall back to compensated (Neumaier) summation.
// Integers add as integers. Also usable as a window function.
#include <cmath>
#include <cstdint>

#include "platform/db/sqlite/functions_decimal.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

constexpr double kUnitsPerOne = 10000.0;

// sqlite3_aggregate_context gives 8-byte aligned memory; a 128-bit integer
// normally asks for 16.
typedef __int128 Int128Aligned8 __attribute__((aligned(8)));

struct SumState {
  int64_t values = 0;           // non-NULL inputs
  int64_t reals = 0;            // REAL inputs: any makes the result REAL
  int64_t inexact = 0;          // REAL inputs with more than four decimals
  Int128Aligned8 integers = 0;  // sum of integer inputs
  Int128Aligned8 units = 0;     // sum of four-decimal REAL inputs, in 1/10000
  double approximate = 0;       // Neumaier sum of the other REAL inputs
  double compensation = 0;

  void add_approximate(double x) {
    const double t = approximate + x;
    compensation += std::fabs(approximate) >= std::fabs(x) ? (approximate - t) + x : (x - t) + approximate;
    approximate = t;
  }
};

// The value in ten-thousandths when `x` is a four-decimal number: within a few
// units in the last place of one, as the REAL nearest to such a number is.
bool four_decimal_units(double x, int64_t& units) {
  const double scaled = x * kUnitsPerOne;
  if (!(std::fabs(scaled) < 4.0e15)) return false;
  const double nearest = std::nearbyint(scaled);
  if (std::fabs(scaled - nearest) > std::fabs(scaled) * 1e-15) return false;
  units = static_cast<int64_t>(nearest);
  return true;
}

void accumulate(sqlite3_context* context, sqlite3_value* value, int direction) {
  const int type = sqlite3_value_numeric_type(value);
  if (type == SQLITE_NULL) return;
  auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, sizeof(SumState)));
  if (state == nullptr) return sqlite3_result_error_nomem(context);
  state->values += direction;
  if (type == SQLITE_INTEGER) {
    state->integers += direction * __int128{sqlite3_value_int64(value)};
    return;
  }
  if (type != SQLITE_FLOAT) return;  // text that is not a number counts as 0, as in SQLite
  const double x = sqlite3_value_double(value);
  state->reals += direction;
  int64_t units;
  if (four_decimal_units(x, units)) {
    state->units += direction * __int128{units};
    return;
  }
  state->inexact += direction;
  if (state->inexact == 0) {
    state->approximate = state->compensation = 0;  // the window holds no such value any more
  } else {
    state->add_approximate(direction * x);
  }
}

void sum_step(sqlite3_context* context, int, sqlite3_value** argv) { accumulate(context, argv[0], 1); }

void sum_inverse(sqlite3_context* context, int, sqlite3_value** argv) { accumulate(context, argv[0], -1); }

void sum_value(sqlite3_context* context) {
  auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, 0));
  if (state == nullptr || state->values == 0) return sqlite3_result_null(context);
  if (state->reals == 0) {
    if (state->integers > INT64_MAX || state->integers < INT64_MIN) {
      return raise_overflow(context, "expression", "bigint");
    }
    return sqlite3_result_int64(context, static_cast<int64_t>(state->integers));
  }
  double total = decimal_to_double(Decimal{state->integers * 10000 + state->units, 4});
  if (state->inexact != 0) total += state->approximate + state->compensation;
  sqlite3_result_double(context, total);
}

}  // namespace

int register_sum(sqlite3* handle) {
  // Replaces the built-in sum(): an application function of the same name and
  // argument count takes precedence.
  return sqlite3_create_window_function(handle, "sum", 1, kPureFunction, nullptr, guarded<sum_step>, guarded<sum_value>,
                                        guarded<sum_value>, guarded<sum_inverse>, nullptr);
}

}  // namespace qomar::db::sqlite
