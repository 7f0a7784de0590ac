/*
 * Maps the columns of an ODBC result to SqlType and reads each cell into a Value. describe_column
 * gets the name, ODBC type, size and digits from the driver. column_type then picks the type,
 * preferring the driver's type name over the ODBC code, and money and decimal columns get a
 * precision and scale. read_value chooses a C type for each SqlType: every integer width as a
 * 64-bit integer, bit, double and timestamp are read straight into a fixed buffer, while exact
 * numbers and text go through read_text in 4096-byte pieces. A driver error sets the caller's
 * `failed` flag, and that cell comes back as Null.
 */
#include "platform/db/odbc/odbc_columns.h"

#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/db/column_size.h"
#include "platform/db/decimal_text.h"

namespace qomar::db::odbc {
namespace {

// Lower-cases the name up to the first '(' or space, so "varchar(20)" becomes "varchar" and "int
// identity" becomes "int".
std::string base_type_name(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '(' || c == ' ') break;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Unknown counts as text because read_value's default branch reads it as text, so its size is
// taken from the driver rather than from fixed_size.
bool is_text(SqlType type) {
  switch (type) {
    case SqlType::VarChar:
    case SqlType::NVarChar:
    case SqlType::Char:
    case SqlType::NChar:
    case SqlType::Text:
    case SqlType::NText:
    case SqlType::Unknown: return true;
    default: return false;
  }
}

// Reads a cell as text, in as many pieces as the driver needs. nullopt for NULL.
std::optional<std::string> read_text(SQLHSTMT statement, SQLUSMALLINT index, bool& failed) {
  std::string out;
  char buffer[4096];
  // Each call returns the next piece of the cell; once everything has been returned, the next call
  // gives SQL_NO_DATA.
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(statement, index, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    if (rc == SQL_NO_DATA) break;
    // The cell is abandoned with `failed` set, and the caller turns the nullopt into Null.
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE) {
      failed = true;
      return std::nullopt;
    }
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    // On truncation (SQL_SUCCESS_WITH_INFO, state 01004) the buffer is full
    // but for its terminating zero; the rest comes with the next call.
    const bool truncated =
        rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer));
    if (truncated) {
      // The buffer holds 4095 bytes of data plus the terminator, so only those 4095 bytes are
      // kept.
      out.append(buffer, sizeof buffer - 1);
      continue;
    }
    // When the piece was not truncated, indicator is its byte length and is below 4096, so it fits
    // in what the buffer holds.
    out.append(buffer, static_cast<size_t>(indicator));
    break;
  }
  return out;
}

// Decimals written after the point. A driver that does not know the column's
// scale (SQLite's reports 0) must not round the value away.
int fraction_digits(std::string_view text) {
  // "12.345" gives 3 and "12" gives 0; counting stops at the first non-digit, so "1.5E3" gives 1.
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return 0;
  int n = 0;
  for (size_t i = point + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++n;
  return n;
}

// Reads a fixed-size cell straight into `out`, with sizeof out as the buffer length; a failed call
// and a NULL both end as Null in read_value.
template <typename T>
bool read_fixed(SQLHSTMT statement, SQLUSMALLINT index, SQLSMALLINT c_type, T& out, bool& is_null, bool& failed) {
  SQLLEN indicator = 0;
  SQLRETURN rc = SQLGetData(statement, index, c_type, &out, sizeof out, &indicator);
  if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) {
    failed = true;
    return false;
  }
  is_null = indicator == SQL_NULL_DATA;
  return true;
}

}  // namespace

// A name match wins over the ODBC code, so a column named "money" becomes Money whatever ODBC type
// the driver reports for it.
SqlType column_type(SQLSMALLINT odbc_type, std::string_view type_name) {
  const std::string name = base_type_name(type_name);
  static const std::pair<const char*, SqlType> kNames[] = {
      {"int", SqlType::Int},           {"integer", SqlType::Int},
      {"smallint", SqlType::SmallInt}, {"tinyint", SqlType::TinyInt},
      {"bigint", SqlType::BigInt},     {"bit", SqlType::Bit},
      {"money", SqlType::Money},       {"smallmoney", SqlType::SmallMoney},
      {"decimal", SqlType::Decimal},   {"numeric", SqlType::Decimal},
      {"float", SqlType::Float},       {"real", SqlType::Real},
      {"datetime", SqlType::DateTime}, {"smalldatetime", SqlType::SmallDateTime},
      {"varchar", SqlType::VarChar},   {"nvarchar", SqlType::NVarChar},
      {"char", SqlType::Char},         {"nchar", SqlType::NChar},
      {"text", SqlType::Text},         {"ntext", SqlType::NText},
  };
  for (const auto& [known, type] : kNames)
    if (name == known) return type;
  // Only names outside the table reach this switch; every date and time code collapses to
  // DateTime.
  switch (odbc_type) {
    case SQL_INTEGER: return SqlType::Int;
    case SQL_SMALLINT: return SqlType::SmallInt;
    case SQL_TINYINT: return SqlType::TinyInt;
    case SQL_BIGINT: return SqlType::BigInt;
    case SQL_BIT: return SqlType::Bit;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return SqlType::Decimal;
    case SQL_FLOAT:
    case SQL_DOUBLE: return SqlType::Float;
    case SQL_REAL: return SqlType::Real;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_DATETIME:
    case SQL_TIMESTAMP: return SqlType::DateTime;
    case SQL_VARCHAR: return SqlType::VarChar;
    case SQL_WVARCHAR: return SqlType::NVarChar;
    case SQL_CHAR: return SqlType::Char;
    case SQL_WCHAR: return SqlType::NChar;
    case SQL_LONGVARCHAR: return SqlType::Text;
    case SQL_WLONGVARCHAR: return SqlType::NText;
    default: return SqlType::Unknown;
  }
}

