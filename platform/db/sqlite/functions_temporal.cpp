// Conversions of datetime2, time and datetimeoffset (stored as
// functions_temporal.h says), and the functions that make one:
//
//   tsql_temporal(x, source, target, precision, style)
//                          x, text (source 'text') or a value of the named
//                          date and time type, as a value of `target` with
//                          `precision` fractional digits (datetime2, time and
//                          datetimeoffset; datetime, smalldatetime and date
//                          from the three). Text is read in the order of the
//                          CONVERT style (-1: none) with up to seven
//                          fractional digits and an optional offset, which
//                          only datetimeoffset keeps. Errors 241, 242, 281.
//   tsql_temporal_text(x, type, precision, style)
//                          the text CAST (style -1) or CONVERT gives.
//   tsql_sysdatetime(kind) now: 'local' datetime2, 'utc' datetime2, 'offset'
//                          datetimeoffset with the machine's offset.
//   tsql_datefromparts(y, m, d), tsql_timefromparts(h, mi, s, fraction, p),
//   tsql_datetime2fromparts(y, m, d, h, mi, s, fraction, p)
//                          values built from numbers; error 289 when a part
//                          (or the fraction has more digits than p) is out
//                          of range.
#include "platform/db/sqlite/functions_temporal.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/db/civil_date.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_datetime.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {

// Only these exact lowercase names are recognised; any other spelling or case gives nullopt.
// read_source then treats the source as text. tsql_temporal rejects an unrecognised target, and
// tsql_temporal_text raises a date conversion error.
std::optional<Temporal> temporal_from_name(std::string_view name) {
  if (name == "datetime") return Temporal::kDateTime;
  if (name == "smalldatetime") return Temporal::kSmallDateTime;
  if (name == "date") return Temporal::kDate;
  if (name == "datetime2") return Temporal::kDateTime2;
  if (name == "time") return Temporal::kTime;
  if (name == "datetimeoffset") return Temporal::kDateTimeOffset;
  return std::nullopt;
}

namespace {

// The inverse of temporal_from_name, used only in error messages; the return after the switch
// covers a value outside the enumerators.
const char* temporal_name(Temporal t) {
  switch (t) {
    case Temporal::kDateTime: return "datetime";
    case Temporal::kSmallDateTime: return "smalldatetime";
    case Temporal::kDate: return "date";
    case Temporal::kDateTime2: return "datetime2";
    case Temporal::kTime: return "time";
    case Temporal::kDateTimeOffset: return "datetimeoffset";
  }
  return "datetime";
}

// Only time has no date part; read_stored pins a time value to 1900-01-01.
bool has_date(Temporal t) { return t != Temporal::kTime; }
// The three types that keep seven fractional digits. read_source uses this to choose how many
// digits text may carry and whether an offset may be read.
bool is_precise(Temporal t) {
  return t == Temporal::kDateTime2 || t == Temporal::kTime || t == Temporal::kDateTimeOffset;
}

// Moves whole days of `ticks` into `days`, leaving 0 <= ticks < one day.
void normalize(Instant& at) {
  // Integer division truncates toward zero, so a negative remainder means the carry is one day too
  // high. Decrementing it floors the division: ticks = -1 gives carry -1, days - 1, and ticks =
  // one day minus one tick.
  int64_t carry = at.ticks / kTicksPerDay;
  if (at.ticks % kTicksPerDay < 0) --carry;
  at.days += carry;
  at.ticks -= carry * kTicksPerDay;
}

// The fraction is already in ticks (seven digits), so it is added unscaled; text without an offset
// gets offset 0.
Instant from_parts(const DateTextParts& parts) {
  const DateTime& p = parts.at;
  Instant at;
  at.days = days_from_civil(p.year, p.month, p.day);
  at.ticks = ((int64_t{p.hour} * 60 + p.minute) * 60 + p.second) * kTicksPerSecond + parts.fraction;
  at.offset = parts.offset.value_or(0);
  return at;
}

// The fraction rounded to `precision` digits (half up), carrying into the day.
void round_fraction(Instant& at, int precision) {
  // unit is 10^(7 - precision): precision 3 gives 10000, so 1234567 ticks becomes (1234567 + 5000)
  // / 10000 * 10000 = 1230000. Rounding 23:59:59.5 at precision 0 reaches a full day, which
  // normalize carries into days.
  int64_t unit = 1;
  for (int i = precision; i < 7; ++i) unit *= 10;
  at.ticks = (at.ticks + unit / 2) / unit * unit;
  normalize(at);
}

// "hh:mm:ss" and, for a precision above 0, "." and that many digits.
std::string time_text(int64_t ticks, int precision) {
  // Hours come from seconds / 3600, so ticks must lie within one day for two-digit output. The
  // fraction is printed to seven digits and then cut to `precision` (plus the dot), never rounded;
  // callers that need rounding call round_fraction first.
  const int64_t seconds = ticks / kTicksPerSecond;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  std::string out = buf;
  if (precision > 0) {
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(ticks % kTicksPerSecond));
    out.append(buf, static_cast<size_t>(precision) + 1);
  }
  return out;
}

