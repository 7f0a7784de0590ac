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
// Options are read with their types by frame/options.h, so a value that does
// not convert fails the call naming the option before any SQL is built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/currency.h"
#include "platform/date.h"

namespace qomar::frame {

// The line break between the clauses of a statement's text.
inline constexpr const char* kCrlf = "\r\n";

// Where a filter fragment written before its table's alias is known names the
// alias ("##tAlias##.FCustomer"); the fragment's builder replaces it.
inline constexpr std::string_view kAliasMarker = "##tAlias##";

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

// Whether `name` can be a name the code writes into a statement as it stands
// (a work table, an alias, a column: "#tempAr", "b.FYear"): not empty, and
// only ASCII letters, digits, '_', '#' and '.'. Such names are code
// constants; the helpers that take one assert it.
bool is_sql_name(std::string_view name);

// Text that is a whole 32-bit number (blanks around and a sign allowed, no
// decimals, nothing else): " 2020 " gives 2020, "2020;x" and "" nullopt.
// For settings and keys read back from the database before they enter SQL.
std::optional<int32_t> parse_int32(std::string_view text);

}  // namespace qomar::frame
