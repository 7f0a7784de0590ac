/*
 * Rounds a*b/c half away from zero in 128-bit arithmetic, so the product cannot overflow before
 * the division.
 */
#include "schema/demo/calendar.h"

namespace qomar::schema::demo {

int64_t mul_div_round(int64_t a, int64_t b, int64_t c) {
  const __int128 product = static_cast<__int128>(a) * b;
  const __int128 magnitude = product < 0 ? -product : product;
  const __int128 rounded = (magnitude + c / 2) / c;
  return static_cast<int64_t>(product < 0 ? -rounded : rounded);
}

}  // namespace qomar::schema::demo
