// Conversions: the implicit ones SQL Server makes between operands and on
// assignment to a column or variable.
#include "platform/db/tsql/emitter_internal.h"

#include "platform/db/sqlite/functions.h"

namespace qomar::db::tsql {

// Converts a value to `target` where SQL Server would convert it implicitly
// (UNION columns, CASE branches, isnull's replacement).
std::string Emitter::coerce(const Value& v, const TypeRef& target) {
  // A NULL, or a value or target whose type is unknown, is returned as it is, so no conversion
  // function is ever wrapped around NULL or around an unknown type.
  if (v.type.null_literal || target.unknown_type() || v.type.unknown_type() || v.is_null_literal()) return v.sql;
  if (target.is_datetime() && v.type.is_text()) {
    if (v.is_fixed_string()) {
      // A string literal that parses as a datetime is replaced by its canonical text at emit time.
      // If it does not parse, no value is returned and the runtime tsql_to_datetime call below is
      // used instead.
      if (auto canonical = sqlite::canonical_datetime(v.expr->text)) return quote_string(*canonical);
    }
    return "tsql_to_datetime(" + v.sql + ")";
  }
  if (target.is_integer() && v.type.is_text()) {
    if (v.is_fixed_string()) {
      // Only a literal whose numeric text has no '.' is written as a bare number. For example,
      // '42' becomes 42, while '4.5' still goes through tsql_to_int.
      if (auto number = numeric_text(v.expr->text); number && number->find('.') == std::string::npos) return *number;
    }
    return "tsql_to_int(" + v.sql + ")";
  }
  if (target.is_exact() && v.type.is_text()) {
    // Decimal passes its target scale to the runtime function. Every other exact target is
    // converted as money.
    if (target.type == SqlType::Decimal) return "tsql_to_decimal(" + v.sql + "," + std::to_string(target.scale) + ")";
    return "tsql_to_money(" + v.sql + ")";
  }
  if (target.is_approximate() && v.type.is_text()) return "tsql_to_float(" + v.sql + ")";
  if (target.is_exact() && v.type.is_integer() && v.is_literal(LiteralKind::Integer)) {
    // The ".0" suffix makes SQLite read the literal as real; for example, 5 becomes 5.0. A
    // parameter's SQL cannot take a suffix, so it is cast instead.
    return v.parameter ? "CAST(" + v.sql + " AS REAL)" : v.sql + ".0";
  }
  return v.sql;
}

// Converts a value assigned to a column or variable of type `target`.
std::string Emitter::assign(const Value& v, const TypeRef& t) {
  // NULL is assigned unchanged to every target type.
  if (v.is_null_literal() || v.type.null_literal) return v.sql;
  const TypeRef& s = v.type;
  switch (t.type) {
    case SqlType::Int:
    case SqlType::SmallInt:
    case SqlType::TinyInt:
    case SqlType::BigInt:
      // A value whose type is Unknown is converted even if it counts as an integer.
      if (s.is_integer() && s.type != SqlType::Unknown) return v.sql;
      return "tsql_to_int(" + v.sql + ")";
    case SqlType::Bit:
      // Only the literals 0 and 1 are kept as they are; a literal such as 2 goes through
      // tsql_to_bit.
      if (v.is_literal(LiteralKind::Integer) && (v.expr->text == "0" || v.expr->text == "1")) return v.sql;
      if (s.type == SqlType::Bit) return v.sql;
      return "tsql_to_bit(" + v.sql + ")";
    case SqlType::Money:
    case SqlType::SmallMoney:
      if (s.is_integer()) return v.sql;
      // An exact source with at most four decimal places is kept as it is.
      if (s.is_exact() && s.scale <= 4) return v.sql;
      return "tsql_to_money(" + v.sql + ")";
    case SqlType::Decimal:
      if (s.is_integer()) return v.sql;
      // A decimal source is kept only if its scale fits the target's scale. For example, scale 2
      // into decimal(10,4) is kept, while scale 6 into it is converted.
      if (s.is_exact() && s.scale <= t.scale) return v.sql;
      return "tsql_to_decimal(" + v.sql + "," + std::to_string(t.scale) + ")";
    case SqlType::Float:
    case SqlType::Real:
      if (s.is_numeric()) return v.sql;
      return "tsql_to_float(" + v.sql + ")";
    case SqlType::DateTime:
    case SqlType::SmallDateTime: {
      if (s.type == t.type) return v.sql;
      const char* fn = t.type == SqlType::DateTime ? "tsql_to_datetime(" : "tsql_to_smalldatetime(";
      // Only datetime folds a literal into canonical text; smalldatetime always converts at run
      // time.
      if (v.is_fixed_string() && t.type == SqlType::DateTime) {
        if (auto canonical = sqlite::canonical_datetime(v.expr->text)) return quote_string(*canonical);
      }
      return fn + v.sql + ")";
    }
    case SqlType::Char:
    case SqlType::NChar: {
      // Fixed length: converted as to (n)varchar(n), then padded with blanks.
      TypeRef variable = t;
      variable.type = t.type == SqlType::Char ? SqlType::VarChar : SqlType::NVarChar;
      Value plain = v;
      // The variable-length conversion is computed before the equal-type check and is used only
      // for the padded result.
      plain.sql = assign(v, variable);
      if (s == t) return v.sql;
      // The last argument is 0 for char and 1 for nchar.
      return "tsql_pad(" + plain.sql + "," + std::to_string(t.length) + (t.type == SqlType::Char ? ",0)" : ",1)");
    }
    case SqlType::VarChar:
      // A negative target length means no length check: text passes, and any other type is made
      // text with tsql_str.
      if (t.length < 0) return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
      // The literal's size counts bytes, so only an ASCII literal is compared with the length. For
      // example, 'abc' fits varchar(3), but not varchar(2).
      if (v.is_fixed_string() && is_ascii(v.expr->text) && static_cast<int>(v.expr->text.size()) <= t.length) {
        return v.sql;
      }
      // A column or expression of char or varchar type with a known length no longer than the
      // target's keeps its SQL.
      if ((s.type == SqlType::VarChar || s.type == SqlType::Char) && !v.is_fixed_string() && s.length >= 0 &&
          s.length <= t.length) {
        return v.sql;
      }
      return "tsql_to_varchar(" + v.sql + "," + std::to_string(t.length) + ")";
    case SqlType::NVarChar:
      if (t.length < 0) return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
      // Any text source of known length that fits is kept, whether or not it is unicode.
      if (s.is_text() && s.length >= 0 && s.length <= t.length) return v.sql;
      return "tsql_to_nvarchar(" + v.sql + "," + std::to_string(t.length) + ")";
    case SqlType::Text:
    case SqlType::NText: return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
    case SqlType::Unknown: return v.sql;
  }
  // Types not listed in the switch keep the value's SQL.
  return v.sql;
}

}  // namespace qomar::db::tsql
