// What the datetime functions share: a point in time as a day number and the
// milliseconds of that day, and reading an argument as one.
#pragma once

#include "platform/db/sqlite/sqlite_api.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/civil_date.h"

namespace qomar::db::sqlite {

inline constexpr int64_t kMsPerDay = 86400000;
inline constexpr int64_t kSerial1900 = days_from_civil(1900, 1, 1);

// A point in time as whole days since 1970-01-01 and milliseconds of the day.
struct Serial {
  int64_t days = 0;
  int64_t ms = 0;
};

Serial to_serial(const DateTime& p);
DateTime from_serial(Serial s);
// datetime keeps time in ticks of 1/300 second: milliseconds round to
// .000, .003 or .007, and .999 carries into the next second.
Serial round_to_ticks(Serial s);
// The canonical storage text ('yyyy-mm-dd' at midnight, else with the time).
std::string format_serial(Serial s);

// The text CONVERT(varchar, d, style) gives; nullopt for a style SQL Server
// does not have for datetime. CAST uses style 0.
std::optional<std::string> datetime_style_text(const DateTime& d, int64_t style);

enum class DateStatus { kOk, kNotADate, kOutOfRange };

// The order of the three numbers of a numeric date: the session's (ymd), or
// the one a CONVERT style gives (101 mdy, 103 dmy, ...).
// kSession: the session's SET DATEFORMAT (functions_support.h), for text
// read without a style.
enum class DateOrder { kYmd, kMdy, kDmy, kYdm, kMyd, kDym, kSession };

// The order CONVERT(datetime, text, style) reads a numeric date in; false
// for a number that is no date style.
bool date_style_order(int64_t style, DateOrder& order);

// The first year of datetime and smalldatetime's reading of text; date's is 1.
inline constexpr int kFirstDatetimeYear = 1753;

// Date text read into its parts, before it becomes a value of one type.
struct DateTextParts {
  DateTime at;                // its millisecond unused: see `fraction`
  int64_t fraction = 0;       // of the second, in units of 100 ns
  std::optional<int> offset;  // minutes east of UTC ('+05:30', 'Z'), when given
  bool has_date = false;      // false for a time alone (on 1900-01-01)
};

// Reads date text into its parts (functions_date_text.cpp): a fraction of
// the second of up to `max_fraction_digits` digits, a time zone offset after
// the time only when `offset_allowed` (else only 'Z' after an ISO 'T'). The
// year is not checked against a type's first year.
DateStatus read_date_text(std::string_view text, DateTextParts& out, DateOrder order, int max_fraction_digits,
                          bool offset_allowed);

// Reads date text (functions_date_text.cpp): kNotADate where SQL Server fails
// with error 241, kOutOfRange where a part is out of range (error 242).
DateStatus parse_datetime(std::string_view text, Serial& out, DateOrder order = DateOrder::kSession,
                          int first_year = kFirstDatetimeYear);

// Reads a datetime argument: date text, or a number of days since 1900-01-01
// (with a fraction for the time of day). Raises kDateConversion,
// kDateOutOfRange or kArithmeticOverflow and returns false when SQL Server
// would fail.
bool read_datetime(sqlite3_context* context, sqlite3_value* value, Serial& out, DateOrder order = DateOrder::kSession,
                   int first_year = kFirstDatetimeYear);

}  // namespace qomar::db::sqlite
