// Conversions: the implicit ones SQL Server makes between operands and on
// assignment to a column or variable.
#include <climits>
#include <cstdlib>

#include "platform/db/sqlite/emitter/emitter_internal.h"

#include "platform/db/exact_storage.h"

#include "platform/db/sqlite/functions.h"

namespace qomar::db::tsql {

// Converts a value to `target` where SQL Server would convert it implicitly
// (UNION columns, CASE branches, isnull's replacement).
std::string Emitter::coerce(const Value& v, const TypeRef& target) {
  // Null values and targets of unknown type pass through untouched, and any precise-time side goes
  // to precise_time_assign. The exact-unit checks come before the check for an unknown source
  // type, so an exact target gets to_exact even when the source type is unknown.
  if (v.type.null_literal || target.unknown_type() || v.is_null_literal()) return v.sql;
  if (v.type.is_precise_time() || target.is_precise_time()) {
    return v.type.unknown_type() ? v.sql : precise_time_assign(v, target, "-1");
  }
  if (target.is_exact()) return to_exact(v, target);
  // Exact units become text without a length limit (-1), or a float for every other target.
  if (v.type.is_exact()) return target.is_text() ? exact_text(v, -1) : to_real(v);
  if (v.type.unknown_type()) return v.sql;
  if (v.type.is_approximate() && target.is_text()) return float_text(v, -1);
  if (target.type == SqlType::Date && v.type.is_text()) return "tsql_to_date(" + v.sql + ")";
  if (target.is_datetime() && v.type.is_text()) {
    // A constant string that canonical_datetime accepts is folded into a quoted literal now, so no
    // conversion runs per row. Any other text is converted by tsql_to_datetime at run time.
    if (v.is_fixed_string()) {
      if (auto canonical = sqlite::canonical_datetime(v.expr->text)) return quote_string(*canonical);
    }
    return "tsql_to_datetime(" + v.sql + ")";
  }
  if (target.is_integer() && v.type.is_text()) {
    if (v.is_fixed_string()) {
      // A constant whose numeric_text has no '.' is emitted as that number. A decimal point falls
      // through to tsql_to_int at run time.
      if (auto number = numeric_text(v.expr->text); number && number->find('.') == std::string::npos) return *number;
    }
    return "tsql_to_int(" + v.sql + ")";
  }
  if (target.is_approximate() && v.type.is_text()) return "tsql_to_float(" + v.sql + ")";
  // Padding happens only when the text is shorter than the target. The last argument of tsql_pad
  // is 1 for nchar and 0 for char.
  if ((target.type == SqlType::Char || target.type == SqlType::NChar) && v.type.is_text() &&
      v.type.length < target.length) {
    // A shorter char(n) is padded to the common length.
    return "tsql_pad(" + v.sql + "," + std::to_string(target.length) + (target.is_unicode_text() ? ",1)" : ",0)");
  }
  return v.sql;
}

std::string Emitter::precise_time_assign(const Value& v, const TypeRef& t, const std::string& style) {
  const TypeRef& s = v.type;
  // A precise time becomes text as varchar(40) through tsql_temporal_text. The recursive assign
  // then applies the target's own length. Clearing expr keeps the literal checks in assign from
  // reading the original expression.
  if (s.is_precise_time() && t.is_text()) {
    Value text = v;
    text.expr = nullptr;
    text.type = TypeRef::varchar(40);
    text.sql =
        "tsql_temporal_text(" + v.sql + ",'" + type_name(s) + "'," + std::to_string(s.precision) + "," + style + ")";
    return assign(text, t);
  }
  const bool from_text = s.is_text() || s.unknown_type();
  const bool to_time = t.is_datetime() || t.is_precise_time();
  const bool date_and_time =
      (s.type == SqlType::Date && t.type == SqlType::Time) || (s.type == SqlType::Time && t.type == SqlType::Date);
  // Only text, unknown, datetime or precise-time sources may go to a datetime or precise-time
  // target. Date to time and time to date are refused both ways, so date→time fails here.
  if (!(from_text || s.is_datetime() || s.is_precise_time()) || !to_time || date_and_time) {
    fail(kConversionNotAllowed,
         "Explicit conversion from data type " + type_name(s) + " to " + type_name(t) + " is not allowed.");
  }
  // More fractional digits hold a value of the same type as it is stored.
  if (s.type == t.type && s.precision <= t.precision && style == "-1") return v.sql;
  // A text source is named 'text' so the function parses it. The precision argument is 0 unless
  // the target is a precise-time type.
  return "tsql_temporal(" + v.sql + "," + (from_text ? std::string("'text'") : "'" + type_name(s) + "'") + ",'" +
         type_name(t) + "'," + std::to_string(t.is_precise_time() ? t.precision : 0) + "," + style + ")";
}

std::string Emitter::int_argument(const Value& v) {
  // Exact units go through a float: its 53 bits hold every value near int's range.
  if (v.type.is_exact()) return "tsql_to_int(" + to_real(v) + ")";
  return assign(v, TypeRef::integer());
}

// Converts a value assigned to a column or variable of type `target`.
std::string Emitter::assign(const Value& v, const TypeRef& t) {
  if (v.is_null_literal() || v.type.null_literal) return v.sql;
  const TypeRef& s = v.type;
  if (s.is_precise_time() || t.is_precise_time()) return precise_time_assign(v, t, "-1");
  // An exact source takes this branch only for the targets it names. Others, such as char or date,
  // fall through to the checks below.
  if (s.is_exact()) {
    // From units: to an integer (money rounds, decimal truncates), a bit, a
    // float, text, a datetime.
    if (t.is_integer() && t.type != SqlType::Bit) {
      const int bits = t.type == SqlType::TinyInt    ? 8
                       : t.type == SqlType::SmallInt ? 16
                       : t.type == SqlType::BigInt   ? 64
                                                     : 32;
      // The last argument is 0 for decimal and 1 for money, which gives truncation and rounding
      // respectively. The scale tells the function where the decimal point sits in the units.
      return "tsql_xint(" + v.sql + "," + std::to_string(s.scale) + "," + std::to_string(bits) + "," +
             (s.type == SqlType::Decimal ? "0" : "1") + ")";
    }
    // Bit is true when the units differ from a zero written in the same exact representation.
    if (t.type == SqlType::Bit) return "(" + v.sql + " <> " + units_literal(0, exact_target(s)) + ")";
    if (t.is_approximate()) return to_real(v);
    // Exact to datetime goes through float. The recursive call then reaches the DateTime case with
    // a float source.
    if (t.is_datetime()) {
      Value real = v;
      real.type = TypeRef::of(SqlType::Float);
      real.sql = to_real(v);
      return assign(real, t);
    }
    if (t.type == SqlType::VarChar || t.type == SqlType::NVarChar) return exact_text(v, t.length);
    if (t.type == SqlType::Text || t.type == SqlType::NText) return exact_text(v, -1);
  }
  if (s.is_approximate() && t.is_text()) {
    Value text = v;
    text.expr = nullptr;
    text.type = TypeRef::varchar(-1);
    // text and ntext take the whole rendering. Other text targets cap it at their length, and the
    // recursive assign to the target then applies the remaining conversion.
    const bool whole = t.type == SqlType::Text || t.type == SqlType::NText;
    text.sql = float_text(v, whole ? -1 : t.length);
    return assign(text, t);
  }
  if ((s.type == SqlType::Date && (t.is_numeric() || t.type == SqlType::Bit)) ||
      (t.type == SqlType::Date && (s.is_numeric() || s.type == SqlType::Bit))) {
    fail(kConversionNotAllowed,
         "Explicit conversion from data type " + type_name(s) + " to " + type_name(t) + " is not allowed.");
  }
  if (s.is_datetime() && t.is_numeric() && t.type != SqlType::Bit) {
    // Days since 1900-01-01, the time as a fraction of a day; an integer
    // rounds at noon.
    Value days = v;
    days.expr = nullptr;
    days.type = t.is_integer() ? TypeRef::of(SqlType::BigInt) : TypeRef::of(SqlType::Float);
    days.sql = "tsql_datetime_number(" + v.sql + (t.is_integer() ? ",1)" : ",0)");
    // BigInt and float/real take the number as it is. Narrower integers and exact types convert
    // the BigInt or Float result again through assign.
    return t.type == SqlType::BigInt || t.is_approximate() ? days.sql : assign(days, t);
  }
  switch (t.type) {
    case SqlType::Int:
    case SqlType::SmallInt:
    case SqlType::TinyInt:
    case SqlType::BigInt: {
      const int bits = t.type == SqlType::TinyInt    ? 8
                       : t.type == SqlType::SmallInt ? 16
                       : t.type == SqlType::BigInt   ? 64
                                                     : 32;
      // A value of a type no wider than the target, or a literal in its range, fits.
      if (s.is_integer() && type_precedence(s) <= type_precedence(t)) return v.sql;
      // Only a non-parameter integer literal is range-checked at emit time. For example, 300 into
      // tinyint exceeds 255 and becomes tsql_to_sized_int(300,8).
      if (v.is_literal(LiteralKind::Integer) && !v.parameter) {
        const long long n = std::strtoll(v.expr->text.c_str(), nullptr, 10);
        const long long low = bits == 8 ? 0 : bits == 16 ? -32768 : bits == 32 ? -2147483648LL : LLONG_MIN;
        const long long high = bits == 8 ? 255 : bits == 16 ? 32767 : bits == 32 ? 2147483647LL : LLONG_MAX;
        if (n >= low && n <= high) return v.sql;
      }
      if (bits == 32) return "tsql_to_int(" + v.sql + ")";
      return "tsql_to_sized_int(" + v.sql + "," + std::to_string(bits) + ")";
    }
    case SqlType::Bit:
      // The literals 0 and 1 and bit sources need no conversion. Everything else goes through
      // tsql_to_bit.
      if (v.is_literal(LiteralKind::Integer) && (v.expr->text == "0" || v.expr->text == "1")) return v.sql;
      if (s.type == SqlType::Bit) return v.sql;
      return "tsql_to_bit(" + v.sql + ")";
    case SqlType::Money:
    case SqlType::SmallMoney:
    case SqlType::Decimal: return to_exact(v, t);
    case SqlType::Float:
    case SqlType::Real:
      // real narrows a float or parses text with tsql_to_real. Any other numeric source is left as
      // it is for both float and real.
      if (t.type == SqlType::Real && (s.type == SqlType::Float || s.is_text())) return "tsql_to_real(" + v.sql + ")";
      if (s.is_numeric()) return v.sql;
      return "tsql_to_float(" + v.sql + ")";
    case SqlType::DateTime:
    case SqlType::SmallDateTime: {
      if (s.type == t.type) return v.sql;
      const char* fn = t.type == SqlType::DateTime ? "tsql_to_datetime(" : "tsql_to_smalldatetime(";
      // Constant folding applies only to datetime. A smalldatetime target always converts at run
      // time.
      if (v.is_fixed_string() && t.type == SqlType::DateTime) {
        if (auto canonical = sqlite::canonical_datetime(v.expr->text)) return quote_string(*canonical);
      }
      return fn + v.sql + ")";
    }
    case SqlType::Date: return s.type == SqlType::Date ? v.sql : "tsql_to_date(" + v.sql + ")";
    case SqlType::DateTime2:
    case SqlType::Time:
    case SqlType::DateTimeOffset: return precise_time_assign(v, t, "-1");
    case SqlType::Char:
    case SqlType::NChar: {
      // Fixed length: converted as to (n)varchar(n), then padded with blanks.
      TypeRef variable = t;
      variable.type = t.type == SqlType::Char ? SqlType::VarChar : SqlType::NVarChar;
      Value plain = v;
      plain.sql = assign(v, variable);
      if (s == t) return v.sql;
      return "tsql_pad(" + plain.sql + "," + std::to_string(t.length) + (t.type == SqlType::Char ? ",0)" : ",1)");
    }
    case SqlType::VarChar:
      // A negative length means max: text passes, and anything else is turned into text by
      // tsql_str.
      if (t.length < 0) return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
      // An ASCII literal has one byte per character, so its size is its length. For example, 'abc'
      // fits varchar(3), while 'abcd' becomes tsql_to_varchar('abcd',3).
      if (v.is_fixed_string() && is_ascii(v.expr->text) && static_cast<int>(v.expr->text.size()) <= t.length) {
        return v.sql;
      }
      // A char or varchar expression of known length no longer than the target fits as it is. A
      // literal is excluded here because the ASCII check above handles it.
      if ((s.type == SqlType::VarChar || s.type == SqlType::Char) && !v.is_fixed_string() && s.length >= 0 &&
          s.length <= t.length) {
        return v.sql;
      }
      return "tsql_to_varchar(" + v.sql + "," + std::to_string(t.length) + ")";
    case SqlType::NVarChar:
      if (t.length < 0) return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
      // Unlike varchar, any text source of known length that fits passes, literals and non-ASCII
      // included.
      if (s.is_text() && s.length >= 0 && s.length <= t.length) return v.sql;
      return "tsql_to_nvarchar(" + v.sql + "," + std::to_string(t.length) + ")";
    case SqlType::Text:
    case SqlType::NText: return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
    case SqlType::Unknown: return v.sql;
  }
  return v.sql;
}

}  // namespace qomar::db::tsql

namespace qomar::db::tsql {

// A float as text in style 0, as SQL Server converts it implicitly and in
// CAST; longer than `limit` characters (-1: any) is an overflow.
std::string Emitter::float_text(const Value& v, int limit) {
  // The style is always 0. The limit of -1 means any length.
  return "tsql_float_text(" + v.sql + ",0," + std::to_string(limit) + ")";
}

}  // namespace qomar::db::tsql
