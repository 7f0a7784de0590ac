// Date: a calendar date with a time of day (to the millisecond), as the
// database's datetime holds it. No time zone.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace qomar {

class Date {
 public:
  // 1899-12-30 00:00:00, the date whose day serial is 0.
  Date() = default;

  // Raises the invalid-argument error for a date or time that does not exist.
  static Date from_ymd(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
  static Date from_db(const db::DateTime& value);
  // Day serial: whole days since 1899-12-30, the fraction the time of day.
  static Date from_serial(double serial);
  // The local date and time now.
  static Date now();

  // 'yyyy-mm-dd' or 'yyyy-mm-dd hh:mm[:ss[.fff]]'; one-digit month and day and
  // '/' as the date separator are accepted; blanks around are ignored. Anything
  // else is a type mismatch (parse) or nullopt (try_parse).
  static Date parse(std::string_view text);
  static std::optional<Date> try_parse(std::string_view text);

  db::DateTime to_db() const;
  double to_serial() const;

  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(millis_ / 3600000); }
  int minute() const { return static_cast<int>(millis_ / 60000 % 60); }
  int second() const { return static_cast<int>(millis_ / 1000 % 60); }
  int millisecond() const { return static_cast<int>(millis_ % 1000); }
  bool has_time() const { return millis_ != 0; }

  // The same day at midnight.
  Date date_only() const;
  Date add_days(int64_t days) const;
  // Same day of another month, clamped to the month's last day (01-31 plus one
  // month is 02-28 or 02-29).
  Date add_months(int months) const;
  // Calendar days from `from` to `to` (times of day ignored); negative when
  // `to` is earlier.
  static int64_t days_between(const Date& from, const Date& to);

  // 'yyyy-mm-dd' (the time of day is dropped).
  std::string to_string() const;
  // 'yyyy-mm-dd' at midnight, else 'yyyy-mm-dd hh:mm:ss'.
  std::string to_datetime_string() const;

  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;

 private:
  int64_t days_ = 0;    // days since 1899-12-30
  int64_t millis_ = 0;  // milliseconds since midnight
};

}  // namespace qomar