Column describe_column(SQLHSTMT statement, SQLUSMALLINT index) {
  std::string name(256, '\0');
  SQLSMALLINT name_length = 0, odbc_type = 0, digits = 0, nullable = SQL_NULLABLE_UNKNOWN;
  SQLULEN size = 0;
  SQLDescribeCol(statement, index, reinterpret_cast<SQLCHAR*>(name.data()), static_cast<SQLSMALLINT>(name.size()),
                 &name_length, &odbc_type, &size, &digits, &nullable);
  // name_length excludes the terminator, so reaching the buffer size means the name was cut; the
  // call is repeated with name_length + 1 bytes.
  if (name_length >= static_cast<SQLSMALLINT>(name.size())) {
    name.assign(static_cast<size_t>(name_length) + 1, '\0');
    SQLDescribeCol(statement, index, reinterpret_cast<SQLCHAR*>(name.data()), static_cast<SQLSMALLINT>(name.size()),
                   &name_length, &odbc_type, &size, &digits, &nullable);
  }
  // Trims the zeros after the name to its reported length.
  name.resize(static_cast<size_t>(name_length));

  // The buffer starts zeroed, so if the driver writes nothing the name is empty and column_type
  // falls back to the ODBC code.
  char type_name[128] = {0};
  SQLSMALLINT type_name_length = 0;
  SQLColAttribute(statement, index, SQL_DESC_TYPE_NAME, type_name, sizeof type_name, &type_name_length, nullptr);

  Column column;
  column.name = std::move(name);
  column.type = column_type(odbc_type, type_name);
  column.nullable = nullable != SQL_NO_NULLS;
  // Money and smallmoney get fixed precisions of 19 and 10 with scale 4; for decimal, the ODBC
  // column size is the precision and its decimal digits the scale.
  switch (column.type) {
    case SqlType::Money:
    case SqlType::SmallMoney:
      column.precision = column.type == SqlType::Money ? 19 : 10;
      column.scale = 4;
      break;
    case SqlType::Decimal:
      column.precision = static_cast<int>(size);
      column.scale = digits;
      break;
    default: break;
  }
  // Text columns take the driver's reported size; every other type gets its size from fixed_size.
  column.size = is_text(column.type) ? static_cast<int>(size) : fixed_size(column.type, column.precision);
  return column;
}

Value read_value(SQLHSTMT statement, SQLUSMALLINT index, const Column& column, bool& failed) {
  bool is_null = false;
  switch (column.type) {
    case SqlType::Int:
    case SqlType::SmallInt:
    case SqlType::TinyInt:
    // All four integer widths are read as a signed 64-bit value, so one path serves them.
    case SqlType::BigInt: {
      SQLBIGINT v = 0;
      if (!read_fixed(statement, index, SQL_C_SBIGINT, v, is_null, failed) || is_null) return Null{};
      return static_cast<int64_t>(v);
    }
    case SqlType::Bit: {
      unsigned char v = 0;
      if (!read_fixed(statement, index, SQL_C_BIT, v, is_null, failed) || is_null) return Null{};
      return v != 0;
    }
    case SqlType::Float:
    case SqlType::Real: {
      double v = 0;
      if (!read_fixed(statement, index, SQL_C_DOUBLE, v, is_null, failed) || is_null) return Null{};
      return v;
    }
    case SqlType::DateTime:
    case SqlType::SmallDateTime: {
      SQL_TIMESTAMP_STRUCT ts{};
      if (!read_fixed(statement, index, SQL_C_TYPE_TIMESTAMP, ts, is_null, failed) || is_null) return Null{};
      // ODBC's fraction is in nanoseconds; dividing by 1,000,000 gives milliseconds, e.g.
      // 123456789 gives 123.
      return DateTime{
          ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, static_cast<int>(ts.fraction / 1000000)};
    }
    case SqlType::Money:
    case SqlType::SmallMoney:
    case SqlType::Decimal: {
      auto text = read_text(statement, index, failed);
      if (!text) return Null{};
      // Uses the larger of the column's scale and the digits in the text: a column reported with
      // scale 0 whose text is "2.50" is parsed at scale 2.
      if (auto d = parse_decimal(*text, std::max(column.scale, fraction_digits(*text)))) return *d;
      return *text;  // a driver that stores something else in the column
    }
    default: {
      auto text = read_text(statement, index, failed);
      if (!text) return Null{};
      return std::move(*text);
    }
  }
}

}  // namespace qomar::db::odbc