// Sign first, then the absolute hours and minutes: -330 gives "-05:30", and 0 gives "+00:00".
std::string offset_text(int offset) {
  char buf[16];
  const int minutes = offset < 0 ? -offset : offset;
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return buf;
}

std::string day_text(int64_t days) {
  const CivilDay d = civil_from_days(days);
  return date_text(d.year, d.month, d.day);
}

// The stored text of a value of a precise type, its fraction already rounded.
std::string stored_text(Instant at, Temporal type) {
  // Stored values always carry seven fractional digits. A datetimeoffset holds the local time and
  // is written as UTC with the offset appended: local 10:00 at +02:00 becomes "08:00:00.0000000
  // +02:00", with normalize handling a shift across midnight. read_stored undoes this.
  switch (type) {
    case Temporal::kTime: return time_text(at.ticks, 7);
    case Temporal::kDateTimeOffset: {
      const int offset = at.offset;
      at.ticks -= int64_t{offset} * 60 * kTicksPerSecond;
      normalize(at);
      return day_text(at.days) + ' ' + time_text(at.ticks, 7) + ' ' + offset_text(offset);
    }
    default: return day_text(at.days) + ' ' + time_text(at.ticks, 7);
  }
}

// Milliseconds are truncated from the ticks (10000 ticks each), so styles that go through this
// lose sub-millisecond digits.
DateTime date_time_of(const Instant& at) {
  DateTime p;
  const CivilDay d = civil_from_days(at.days);
  p.year = d.year, p.month = d.month, p.day = d.day;
  const int64_t seconds = at.ticks / kTicksPerSecond;
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  p.millisecond = static_cast<int>(at.ticks % kTicksPerSecond / 10000);
  return p;
}

// Inclusive range from 1 January of first_year through 9999-12-31.
bool in_year_range(const Instant& at, int first_year) {
  return at.days >= days_from_civil(first_year, 1, 1) && at.days <= days_from_civil(9999, 12, 31);
}

void raise_out_of_range(sqlite3_context* context, std::string_view source, Temporal target) {
  raise_error(context, kDateOutOfRange,
              "The conversion of a " + std::string(source) + " data type to a " + temporal_name(target) +
                  " data type resulted in an out-of-range value.");
}

// The ticks of the day as whole milliseconds.
int64_t at_ms(const Instant& at) { return at.ticks / 10000; }

