// Date text as SQL Server reads it into a datetime under the session
// settings the engine's connections use (language us_english, DATEFORMAT ymd
// unless SET DATEFORMAT gives another order):
//   numeric     'yyyy-mm-dd', 'yy-mm-dd', 'mm/dd/yyyy' (a four-digit year
//               last leaves month and day in ymd order), one separator of
//               '-', '/' or '.', blanks around it ('2024 - 3 - 12'), one- or
//               two-digit month and day; CONVERT's style may read them in
//               mdy or dmy order instead, SET DATEFORMAT in any of the six.
//               A four-digit year first is always read ymd here (SQL Server
//               reads it ydm for datetime under dmy, ydm and dym), so that
//               the stored text of a value never changes its meaning.
//   unseparated 'yyyymmdd', 'yymmdd', 'yyyy' (January 1)
//   alphabetic  a month name or its three-letter abbreviation with a day and
//               a year in any order ('Apr 12 2000', '12 Apr 2024',
//               'April 12, 2000', '2000 Apr 12', '29-Jan-2024'); without a
//               day, the first
//   ODBC        "{d 'yyyy-mm-dd'}" and "{ts 'yyyy-mm-dd hh:mm:ss[.fff]'}"
//   time        after the date, a blank or 'T': 'hh:mm[:ss[.fff]]' with an
//               optional AM/PM (after 'T', an optional 'Z'); a time alone
//               is on 1900-01-01
// Two-digit years 00-49 are 20xx, 50-99 19xx.
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_datetime.h"
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool at_end() const { return pos_ == text_.size(); }
  char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  size_t position() const { return pos_; }
  void seek(size_t position) { pos_ = position; }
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
    while (is_digit(peek())) {
      if (count < 9) value = value * 10 + (peek() - '0');
      ++count;
      ++pos_;
    }
    return count;
  }
  int count_digits_ahead() const {
    size_t i = pos_;
    while (i < text_.size() && is_digit(text_[i])) ++i;
    return static_cast<int>(i - pos_);
  }
  // A run of ASCII letters, lower-cased.
  std::string word() {
    std::string out;
    while (is_letter(peek())) out += static_cast<char>(text_[pos_++] | 0x20);
    return out;
  }

  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

int full_year(int year, int digits) {
  if (digits > 2) return year;
  return year + (year < 50 ? 2000 : 1900);
}

// 1-12 for a month name or its abbreviation (us_english), else 0.
int month_number(std::string_view name) {
  static constexpr std::string_view kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                                 "july",    "august",   "september", "october", "november", "december"};
  for (int m = 0; m < 12; ++m) {
    if (name == kMonths[m] || (name.size() == 3 && kMonths[m].starts_with(name))) return m + 1;
  }
  return 0;
}

// True when a time starts here: digits followed by ':'.
bool time_ahead(const Scanner& in) {
  const int n = in.count_digits_ahead();
  return n >= 1 && n <= 2 && in.peek(static_cast<size_t>(n)) == ':';
}

// A month name with a day and a year around it, separated by blanks, a comma,
// '-', '/' or '.'.
DateStatus read_alphabetic_date(Scanner& in, DateTime& p) {
  int month = 0, count = 0;
  int numbers[2] = {0, 0}, widths[2] = {0, 0};
  for (;;) {
    const size_t before = in.position();
    if (month != 0 || count != 0) {
      in.skip_blanks();
      if (!in.accept(',') && !in.accept('-') && !in.accept('/')) in.accept('.');
      in.skip_blanks();
      if (in.position() == before) break;  // no separator: the date ends here
    }
    if (Scanner::is_letter(in.peek())) {
      const int m = month_number(in.word());
      if (m == 0 || month != 0) return DateStatus::kNotADate;
      month = m;
    } else if (Scanner::is_digit(in.peek()) && !time_ahead(in)) {
      if (count == 2) return DateStatus::kNotADate;
      widths[count] = in.digits(numbers[count]);
      ++count;
    } else {
      in.seek(before);
      break;
    }
  }
  if (month == 0 || count == 0) return DateStatus::kNotADate;
  p.month = month;
  p.day = 1;
  if (count == 1) {
    if (widths[0] != 4) return DateStatus::kNotADate;
    p.year = numbers[0];
  } else if (widths[0] == 4) {
    p.year = numbers[0], p.day = numbers[1];
    if (widths[1] > 2) return DateStatus::kNotADate;
  } else {
    if (widths[0] > 2 || (widths[1] != 4 && widths[1] > 2)) return DateStatus::kNotADate;
    p.day = numbers[0], p.year = full_year(numbers[1], widths[1]);
  }
  if (p.day < 1 || p.day > days_in_month(p.year, p.month)) return DateStatus::kOutOfRange;
  return DateStatus::kOk;
}

