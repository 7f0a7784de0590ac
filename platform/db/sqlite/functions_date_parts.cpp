// The date built-ins over parts of a datetime, under the default language
// (us_english) and the session's DATEFIRST (7 unless set: weeks start on
// Sunday) for the weekday and week parts; datediff counts weeks from Sunday
// whatever DATEFIRST is, as SQL Server does. The part is passed as
// its full name in lower case ('year', 'quarter', 'month', 'dayofyear', 'day',
// 'week', 'weekday', 'hour', 'minute', 'second', 'millisecond').
//
//   tsql_dateadd(part, n, d)   d with n parts added (months keep the day
//                          where the month has it, else its last day); a
//                          result outside the datetime range is error 517.
//   tsql_datediff(part, a, b)  the part boundaries crossed from a to b; a
//                          count outside int is error 535.
//   tsql_datepart(part, d), tsql_datename(part, d)   a part as a number, or as
//                          the name of the month or the weekday.
//   tsql_eomonth(d, n)     the last day of the month n months after d's.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/sqlite/functions_datetime.h"
#include "platform/db/sqlite/functions_support.h"
#include "platform/db/sqlite/functions_temporal.h"

namespace qomar::db::sqlite {
namespace {

// Every name that read_part accepts; datetime dateadd rejects kIsoWeek, kMicrosecond, kNanosecond
// and kTzOffset, and temporal datediff rejects kTzOffset.
enum class Part {
  kYear,
  kQuarter,
  kMonth,
  kDayOfYear,
  kDay,
  kWeek,
  kIsoWeek,
  kWeekday,
  kHour,
  kMinute,
  kSecond,
  kMillisecond,
  kMicrosecond,
  kNanosecond,
  kTzOffset,
};

// The name must match exactly, in lower case. An unknown name such as 'yy' under dateadd sets the
// error "'yy' is not a recognized dateadd option." and returns false, so the caller only has to
// return.
bool read_part(sqlite3_context* context, sqlite3_value* value, const char* function, Part& out) {
  static constexpr std::pair<std::string_view, Part> kParts[] = {
      {"year", Part::kYear},
      {"quarter", Part::kQuarter},
      {"month", Part::kMonth},
      {"dayofyear", Part::kDayOfYear},
      {"day", Part::kDay},
      {"week", Part::kWeek},
      {"weekday", Part::kWeekday},
      {"hour", Part::kHour},
      {"minute", Part::kMinute},
      {"second", Part::kSecond},
      {"millisecond", Part::kMillisecond},
      {"iso_week", Part::kIsoWeek},
      {"microsecond", Part::kMicrosecond},
      {"nanosecond", Part::kNanosecond},
      {"tzoffset", Part::kTzOffset},
  };
  const std::string_view name = value_text(value);
  for (const auto& [part_name, part] : kParts) {
    if (part_name == name) {
      out = part;
      return true;
    }
  }
  raise_error(context, kUnknownDatePart, "'" + std::string(name) + "' is not a recognized " + function + " option.");
  return false;
}

// Division that rounds toward negative infinity, unlike C++ '/': floor_div(-1, 12) is 0 - 1 = -1
// and floor_div(-12, 12) is -1. b must not be zero.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days since 1970-01-01 of a point, and its milliseconds since then.
int64_t total_ms(Serial s) { return s.days * kMsPerDay + s.ms; }

// 0 for Sunday ... 6 for Saturday; 1970-01-01 was a Thursday.
int weekday_index(int64_t days) { return static_cast<int>(((days + 4) % 7 + 7) % 7); }

// 0 for the first day of the week under SET DATEFIRST ... 6 for the last.
int week_position(int64_t days) { return (weekday_index(days) - session_settings().date_first % 7 + 7) % 7; }

// The ISO 8601 week of a day: weeks start on Monday, and week 1 holds the
// year's first Thursday.
int64_t iso_week(int64_t days) {
  // (weekday_index + 6) % 7 numbers Monday 0 ... Sunday 6, so subtracting it reaches Monday, and +
  // 3 is that week's Thursday.
  const int64_t thursday = days - (weekday_index(days) + 6) % 7 + 3;  // of the same week
  const int year = civil_from_days(thursday).year;
  // The year of the week's Thursday owns the week: a Monday, 31 December, whose Thursday falls in
  // the next January is week 1 of the next year.
  return (thursday - days_from_civil(year, 1, 1)) / 7 + 1;
}

// Only the day is checked: any time of day on 9999-12-31 is in range.
bool in_datetime_range(Serial s) {
  return s.days >= days_from_civil(1753, 1, 1) && s.days <= days_from_civil(9999, 12, 31);
}

void raise_add_overflow(sqlite3_context* context) {
  raise_error(context, kDateAddOverflow, "Adding a value to a 'datetime' column caused an overflow.");
}

// `s` moved by whole months; the day is kept where the target month has it.
bool add_months(Serial& s, int64_t months) {
  // Months are counted on one scale, year * 12 + month - 1. For 2000-01-31 plus one month: index
  // 24000 + 0 + 1 = 24001, year 2000, month 2, day min(31, 29) = 29, giving 2000-02-29. The
  // milliseconds are not touched, so the time of day is kept; false means the year left
  // 1753..9999.
  const DateTime p = from_serial(s);
  const int64_t index = int64_t{p.year} * 12 + (p.month - 1) + months;
  const int64_t year = floor_div(index, 12);
  if (year < 1753 || year > 9999) return false;
  const int month = static_cast<int>(index - year * 12) + 1;
  const int day = std::min(p.day, days_in_month(static_cast<int>(year), month));
  s.days = days_from_civil(static_cast<int>(year), month, day);
  return true;
}

void tsql_dateadd(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Part part;
  Serial s;
  if (!read_part(context, argv[0], "dateadd", part) || !read_datetime(context, argv[2], s)) return;
  // A fractional number is truncated, as its conversion to int does.
  const double real = sqlite3_value_double(argv[1]);
  // The test works on the double, so -2147483648.9, which truncates to INT32_MIN, passes while
  // -2147483649 fails; NaN fails too.
  if (!(real > -2147483649.0 && real < 2147483648.0)) return raise_overflow(context, "expression", "int");
  // An INTEGER is taken as it is, so no precision is lost beyond 2^53; anything else comes from
  // the double truncated toward zero.
  const auto n =
      sqlite3_value_type(argv[1]) == SQLITE_INTEGER ? sqlite3_value_int64(argv[1]) : static_cast<int64_t>(real);
  int64_t unit = 0;  // milliseconds of one part
  switch (part) {
    case Part::kYear:
      // |n| < 2^31 here, so n * 12 cannot overflow int64.
      if (!add_months(s, n * 12)) return raise_add_overflow(context);
      break;
    case Part::kQuarter:
      if (!add_months(s, n * 3)) return raise_add_overflow(context);
      break;
    case Part::kMonth:
      if (!add_months(s, n)) return raise_add_overflow(context);
      break;
    case Part::kDayOfYear:
    case Part::kDay:
    case Part::kWeekday: unit = kMsPerDay; break;
    case Part::kWeek: unit = 7 * kMsPerDay; break;
    case Part::kHour: unit = 3600000; break;
    case Part::kMinute: unit = 60000; break;
    case Part::kSecond: unit = 1000; break;
    case Part::kMillisecond: unit = 1; break;
    case Part::kIsoWeek:
    case Part::kMicrosecond:
    case Part::kNanosecond:
    case Part::kTzOffset:
      return raise_error(context, kDatePartNotSupported,
                         "The datepart " + std::string(value_text(argv[0])) +
                             " is not supported by date function dateadd for data type datetime.");
  }
  if (unit != 0) {
    const int64_t total = total_ms(s) + n * unit;  // |n| < 2^31 and unit <= 7 days: no overflow
    // Floor division splits the total so that a negative total falls on the previous day: -1 ms
    // gives day -1 at 86399999 ms.
    s = round_to_ticks(Serial{floor_div(total, kMsPerDay), total - floor_div(total, kMsPerDay) * kMsPerDay});
    // Rounding can reach a whole day of milliseconds; the excess goes into the days.
    s.days += s.ms / kMsPerDay;
    s.ms %= kMsPerDay;
  }
  // Also catches a day-based addition past 9999-12-31 or before 1753-01-01; the month path has
  // checked only the year.
  if (!in_datetime_range(s)) return raise_add_overflow(context);
  result_text(context, format_serial(s));
}

// The number of `part` boundaries from the start of time to `s`.
int64_t boundaries(Part part, Serial s) {
  const DateTime p = from_serial(s);
  switch (part) {
    case Part::kYear: return p.year;
    case Part::kQuarter: return int64_t{p.year} * 4 + (p.month - 1) / 3;
    case Part::kMonth: return int64_t{p.year} * 12 + p.month - 1;
    case Part::kDayOfYear:
    case Part::kDay:
    case Part::kWeekday: return s.days;
    // Day 0 is a Thursday, so + 4 puts each Sunday on a multiple of 7: Saturday 1970-01-03 (day 2)
    // gives 6 / 7 = 0, and Sunday 1970-01-04 (day 3) gives 7 / 7 = 1.
    case Part::kWeek: return floor_div(s.days + 4, 7);  // weeks start on Sunday
    case Part::kHour: return floor_div(total_ms(s), 3600000);
    case Part::kMinute: return floor_div(total_ms(s), 60000);
    case Part::kSecond: return floor_div(total_ms(s), 1000);
    case Part::kMillisecond: return total_ms(s);
    case Part::kIsoWeek:
      // + 3 does the same for Mondays: Sunday 1970-01-04 (day 3) gives 0, and Monday 1970-01-05
      // (day 4) gives 1.
      return floor_div(s.days + 3, 7);  // ISO weeks start on Monday
    // Counted by the caller from the milliseconds, which can overflow here.
    case Part::kMicrosecond:
    case Part::kNanosecond:
    case Part::kTzOffset: return total_ms(s);
  }
  return 0;
}

void tsql_datediff(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Part part;
  Serial a, b;
  if (!read_part(context, argv[0], "datediff", part) || !read_datetime(context, argv[1], a) ||
      !read_datetime(context, argv[2], b)) {
    return;
  }
  // Negative when b is before a.
  int64_t count = boundaries(part, b) - boundaries(part, a);
  // Past 2^31 milliseconds the finer counts overflow int anyway.
  const int64_t per_ms = part == Part::kMicrosecond ? 1000 : part == Part::kNanosecond ? 1000000 : 1;
  // The millisecond difference is scaled only while it fits in int, so 3 ms becomes 3000
  // microseconds; a larger difference is left unscaled, which keeps the multiplication from
  // overflowing int64 and still fails the check below.
  if (per_ms != 1) count = count > INT32_MAX || count < INT32_MIN ? count : count * per_ms;
  if (count < INT32_MIN || count > INT32_MAX) {
    return raise_error(context, kDateDiffOverflow,
                       "The datediff function resulted in an overflow. The number of dateparts separating two "
                       "date/time instances is too large. Try to use datediff with a less precise datepart.");
  }
  sqlite3_result_int64(context, count);
}

int64_t part_value(Part part, Serial s) {
  const DateTime p = from_serial(s);
  // 1 for 1 January.
  const int64_t day_of_year = s.days - days_from_civil(p.year, 1, 1) + 1;
  switch (part) {
    case Part::kYear: return p.year;
    case Part::kQuarter: return (p.month - 1) / 3 + 1;
    case Part::kMonth: return p.month;
    case Part::kDayOfYear: return day_of_year;
    case Part::kDay: return p.day;
    // Week 1 runs from 1 January to the last day of its DATEFIRST week. With DATEFIRST 7 and 1
    // January a Saturday (position 6), 2 January gives (1 + 6) / 7 + 1 = 2.
    case Part::kWeek: return (day_of_year - 1 + week_position(days_from_civil(p.year, 1, 1))) / 7 + 1;
    // 1 ... 7 counted from the DATEFIRST day, through week_position; week_position's date_first %
    // 7 makes DATEFIRST 7 put Sunday (index 0) at position 0.
    case Part::kWeekday: return week_position(s.days) + 1;
    case Part::kHour: return p.hour;
    case Part::kMinute: return p.minute;
    case Part::kSecond: return p.second;
    case Part::kMillisecond: return p.millisecond;
    // A datetime holds only milliseconds, so these are whole thousands and millions.
    case Part::kMicrosecond: return int64_t{p.millisecond} * 1000;
    case Part::kNanosecond: return int64_t{p.millisecond} * 1000000;
    case Part::kIsoWeek: return iso_week(s.days);
    case Part::kTzOffset: return 0;
  }
  return 0;
}

void tsql_datepart(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Part part;
  Serial s;
  if (!read_part(context, argv[0], "datepart", part) || !read_datetime(context, argv[1], s)) return;
  sqlite3_result_int64(context, part_value(part, s));
}

void tsql_datename(sqlite3_context* context, int argc, sqlite3_value** argv) {
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
  if (any_null(context, argc, argv)) return;
  Part part;
  Serial s;
  if (!read_part(context, argv[0], "datename", part) || !read_datetime(context, argv[1], s)) return;
  const int64_t value = part_value(part, s);
  // part_value gives 1..12 for a month, hence value - 1.
  if (part == Part::kMonth) return result_text(context, kMonths[value - 1]);
  // The name comes from weekday_index, so it does not depend on DATEFIRST, unlike datepart's
  // number.
  if (part == Part::kWeekday) return result_text(context, kWeekdays[weekday_index(s.days)]);
  result_text(context, std::to_string(value));
}

void tsql_eomonth(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  if (!read_datetime(context, argv[0], s)) return;
  // The time is dropped, so the result is a midnight value, written as 'yyyy-mm-dd'.
  s.ms = 0;
  int64_t months;
  // The month count must fit in int, as for SQL Server's EOMONTH.
  if (!int_argument(context, argv[1], months)) return;
  if (!add_months(s, months)) return raise_add_overflow(context);
  const DateTime p = from_serial(s);
  // add_months may already have clamped the day (2001-01-31 with n = 1 gives 2001-02-28); here it
  // is replaced by the month's last day anyway.
  s.days = days_from_civil(p.year, p.month, days_in_month(p.year, p.month));
  result_text(context, format_serial(s));
}

// The date parts of datetime2, time and datetimeoffset, to 100 ns (the
// translation refuses the parts a type has not):
//   tsql_temporal_datepart(part, x, type, as_name)
//   tsql_temporal_dateadd(part, n, x, type, precision)   a time wraps round
//                          midnight; a datetimeoffset keeps its offset
//   tsql_temporal_datediff(part, a, a_type, b, b_type, big)   a
//                          datetimeoffset counts in UTC; `big` allows bigint
//                          counts (DATEDIFF_BIG)

bool read_instant(sqlite3_context* context, sqlite3_value* value, sqlite3_value* type_name, Instant& out) {
  // An unknown type name and stored text that does not read as that type both give the same date
  // conversion error.
  const auto type = temporal_from_name(value_text(type_name));
  if (type && read_stored(value_text(value), *type, out)) return true;
  raise_date_conversion(context);
  return false;
}

int64_t part_of_instant(Part part, const Instant& at) {
  // Ticks are 100 ns. A fraction of 1234567 ticks gives millisecond 123, microsecond 123456 and
  // nanosecond 123456700.
  const int64_t fraction = at.ticks % kTicksPerSecond;
  switch (part) {
    case Part::kMillisecond: return fraction / 10000;
    case Part::kMicrosecond: return fraction / 10;
    case Part::kNanosecond: return fraction * 100;
    case Part::kTzOffset: return at.offset;
    // Other parts go through the datetime code with the ticks cut to milliseconds (ticks / 10000).
    default: return part_value(part, Serial{at.days, at.ticks / 10000});
  }
}

void tsql_temporal_datepart(sqlite3_context* context, int argc, sqlite3_value** argv) {
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
  if (any_null(context, argc, argv)) return;
  Part part;
  Instant at;
  // The flag selects both the result (a name or a number) and the function named in an
  // unknown-part error.
  const bool as_name = sqlite3_value_int(argv[3]) != 0;
  if (!read_part(context, argv[0], as_name ? "datename" : "datepart", part) ||
      !read_instant(context, argv[1], argv[2], at)) {
    return;
  }
  const int64_t value = part_of_instant(part, at);
  if (!as_name) return sqlite3_result_int64(context, value);
  if (part == Part::kMonth) return result_text(context, kMonths[value - 1]);
  if (part == Part::kWeekday) return result_text(context, kWeekdays[weekday_index(at.days)]);
  if (part == Part::kTzOffset) {
    // An offset of -330 minutes is written "-05:30", and 0 is "+00:00".
    const int64_t minutes = value < 0 ? -value : value;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", value < 0 ? '-' : '+', static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return result_text(context, buf);
  }
  result_text(context, std::to_string(value));
}

void tsql_temporal_dateadd(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Part part;
  Instant at;
  if (!read_part(context, argv[0], "dateadd", part) || !read_instant(context, argv[2], argv[3], at)) return;
  const std::string_view type = value_text(argv[3]);
  const double real = sqlite3_value_double(argv[1]);
  if (!(real > -2147483649.0 && real < 2147483648.0)) return raise_overflow(context, "expression", "int");
  const auto n =
      sqlite3_value_type(argv[1]) == SQLITE_INTEGER ? sqlite3_value_int64(argv[1]) : static_cast<int64_t>(real);
  const auto overflow = [&] {
    raise_error(context, kDateAddOverflow,
                "Adding a value to a '" + std::string(type) + "' column caused an overflow.");
  };
  Serial day{at.days, 0};
  __int128 ticks = 0;  // to add
  switch (part) {
    case Part::kYear:
    case Part::kQuarter:
    case Part::kMonth: {
      const int64_t months = part == Part::kYear ? n * 12 : part == Part::kQuarter ? n * 3 : n;
      const DateTime p = from_serial(day);
      const int64_t index = int64_t{p.year} * 12 + (p.month - 1) + months;
      const int64_t year = floor_div(index, 12);
      // The year may be anywhere in 1..9999, the range of these types, which is wider than
      // datetime's 1753 start.
      if (year < 1 || year > 9999) return overflow();
      const int month = static_cast<int>(index - year * 12) + 1;
      at.days =
          days_from_civil(static_cast<int>(year), month, std::min(p.day, days_in_month(static_cast<int>(year), month)));
      break;
    }
    case Part::kDayOfYear:
    case Part::kDay:
    // __int128 keeps n times a day in ticks from overflowing for any n that passed the int check.
    case Part::kWeekday: ticks = __int128{n} * kTicksPerDay; break;
    case Part::kWeek: ticks = __int128{n} * 7 * kTicksPerDay; break;
    case Part::kHour: ticks = __int128{n} * 3600 * kTicksPerSecond; break;
    case Part::kMinute: ticks = __int128{n} * 60 * kTicksPerSecond; break;
    case Part::kSecond: ticks = __int128{n} * kTicksPerSecond; break;
    case Part::kMillisecond: ticks = __int128{n} * 10000; break;
    case Part::kMicrosecond: ticks = __int128{n} * 10; break;
    // Nanoseconds round to the nearest 100 ns.
    case Part::kNanosecond: ticks = (n >= 0 ? n + 50 : n - 50) / 100; break;
    case Part::kIsoWeek:
    case Part::kTzOffset:
      return raise_error(context, kDatePartNotSupported,
                         "The datepart " + std::string(value_text(argv[0])) +
                             " is not supported by date function dateadd for data type " + std::string(type) + ".");
  }
  __int128 total = __int128{at.days} * kTicksPerDay + at.ticks + ticks;
  // A time wraps round midnight: 23:30 plus one hour becomes 00:30, and the day count becomes 0.
  if (type == "time") total %= kTicksPerDay, total += total < 0 ? kTicksPerDay : 0;
  // Floor division again, so a negative remainder moves to the previous day.
  at.days = static_cast<int64_t>(total / kTicksPerDay - (total % kTicksPerDay < 0 ? 1 : 0));
  at.ticks = static_cast<int64_t>(total - __int128{at.days} * kTicksPerDay);
  // Only date-carrying types are limited, to 0001-01-01 through 9999-12-31.
  if (type != "time" && (at.days < days_from_civil(1, 1, 1) || at.days > days_from_civil(9999, 12, 31))) {
    return overflow();
  }
  // The result keeps the type's precision: round to its digits.
  int64_t unit = 1;
  // unit is 10^(7 - precision): precision 3 gives 10000, so 1234567 ticks become 1230000;
  // precision 7 leaves the ticks as they are.
  for (int i = sqlite3_value_int(argv[4]); i < 7; ++i) unit *= 10;
  at.ticks = at.ticks / unit * unit;
  // Stored text: UTC for datetimeoffset.
  Instant stored = at;
  // 10:00 at +02:00 is stored as 08:00; the floor carry below moves the day when the shift crosses
  // midnight.
  if (type == "datetimeoffset") stored.ticks -= int64_t{at.offset} * 60 * kTicksPerSecond;
  const int64_t carry = floor_div(stored.ticks, kTicksPerDay);
  stored.days += carry, stored.ticks -= carry * kTicksPerDay;
  char buf[48];
  const int64_t seconds = stored.ticks / kTicksPerSecond;
  // Seven fraction digits, one for each 100-ns tick.
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%07lld", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                static_cast<long long>(stored.ticks % kTicksPerSecond));
  if (type == "time") return result_text(context, buf);
  const CivilDay d = civil_from_days(stored.days);
  std::string text = date_text(d.year, d.month, d.day) + ' ' + buf;
  if (type == "datetimeoffset") {
    const int minutes = at.offset < 0 ? -at.offset : at.offset;
    std::snprintf(buf, sizeof buf, " %c%02d:%02d", at.offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    text += buf;
  }
  result_text(context, text);
}

void tsql_temporal_datediff(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Part part;
  Instant a, b;
  if (!read_part(context, argv[0], "datediff", part) || !read_instant(context, argv[1], argv[2], a) ||
      !read_instant(context, argv[3], argv[4], b)) {
    return;
  }
  // big widens the allowed count from int to bigint, for DATEDIFF_BIG.
  const bool big = sqlite3_value_int(argv[5]) != 0;
  // A datetimeoffset counts boundaries in UTC.
  for (Instant* at : {&a, &b}) {
    // Each operand is shifted to UTC by its own offset before any boundary is counted.
    at->ticks -= int64_t{at->offset} * 60 * kTicksPerSecond;
    const int64_t carry = floor_div(at->ticks, kTicksPerDay);
    at->days += carry, at->ticks -= carry * kTicksPerDay;
  }
  const auto total = [](const Instant& at) { return __int128{at.days} * kTicksPerDay + at.ticks; };
  const auto fine = [&](int64_t ticks_per_part) {
    // Floor division, as floor_div does, so points before day 0 count correctly.
    const auto floor_of = [&](__int128 t) { return t / ticks_per_part - (t % ticks_per_part < 0 ? 1 : 0); };
    return floor_of(total(b)) - floor_of(total(a));
  };
  __int128 count = 0;
  switch (part) {
    case Part::kHour: count = fine(3600 * kTicksPerSecond); break;
    case Part::kMinute: count = fine(60 * kTicksPerSecond); break;
    case Part::kSecond: count = fine(kTicksPerSecond); break;
    case Part::kMillisecond: count = fine(10000); break;
    case Part::kMicrosecond: count = fine(10); break;
    // Counted in 100-ns ticks and then scaled, so the result is always a multiple of 100.
    case Part::kNanosecond: count = fine(1) * 100; break;
    case Part::kTzOffset:
      return raise_error(
          context, kDatePartNotSupported,
          "The datepart tzoffset is not supported by date function datediff for data type datetimeoffset.");
    // The coarser parts are counted from the days alone after the UTC shift, so the time of day
    // does not matter.
    default: count = boundaries(part, Serial{b.days, 0}) - boundaries(part, Serial{a.days, 0}); break;
  }
  // The bounds are held in __int128 so the comparison is exact for both widths.
  const __int128 low = big ? INT64_MIN : INT32_MIN, high = big ? INT64_MAX : INT32_MAX;
  if (count < low || count > high) {
    return raise_error(context, kDateDiffOverflow,
                       std::string("The ") + (big ? "datediff_big" : "datediff") +
                           " function resulted in an overflow. The number of dateparts separating two date/time "
                           "instances is too large. Try to use " +
                           (big ? "datediff_big" : "datediff") + " with a less precise datepart.");
  }
  sqlite3_result_int64(context, static_cast<int64_t>(count));
}
}  // namespace

int register_date_part_functions(sqlite3* handle) {
  // Each name is registered with a fixed argument count; register_functions stops at the first
  // entry that fails.
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_dateadd", 3, tsql_dateadd},
      {"tsql_datediff", 3, tsql_datediff},
      {"tsql_datepart", 2, tsql_datepart},
      {"tsql_datename", 2, tsql_datename},
      {"tsql_eomonth", 2, tsql_eomonth},
      {"tsql_temporal_datepart", 4, tsql_temporal_datepart},
      {"tsql_temporal_dateadd", 5, tsql_temporal_dateadd},
      {"tsql_temporal_datediff", 6, tsql_temporal_datediff},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
