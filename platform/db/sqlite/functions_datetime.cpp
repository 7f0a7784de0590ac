// datetime and smalldatetime: conversions from text (read as
// functions_date_text.cpp reads it) and numbers, the canonical storage text,
// year(), month(), day(), and the text and numbers CAST and CONVERT make of
// a datetime.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/db/civil_date.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_datetime.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {

// The day count comes from days_from_civil and the time becomes milliseconds since midnight, with
// no rounding; round_to_ticks does that afterwards.
Serial to_serial(const DateTime& p) {
  return {days_from_civil(p.year, p.month, p.day),
          ((p.hour * 60 + p.minute) * 60 + p.second) * int64_t{1000} + p.millisecond};
}

DateTime from_serial(Serial s) {
  // Rounding can leave ms at a full day or more, for example 86400000 after 23:59:59.999 rounds
  // up. This step carries it into days, so the date printed is the next day at 00:00:00.000.
  s.days += s.ms / kMsPerDay;
  s.ms %= kMsPerDay;
  DateTime p;
  const CivilDay day = civil_from_days(s.days);
  p.year = day.year, p.month = day.month, p.day = day.day;
  p.hour = static_cast<int>(s.ms / 3600000);
  p.minute = static_cast<int>(s.ms / 60000 % 60);
  p.second = static_cast<int>(s.ms / 1000 % 60);
  p.millisecond = static_cast<int>(s.ms % 1000);
  return p;
}

// This method snaps milliseconds of the day to 1/300-second ticks. The first line takes the
// nearest tick and the second turns it back into milliseconds. For example, 2 ms becomes tick 1
// and then 3 ms, 5 ms becomes tick 2 and then 7 ms, and 999 ms becomes tick 300 and then 1000 ms,
// which carries into the next second.
Serial round_to_ticks(Serial s) {
  const int64_t ticks = (s.ms * 3 + 5) / 10;
  s.ms = (ticks * 10 + 1) / 3;
  return s;
}

// from_serial runs first, so any overflow of ms into the next day is carried before the text is
// built.
std::string format_serial(Serial s) { return datetime_text(from_serial(s)); }

// The text CONVERT(varchar, d, style) gives; nullopt for a style SQL Server
// does not have for datetime. CAST uses style 0.
std::optional<std::string> datetime_style_text(const DateTime& d, int64_t style) {
  // The table is indexed by month - 1, so d.month must be 1-12, which from_serial gives.
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  // The short styles (1-14, 22) show the year as two digits.
  const int yy = d.year % 100;
  // The 12-hour clock maps 0 to 12, 12 to 12 and 13 to 1. For example, 2024-03-05 14:07 in style 0
  // reads "Mar  5 2024  2:07PM", with %2d padding the day and hour with blanks.
  const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
  const char* ampm = d.hour < 12 ? "AM" : "PM";
  const char* mon = kMonths[d.month - 1];
  switch (style) {
    case 0:
    case 100: std::snprintf(buf, sizeof buf, "%s %2d %d %2d:%02d%s", mon, d.day, d.year, hour12, d.minute, ampm); break;
    case 9:
    case 109:
      std::snprintf(buf, sizeof buf, "%s %2d %d %2d:%02d:%02d:%03d%s", mon, d.day, d.year, hour12, d.minute, d.second,
                    d.millisecond, ampm);
      break;
    case 1: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.month, d.day, yy); break;
    case 101: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year); break;
    case 2: std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", yy, d.month, d.day); break;
    case 102: std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", d.year, d.month, d.day); break;
    case 3: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.day, d.month, yy); break;
    case 103: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year); break;
    case 4: std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", d.day, d.month, yy); break;
    case 104: std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year); break;
    case 5: std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.day, d.month, yy); break;
    case 105: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.day, d.month, d.year); break;
    case 6: std::snprintf(buf, sizeof buf, "%02d %s %02d", d.day, mon, yy); break;
    case 106: std::snprintf(buf, sizeof buf, "%02d %s %04d", d.day, mon, d.year); break;
    case 7: std::snprintf(buf, sizeof buf, "%s %02d, %02d", mon, d.day, yy); break;
    case 107: std::snprintf(buf, sizeof buf, "%s %02d, %04d", mon, d.day, d.year); break;
    case 8:
    case 24:
    case 108: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.hour, d.minute, d.second); break;
    case 22:
      std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %2d:%02d:%02d %s", d.month, d.day, yy, hour12, d.minute, d.second,
                    ampm);
      break;
    case 10: std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.month, d.day, yy); break;
    case 110: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month, d.day, d.year); break;
    case 11: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", yy, d.month, d.day); break;
    case 111: std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day); break;
    case 12: std::snprintf(buf, sizeof buf, "%02d%02d%02d", yy, d.month, d.day); break;
    case 112: std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day); break;
    case 13:
    case 113:
      std::snprintf(buf, sizeof buf, "%02d %s %04d %02d:%02d:%02d:%03d", d.day, mon, d.year, d.hour, d.minute, d.second,
                    d.millisecond);
      break;
    case 14:
    case 114: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%03d", d.hour, d.minute, d.second, d.millisecond); break;
    case 20:
    case 120:
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                    d.second);
      break;
    case 21:
    case 25:
    case 121:
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month, d.day, d.hour, d.minute,
                    d.second, d.millisecond);
      break;
    case 23: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day); break;
    case 126:
    case 127:  // with a time zone only for datetimeoffset
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                    d.second);
      // "yyyy-mm-ddThh:mm:ss" is exactly 19 characters for any year from 1 to 9999. The fraction
      // is appended there, and only when it is not zero.
      if (d.millisecond) std::snprintf(buf + 19, sizeof buf - 19, ".%03d", d.millisecond);
      break;
    // An unknown style returns nullopt, and tsql_datetime_text turns that into the invalid-style
    // error.
    default: return std::nullopt;
  }
  return std::string(buf);
}

