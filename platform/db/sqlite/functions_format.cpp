// tsql_format(value, format, is_date): FORMAT under the en-US culture, with
// the .NET patterns people use:
//   numbers  standard N[n] (thousands separators), F[n] (fixed), D[n]
//            (integers, zero-padded) with n decimals (2 unless given);
//            custom '0' and '#' digits, ',' grouping, '.' the point and
//            other characters as they are ('#,##0.00', '000', '0.0 kg').
//            Exact values are rounded half away from zero on their digits.
//   dates    standard d, D, t, T, g, G, s; custom yyyy yy MMMM MMM MM M
//            dddd ddd dd d HH H hh h mm m ss s f..fffffff tt, text in
//            quotes or after a backslash, other characters as they are.
// NULL for a format it cannot apply, as SQL Server answers one .NET refuses;
// error 40517 for a standard .NET format it does not write (C, P, E, X, G, R
// for numbers; f, F, m, M, o, O, r, R, u, U, y, Y for dates), rather than an
// answer of another form.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/civil_date.h"
#include "platform/db/sqlite/functions_support.h"
#include "platform/db/sqlite/functions_temporal.h"

namespace qomar::db::sqlite {
namespace {

// A number as its decimal digits: sign, whole part (no leading zeros but
// one) and fraction.
struct Digits {
  bool negative = false;
  std::string whole = "0";
  std::string fraction;
};

std::optional<Digits> digits_of(sqlite3_value* v) {
  std::string text;
  if (sqlite3_value_type(v) == SQLITE_FLOAT) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15f", sqlite3_value_double(v));
    text = buf;
  } else {
    text = std::string(value_text(v));
  }
  Digits d;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
  const size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  d.whole = text.substr(start, i - start);
  if (i < text.size() && text[i] == '.') {
    const size_t f = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    d.fraction = text.substr(f, i - f);
  }
  if (i != text.size() || (d.whole.empty() && d.fraction.empty())) return std::nullopt;
  while (d.whole.size() > 1 && d.whole.front() == '0') d.whole.erase(0, 1);
  if (d.whole.empty()) d.whole = "0";
  return d;
}

// Rounds to `decimals` fraction digits, half away from zero.
void round_digits(Digits& d, size_t decimals) {
  if (d.fraction.size() <= decimals) {
    d.fraction.append(decimals - d.fraction.size(), '0');
    return;
  }
  const bool up = d.fraction[decimals] >= '5';
  d.fraction.resize(decimals);
  if (up) {
    std::string all = d.whole + d.fraction;
    size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[i - 1];
    }
    d.whole = all.substr(0, all.size() - decimals);
    d.fraction = all.substr(all.size() - decimals);
  }
  if (d.whole.find_first_not_of('0') == std::string::npos && d.fraction.find_first_not_of('0') == std::string::npos) {
    d.negative = false;  // -0.001 to two decimals is 0.00
  }
}

