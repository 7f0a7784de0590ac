/*
 * Implements Date as a day count from 1899-12-30 plus milliseconds since midnight, converting to
 * and from the civil-day helpers (which count from 1970-01-01) by adding or subtracting
 * kEpochOffset. Each way in checks the result: from_ymd raises invalid-argument for a date or time
 * that does not exist, while from_serial and the arithmetic raise overflow for a year outside
 * 100..9999. try_parse reads fields with read_number and checks them with valid before calling
 * from_ymd, so bad text gives nullopt rather than an exception. Year, month and day are not stored
 * but recomputed from days_ on every read.
 */
#include "platform/date.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/automation_error.h"
#include "platform/db/civil_date.h"

namespace qomar {
namespace {

constexpr const char* kDateSource = "Date";
constexpr int64_t kMillisPerDay = 86400000;

using db::civil_from_days;
using db::days_in_month;

// The 1970-based day number of 1899-12-30, a negative value; adding it to days_ gives the argument
// civil_from_days expects, and subtracting it turns days_from_civil's result into days_.
constexpr int64_t kEpochOffset = db::days_from_civil(1899, 12, 30);

// The month is tested before days_in_month is reached, so its assertion never sees a bad month;
// the day is checked against the real month length (2023-02-29 fails), and second 60 is rejected.
bool valid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
         millisecond < 1000;
}

// Reads 1 to `max_digits` digits at `pos`; -1 when there is none.
int read_number(std::string_view text, size_t& pos, int max_digits) {
  // At most four digits are read, so value cannot overflow an int.
  int value = 0, digits = 0;
  // Stops at max_digits even when more digits follow: "12345" with 4 yields 1234 and leaves pos on
  // the '5'.
  while (pos < text.size() && digits < max_digits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  return digits == 0 ? -1 : value;
}

}  // namespace

Date Date::from_ymd(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!valid(year, month, day, hour, minute, second, millisecond)) {
    char text[64];
    // The fields go into the message as given, without padding, so the rejected input can be seen.
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d.%d", year, month, day, hour, minute, second, millisecond);
    throw AutomationError(hresult::kInvalidArgument, kDateSource, std::string("invalid date: ") + text);
  }
  Date date;
  // For example 1900-01-01 gives 2: its distance from 1899-12-30.
  date.days_ = db::days_from_civil(year, month, day) - kEpochOffset;
  // 13:05:07.250 gives ((13*60+5)*60+7)*1000+250 = 47107250; the largest value, 23:59:59.999,
  // still fits an int.
  date.millis_ = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  return date;
}

Date Date::from_db(const db::DateTime& value) {
  return from_ymd(value.year, value.month, value.day, value.hour, value.minute, value.second, value.millisecond);
}

// Serials beyond 3e6 are rejected before the cast to int64_t; the exact year limit is checked
// below.
Date Date::from_serial(double serial) {
  if (!std::isfinite(serial) || std::fabs(serial) > 3e6)
    throw AutomationError(hresult::kOverflow, kDateSource, "overflow: day serial " + std::to_string(serial));
  // The whole part counts days, the fraction (also of a negative serial) is the time of day.
  double whole = std::trunc(serial);
  // A negative serial keeps its time as a positive fraction: -1.25 has whole -1 and 0.25 of a day,
  // 6:00, so it is 1899-12-29 06:00.
  int64_t millis = std::llround(std::fabs(serial - whole) * kMillisPerDay);
  Date date;
  date.days_ = static_cast<int64_t>(whole);
  // Rounding can reach a full day (a fraction of 0.9999999999 gives 86400000 ms); that day is
  // carried away from zero, in the direction of the serial's sign.
  if (millis >= kMillisPerDay) {
    millis -= kMillisPerDay;
    date.days_ += serial < 0 ? -1 : 1;
  }
  date.millis_ = millis;
  // The year is checked after the carry, since the carry can push the date past 9999 or below 100.
  db::CivilDay civil = civil_from_days(date.days_ + kEpochOffset);
  if (civil.year < 100 || civil.year > 9999)
    throw AutomationError(hresult::kOverflow, kDateSource, "overflow: day serial " + std::to_string(serial));
  return date;
}

Date Date::now() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // Local time, using POSIX localtime_r.
  localtime_r(&seconds, &local);
  // The sub-second part of the same instant, so the milliseconds match the seconds read above.
  int millis =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  // A leap second (tm_sec 60) is clamped to 59, because valid rejects 60.
  return from_ymd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec < 60 ? local.tm_sec : 59, millis);
}