// The order CONVERT(datetime, text, style) reads a numeric date in; false
// for a number that is no date style.
bool date_style_order(int64_t style, DateOrder& order) {
  // US styles read month first and British and European ones day first. Every other style falls
  // through to ymd.
  switch (style) {
    case 1:
    case 101:
    case 10:
    case 110:
    case 22: order = DateOrder::kMdy; return true;
    case 3:
    case 103:
    case 4:
    case 104:
    case 5:
    case 105: order = DateOrder::kDmy; return true;
    default: break;
  }
  // order is set to ymd even for a style that is rejected. For example, style 23 gives ymd and
  // true, while 19 or 115 gives false.
  order = DateOrder::kYmd;
  return (style >= 0 && style <= 14) || (style >= 20 && style <= 25) || (style >= 100 && style <= 114) ||
         style == 120 || style == 121 || style == 126 || style == 127 || style == 130 || style == 131;
}

namespace {

// smalldatetime keeps whole minutes: 29.998 seconds round down, 29.999 up.
Serial round_to_minute(Serial s) {
  // Adding half a minute and truncating rounds to the nearest minute. The value has already been
  // through tick rounding, so 29.999 seconds arrives as 30.000 and rounds up, while 29.998 stays
  // and rounds down.
  s.ms = (s.ms + 30000) / 60000 * 60000;
  return s;
}

}  // namespace

// A number is read as days relative to kSerial1900, with the fraction as the time of day. Text
// goes through parse_datetime.
bool read_datetime(sqlite3_context* context, sqlite3_value* value, Serial& out, DateOrder order, int first_year) {
  const int type = sqlite3_value_type(value);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    const double days = sqlite3_value_double(value);
    // The whole value is rounded once, to 1/300-second ticks. For example, 1.5 gives 38880000
    // ticks, one whole day plus 12960000 ticks, which is 43200000 ms, or 12:00.
    const double ticks = std::round(days * 86400.0 * 300.0);
    const int64_t first = days_from_civil(1753, 1, 1) - kSerial1900;
    const int64_t last = days_from_civil(9999, 12, 31) - kSerial1900;
    // The test is written negated so that NaN, which fails every comparison, is rejected too. The
    // range runs from 1753-01-01 up to, but not including, the day after 9999-12-31.
    if (!(days >= static_cast<double>(first) && days < static_cast<double>(last + 1))) {
      raise_overflow(context, "expression", "datetime");
      return false;
    }
    // floor keeps the tick of the day non-negative for values before the base day. For example,
    // -0.25 gives whole_days -1 and 64800000 ms, which is 18:00 on the day before.
    const auto whole_days = static_cast<int64_t>(std::floor(ticks / (86400.0 * 300.0)));
    const auto tick_of_day = static_cast<int64_t>(ticks - static_cast<double>(whole_days) * 86400.0 * 300.0);
    out = {kSerial1900 + whole_days, (tick_of_day * 10 + 1) / 3};
    return true;
  }
  // first_year decides which type the out-of-range message names. The numeric branch above does
  // not use it.
  switch (parse_datetime(value_text(value), out, order, first_year)) {
    case DateStatus::kOk: return true;
    case DateStatus::kNotADate: raise_date_conversion(context); return false;
    case DateStatus::kOutOfRange:
      raise_date_out_of_range(context, first_year == kFirstDatetimeYear ? "datetime" : "date");
      return false;
  }
  return false;
}

