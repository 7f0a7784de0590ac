// T-SQL data types as the translator reasons about them.
//
// Storage encoding on SQLite: the declared type of every column names its
// T-SQL type, so the catalog can be read back from the database, and carries an
// affinity that keeps values in the form the runtime functions expect:
//   int, smallint, tinyint, bigint   INT, SMALLINT, TINYINT, BIGINT (INTEGER)
//   bit                              BIT_INT (INTEGER)
//   money, smallmoney                MONEY_INT, SMALLMONEY_INT (INTEGER)
//   decimal(p,s), numeric(p,s)       DECIMAL_INT(p,s) (INTEGER) for p <= 18,
//                                    DECIMAL_BLOB(p,s) (no affinity) above
//                                    (exact units, see platform/db/exact_storage.h)
//   float, real                      FLOAT_REAL, REAL_REAL (REAL)
//   datetime, smalldatetime, date    DATETIME_TEXT, SMALLDATETIME_TEXT, DATE_TEXT (TEXT, canonical form)
//   datetime2(p), time(p),           DATETIME2_TEXT(p), TIME_TEXT(p), DATETIMEOFFSET_TEXT(p)
//   datetimeoffset(p)                (TEXT of a fixed width: sqlite/functions_temporal.h)
//   varchar(n), nvarchar(n),         VARCHAR(n), NVARCHAR(n), CHAR(n), NCHAR(n),
//   char(n), nchar(n), text, ntext   TEXT_CLOB, NTEXT_CLOB, all COLLATE TSQL_CI
//                                    (n = -1 for max)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace qomar::db::tsql {

// The most digits a decimal holds.
inline constexpr int kMaxDecimalPrecision = 38;

struct TypeRef {
  SqlType type = SqlType::Unknown;
  int length = 0;             // characters of a text type (-1 = max)
  int precision = 0;          // decimal types; digits of a second's fraction for datetime2, time, datetimeoffset
  int scale = 0;              // decimal types (4 for money)
  bool null_literal = false;  // the type of a bare NULL: int, but yields to any other type

  static TypeRef of(SqlType t) { return TypeRef{t}; }
  static TypeRef integer() { return TypeRef{SqlType::Int, 0, 10, 0}; }
  static TypeRef money() { return TypeRef{SqlType::Money, 0, 19, 4}; }
  static TypeRef decimal(int p, int s) { return TypeRef{SqlType::Decimal, 0, p, s}; }
  static TypeRef varchar(int n) { return TypeRef{SqlType::VarChar, n}; }
  static TypeRef nvarchar(int n) { return TypeRef{SqlType::NVarChar, n}; }
  static TypeRef datetime() { return TypeRef{SqlType::DateTime}; }
  // datetime2, time or datetimeoffset with `digits` digits of a second's fraction.
  static TypeRef precise_time(SqlType t, int digits) { return TypeRef{t, 0, digits, 0}; }
  static TypeRef null() { return TypeRef{SqlType::Int, 0, 10, 0, true}; }
  static TypeRef unknown() { return TypeRef{}; }

  bool unknown_type() const { return type == SqlType::Unknown; }
  bool is_text() const;
  bool is_unicode_text() const;
  bool is_integer() const;  // int family and bit
  bool is_exact() const;    // money family and decimal: units of 10^-scale (exact_storage.h)
  bool is_approximate() const;
  bool is_numeric() const { return is_integer() || is_exact() || is_approximate(); }
  bool is_datetime() const;      // datetime, smalldatetime, date
  bool is_precise_time() const;  // datetime2, time, datetimeoffset (to 100 ns)

  friend bool operator==(const TypeRef&, const TypeRef&) = default;
};

// Parses a type name as T-SQL writes it ("decimal", "varchar") with its
// arguments; nullopt for an unknown name.
std::optional<TypeRef> type_from_name(std::string_view name, int arg1 = -2, int arg2 = -2);

// The declared SQLite type of a column of type `t` (without the collation).
std::string declared_type(const TypeRef& t);

// Reads back a declared type written by declared_type(); Unknown when foreign.
TypeRef type_from_declared(std::string_view declared);

// True for the declarations of money and decimal columns made before exact
// storage (MONEY_REAL, SMALLMONEY_REAL, DECIMAL_REAL(p,s)), whose REAL values
// this translation would misread.
bool inexact_declaration(std::string_view declared);

// T-SQL spelling, for messages and view metadata: "decimal(28,4)", "varchar(80)".
std::string type_name(const TypeRef& t);

// The target (exact_storage.h) of an exact type: its precision, or the money
// and smallmoney codes.
int exact_target(const TypeRef& t);

// SQL Server data type precedence: the higher one wins in an expression.
int type_precedence(const TypeRef& t);

// The type of a binary arithmetic result (+ - * / %) under SQL Server's rules,
// including the precision and scale of decimal results.
TypeRef arithmetic_result(char op, const TypeRef& a, const TypeRef& b);

// The type two expressions unify to (UNION columns, CASE branches, isnull).
TypeRef unify(const TypeRef& a, const TypeRef& b);

// The column size a client sees (characters for text, bytes otherwise).
int display_size(const TypeRef& t);

}  // namespace qomar::db::tsql