// Reads x of type `source` ("text" or a date and time type's name).
bool read_source(sqlite3_context* context, sqlite3_value* x, std::string_view source, Temporal target, int64_t style,
                 Instant& out) {
  // When `source` names a type, x is that type's stored text and parse failure is a conversion
  // error. Any other source is parsed as text, in the order of the style.
  const std::string_view text = value_text(x);
  if (auto type = temporal_from_name(source)) {
    if (!read_stored(text, *type, out)) {
      raise_date_conversion(context);
      return false;
    }
    if (*type == Temporal::kDateTime) {
      // A datetime's milliseconds stand for ticks of 1/300 second: .123 is
      // 37/300 second, 0.1233333.
      const int64_t ticks300 = (at_ms(out) * 3 + 5) / 10;
      // Both steps round to nearest: +5 is half of 10 and +150 half of 300. 37/300 s yields (37 *
      // kTicksPerSecond + 150) / 300 ticks.
      out.ticks = (ticks300 * kTicksPerSecond + 150) / 300;
    }
    return true;
  }
  // A negative style uses the session's DATEFORMAT; a non-negative style must be one
  // date_style_order knows, else the invalid style error names the target type.
  DateOrder order = DateOrder::kSession;
  if (style >= 0 && !date_style_order(style, order)) {
    raise_error(
        context, kInvalidDateStyle,
        std::to_string(style) + " is not a valid style number when converting to " + temporal_name(target) + ".");
    return false;
  }
  DateTextParts parts;
  // Text for datetime and smalldatetime may carry at most three fractional digits, the others
  // seven. The flag is true only for precise targets, and an offset read from text survives only
  // for datetimeoffset.
  const int digits = is_precise(target) || target == Temporal::kDate ? 7 : 3;
  switch (read_date_text(text, parts, order, digits, is_precise(target))) {
    case DateStatus::kOk: break;
    case DateStatus::kNotADate: raise_date_conversion(context); return false;
    // Out-of-range text is reported as a varchar conversion, as SQL Server words it.
    case DateStatus::kOutOfRange: raise_out_of_range(context, "varchar", target); return false;
  }
  out = from_parts(parts);
  if (target != Temporal::kDateTimeOffset) out.offset = 0;
  return true;
}

// Only x is checked for NULL: a NULL x gives NULL, while the other arguments are read as they
// come. The value is read into an Instant, then rounded, range-checked and formatted according to
// the target.
void tsql_temporal(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, 1, argv)) return;
  const std::string_view source = value_text(argv[1]);
  const auto target = temporal_from_name(value_text(argv[2]));
  const int precision = sqlite3_value_int(argv[3]);
  if (!target || precision < 0 || precision > 7) return raise_error(context, kUserError, "tsql_temporal: bad target");
  Instant at;
  if (!read_source(context, argv[0], source, *target, sqlite3_value_int64(argv[4]), at)) return;
  // Error messages name a text source varchar, matching the wording of read_source.
  const std::string_view from = source == "text" ? std::string_view("varchar") : source;
  switch (*target) {
    case Temporal::kDateTime2:
    case Temporal::kDateTimeOffset:
      // Rounding comes before the range check, so a value that rounds past 9999-12-31 is out of
      // range. A time source is set to 1900-01-01 after rounding, so a carry past midnight does
      // not move its date.
      round_fraction(at, precision);
      if (!in_year_range(at, 1)) return raise_out_of_range(context, from, *target);
      if (source == "time") at.days = days_from_civil(1900, 1, 1);
      return result_text(context, stored_text(at, *target));
    // stored_text of a time prints only the ticks, so a day carried by rounding is dropped:
    // 23:59:59.9999999 at precision 0 becomes 00:00:00.
    case Temporal::kTime: round_fraction(at, precision); return result_text(context, stored_text(at, *target));
    // The time of day is dropped without rounding.
    case Temporal::kDate:
      if (source == "time") {
        return raise_error(context, kConversionNotAllowed,
                           "Explicit conversion from data type time to date is not allowed.");
      }
      if (!in_year_range(at, 1)) return raise_out_of_range(context, from, *target);
      return result_text(context, day_text(at.days));
    case Temporal::kDateTime: {
      if (source == "time") at.days = days_from_civil(1900, 1, 1);
      // datetime counts time in ticks of 1/300 second.
      const int64_t ticks300 = (at.ticks * 3 + 50000) / 100000;
      const Serial s = {at.days, (ticks300 * 10 + 1) / 3};
      // Rounding can make ms reach a full day (23:59:59.999 rounds up to it), so the range check
      // uses the day it lands on.
      const int64_t day = s.days + s.ms / kMsPerDay;
      if (day < days_from_civil(1753, 1, 1) || day > days_from_civil(9999, 12, 31)) {
        return raise_out_of_range(context, from, *target);
      }
      return result_text(context, format_serial(s));
    }
    case Temporal::kSmallDateTime: {
      if (source == "time") at.days = days_from_civil(1900, 1, 1);
      const int64_t minute = 60 * kTicksPerSecond;
      // Rounds half up to the whole minute; normalize carries 23:59:30 into the next day before
      // the range check.
      at.ticks = (at.ticks + minute / 2) / minute * minute;
      normalize(at);
      if (at.days < days_from_civil(1900, 1, 1) || at.days > days_from_civil(2079, 6, 6)) {
        return raise_out_of_range(context, from, *target);
      }
      return result_text(context, format_serial(Serial{at.days, at.ticks / 10000}));
    }
  }
}

