// The caller's options, read once with their declared types.
//
// A report reads every option it uses into a struct of typed members before
// it builds any SQL; the SQL helpers of frame/sql_literals.h then write those
// typed values. A value that does not convert fails the call naming the option.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/currency.h"
#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::frame {

// Options read with their declared type. `key` names the option in the error
// when the value does not convert (text "1 or 1=1" for a Long, say). An
// absent key gives `default_value`; Null is a type mismatch like any value
// that does not convert.
int32_t option_long(const Dictionary& options, std::string_view key, int32_t default_value = 0);
int16_t option_int(const Dictionary& options, std::string_view key, int16_t default_value = 0);
bool option_bool(const Dictionary& options, std::string_view key, bool default_value = false);
Currency option_currency(const Dictionary& options, std::string_view key, Currency default_value = {});
// The date part only; the time of day is dropped.
Date option_date(const Dictionary& options, std::string_view key, Date default_value = {});
// Text as given (not trimmed); Empty and an absent key give `default_value`.
// A NUL character fails naming the option: it would end the SQL text early.
std::string option_text(const Dictionary& options, std::string_view key, std::string_view default_value = {});
// The same, for text written into (or compared with) a varchar column of
// `column_bytes` bytes: longer text fails naming the option and the column's
// size, rather than as the database's "String or binary data would be
// truncated". Bytes count as in the database's code page (a Chinese
// character takes two).
std::string option_text_fitting(const Dictionary& options, std::string_view key, size_t column_bytes);
// The same for an nvarchar column of `column_characters` characters (UTF-16
// code units, as the database counts them): a name matched with LIKE cannot
// match beyond its column, and a text far longer only costs time.
std::string option_ntext_fitting(const Dictionary& options, std::string_view key, size_t column_characters);

// A whole-number option that must lie within [min_value, max_value]; outside
// it fails with the invalid-argument error naming the option and the range.
// An absent key gives `default_value`, which need not lie in the range (0 for
// "not given", say).
int32_t option_long_in(const Dictionary& options, std::string_view key, int32_t min_value, int32_t max_value,
                       int32_t default_value = 0);
int32_t required_option_long_in(const Dictionary& options, std::string_view key, int32_t min_value, int32_t max_value);

// The years and periods a report range may name, checked when the option is
// read so that no loop over periods and no index arithmetic sees a year such
// as 2147483647. Years run from the engine's "no date" year 1900 to 9999, the
// last year a date of the database can carry; periods from 1 to 99, above any
// calendar's count (a report that knows its calendar checks the count too,
// frame/calendar_range.h).
inline constexpr int32_t kFirstYear = 1900;
inline constexpr int32_t kLastYear = 9999;
inline constexpr int32_t kMaxPeriod = 99;
int32_t required_option_year(const Dictionary& options, std::string_view key);
int32_t required_option_period(const Dictionary& options, std::string_view key);

// Options a report cannot run without (the period range, a date range that
// is asked for): an absent key raises the invalid-argument error naming it.
int32_t required_option_long(const Dictionary& options, std::string_view key);
// The date part only.
Date required_option_date(const Dictionary& options, std::string_view key);

// Options a report needs together in one mode (both ends of a date range,
// the group run's descriptor and connection): when any is absent, the
// invalid-argument error names every one missing.
void require_options(const Dictionary& options, std::initializer_list<std::string_view> keys);

}  // namespace qomar::frame
