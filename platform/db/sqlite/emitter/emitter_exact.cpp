// Exact numbers: money, smallmoney and decimal values travel as whole units
// of 10^-scale, the scale being their type's (platform/db/exact_storage.h).
// These helpers bring values into that form, out of it, and to a common
// type for comparison and arithmetic.
#include <cassert>

#include "platform/db/exact_storage.h"
#include "platform/db/sqlite/emitter/emitter_internal.h"
#include "platform/db/sqlite/functions_decimal.h"

namespace qomar::db::tsql {
namespace {

// Digits before the point any value of `t` may have.
int integral_digits(const TypeRef& t) {
  switch (t.type) {
    case SqlType::Money: return 15;
    case SqlType::SmallMoney: return 6;
    case SqlType::Decimal: return t.precision - t.scale;
    case SqlType::BigInt: return 19;
    case SqlType::Int: return 10;
    case SqlType::SmallInt: return 5;
    case SqlType::TinyInt: return 3;
    case SqlType::Bit: return 1;
    default: return 38;
  }
}

// Digits before the point every number of which `t` holds.
int integral_capacity(const TypeRef& t) {
  switch (t.type) {
    case SqlType::Money: return 14;
    case SqlType::SmallMoney: return 5;
    default: return t.precision - t.scale;
  }
}

// Whether every value of `from` is a value of `to` in the same form (same
// scale, same representation), so that no conversion is written.
bool holds(const TypeRef& to, const TypeRef& from) {
  if (from.scale != to.scale || !from.is_exact()) return false;
  const bool from_wide = wide_target(exact_target(from));
  if (from_wide != wide_target(exact_target(to))) return false;
  switch (to.type) {
    case SqlType::Money: return from.type != SqlType::Decimal || from.precision <= kMaxNarrowPrecision;
    case SqlType::SmallMoney:
      return from.type == SqlType::SmallMoney || (from.type == SqlType::Decimal && from.precision <= 9);
    default:
      if (from.type == SqlType::Decimal) return from.precision <= to.precision;
      return from.type == SqlType::SmallMoney && to.precision >= 10;
  }
}

std::string ten_power(int n) { return "1" + std::string(static_cast<size_t>(n), '0'); }

// The source type as SQL Server names it in an overflow message.
std::string source_name(const TypeRef& t) {
  if (t.is_integer()) return type_name(t);
  if (t.type == SqlType::Decimal) return "numeric";
  if (t.is_exact()) return type_name(t);
  return "expression";
}

}  // namespace

std::optional<Decimal> Emitter::literal_number(const Value& v) {
  if (v.parameter || !v.expr || v.expr->kind != ExprKind::Literal) return std::nullopt;
  if (v.is_literal(LiteralKind::Integer) || v.is_literal(LiteralKind::Decimal) || v.is_literal(LiteralKind::Money)) {
    return sqlite::parse_decimal(v.expr->text);
  }
  // Blank text is 0 as money but no decimal: left to the backend, which knows the target.
  if (v.is_fixed_string() && v.expr->text.find_first_not_of(' ') != std::string::npos) {
    if (auto text = numeric_text(v.expr->text)) return sqlite::parse_decimal(*text);
  }
  return std::nullopt;
}

std::string Emitter::to_exact(const Value& v, const TypeRef& t) {
  assert(t.is_exact());
  if (v.is_null_literal() || v.type.null_literal) return v.sql;
  const TypeRef& s = v.type;
  const int target = exact_target(t);
  if (auto d = literal_number(v)) {
    auto r = sqlite::rescale(*d, t.scale);
    if (!r || !fits_target(r->units, target)) {
      fail(kArithmeticOverflow, "Arithmetic overflow error converting " + source_name(s) + " to data type " +
                                    std::string(target_type_name(target)) + ".");
    }
    return units_literal(r->units, target);
  }
  if (!v.parameter && holds(t, s)) return v.sql;
  if (s.is_integer() && !wide_target(target) && integral_digits(s) + t.scale <= kMaxNarrowPrecision &&
      integral_digits(s) <= integral_capacity(t)) {
    return t.scale == 0 ? v.sql : "(" + v.sql + " * " + ten_power(t.scale) + ")";
  }
  const int from_scale = s.is_exact() ? s.scale : 0;
  return "tsql_xcast(" + v.sql + "," + std::to_string(from_scale) + "," + std::to_string(t.scale) + "," +
         std::to_string(target) + ",'" + source_name(s) + "')";
}

std::string Emitter::to_real(const Value& v) {
  if (!v.type.is_exact() || v.type.null_literal) return v.sql;
  if (auto d = literal_number(v)) {
    std::string text = sqlite::format_decimal(*d);
    return d->scale == 0 ? text + ".0" : text;
  }
  const int s = v.type.scale;
  if (wide_target(exact_target(v.type))) return "tsql_xreal(" + v.sql + "," + std::to_string(s) + ")";
  if (s == 0) return "CAST(" + v.sql + " AS REAL)";
  return "(" + v.sql + " / " + ten_power(s) + ".0)";
}

std::string Emitter::exact_text(const Value& v, int limit) {
  const int s = v.type.scale;
  const int shown = v.type.type == SqlType::Decimal ? s : 2;  // money is written with two decimals
  return "tsql_xstr(" + v.sql + "," + std::to_string(s) + "," + std::to_string(shown) + "," + std::to_string(limit) +
         ")";
}

std::optional<TypeRef> Emitter::exact_comparison_type(const std::vector<const Value*>& operands) {
  const Value* base = nullptr;
  bool approximate = false;
  for (const Value* v : operands) {
    // A bit takes the others to bit instead (predicate_operand).
    if (v->type.type == SqlType::Bit) return std::nullopt;
  }
  for (const Value* v : operands) {
    if (v->type.null_literal) continue;
    approximate = approximate || v->type.is_approximate();
    if (!v->type.is_exact()) continue;
    // A column or an expression decides the type before a literal does.
    const auto literal = [](const Value* x) { return x->expr && x->expr->kind == ExprKind::Literal; };
    if (!base || (literal(base) && !literal(v))) base = v;
  }
  if (!base) return std::nullopt;
  if (approximate) return TypeRef::of(SqlType::Float);
  const TypeRef type = base->type;
  int scale = 0, integral = 1;
  bool fits = true;
  for (const Value* v : operands) {
    const TypeRef& t = v->type;
    if (t.null_literal) continue;
    if (auto d = literal_number(*v)) {
      scale = std::max(scale, d->scale);
      integral = std::max(integral, literal_precision(*d) - d->scale);
      auto r = sqlite::rescale(*d, type.scale);
      fits = fits && d->scale <= type.scale && r && fits_target(r->units, exact_target(type));
      continue;
    }
    if (t.is_exact()) scale = std::max(scale, t.scale);
    if (t.is_exact() || t.is_integer()) {
      integral = std::max(integral, integral_digits(t));
      fits = fits && (t == type ||
                      ((t.is_integer() || t.scale <= type.scale) && integral_digits(t) <= integral_capacity(type)));
    }
  }
  if (fits) return type;
  return TypeRef::decimal(std::min(integral + scale, kMaxDecimalPrecision), scale);
}

std::string Emitter::exact_operand(const Value& v, const TypeRef& type, const Value& other) {
  if (type.is_approximate()) return v.type.is_exact() ? to_real(v) : predicate_operand(v, other);
  if (v.type.null_literal) return v.sql;
  return to_exact(v, type);
}

Emitter::Value Emitter::exact_arithmetic(char op, const Value& a, const Value& b, const TypeRef& result) {
  Value v;
  v.type = result;
  if (a.type.null_literal || b.type.null_literal) {
    v.sql = "NULL";
    return v;
  }
  const auto operand = [&](const Value& x) {
    if (x.type.is_exact()) return x.sql + "," + std::to_string(x.type.scale);
    if (x.type.is_integer()) return x.sql + ",0";
    return to_exact(x, result) + "," + std::to_string(result.scale);
  };
  // Money divided by money keeps four decimals and drops the rest: $100/$339 is 0.2949.
  const auto money = [](const TypeRef& t) { return t.type == SqlType::Money || t.type == SqlType::SmallMoney; };
  const int division = money(a.type) && money(b.type) ? 6 : 4;
  const int code = op == '+' ? 1 : op == '-' ? 2 : op == '*' ? 3 : op == '/' ? division : 5;
  v.sql = "tsql_xarith(" + std::to_string(code) + "," + operand(a) + "," + operand(b) + "," +
          std::to_string(result.scale) + "," + std::to_string(exact_target(result)) + ")";
  return v;
}

}  // namespace qomar::db::tsql
