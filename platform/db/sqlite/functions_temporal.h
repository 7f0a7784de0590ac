// datetime2, time and datetimeoffset: points in time to 100 ns, and the text
// they are stored as. Stored text has a fixed width, so that text order is
// time order:
//   datetime2(p)       'yyyy-mm-dd hh:mm:ss.fffffff'
//   time(p)            'hh:mm:ss.fffffff'
//   datetimeoffset(p)  'yyyy-mm-dd hh:mm:ss.fffffff +hh:mm', the date and time
//                      in UTC, then the offset the value was given in
// with the fraction already rounded to the type's p digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qomar::db::sqlite {

inline constexpr int64_t kTicksPerSecond = 10000000;  // of 100 ns
inline constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;

// The date and time types by the name the translation passes to the
// functions ('datetime2', 'time', ...).
enum class Temporal { kDateTime, kSmallDateTime, kDate, kDateTime2, kTime, kDateTimeOffset };

std::optional<Temporal> temporal_from_name(std::string_view name);

// A point in time: its local date and time to 100 ns, and its offset from
// UTC in minutes (0 but for datetimeoffset).
struct Instant {
  int64_t days = 0;   // since 1970-01-01
  int64_t ticks = 0;  // of the day
  int offset = 0;
};

// Reads the stored text of a value of type `type`; false for other text.
bool read_stored(std::string_view text, Temporal type, Instant& out);

// The text CAST to varchar gives a datetime2, time or datetimeoffset of
// `precision` fractional digits, read from its stored text; nullopt when the
// text is not of that type.
std::optional<std::string> temporal_display_text(std::string_view stored, Temporal type, int precision);

}  // namespace qomar::db::sqlite
