/*
 * Models T-SQL types as TypeRef values and supplies the translator's rules over them: parsing a
 * T-SQL type name, writing a TypeRef as a SQLite declared type and reading it back, spelling it
 * for messages, and deriving the result type of arithmetic and of unifying two expressions.
 * type_from_name is the single parser, and type_from_declared strips the storage suffix and
 * arguments from a declared type before handing the rest to it. arithmetic_result and unify both
 * rank operands with type_precedence. When a decimal is involved, they widen operands through
 * as_decimal and cap the result through capped_decimal or capped_sum.
 */
#include "platform/db/tsql/types.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/db/column_size.h"
#include "platform/db/exact_storage.h"
#include "platform/db/tsql/lexer.h"

namespace qomar::db::tsql {
namespace {

constexpr int kMaxPrecision = 38;

// The decimal(p,s) an exact or integer type converts to in decimal arithmetic.
TypeRef as_decimal(const TypeRef& t) {
  // Only Decimal keeps its own precision and scale; Int and every type not listed fall to the
  // default decimal(10,0), the ten digits of an int.
  switch (t.type) {
    case SqlType::Decimal: return t;
    case SqlType::Money: return TypeRef::decimal(19, 4);
    case SqlType::SmallMoney: return TypeRef::decimal(10, 4);
    case SqlType::BigInt: return TypeRef::decimal(19, 0);
    case SqlType::SmallInt: return TypeRef::decimal(5, 0);
    case SqlType::TinyInt: return TypeRef::decimal(3, 0);
    case SqlType::Bit: return TypeRef::decimal(1, 0);
    default: return TypeRef::decimal(10, 0);
  }
}

// A decimal result of precision p and scale s, capped at 38 digits as SQL
// Server caps a product or quotient: the scale yields to the integral part,
// but not below 6 (or s, when smaller) however many digits that part needs.
TypeRef capped_decimal(int p, int s) {
  // Example: p=39, s=8 (decimal(19,4) times decimal(19,4)) has 31 integral digits, so the scale
  // becomes min(8, max(6, 38-31=7)) = 7, giving decimal(38,7); with 36 integral digits the floor
  // of 6 holds and the result is decimal(38,6).
  if (p > kMaxPrecision) {
    const int integral = p - s;
    s = std::min(s, std::max(std::min(s, 6), kMaxPrecision - integral));
    p = kMaxPrecision;
  }
  // The max calls keep precision at least 1 and scale at least 0 when the inputs bring a zero or
  // negative value.
  return TypeRef::decimal(std::max(p, 1), std::max(s, 0));
}

// A sum or difference of scale s whose operands have at most `integral`
// digits before the point: past 38 digits, the scale gives way to those
// digits entirely (the carry digit may then overflow).
TypeRef capped_sum(int integral, int s) {
  // The +1 leaves room for a carry: decimal(5,2) + decimal(7,3) arrives as integral max(3,4) = 4
  // and scale 3, giving decimal(8,3).
  const int p = s + integral + 1;
  if (p <= kMaxPrecision) return TypeRef::decimal(p, s);
  // Example: integral 30 with scale 10 would need 41 digits, so the scale drops to 38-30 = 8,
  // giving decimal(38,8); 38 or more integral digits leave scale 0, since unlike capped_decimal
  // there is no floor of 6.
  return TypeRef::decimal(kMaxPrecision, std::max(0, std::min(s, kMaxPrecision - integral)));
}

}  // namespace

bool TypeRef::is_text() const {
  switch (type) {
    case SqlType::VarChar:
    case SqlType::NVarChar:
    case SqlType::Char:
    case SqlType::NChar:
    case SqlType::Text:
    case SqlType::NText: return true;
    default: return false;
  }
}

bool TypeRef::is_unicode_text() const {
  return type == SqlType::NVarChar || type == SqlType::NChar || type == SqlType::NText;
}

bool TypeRef::is_integer() const {
  switch (type) {
    case SqlType::Int:
    case SqlType::SmallInt:
    case SqlType::TinyInt:
    case SqlType::BigInt:
    case SqlType::Bit: return true;
    default: return false;
  }
}

bool TypeRef::is_exact() const {
  return type == SqlType::Money || type == SqlType::SmallMoney || type == SqlType::Decimal;
}

bool TypeRef::is_approximate() const { return type == SqlType::Float || type == SqlType::Real; }

bool TypeRef::is_datetime() const {
  return type == SqlType::DateTime || type == SqlType::SmallDateTime || type == SqlType::Date;
}

bool TypeRef::is_precise_time() const {
  return type == SqlType::DateTime2 || type == SqlType::Time || type == SqlType::DateTimeOffset;
}

// -2 in arg1 or arg2 means the argument was not written; any other value, -1 included, is taken as
// given, and the name is matched after to_lower.
std::optional<TypeRef> type_from_name(std::string_view raw, int arg1, int arg2) {
  const std::string name = to_lower(raw);
  const bool has1 = arg1 != -2;
  if (name == "int" || name == "integer") return TypeRef::integer();
  if (name == "smallint") return TypeRef{SqlType::SmallInt, 0, 5, 0};
  if (name == "tinyint") return TypeRef{SqlType::TinyInt, 0, 3, 0};
  if (name == "bigint") return TypeRef{SqlType::BigInt, 0, 19, 0};
  if (name == "bit") return TypeRef{SqlType::Bit, 0, 1, 0};
  if (name == "money") return TypeRef::money();
  if (name == "smallmoney") return TypeRef{SqlType::SmallMoney, 0, 10, 4};
  if (name == "decimal" || name == "numeric" || name == "dec") {
    // Without arguments decimal is decimal(18,0); a precision alone gives scale 0.
    const int p = has1 ? arg1 : 18;
    const int s = arg2 != -2 ? arg2 : 0;
    return TypeRef::decimal(p, s);
  }
  if (name == "float") return TypeRef{SqlType::Float, 0, 53, 0};
  if (name == "real") return TypeRef{SqlType::Real, 0, 24, 0};
  if (name == "datetime") return TypeRef::datetime();
  if (name == "smalldatetime") return TypeRef::of(SqlType::SmallDateTime);
  if (name == "date") return TypeRef::of(SqlType::Date);
  // The precision of the fraction of a second: 7 digits unless given.
  if (name == "datetime2") return TypeRef::precise_time(SqlType::DateTime2, has1 ? arg1 : 7);
  if (name == "time") return TypeRef::precise_time(SqlType::Time, has1 ? arg1 : 7);
  if (name == "datetimeoffset") return TypeRef::precise_time(SqlType::DateTimeOffset, has1 ? arg1 : 7);
  // Character types without a length get length 1, while an explicit -1 stays -1; text and ntext
  // get -1 whatever arguments come in.
  const int len = has1 ? arg1 : 1;
  if (name == "varchar") return TypeRef{SqlType::VarChar, len};
  if (name == "nvarchar") return TypeRef{SqlType::NVarChar, len};
  if (name == "char" || name == "character") return TypeRef{SqlType::Char, len};
  if (name == "nchar") return TypeRef{SqlType::NChar, len};
  if (name == "text") return TypeRef{SqlType::Text, -1};
  if (name == "ntext") return TypeRef{SqlType::NText, -1};
  return std::nullopt;
}

std::string declared_type(const TypeRef& t) {
  // A max length (-1) is written as "(-1)", which type_from_declared parses back to -1, unlike
  // type_name's "(max)".
  const auto len = [&] { return "(" + std::to_string(t.length) + ")"; };
  switch (t.type) {
    case SqlType::Int: return "INT";
    case SqlType::SmallInt: return "SMALLINT";
    case SqlType::TinyInt: return "TINYINT";
    case SqlType::BigInt: return "BIGINT";
    case SqlType::Bit: return "BIT_INT";
    case SqlType::Money: return "MONEY_INT";
    case SqlType::SmallMoney: return "SMALLMONEY_INT";
    case SqlType::Decimal:
      // Precision above kMaxNarrowPrecision takes the BLOB form, otherwise the INTEGER form; both
      // carry precision and scale so the column reads back with them.
      return std::string(t.precision > kMaxNarrowPrecision ? "DECIMAL_BLOB(" : "DECIMAL_INT(") +
             std::to_string(t.precision) + "," + std::to_string(t.scale) + ")";
    case SqlType::Float: return "FLOAT_REAL";
    case SqlType::Real: return "REAL_REAL";
    case SqlType::DateTime: return "DATETIME_TEXT";
    case SqlType::SmallDateTime: return "SMALLDATETIME_TEXT";
    case SqlType::Date: return "DATE_TEXT";
    // Only the precise-time types carry their fraction digits into the declaration.
    case SqlType::DateTime2: return "DATETIME2_TEXT(" + std::to_string(t.precision) + ")";
    case SqlType::Time: return "TIME_TEXT(" + std::to_string(t.precision) + ")";
    case SqlType::DateTimeOffset: return "DATETIMEOFFSET_TEXT(" + std::to_string(t.precision) + ")";
    case SqlType::VarChar: return "VARCHAR" + len();
    case SqlType::NVarChar: return "NVARCHAR" + len();
    case SqlType::Char: return "CHAR" + len();
    case SqlType::NChar: return "NCHAR" + len();
    case SqlType::Text: return "TEXT_CLOB";
    case SqlType::NText: return "NTEXT_CLOB";
    case SqlType::Unknown: return "";
  }
  return "";
}

namespace {

// Dropping whitespace and upper-casing lets "decimal_int( 10, 2 )" match the same way as
// "DECIMAL_INT(10,2)".
std::string declared_upper(std::string_view declared) {
  std::string upper;
  for (char c : declared) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

}  // namespace

bool inexact_declaration(std::string_view declared) {
  const std::string upper = declared_upper(declared);
  // type_from_declared strips _REAL and would read these as money, smallmoney or decimal, so this
  // separate test is what tells the older REAL-stored columns apart.
  return upper == "MONEY_REAL" || upper == "SMALLMONEY_REAL" || upper.starts_with("DECIMAL_REAL(");
}

TypeRef type_from_declared(std::string_view declared) {
  const std::string upper = declared_upper(declared);
  std::string base = upper;
  int args[2] = {-2, -2};
  // Arguments run from the first '(' to the first ')'; without a comma args[1] stays -2, and an
  // argument from_chars cannot parse reads as 0, since v starts at 0.
  if (size_t open = upper.find('('); open != std::string::npos) {
    base = upper.substr(0, open);
    std::string inner = upper.substr(open + 1, upper.find(')') - open - 1);
    size_t comma = inner.find(',');
    auto parse = [](std::string_view s) {
      int v = 0;
      std::from_chars(s.data(), s.data() + s.size(), v);
      return v;
    };
    args[0] = parse(std::string_view(inner).substr(0, comma));
    if (comma != std::string::npos) args[1] = parse(std::string_view(inner).substr(comma + 1));
  }
  // Only the first matching suffix is removed, and only when something precedes it: "FLOAT_REAL"
  // becomes "FLOAT", "REAL_REAL" becomes "REAL"; an unsuffixed declaration such as "INTEGER" or
  // "TEXT" goes to type_from_name as it is.
  for (std::string_view suffix : {"_REAL", "_TEXT", "_INT", "_CLOB", "_BLOB"}) {
    if (base.size() > suffix.size() && base.ends_with(suffix)) {
      base.resize(base.size() - suffix.size());
      break;
    }
  }
  if (auto t = type_from_name(base, args[0], args[1])) return *t;
  return TypeRef::unknown();
}

std::string type_name(const TypeRef& t) {
  // -1 shows as "(max)"; precise-time types are spelled without their fraction digits.
  const auto len = [&] { return t.length < 0 ? std::string("(max)") : "(" + std::to_string(t.length) + ")"; };
  switch (t.type) {
    case SqlType::Int: return "int";
    case SqlType::SmallInt: return "smallint";
    case SqlType::TinyInt: return "tinyint";
    case SqlType::BigInt: return "bigint";
    case SqlType::Bit: return "bit";
    case SqlType::Money: return "money";
    case SqlType::SmallMoney: return "smallmoney";
    case SqlType::Decimal: return "decimal(" + std::to_string(t.precision) + "," + std::to_string(t.scale) + ")";
    case SqlType::Float: return "float";
    case SqlType::Real: return "real";
    case SqlType::DateTime: return "datetime";
    case SqlType::SmallDateTime: return "smalldatetime";
    case SqlType::Date: return "date";
    case SqlType::DateTime2: return "datetime2";
    case SqlType::Time: return "time";
    case SqlType::DateTimeOffset: return "datetimeoffset";
    case SqlType::VarChar: return "varchar" + len();
    case SqlType::NVarChar: return "nvarchar" + len();
    case SqlType::Char: return "char" + len();
    case SqlType::NChar: return "nchar" + len();
    case SqlType::Text: return "text";
    case SqlType::NText: return "ntext";
    case SqlType::Unknown: return "sql_variant";
  }
  return "";
}

// Money and smallmoney are identified by the kMoneyTarget and kSmallMoneyTarget codes; every other
// type, decimal included, passes its precision.
int exact_target(const TypeRef& t) {
  switch (t.type) {
    case SqlType::Money: return kMoneyTarget;
    case SqlType::SmallMoney: return kSmallMoneyTarget;
    default: return t.precision;
  }
}

int type_precedence(const TypeRef& t) {
  switch (t.type) {
    case SqlType::DateTimeOffset: return 25;
    case SqlType::DateTime2: return 24;
    case SqlType::DateTime: return 23;
    case SqlType::SmallDateTime: return 22;
    case SqlType::Date: return 21;
    case SqlType::Time: return 20;
    case SqlType::Float: return 18;
    case SqlType::Real: return 17;
    case SqlType::Decimal: return 16;
    case SqlType::Money: return 15;
    case SqlType::SmallMoney: return 14;
    case SqlType::BigInt: return 13;
    // A bare NULL ranks 0, below every text type, so it loses to any other operand when precedence
    // decides; Unknown ranks -1, below all.
    case SqlType::Int: return t.null_literal ? 0 : 12;
    case SqlType::SmallInt: return 11;
    case SqlType::TinyInt: return 10;
    case SqlType::Bit: return 9;
    case SqlType::NText: return 8;
    case SqlType::Text: return 7;
    case SqlType::NVarChar: return 6;
    case SqlType::NChar: return 5;
    case SqlType::VarChar: return 4;
    case SqlType::Char: return 3;
    case SqlType::Unknown: return -1;
  }
  return -1;
}

TypeRef arithmetic_result(char op, const TypeRef& a, const TypeRef& b) {
  // A bare NULL takes the other operand's type before Unknown is checked, so NULL with an Unknown
  // gives Unknown; two NULLs give plain int.
  if (a.null_literal && b.null_literal) return TypeRef::integer();
  if (a.null_literal) return b;
  if (b.null_literal) return a;
  if (a.unknown_type() || b.unknown_type()) return TypeRef::unknown();
  if (a.is_text() && b.is_text()) {
    if (op != '+') return TypeRef::unknown();
    const bool unicode = a.is_unicode_text() || b.is_unicode_text();
    // Lengths add and clamp at 8000, or 4000 when either side is Unicode, and any max side makes
    // the result max: varchar(5000)+varchar(5000) is varchar(8000), nvarchar(3000)+varchar(2000)
    // is nvarchar(4000).
    const int limit = unicode ? 4000 : 8000;
    const int len = (a.length < 0 || b.length < 0) ? -1 : std::min(a.length + b.length, limit);
    return TypeRef{unicode ? SqlType::NVarChar : SqlType::VarChar, len};
  }
  // A text operand converts to the other operand's type.
  if (a.is_text()) return b;
  if (b.is_text()) return a;
  // Tested before the numeric types, so datetime + int stays datetime, and the left operand wins
  // between two datetimes; the precise-time types are not in this test and reach the precedence
  // step at the end.
  if (a.is_datetime() || b.is_datetime()) return a.is_datetime() ? a : b;
  // Any float or real operand gives float(53), real + real included.
  if (a.is_approximate() || b.is_approximate()) return TypeRef{SqlType::Float, 0, 53, 0};
  if (a.type == SqlType::Decimal || b.type == SqlType::Decimal) {
    const TypeRef x = as_decimal(a), y = as_decimal(b);
    const int p1 = x.precision, s1 = x.scale, p2 = y.precision, s2 = y.scale;
    switch (op) {
      case '+':
      case '-': return capped_sum(std::max(p1 - s1, p2 - s2), std::max(s1, s2));
      case '*': return capped_decimal(p1 + p2 + 1, s1 + s2);
      case '/': {
        // Example: decimal(10,2) / decimal(5,1) takes scale max(6, 2+5+1) = 8 and precision
        // 10-2+1+8 = 17, so decimal(17,8).
        const int s = std::max(6, s1 + p2 + 1);
        return capped_decimal(p1 - s1 + s2 + s, s);
      }
      default: {
        // Any other operator, such as %, keeps the larger scale and the smaller integral part:
        // decimal(10,2) % int gives min(8,10)+2 = decimal(10,2).
        const int s = std::max(s1, s2);
        return capped_decimal(std::min(p1 - s1, p2 - s2) + s, s);
      }
    }
  }
  // With no decimal present, money or smallmoney with money, smallmoney or an integer gives money,
  // so smallmoney + smallmoney is money.
  if (a.is_exact() || b.is_exact()) return TypeRef::money();
  // What remains is ranked by precedence, the left operand on a tie, and a winning bit becomes
  // int, so bit + bit is int.
  return type_precedence(a) >= type_precedence(b) ? (a.type == SqlType::Bit ? TypeRef::integer() : a)
                                                  : (b.type == SqlType::Bit ? TypeRef::integer() : b);
}

TypeRef unify(const TypeRef& a, const TypeRef& b) {
  // A bare NULL yields here before the text rule, so NULL with varchar(10) gives varchar(10).
  if (a.null_literal) return b;
  if (b.null_literal) return a;
  if (a.unknown_type() || b.unknown_type()) return TypeRef::unknown();
  if (a.is_text() && b.is_text()) {
    const bool unicode = a.is_unicode_text() || b.is_unicode_text();
    // Example: char(3) with varchar(10) gives varchar(10), char(3) with nchar(5) gives nchar(5),
    // and a max side makes the result max.
    const int len = (a.length < 0 || b.length < 0) ? -1 : std::max(a.length, b.length);
    // Two fixed-length texts give the wider fixed length: the shorter is padded.
    const auto fixed = [](const TypeRef& t) { return t.type == SqlType::Char || t.type == SqlType::NChar; };
    if (fixed(a) && fixed(b)) return TypeRef{unicode ? SqlType::NChar : SqlType::Char, len};
    return TypeRef{unicode ? SqlType::NVarChar : SqlType::VarChar, len};
  }
  const TypeRef& hi = type_precedence(a) >= type_precedence(b) ? a : b;
  // lo is whichever operand hi is not, found by address, so two operands of equal precedence still
  // split into hi = a and lo = b.
  const TypeRef& lo = &hi == &a ? b : a;
  // Example: decimal(5,2) with bigint reads bigint as decimal(19,0), keeps scale 2 and integral
  // digits max(3,19) = 19, giving decimal(21,2); other pairs, such as money with int or decimal
  // with float, take the higher type unchanged.
  if (hi.type == SqlType::Decimal && (lo.is_exact() || lo.is_integer())) {
    const TypeRef x = as_decimal(a), y = as_decimal(b);
    const int s = std::max(x.scale, y.scale);
    return capped_decimal(std::max(x.precision - x.scale, y.precision - y.scale) + s, s);
  }
  return hi;
}

int display_size(const TypeRef& t) {
  constexpr int kUnlimited = 2147483647;  // text, ntext and the max types
  // A nonzero fixed_size, which also receives the precision, answers first; text, ntext and any
  // max length then report 2147483647, and the remaining types their character length.
  if (const int bytes = fixed_size(t.type, t.precision); bytes != 0) return bytes;
  if (t.type == SqlType::Text || t.type == SqlType::NText || t.length < 0) return kUnlimited;
  return t.length;
}

}  // namespace qomar::db::tsql
