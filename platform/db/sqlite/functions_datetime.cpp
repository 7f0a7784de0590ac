// datetime and smalldatetime: reading date text as SQL Server does under
// DATEFORMAT ymd, the canonical storage text, year(), month(), day(), and
// the text CAST and CONVERT make of a datetime.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/db/civil_date.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

constexpr int64_t kMsPerDay = 86400000;

enum class DateStatus { kOk, kNotADate, kOutOfRange };

// A point in time as whole days since 1970-01-01 and milliseconds of the day.
struct Serial {
  int64_t days = 0;
  int64_t ms = 0;
};

Serial to_serial(const DateTime& p) {
  return {days_from_civil(p.year, p.month, p.day),
          ((p.hour * 60 + p.minute) * 60 + p.second) * int64_t{1000} + p.millisecond};
}

DateTime from_serial(Serial s) {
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

// datetime keeps time in ticks of 1/300 second: milliseconds round to
// .000, .003 or .007, and .999 carries into the next second.
Serial round_to_ticks(Serial s) {
  const int64_t ticks = (s.ms * 3 + 5) / 10;
  s.ms = (ticks * 10 + 1) / 3;
  return s;
}

constexpr int64_t kSerial1900 = days_from_civil(1900, 1, 1);

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool at_end() const { return pos_ == text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[pos_]; }
  bool accept(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  bool accept_word(std::string_view word) {  // ASCII letters, any case
    if (text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      if ((text_[pos_ + i] | 0x20) != word[i]) return false;
    }
    pos_ += word.size();
    return true;
  }
  size_t skip_blanks() {
    const size_t start = pos_;
    while (peek() == ' ') ++pos_;
    return pos_ - start;
  }
  // Reads a run of digits; returns how many (0 when none) and their value.
  int digits(int& value) {
    int count = 0;
    value = 0;
    while (peek() >= '0' && peek() <= '9') {
      if (count < 9) value = value * 10 + (peek() - '0');
      ++count;
      ++pos_;
    }
    return count;
  }
  int count_digits_ahead() const {
    size_t i = pos_;
    while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9') ++i;
    return static_cast<int>(i - pos_);
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Reads "yyyy-mm-dd" ('-', '/' or '.' as separator, one- or two-digit month
// and day, two-digit years 00-49 as 20xx) or "yyyymmdd".
DateStatus read_date(Scanner& in, DateTime& p) {
  const int lead = in.count_digits_ahead();
  int value;
  if (lead == 8) {
    in.digits(value);
    p.year = value / 10000, p.month = value / 100 % 100, p.day = value % 100;
  } else if (lead == 4 || lead == 2) {
    in.digits(p.year);
    if (lead == 2) p.year += p.year < 50 ? 2000 : 1900;
    const char separator = in.peek();
    if (separator != '-' && separator != '/' && separator != '.') return DateStatus::kNotADate;
    in.accept(separator);
    const int month_digits = in.digits(p.month);
    if (month_digits < 1 || month_digits > 2 || !in.accept(separator)) return DateStatus::kNotADate;
    const int day_digits = in.digits(p.day);
    if (day_digits < 1 || day_digits > 2) return DateStatus::kNotADate;
  } else {
    return DateStatus::kNotADate;
  }
  if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > days_in_month(p.year, p.month)) {
    return DateStatus::kOutOfRange;
  }
  return DateStatus::kOk;
}

// Reads "hh:mm[:ss[.fff]]" (or ":fff" milliseconds) with an optional AM/PM.
DateStatus read_time(Scanner& in, DateTime& p) {
  const int hour_digits = in.digits(p.hour);
  if (hour_digits < 1 || hour_digits > 2 || !in.accept(':')) return DateStatus::kNotADate;
  const int minute_digits = in.digits(p.minute);
  if (minute_digits < 1 || minute_digits > 2) return DateStatus::kNotADate;
  if (in.accept(':')) {
    const int second_digits = in.digits(p.second);
    if (second_digits < 1 || second_digits > 2) return DateStatus::kNotADate;
    if (in.accept('.')) {
      int fraction;
      const int fraction_digits = in.digits(fraction);
      if (fraction_digits < 1 || fraction_digits > 3) return DateStatus::kNotADate;
      for (int i = fraction_digits; i < 3; ++i) fraction *= 10;
      p.millisecond = fraction;
    } else if (in.accept(':')) {
      const int ms_digits = in.digits(p.millisecond);
      if (ms_digits < 1 || ms_digits > 3) return DateStatus::kNotADate;
    }
  }
  in.skip_blanks();
  const bool am = in.accept_word("am");
  const bool pm = !am && in.accept_word("pm");
  if (am || pm) {
    if (p.hour < 1 || p.hour > 12) return DateStatus::kNotADate;
    p.hour = p.hour % 12 + (pm ? 12 : 0);
  }
  if (p.hour > 23 || p.minute > 59 || p.second > 59) return DateStatus::kNotADate;
  return DateStatus::kOk;
}

DateStatus parse_datetime(std::string_view text, Serial& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  DateTime p;
  Scanner in(text);
  const int lead = in.count_digits_ahead();
  const bool time_only = (lead == 1 || lead == 2) && text.size() > static_cast<size_t>(lead) && text[lead] == ':';
  if (!text.empty() && !time_only) {
    if (DateStatus status = read_date(in, p); status != DateStatus::kOk) return status;
    if (!in.at_end()) {
      if (!in.accept('T') && in.skip_blanks() == 0) return DateStatus::kNotADate;
      if (in.at_end()) return DateStatus::kNotADate;  // a 'T' with no time after it
    }
  }
  if (!in.at_end()) {
    if (DateStatus status = read_time(in, p); status != DateStatus::kOk) return status;
    if (!in.at_end()) return DateStatus::kNotADate;
  }
  if (p.year < 1753 || p.year > 9999) return DateStatus::kOutOfRange;
  out = round_to_ticks(to_serial(p));
  if (out.days + out.ms / kMsPerDay > days_from_civil(9999, 12, 31)) return DateStatus::kOutOfRange;
  return DateStatus::kOk;
}

std::string format_serial(Serial s) { return datetime_text(from_serial(s)); }

// smalldatetime keeps whole minutes: 29.998 seconds round down, 29.999 up.
Serial round_to_minute(Serial s) {
  s.ms = (s.ms + 30000) / 60000 * 60000;
  return s;
}

// Reads a datetime argument: date text, or a number of days since 1900-01-01
// (with a fraction for the time of day). Raises kDateConversion, kDateOutOfRange or kArithmeticOverflow and returns
// false when SQL Server would fail.
bool read_datetime(sqlite3_context* context, sqlite3_value* value, Serial& out) {
  const int type = sqlite3_value_type(value);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    const double days = sqlite3_value_double(value);
    const double ticks = std::round(days * 86400.0 * 300.0);
    const int64_t first = days_from_civil(1753, 1, 1) - kSerial1900;
    const int64_t last = days_from_civil(9999, 12, 31) - kSerial1900;
    if (!(days >= static_cast<double>(first) && days < static_cast<double>(last + 1))) {
      raise_overflow(context, "expression", "datetime");
      return false;
    }
    const auto whole_days = static_cast<int64_t>(std::floor(ticks / (86400.0 * 300.0)));
    const auto tick_of_day = static_cast<int64_t>(ticks - static_cast<double>(whole_days) * 86400.0 * 300.0);
    out = {kSerial1900 + whole_days, (tick_of_day * 10 + 1) / 3};
    return true;
  }
  switch (parse_datetime(value_text(value), out)) {
    case DateStatus::kOk: return true;
    case DateStatus::kNotADate: raise_date_conversion(context); return false;
    case DateStatus::kOutOfRange: raise_date_out_of_range(context, "datetime"); return false;
  }
  return false;
}

void tsql_to_datetime(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  if (read_datetime(context, argv[0], s)) result_text(context, format_serial(s));
}

void tsql_to_smalldatetime(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  if (!read_datetime(context, argv[0], s)) return;
  s = round_to_minute(s);
  const int64_t day = s.days + s.ms / kMsPerDay;
  if (day < kSerial1900 || day > days_from_civil(2079, 6, 6)) {
    return raise_date_out_of_range(context, "smalldatetime");
  }
  result_text(context, format_serial(s));
}

template <int DateTime::*Part>
void date_part(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  if (read_datetime(context, argv[0], s)) sqlite3_result_int(context, from_serial(s).*Part);
}

// The text CONVERT(varchar, d, style) gives; nullopt for a style SQL Server
// does not have for datetime. CAST uses style 0.
std::optional<std::string> convert_text(const DateTime& d, int64_t style) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  const int yy = d.year % 100;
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
    case 108: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.hour, d.minute, d.second); break;
    case 10: std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.month, d.day, yy); break;
    case 110: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month, d.day, d.year); break;
    case 11: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", yy, d.month, d.day); break;
    case 111: std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day); break;
    case 12: std::snprintf(buf, sizeof buf, "%02d%02d%02d", yy, d.month, d.day); break;
    case 112: std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day); break;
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
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                    d.second);
      if (d.millisecond) std::snprintf(buf + 19, sizeof buf - 19, ".%03d", d.millisecond);
      break;
    default: return std::nullopt;
  }
  return std::string(buf);
}

// tsql_datetime_text(d, style): a datetime as text, CAST (style 0) or CONVERT.
void tsql_datetime_text(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  Serial s;
  if (!read_datetime(context, argv[0], s)) return;
  const int64_t style = sqlite3_value_int64(argv[1]);
  auto text = convert_text(from_serial(s), style);
  if (!text) {
    return raise_error(
        context, kInvalidDateStyle,
        std::to_string(style) + " is not a valid style number when converting from datetime to a character string.");
  }
  result_text(context, *text);
}

}  // namespace

std::optional<std::string> canonical_datetime(std::string_view text) {
  Serial s;
  if (parse_datetime(text, s) != DateStatus::kOk) return std::nullopt;
  return format_serial(s);
}

int register_datetime_functions(sqlite3* handle) {
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_to_datetime", 1, tsql_to_datetime}, {"tsql_to_smalldatetime", 1, tsql_to_smalldatetime},
      {"year", 1, date_part<&DateTime::year>},   {"month", 1, date_part<&DateTime::month>},
      {"day", 1, date_part<&DateTime::day>},     {"tsql_datetime_text", 2, tsql_datetime_text},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
