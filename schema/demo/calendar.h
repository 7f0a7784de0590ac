// Date arithmetic and exact rounding used by the demo generator.
#pragma once

#include <cstdint>

#include "platform/db/civil_date.h"
#include "schema/demo/demo_data.h"

namespace qomar::schema::demo {

// Days since 1970-01-01 (proleptic Gregorian).
inline int64_t days_from_date(const Date& date) { return db::days_from_civil(date.year, date.month, date.day); }
inline Date date_from_days(int64_t days) {
  const db::CivilDay day = db::civil_from_days(days);
  return Date{day.year, day.month, day.day};
}
inline Date add_days(const Date& date, int days) { return date_from_days(days_from_date(date) + days); }
using db::days_in_month;

// a * b / c rounded half away from zero (c > 0).
int64_t mul_div_round(int64_t a, int64_t b, int64_t c);

// The local amount of a foreign amount at a rate (x 10000), "*" operator.
inline Cents to_local(Cents amount_for, Rate rate) { return mul_div_round(amount_for, rate, kRateOne); }

}  // namespace qomar::schema::demo