// The text of a precise value in a CONVERT style; nullopt for a style SQL
// Server does not have.
std::optional<std::string> styled_text(const Instant& at, Temporal type, int precision, int64_t style) {
  // date is computed even for time, whose day read_stored fixed at 1900-01-01. Styles handled here
  // print the fraction to `precision`; style 127 turns a datetimeoffset into UTC with a trailing
  // Z.
  const std::string date = day_text(at.days);
  switch (style) {
    case -1:
      if (type == Temporal::kTime) return time_text(at.ticks, precision);
      if (type == Temporal::kDateTimeOffset) {
        return date + ' ' + time_text(at.ticks, precision) + ' ' + offset_text(at.offset);
      }
      return date + ' ' + time_text(at.ticks, precision);
    case 8:
    case 108:
    case 24: return time_text(at.ticks, 0);
    case 20:
    case 120: return type == Temporal::kTime ? time_text(at.ticks, 0) : date + ' ' + time_text(at.ticks, 0);
    case 21:
    case 25:
    case 121:
      return type == Temporal::kTime ? time_text(at.ticks, precision) : date + ' ' + time_text(at.ticks, precision);
    case 126:
      return type == Temporal::kTime ? time_text(at.ticks, precision) : date + 'T' + time_text(at.ticks, precision);
    case 127: {
      if (type != Temporal::kDateTimeOffset) return date + 'T' + time_text(at.ticks, precision);
      Instant utc = at;
      utc.ticks -= int64_t{at.offset} * 60 * kTicksPerSecond;
      normalize(utc);
      return day_text(utc.days) + 'T' + time_text(utc.ticks, precision) + 'Z';
    }
    default: break;
  }
  // Any other style goes to datetime_style_text with millisecond precision, which gives nullopt
  // for a style it lacks. Only styles 0, 9, 100 and 109 get the offset appended.
  auto text = datetime_style_text(date_time_of(at), style);
  if (text && type == Temporal::kDateTimeOffset && (style == 0 || style == 100 || style == 9 || style == 109)) {
    *text += ' ' + offset_text(at.offset);
  }
  return text;
}

// A NULL in any argument gives NULL. An unknown type name and unreadable stored text both raise
// the date conversion error; the fraction is cut, not rounded, to `precision`.
void tsql_temporal_text(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const auto type = temporal_from_name(value_text(argv[1]));
  const int precision = sqlite3_value_int(argv[2]);
  const int64_t style = sqlite3_value_int64(argv[3]);
  Instant at;
  if (!type || !read_stored(value_text(argv[0]), *type, at)) return raise_date_conversion(context);
  auto text = styled_text(at, *type, precision, style);
  if (!text) {
    return raise_error(context, kInvalidDateStyle,
                       std::to_string(style) + " is not a valid style number when converting from " +
                           temporal_name(*type) + " to a character string.");
  }
  result_text(context, *text);
}

void tsql_sysdatetime(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const std::string_view kind = value_text(argv[0]);
  const auto now = std::chrono::system_clock::now();
  // Nanoseconds / 100 gives ticks of 100 ns since the clock's epoch; normalize later splits them
  // into days and time of day.
  const int64_t since_epoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  Instant at{0, since_epoch, 0};
  // Any kind other than 'utc' adds the machine's offset from tm_gmtoff, in minutes. For 'offset',
  // stored_text subtracts it again and writes UTC with the offset; an unknown kind acts as
  // 'local'.
  if (kind != "utc") {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    at.offset = static_cast<int>(local.tm_gmtoff / 60);
    at.ticks += int64_t{at.offset} * 60 * kTicksPerSecond;
  }
  normalize(at);
  if (kind != "offset") at.offset = 0;
  result_text(context, stored_text(at, kind == "offset" ? Temporal::kDateTimeOffset : Temporal::kDateTime2));
}

void raise_invalid_parts(sqlite3_context* context, const char* type) {
  raise_error(
      context, kCannotConstructDate,
      std::string("Cannot construct data type ") + type + ", some of the arguments have values which are not valid.");
}

