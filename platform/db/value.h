// Values and column descriptions that cross the database interface.
//
// A rowset cell is one `Value`. The types carry SQL Server's meaning: exact
// decimals (money is a decimal of scale 4), datetimes without time zone, text
// in UTF-8. Both backends produce these, so a report never sees the backend.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qomar::db {

// Exact decimal: value = units / 10^scale. money and smallmoney have scale 4,
// decimal(p,s) and numeric(p,s) have scale s.
struct Decimal {
  __int128 units = 0;
  int scale = 0;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// A calendar date and time of day, as SQL Server's datetime holds it (a
// datetime2 reaches the client to the millisecond).
struct DateTime {
  int year = 1900, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

struct Null {
  friend bool operator==(const Null&, const Null&) = default;
};

// int, smallint, tinyint and bigint arrive as int64_t; bit as bool; float and
// real as double; money and decimal as Decimal; every text type as std::string.
using Value = std::variant<Null, int64_t, bool, double, Decimal, std::string, DateTime>;

inline bool is_null(const Value& v) { return std::holds_alternative<Null>(v); }

// The SQL Server type of a column, as a client sees it.
enum class SqlType {
  Int,
  SmallInt,
  TinyInt,
  BigInt,
  Bit,
  Money,
  SmallMoney,
  Decimal,  // also numeric
  Float,
  Real,
  DateTime,
  SmallDateTime,
  Date,
  DateTime2,  // precision: digits of the second's fraction, 0 to 7
  Time,
  DateTimeOffset,
  VarChar,
  NVarChar,
  Char,
  NChar,
  Text,
  NText,
  Unknown,
};

struct Column {
  std::string name;  // empty for an unnamed expression column
  SqlType type = SqlType::Unknown;
  int size = 0;       // characters for text types, bytes otherwise
  int precision = 0;  // decimal precision
  int scale = 0;      // decimal scale (4 for money)
  bool nullable = true;
};

// A result set read in full on the client; it stays valid after its
// connection is gone.
struct Rowset {
  std::vector<Column> columns;
  std::vector<std::vector<Value>> rows;
};

}  // namespace qomar::db
