// Values that enter SQL text.
//
// Reports build their statements by splicing values into fixed fragments.
// Every spliced value goes through one of these helpers, so that no option,
// caption or text read back from the database can change the statement:
//   - text: every ' doubled (LIKE prefixes too; %, _ and [ stay as they are);
//   - integers: the option is converted to its integer type when it is read,
//     and only the converted number is written;
//   - money: from the exact Currency, '.' separator, no grouping, no exponent;
//   - dates: converted to a date first, written 'yyyy-mm-dd'.
// A value that does not convert raises the type-mismatch error naming the
// option before any SQL is built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/period_index.h"
#include "platform/currency.h"
#include "platform/date.h"
#include "platform/dictionary.h"
#include "platform/variant.h"

namespace qomar::frame {

// The text with every ' doubled, for a fragment that supplies the surrounding
// quotes itself: " and FRegion>='" + sql_escape(region) + "'".
std::string sql_escape(std::string_view text);
// The text with every ' doubled, between single quotes: 'O''Brien'.
std::string sql_quote(std::string_view text);

// An integer written with digits only (and a leading '-').
std::string sql_int(int64_t value);
// Money: "12345678.9999", "-0.5", "0".
std::string sql_money(Currency value);
// A date between quotes without its time of day: '2024-01-31'.
std::string sql_date(const Date& value);

// Text that is a whole 32-bit number (blanks around and a sign allowed, no
// decimals, nothing else): " 2020 " gives 2020, "2020;x" and "" nullopt.
// For settings and keys read back from the database before they enter SQL.
std::optional<int32_t> parse_int32(std::string_view text);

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
std::string option_text(const Dictionary& options, std::string_view key, std::string_view default_value = {});

// Options a report cannot run without (the period range, a date range that
// is asked for): an absent key raises the invalid-argument error naming it.
int32_t required_option_long(const Dictionary& options, std::string_view key);
// The date part only.
Date required_option_date(const Dictionary& options, std::string_view key);

}  // namespace qomar::frame