std::optional<Date> Date::try_parse(std::string_view text) {
  // Only spaces are trimmed; a tab makes the text invalid.
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  text = text.substr(begin, end - begin);
  size_t pos = 0;
  int year = read_number(text, pos, 4);
  // The year must be exactly four digits: a shorter one fails pos != 4, and a fifth digit is left
  // where the separator must be.
  if (year < 0 || pos != 4 || pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) return std::nullopt;
  char separator = text[pos++];
  int month = read_number(text, pos, 2);
  // The second separator must repeat the first, so "2024-01/05" fails.
  if (month < 0 || pos >= text.size() || text[pos] != separator) return std::nullopt;
  ++pos;
  int day = read_number(text, pos, 2);
  if (day < 0) return std::nullopt;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) ++pos;
    hour = read_number(text, pos, 2);
    if (hour < 0 || pos >= text.size() || text[pos] != ':') return std::nullopt;
    ++pos;
    minute = read_number(text, pos, 2);
    if (minute < 0) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      second = read_number(text, pos, 2);
      if (second < 0) return std::nullopt;
      if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t start = pos;
        int fraction = read_number(text, pos, 3);
        if (fraction < 0) return std::nullopt;
        // One or two fraction digits are scaled up to milliseconds: ".5" gives 500 and ".05" gives
        // 50.
        for (size_t digits = pos - start; digits < 3; ++digits) fraction *= 10;
        millisecond = fraction;
      }
    }
    // Anything left over, a fourth fraction digit included, rejects the text.
    if (pos != text.size()) return std::nullopt;
  }
  // Checked here so that an impossible date such as 2023-02-30 gives nullopt instead of the
  // exception from_ymd would raise.
  if (!valid(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
  return from_ymd(year, month, day, hour, minute, second, millisecond);
}

Date Date::parse(std::string_view text) {
  auto date = try_parse(text);
  if (!date)
    throw AutomationError(hresult::kTypeMismatch, kDateSource,
                          "type mismatch: \"" + std::string(text) + "\" is not a date (yyyy-mm-dd)");
  return *date;
}

db::DateTime Date::to_db() const {
  db::CivilDay civil = civil_from_days(days_ + kEpochOffset);
  return db::DateTime{civil.year, civil.month, civil.day, hour(), minute(), second(), millisecond()};
}

double Date::to_serial() const {
  double fraction = static_cast<double>(millis_) / kMillisPerDay;
  // The mirror of from_serial: for a negative day the time is subtracted, so day -1 at 06:00 gives
  // -1.25 and converts back to the same Date.
  return days_ < 0 ? static_cast<double>(days_) - fraction : static_cast<double>(days_) + fraction;
}

// Each of these converts the whole day count again; a caller needing all three fields can use
// to_db.
int Date::year() const { return civil_from_days(days_ + kEpochOffset).year; }
int Date::month() const { return civil_from_days(days_ + kEpochOffset).month; }
int Date::day() const { return civil_from_days(days_ + kEpochOffset).day; }

Date Date::date_only() const {
  Date date = *this;
  date.millis_ = 0;
  return date;
}

Date Date::add_days(int64_t days) const {
  Date date = *this;
  date.days_ += days;
  // The civil date serves only the range check; the time of day is kept unchanged.
  db::CivilDay civil = civil_from_days(date.days_ + kEpochOffset);
  if (civil.year < 100 || civil.year > 9999)
    throw AutomationError(hresult::kOverflow, kDateSource,
                          "overflow: " + to_string() + " plus " + std::to_string(days) + " days");
  return date;
}

Date Date::add_months(int months) const {
  db::CivilDay civil = civil_from_days(days_ + kEpochOffset);
  // Months are counted from year 0: 2024-01-31 plus 1 gives index 24289, which is year 2024, month
  // 2.
  int64_t index = static_cast<int64_t>(civil.year) * 12 + (civil.month - 1) + months;
  int64_t year = index / 12;
  int month = static_cast<int>(index % 12) + 1;
  // Any index below 1200 gives a year under 100 and throws here, so the truncating / and % never
  // yield a result from a negative index.
  if (year < 100 || year > 9999)
    throw AutomationError(hresult::kOverflow, kDateSource,
                          "overflow: " + to_string() + " plus " + std::to_string(months) + " months");
  // For the example, min(31, 29) gives 2024-02-29.
  int day = std::min(civil.day, days_in_month(static_cast<int>(year), month));
  // from_ymd makes midnight; the original time of day is copied back after it.
  Date date = from_ymd(static_cast<int>(year), month, day);
  date.millis_ = millis_;
  return date;
}

// Only the day counts are compared, so the times of day play no part.
int64_t Date::days_between(const Date& from, const Date& to) { return to.days_ - from.days_; }

std::string Date::to_string() const {
  db::CivilDay civil = civil_from_days(days_ + kEpochOffset);
  return db::date_text(civil.year, civil.month, civil.day);
}

std::string Date::to_datetime_string() const {
  // Any time of day is written to the second and milliseconds are never written: 00:00:00.500 has
  // a time, so it gives "yyyy-mm-dd 00:00:00".
  return millis_ == 0 ? to_string() : db::datetime_text(to_db(), db::TimeText::kSeconds);
}

}  // namespace qomar