std::string grouped(const std::string& whole) {
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

// A standard .NET format this file does not write: a letter and at most two digits.
bool unwritten_standard(std::string_view format, std::string_view letters) {
  return !format.empty() && letters.find(format[0]) != std::string_view::npos && format.size() <= 3 &&
         format.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<std::string> format_number(sqlite3_value* v, std::string_view format) {
  auto parsed = digits_of(v);
  if (!parsed) return std::nullopt;
  Digits d = *parsed;
  const char kind = format.empty() ? 'G' : static_cast<char>(format[0] & ~0x20);
  const std::string_view count = format.empty() ? std::string_view() : format.substr(1);
  const bool standard = (kind == 'N' || kind == 'F' || kind == 'D') &&
                        count.find_first_not_of("0123456789") == std::string_view::npos && count.size() <= 2;
  if (standard) {
    const size_t n = count.empty() ? (kind == 'D' ? 0 : 2) : static_cast<size_t>(std::stoi(std::string(count)));
    if (kind == 'D') {
      if (d.fraction.find_first_not_of('0') != std::string::npos) return std::nullopt;  // integers only
      std::string whole = d.whole;
      if (whole.size() < n) whole.insert(0, n - whole.size(), '0');
      return (d.negative && d.whole != "0" ? "-" : "") + whole;
    }
    round_digits(d, n);
    std::string out = (d.negative ? "-" : "") + (kind == 'N' ? grouped(d.whole) : d.whole);
    if (n > 0) out += "." + d.fraction;
    return out;
  }
  // A custom pattern: placeholders before and after the point.
  const size_t point = format.find('.');
  const std::string_view before = format.substr(0, point);
  const std::string_view after = point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
  size_t min_whole = 0, decimals = 0, min_decimals = 0;
  bool grouping = false, any = false;
  for (char c : before) {
    if (c == '0') ++min_whole, any = true;
    if (c == '#') any = true;
    if (c == ',' && any) grouping = true;
  }
  for (char c : after) {
    if (c == '0' || c == '#') {
      ++decimals;
      if (c == '0') min_decimals = decimals;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  round_digits(d, decimals);
  std::string whole = d.whole == "0" ? std::string() : d.whole;
  if (whole.size() < min_whole) whole.insert(0, min_whole - whole.size(), '0');
  std::string fraction = d.fraction;
  while (fraction.size() > min_decimals && fraction.back() == '0') fraction.pop_back();
  std::string number = grouping ? grouped(whole) : whole;
  if (!fraction.empty()) number += "." + fraction;
  // Text around the placeholders stays where it is written.
  std::string out;
  bool placed = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '0' || c == '#' || c == ',' || c == '.') {
      if (!placed) out += (d.negative ? "-" : "") + number;
      placed = true;
      continue;
    }
    out += c;
  }
  return out;
}

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::optional<std::string> format_date(const Instant& at, std::string_view format) {
  // The standard formats, as their en-US patterns.
  if (format.size() == 1) {
    switch (format[0]) {
      case 'd': format = "M/d/yyyy"; break;
      case 'D': format = "dddd, MMMM d, yyyy"; break;
      case 't': format = "h:mm tt"; break;
      case 'T': format = "h:mm:ss tt"; break;
      case 'g': format = "M/d/yyyy h:mm tt"; break;
      case 'G': format = "M/d/yyyy h:mm:ss tt"; break;
      case 's': format = "yyyy-MM-ddTHH:mm:ss"; break;
      default: return std::nullopt;
    }
  }
  const CivilDay day = civil_from_days(at.days);
  const int64_t seconds = at.ticks / kTicksPerSecond;
  const int hour = static_cast<int>(seconds / 3600), minute = static_cast<int>(seconds / 60 % 60),
            second = static_cast<int>(seconds % 60);
  const int weekday = static_cast<int>(((at.days + 4) % 7 + 7) % 7);
  std::string out;
  char buf[16];
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    const auto number = [&](int value, int width) {
      std::snprintf(buf, sizeof buf, "%0*d", width, value);
      out += buf;
    };
    switch (c) {
      case 'y':
        if (run <= 2) {
          number(day.year % 100, static_cast<int>(run));
        } else {
          number(day.year, static_cast<int>(run));
        }
        break;
      case 'M':
        if (run >= 4) {
          out += kMonths[day.month - 1];
        } else if (run == 3) {
          out += std::string(kMonths[day.month - 1]).substr(0, 3);
        } else {
          number(day.month, static_cast<int>(run));
        }
        break;
      case 'd':
        if (run >= 4) {
          out += kWeekdays[weekday];
        } else if (run == 3) {
          out += std::string(kWeekdays[weekday]).substr(0, 3);
        } else {
          number(day.day, static_cast<int>(run));
        }
        break;
      case 'H': number(hour, static_cast<int>(std::min<size_t>(run, 2))); break;
      case 'h': number(hour % 12 == 0 ? 12 : hour % 12, static_cast<int>(std::min<size_t>(run, 2))); break;
      case 'm': number(minute, static_cast<int>(std::min<size_t>(run, 2))); break;
      case 's': number(second, static_cast<int>(std::min<size_t>(run, 2))); break;
      case 'f':
      case 'F': {
        if (run > 7) return std::nullopt;
        std::snprintf(buf, sizeof buf, "%07lld", static_cast<long long>(at.ticks % kTicksPerSecond));
        std::string digits(buf, run);
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
        }
        out += digits;
        break;
      }
      case 't': out += run == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM"); break;
      case '\'':
      case '"': {
        const size_t end = format.find(c, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        out += format.substr(i + 1, end - i - 1);
        run = end - i + 1;
        break;
      }
      case '\\':
        if (i + 1 >= format.size()) return std::nullopt;
        out += format[i + 1];
        run = 2;
        break;
      default: out.append(run, c);
    }
    i += run;
  }
  return out;
}

void tsql_format(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const std::string_view format = value_text(argv[1]);
  const bool date = sqlite3_value_type(argv[2]) == SQLITE_TEXT;
  if ((date && format.size() == 1 && unwritten_standard(format, "fFmMoOrRuUyY")) ||
      (!date && unwritten_standard(format, "cCpPeExXgGrR"))) {
    return raise_error(context, kNotSupported,
                       "FORMAT with the .NET format '" + std::string(format) + "' is not supported.");
  }
  std::optional<std::string> text;
  if (date) {
    // A date or time: argv[2] names its type.
    Instant at;
    const auto type = temporal_from_name(value_text(argv[2]));
    if (type && read_stored(value_text(argv[0]), *type, at)) text = format_date(at, format);
  } else {
    text = format_number(argv[0], format);
  }
  if (!text) return sqlite3_result_null(context);
  result_text(context, *text);
}

}  // namespace

int register_format_function(sqlite3* handle) {
  static constexpr FunctionEntry kFunctions[] = {{"tsql_format", 3, tsql_format}};
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