// Three numbers with one separator, blanks allowed around it, in `order`
// unless a four-digit year says where the year is.
DateStatus read_numeric_date(Scanner& in, DateTime& p, DateOrder order) {
  if (order == DateOrder::kSession) order = session_settings().date_order;
  int parts[3], widths[3];
  char separator = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      in.skip_blanks();
      const char c = in.peek();
      if (i == 1 && c != '-' && c != '/' && c != '.') return DateStatus::kNotADate;
      if (i == 1) separator = c;
      if (!in.accept(separator)) return DateStatus::kNotADate;
      in.skip_blanks();
    }
    widths[i] = in.digits(parts[i]);
    if (widths[i] < 1 || widths[i] > 4) return DateStatus::kNotADate;
  }
  if (widths[0] > 2) {
    if (widths[1] > 2 || widths[2] > 2) return DateStatus::kNotADate;
    p.year = parts[0], p.month = parts[1], p.day = parts[2];
  } else if (widths[2] > 2) {
    // A four-digit year stands where it is; month and day keep their order
    // (ymd reads them as mdy does).
    if (widths[1] > 2) return DateStatus::kNotADate;
    const bool day_first = order == DateOrder::kDmy || order == DateOrder::kDym || order == DateOrder::kYdm;
    p.month = parts[day_first ? 1 : 0], p.day = parts[day_first ? 0 : 1], p.year = parts[2];
  } else if (widths[1] > 2) {
    // A four-digit year in the middle: only an order with the year there reads it.
    if (order != DateOrder::kMyd && order != DateOrder::kDym) return DateStatus::kNotADate;
    const bool day_first = order == DateOrder::kDym;
    p.month = parts[day_first ? 2 : 0], p.day = parts[day_first ? 0 : 2], p.year = parts[1];
  } else {
    const auto year = [&](int i) { return full_year(parts[i], widths[i]); };
    switch (order) {
      case DateOrder::kYmd: p.year = year(0), p.month = parts[1], p.day = parts[2]; break;
      case DateOrder::kMdy: p.month = parts[0], p.day = parts[1], p.year = year(2); break;
      case DateOrder::kDmy: p.day = parts[0], p.month = parts[1], p.year = year(2); break;
      case DateOrder::kYdm: p.year = year(0), p.day = parts[1], p.month = parts[2]; break;
      case DateOrder::kMyd: p.month = parts[0], p.year = year(1), p.day = parts[2]; break;
      case DateOrder::kDym: p.day = parts[0], p.year = year(1), p.month = parts[2]; break;
      case DateOrder::kSession: break;  // resolved above
    }
  }
  return DateStatus::kOk;
}

DateStatus read_date(Scanner& in, DateTime& p, DateOrder order) {
  const int lead = in.count_digits_ahead();
  DateStatus status = DateStatus::kOk;
  int value;
  const char after = in.peek(static_cast<size_t>(lead));
  const bool alone = after == '\0' || after == ' ' || after == 'T';
  if (Scanner::is_letter(in.peek())) {
    status = read_alphabetic_date(in, p);
  } else if (lead == 8 && alone) {
    in.digits(value);
    p.year = value / 10000, p.month = value / 100 % 100, p.day = value % 100;
  } else if (lead == 4 && after == '\0') {
    in.digits(p.year);
    p.month = 1, p.day = 1;
  } else if (lead == 6 && alone) {
    in.digits(value);
    p.year = full_year(value / 10000, 2), p.month = value / 100 % 100, p.day = value % 100;
  } else {
    // '12 Apr 2024' and '29-Jan-2024' have a month name after the first
    // number, 'yyyy-mm-dd' a second number.
    size_t next = static_cast<size_t>(lead);
    while (in.peek(next) == ' ') ++next;
    const char separator = in.peek(next);
    if (separator == '-' || separator == '/' || separator == '.') {
      ++next;
      while (in.peek(next) == ' ') ++next;
    }
    status = Scanner::is_letter(in.peek(next)) || (separator == ',' && lead == 4) ? read_alphabetic_date(in, p)
                                                                                  : read_numeric_date(in, p, order);
  }
  if (status != DateStatus::kOk) return status;
  if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > days_in_month(p.year, p.month)) {
    return DateStatus::kOutOfRange;
  }
  return DateStatus::kOk;
}