namespace {

// tsql_to_datetime(x [, style]): text read in the order of CONVERT's style,
// or a number of days.
bool read_styled_datetime(sqlite3_context* context, int argc, sqlite3_value** argv, Serial& out, const char* type,
                          int first_year = kFirstDatetimeYear) {
  // kSession is left for read_numeric_date to replace with the session's order.
  DateOrder order = DateOrder::kSession;
  if (argc > 1) {
    const int64_t style = sqlite3_value_int64(argv[1]);
    // An invalid style raises its error before the value is read at all.
    if (!date_style_order(style, order)) {
      raise_error(context, kInvalidDateStyle,
                  std::to_string(style) + " is not a valid style number when converting to " + type + ".");
      return false;
    }
  }
  return read_datetime(context, argv[0], out, order, first_year);
}

void tsql_to_datetime(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  if (read_styled_datetime(context, argc, argv, s, "datetime")) result_text(context, format_serial(s));
}

void tsql_to_smalldatetime(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  // The value is read as a datetime, from 1753 on, and then rounded to the minute. The range check
  // comes after rounding, because 2079-06-06 23:59:30 rounds into 2079-06-07 and must be rejected.
  if (!read_styled_datetime(context, argc, argv, s, "smalldatetime")) return;
  s = round_to_minute(s);
  // Rounding to the minute can reach a full day, so the carry is counted here.
  const int64_t day = s.days + s.ms / kMsPerDay;
  if (day < kSerial1900 || day > days_from_civil(2079, 6, 6)) {
    return raise_date_out_of_range(context, "smalldatetime");
  }
  result_text(context, format_serial(s));
}

// tsql_to_date(x [, style]): the day of a datetime, or text read as one
// (years from 1 on).
void tsql_to_date(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  // first_year 1 lets text name years before 1753. A number is still held to the datetime range,
  // because the numeric branch ignores first_year.
  if (!read_styled_datetime(context, argc, argv, s, "date", 1)) return;
  // Clearing ms keeps only the day count, so a time that rounded up to midnight does not move the
  // date.
  s.ms = 0;
  result_text(context, format_serial(s));
}

template <int DateTime::*Part>
void date_part(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  // from_serial carries rounding overflow first, so '2024-01-01 23:59:59.999' reports day 2.
  if (read_datetime(context, argv[0], s)) sqlite3_result_int(context, from_serial(s).*Part);
}

// tsql_datetime_number(d, whole): d as days since 1900-01-01, the time of day
// as their fraction (a REAL); with `whole`, rounded to the nearest day at noon
// (an INTEGER), as CAST to an integer type does.
void tsql_datetime_number(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  if (!read_datetime(context, argv[0], s)) return;
  // The day count is taken relative to kSerial1900, so the base day is 0.
  const int64_t days = s.days - kSerial1900;
  // The second argument selects the whole form, which rounds half up at noon. For example,
  // 12:00:00.000 adds one day and 11:59:59.997 does not.
  if (sqlite3_value_int(argv[1]) != 0) return sqlite3_result_int64(context, days + (s.ms >= kMsPerDay / 2 ? 1 : 0));
  // Without the whole form, the time is a fraction of a day, so 06:00 adds 0.25.
  sqlite3_result_double(context, static_cast<double>(days) + static_cast<double>(s.ms) / kMsPerDay);
}

// tsql_datetime_text(d, style): a datetime as text, CAST (style 0) or CONVERT.
void tsql_datetime_text(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  if (!read_datetime(context, argv[0], s)) return;
  const int64_t style = sqlite3_value_int64(argv[1]);
  // from_serial runs first, so the style text never shows an hour of 24 or a day overflow.
  auto text = datetime_style_text(from_serial(s), style);
  if (!text) {
    return raise_error(
        context, kInvalidDateStyle,
        std::to_string(style) + " is not a valid style number when converting from datetime to a character string.");
  }
  result_text(context, *text);
}

}  // namespace

int register_datetime_functions(sqlite3* handle) {
  // The one- and two-argument forms of each conversion share one function, which uses argc to see
  // whether a style was given. year, month and day each instantiate date_part with a different
  // field.
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_to_datetime", 1, tsql_to_datetime},
      {"tsql_to_smalldatetime", 1, tsql_to_smalldatetime},
      {"tsql_to_datetime", 2, tsql_to_datetime},
      {"tsql_to_smalldatetime", 2, tsql_to_smalldatetime},
      {"tsql_to_date", 1, tsql_to_date},
      {"tsql_to_date", 2, tsql_to_date},
      {"year", 1, date_part<&DateTime::year>},
      {"month", 1, date_part<&DateTime::month>},
      {"day", 1, date_part<&DateTime::day>},
      {"tsql_datetime_text", 2, tsql_datetime_text},
      {"tsql_datetime_number", 2, tsql_datetime_number},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
