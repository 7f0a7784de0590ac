// Civil dates: the proleptic Gregorian calendar as day numbers, and the text
// of a date and a datetime. Every layer that counts days or writes a date
// uses these, so that all write the same text.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>

#include "platform/db/value.h"

namespace qomar::db {

struct CivilDay {
  int year;
  int month;
  int day;
  friend bool operator==(const CivilDay&, const CivilDay&) = default;
};

constexpr bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int days_in_month(int year, int month) {
  assert(month >= 1 && month <= 12);
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a date (Howard Hinnant's algorithm: years counted
// from March, in eras of 400 years). The month is 1 to 12; the day may run
// past the month's end and counts on into the next.
constexpr int64_t days_from_civil(int year, int month, int day) {
  assert(month >= 1 && month <= 12);
  const int64_t y = static_cast<int64_t>(year) - (month <= 2);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The date `days` days after 1970-01-01 (before it when negative).
constexpr CivilDay civil_from_days(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

// 'yyyy-mm-dd'.
std::string date_text(int year, int month, int day);

// How much of the time of day `datetime_text` writes.
enum class TimeText {
  kShortest,  // none at midnight, ' hh:mm:ss' otherwise, '.fff' only when there are milliseconds
  kSeconds,   // always ' hh:mm:ss', never milliseconds
};

// 'yyyy-mm-dd[ hh:mm:ss[.fff]]', the form of `form`.
std::string datetime_text(const DateTime& value, TimeText form = TimeText::kShortest);

}  // namespace qomar::db