// Reads "hh:mm[:ss[.fff]]" (or ":fff" milliseconds) with an optional AM/PM;
// the fraction of the second, of at most `max_fraction_digits` digits, goes
// to `fraction` in units of 100 ns.
DateStatus read_time(Scanner& in, DateTime& p, int max_fraction_digits, int64_t& fraction) {
  const int hour_digits = in.digits(p.hour);
  if (hour_digits < 1 || hour_digits > 2 || !in.accept(':')) return DateStatus::kNotADate;
  const int minute_digits = in.digits(p.minute);
  if (minute_digits < 1 || minute_digits > 2) return DateStatus::kNotADate;
  if (in.accept(':')) {
    const int second_digits = in.digits(p.second);
    if (second_digits < 1 || second_digits > 2) return DateStatus::kNotADate;
    if (in.accept('.')) {
      int digits;
      const int fraction_digits = in.digits(digits);
      if (fraction_digits < 1 || fraction_digits > max_fraction_digits) return DateStatus::kNotADate;
      fraction = digits;
      for (int i = fraction_digits; i < 7; ++i) fraction *= 10;
    } else if (in.accept(':')) {
      int ms;
      const int ms_digits = in.digits(ms);
      if (ms_digits < 1 || ms_digits > 3) return DateStatus::kNotADate;
      fraction = int64_t{ms} * 10000;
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

// Reads a time zone offset "+hh:mm" or "-hh:mm" (hours up to 14) as minutes
// east of UTC.
DateStatus read_offset(Scanner& in, int& minutes) {
  const bool negative = in.peek() == '-';
  if (!in.accept('+') && !in.accept('-')) return DateStatus::kNotADate;
  int hours = 0, mins = 0;
  if (in.digits(hours) != 2 || !in.accept(':') || in.digits(mins) != 2) return DateStatus::kNotADate;
  if (mins > 59 || hours * 60 + mins > 14 * 60) return DateStatus::kOutOfRange;
  minutes = (negative ? -1 : 1) * (hours * 60 + mins);
  return DateStatus::kOk;
}

// The quoted text of an ODBC escape, "{d '2024-01-29'}" or
// "{ts '2024-01-29 13:05:09'}"; nullopt for any other text.
std::optional<std::string_view> odbc_escape_body(std::string_view text) {
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
  text = text.substr(1, text.size() - 2);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  size_t kind = 0;
  while (kind < text.size() && Scanner::is_letter(text[kind])) ++kind;
  const std::string_view word = text.substr(0, kind);
  if (!(word == "d" || word == "D" || word == "ts" || word == "TS" || word == "Ts" || word == "tS")) {
    return std::nullopt;
  }
  text.remove_prefix(kind);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  return text.substr(1, text.size() - 2);
}

}  // namespace

DateStatus read_date_text(std::string_view text, DateTextParts& out, DateOrder order, int max_fraction_digits,
                          bool offset_allowed) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (auto inner = odbc_escape_body(text)) text = *inner;
  out = DateTextParts{};
  DateTime& p = out.at;
  Scanner in(text);
  bool iso_time = false;
  if (!text.empty() && !time_ahead(in)) {
    if (DateStatus status = read_date(in, p, order); status != DateStatus::kOk) return status;
    out.has_date = true;
    if (!in.at_end()) {
      iso_time = in.accept('T');
      if (!iso_time && in.skip_blanks() == 0) return DateStatus::kNotADate;
      if (in.at_end()) return DateStatus::kNotADate;  // a 'T' with no time after it
    }
  }
  if (!in.at_end()) {
    if (DateStatus status = read_time(in, p, max_fraction_digits, out.fraction); status != DateStatus::kOk) {
      return status;
    }
    // ISO 8601 marks a time in UTC with 'Z' ('2024-01-29T13:05:09Z').
    if ((iso_time || offset_allowed) && (in.accept('Z') || in.accept('z'))) {
      out.offset = 0;
    } else if (offset_allowed && !in.at_end()) {
      in.skip_blanks();
      int minutes = 0;
      if (DateStatus status = read_offset(in, minutes); status != DateStatus::kOk) return status;
      out.offset = minutes;
    }
    if (!in.at_end()) return DateStatus::kNotADate;
  }
  if (p.year > 9999) return DateStatus::kOutOfRange;
  return DateStatus::kOk;
}

DateStatus parse_datetime(std::string_view text, Serial& out, DateOrder order, int first_year) {
  DateTextParts parts;
  if (DateStatus status = read_date_text(text, parts, order, 3, false); status != DateStatus::kOk) return status;
  DateTime p = parts.at;
  p.millisecond = static_cast<int>(parts.fraction / 10000);
  if (p.year < first_year || p.year > 9999) return DateStatus::kOutOfRange;
  out = round_to_ticks(to_serial(p));
  if (out.days + out.ms / kMsPerDay > days_from_civil(9999, 12, 31)) return DateStatus::kOutOfRange;
  return DateStatus::kOk;
}

std::optional<std::string> canonical_datetime(std::string_view text) {
  Serial s;
  if (parse_datetime(text, s) != DateStatus::kOk) return std::nullopt;
  return format_serial(s);
}

}  // namespace qomar::db::sqlite