// The range checks short-circuit before the casts, so days_in_month only sees year and month in
// range.
bool valid_day(int64_t y, int64_t m, int64_t d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 &&
         d <= days_in_month(static_cast<int>(y), static_cast<int>(m));
}

// The ticks of h:mi:s plus `fraction` of 10^-precision seconds; false when
// out of range.
bool time_of_parts(sqlite3_context* context, sqlite3_value** argv, const char* type, int64_t& ticks) {
  // argv points at the hour; tsql_datetime2fromparts passes argv + 3. limit is 10^precision, so
  // precision 3 with fraction 5 adds 5 * (kTicksPerSecond / 1000) ticks, that is 0.005 s.
  const int64_t h = sqlite3_value_int64(argv[0]), mi = sqlite3_value_int64(argv[1]), s = sqlite3_value_int64(argv[2]);
  const int64_t fraction = sqlite3_value_int64(argv[3]), precision = sqlite3_value_int64(argv[4]);
  int64_t limit = 1;
  for (int i = 0; i < precision; ++i) limit *= 10;
  // The fraction counts units of 10^-precision seconds: it must fit them.
  if (precision < 0 || precision > 7 || fraction >= limit) {
    raise_invalid_parts(context, type);
    return false;
  }
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || fraction < 0) {
    raise_invalid_parts(context, type);
    return false;
  }
  ticks = ((h * 60 + mi) * 60 + s) * kTicksPerSecond + fraction * (kTicksPerSecond / limit);
  return true;
}

void tsql_datefromparts(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int64_t y = sqlite3_value_int64(argv[0]), m = sqlite3_value_int64(argv[1]), d = sqlite3_value_int64(argv[2]);
  if (!valid_day(y, m, d)) return raise_invalid_parts(context, "date");
  result_text(context, date_text(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)));
}

void tsql_timefromparts(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  int64_t ticks = 0;
  // Written in the stored form with seven digits, whatever p is.
  if (time_of_parts(context, argv, "time", ticks)) result_text(context, time_text(ticks, 7));
}

void tsql_datetime2fromparts(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int64_t y = sqlite3_value_int64(argv[0]), m = sqlite3_value_int64(argv[1]), d = sqlite3_value_int64(argv[2]);
  int64_t ticks = 0;
  // The time parts are checked before the date, so a bad time is reported even when the date is
  // also bad.
  if (!time_of_parts(context, argv + 3, "datetime2", ticks)) return;
  if (!valid_day(y, m, d)) return raise_invalid_parts(context, "datetime2");
  const Instant at{days_from_civil(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)), ticks, 0};
  result_text(context, stored_text(at, Temporal::kDateTime2));
}

}  // namespace

// Stored text is always year-month-day with up to seven digits, and an offset is read only for
// datetimeoffset. For that type the local time is restored from UTC.
bool read_stored(std::string_view text, Temporal type, Instant& out) {
  DateTextParts parts;
  if (read_date_text(text, parts, DateOrder::kYmd, 7, type == Temporal::kDateTimeOffset) != DateStatus::kOk) {
    return false;
  }
  out = from_parts(parts);
  if (type == Temporal::kDateTimeOffset) {
    // Stored in UTC: the local time is the offset ahead.
    out.ticks += int64_t{out.offset} * 60 * kTicksPerSecond;
    normalize(out);
  } else {
    out.offset = 0;
  }
  if (!has_date(type)) out.days = days_from_civil(1900, 1, 1);
  return true;
}

// The CAST form (style -1) of a stored value; nullopt when the stored text cannot be read.
std::optional<std::string> temporal_display_text(std::string_view stored, Temporal type, int precision) {
  Instant at;
  if (!read_stored(stored, type, at)) return std::nullopt;
  return styled_text(at, type, precision, -1);
}

int register_temporal_functions(sqlite3* handle) {
  // tsql_sysdatetime gets only SQLITE_UTF8, not kPureFunction: its result changes between calls,
  // so it must not be marked deterministic.
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_temporal", 5, tsql_temporal},
      {"tsql_temporal_text", 4, tsql_temporal_text},
      {"tsql_sysdatetime", 1, tsql_sysdatetime, SQLITE_UTF8},
      {"tsql_datefromparts", 3, tsql_datefromparts},
      {"tsql_timefromparts", 5, tsql_timefromparts},
      {"tsql_datetime2fromparts", 8, tsql_datetime2fromparts},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
