// Expressions: literals, names, operators, CASE, CAST and subqueries, each
// translated with its T-SQL type.
#include "platform/db/sqlite/emitter/emitter_internal.h"

#include <cassert>
#include <cstdlib>
#include <functional>

#include "platform/db/exact_storage.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/functions_decimal.h"

namespace qomar::db::tsql {
namespace {

size_t utf8_chars(std::string_view s) {
  size_t n = 0;
  for (char c : s) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

TypeRef literal_type(const Expr& e) {
  switch (e.literal) {
    case LiteralKind::Integer: {
      const std::string& t = e.text;
      const size_t digits = t.size() - (t[0] == '-' ? 1 : 0);
      if (digits > 9) {
        const long long v = std::strtoll(t.c_str(), nullptr, 10);
        if (digits > 18 || v > 2147483647LL || v < -2147483648LL) {
          return TypeRef::decimal(static_cast<int>(digits), 0);
        }
      }
      return TypeRef::integer();
    }
    case LiteralKind::Decimal: {
      // More than 38 digits: a precision no decimal has, refused when emitted.
      if (auto d = sqlite::parse_decimal(e.text)) return TypeRef::decimal(literal_precision(*d), d->scale);
      return TypeRef::decimal(kMaxDecimalPrecision + 1, 0);
    }
    case LiteralKind::Float: return TypeRef::of(SqlType::Float);
    case LiteralKind::Money: return TypeRef::money();
    case LiteralKind::String: return TypeRef::varchar(std::max<int>(1, static_cast<int>(e.text.size())));
    case LiteralKind::UnicodeString: return TypeRef::nvarchar(std::max<int>(1, static_cast<int>(utf8_chars(e.text))));
    case LiteralKind::Null: return TypeRef::null();
  }
  return TypeRef::unknown();
}

std::string variable_param(std::string_view name) { return to_lower(name); }

// A query that gives at most one row whatever the data: TOP 1, a select
// without FROM, or one select of aggregates without GROUP BY.
bool single_row(const Query& q) {
  if (q.cores.size() != 1) return false;
  const SelectCore& c = q.cores.front();
  if (c.from.empty()) return true;
  if (c.top && c.top->kind == ExprKind::Literal && (c.top->text == "1" || c.top->text == "0")) return true;
  if (!c.group_by.empty() || c.rollup || c.items.size() != 1 || !c.items[0].expr) return false;
  std::function<bool(const Expr&)> aggregate = [&](const Expr& e) {
    if (e.kind == ExprKind::Function && is_aggregate(e.name)) return true;
    for (const ExprPtr& a : e.args) {
      if (a && aggregate(*a)) return true;
    }
    return false;
  };
  return aggregate(*c.items[0].expr);
}

}  // namespace

std::optional<std::string> numeric_text(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string t(text.substr(b, e - b));
  if (t.empty()) return std::string("0");
  size_t i = 0;
  if (t[i] == '-' || t[i] == '+') ++i;
  bool digits = false, dot = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !dot) {
      dot = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  if (t[0] == '+') t.erase(0, 1);
  return t;
}

std::string literal_signature(const Token& t) {
  switch (t.kind) {
    case TokenKind::String: return "S";
    case TokenKind::UnicodeString: return "U";
    case TokenKind::Float: return std::strtod(t.text.c_str(), nullptr) == 0.0 ? "F0" : "F";
    case TokenKind::Integer: {
      if (t.text.size() > 18) return {};
      if (t.text.size() <= 9) {
        // Always an int (see literal_type): only zero and one stand apart.
        const long v = std::strtol(t.text.c_str(), nullptr, 10);
        return v == 0 ? "I0" : v == 1 ? "I1" : "In";
      }
      Expr e;
      e.literal = LiteralKind::Integer;
      e.text = t.text;
      const TypeRef type = literal_type(e);
      const long long v = std::strtoll(t.text.c_str(), nullptr, 10);
      return std::string("I") + (v == 0 ? "0" : v == 1 ? "1" : "n") + (type.is_integer() ? "" : "L");
    }
    case TokenKind::Decimal: {
      Expr e;
      e.literal = LiteralKind::Decimal;
      e.text = t.text;
      const TypeRef type = literal_type(e);
      return "D" + std::to_string(type.precision) + "," + std::to_string(type.scale) +
             (std::strtod(t.text.c_str(), nullptr) == 0.0 ? "z" : "");
    }
    default: return {};
  }
}

Emitter::Value Emitter::column(const Expr& e, const Scope& scope) {
  assert(!e.names.empty());
  const std::string& col = e.names.back();
  const bool qualified = e.names.size() > 1;
  const std::string qualifier = qualified ? e.names[e.names.size() - 2] : std::string();
  for (const Scope* s = &scope; s; s = s->outer) {
    const Source* found = nullptr;
    int found_index = -1;
    bool qualifier_matched = false;
    for (const Source& src : s->sources) {
      if (qualified) {
        if (!iequals(src.exposed, qualifier)) continue;
        qualifier_matched = true;
      }
      for (size_t i = 0; i < src.columns.size(); ++i) {
        if (!iequals(src.columns[i].name, col)) continue;
        if (found && !qualified) fail(kAmbiguousColumn, "Ambiguous column name '" + col + "'.");
        found = &src;
        found_index = static_cast<int>(i);
        break;
      }
      if (qualified && found) break;
    }
    if (qualified && qualifier_matched && !found) fail(kInvalidColumn, "Invalid column name '" + col + "'.");
    if (found) {
      Value v;
      const OutputColumn& oc = found->columns[found_index];
      v.type = oc.type;
      v.nullable = oc.nullable;
      v.expr = &e;
      v.column_name = oc.name;
      if (!found->parameter_prefix.empty()) {
        v.sql = found->parameter_prefix + std::to_string(found_index);
      } else {
        v.sql =
            found->sql_alias.empty() ? quote_identifier(oc.name) : found->sql_alias + "." + quote_identifier(oc.name);
      }
      return v;
    }
  }
  if (qualified)
    fail(kMultiPartNotBound, "The multi-part identifier \"" + join_names(e.names) + "\" could not be bound.");
  fail(kInvalidColumn, "Invalid column name '" + col + "'.");
}

Emitter::Value Emitter::expr(const Expr& e, const Scope& scope) {
  Value v;
  v.expr = &e;
  switch (e.kind) {
    case ExprKind::Literal: return literal_expr(e);
    case ExprKind::Column: return column(e, scope);
    case ExprKind::Variable: return variable_expr(e);
    case ExprKind::Parameter:
      v.type = TypeRef::unknown();
      v.sql = "?" + std::to_string(e.index + 1);
      return v;
    case ExprKind::Star: fail(kSyntaxError, "Incorrect syntax near '*'.");
    case ExprKind::Unary: return unary_expr(e, scope);
    case ExprKind::Binary: return binary(e, scope);
    case ExprKind::IsNull: {
      assert(e.args.size() == 1);
      Value a = expr(*e.args[0], scope);
      v.sql = "(" + a.sql + (e.negated ? " IS NOT NULL)" : " IS NULL)");
      v.type = TypeRef::of(SqlType::Bit);
      v.nullable = false;
      return v;
    }
    case ExprKind::Like: return like_expr(e, scope);
    case ExprKind::Between: return between_expr(e, scope);
    case ExprKind::InList: return in_list_expr(e, scope);
    case ExprKind::InQuery: return in_query_expr(e, scope);
    case ExprKind::Exists: {
      assert(e.query);
      EmittedQuery sub = query(*e.query, &scope);
      v.sql = "EXISTS (" + sub.sql + ")";
      v.type = TypeRef::of(SqlType::Bit);
      v.nullable = false;
      return v;
    }
    case ExprKind::Subquery: return subquery_expr(e, scope);
    case ExprKind::Case: return case_expr(e, scope);
    case ExprKind::Function: return function(e, scope);
    case ExprKind::Cast: return cast_expr(e, scope);
  }
  return v;
}

Emitter::Value Emitter::literal_expr(const Expr& e) {
  Value v;
  v.expr = &e;
  v.type = literal_type(e);
  v.nullable = e.literal == LiteralKind::Null;
  if (v.type.is_exact() && v.type.precision > kMaxDecimalPrecision) {
    fail(kNumberOutOfRange,
         "The number '" + e.text + "' is out of the range for numeric representation (maximum precision 38).");
  }
  if (literal_parameters_ && e.literal != LiteralKind::Null) {
    if (auto it = literal_parameters_->find(e.offset); it != literal_parameters_->end()) {
      v.parameter = true;
      v.sql = "?" + std::to_string(it->second);
      // The parser folds a sign into a number: the token bound is its digits.
      // A string's text is bound as it is, whatever it reads like ('-1e300').
      const bool number =
          e.literal == LiteralKind::Integer || e.literal == LiteralKind::Decimal || e.literal == LiteralKind::Float;
      if (number && e.text[0] == '-') {
        v.sql =
            v.type.is_exact() && wide_target(exact_target(v.type)) ? "tsql_xneg(" + v.sql + ",38)" : "(-" + v.sql + ")";
      }
      if (v.type.is_text()) v.type.length = -1;  // its length is not known here
      return v;
    }
  }
  if (v.type.is_exact()) {
    // An exact number is written as its units (a decimal literal) or as
    // itself (an integer too large for int).
    // A literal of more than 38 digits has no number.
    const auto number = literal_number(v);
    const auto units = number ? sqlite::rescale(*number, v.type.scale) : std::nullopt;
    if (!units || !fits_target(units->units, exact_target(v.type))) {
      fail(kArithmeticOverflow, "Arithmetic overflow error converting expression to data type money.");
    }
    v.sql = units_literal(units->units, exact_target(v.type));
    return v;
  }
  switch (e.literal) {
    case LiteralKind::Null: v.sql = "NULL"; break;
    case LiteralKind::String:
    case LiteralKind::UnicodeString: v.sql = quote_string(e.text); break;
    default: v.sql = e.text;
  }
  return v;
}

Emitter::Value Emitter::variable_expr(const Expr& e) {
  Value v;
  v.expr = &e;
  if (iequals(e.name, "@@trancount")) {
    v.type = TypeRef::integer();
    v.sql = "tsql_trancount()";
    return v;
  }
  // The connection binds what the last statement left ($rowcount, $error)
  // and its DATEFIRST ($datefirst).
  if (iequals(e.name, "@@rowcount") || iequals(e.name, "@@error") || iequals(e.name, "@@datefirst")) {
    v.type = TypeRef::integer();
    v.sql = "$" + to_lower(e.name.substr(2));
    v.nullable = false;
    return v;
  }
  auto it = variables_.find(to_lower(e.name));
  if (it == variables_.end()) fail(kMustDeclareVariable, "Must declare the scalar variable \"" + e.name + "\".");
  v.type = it->second;
  v.sql = variable_param(e.name);
  return v;
}

Emitter::Value Emitter::unary_expr(const Expr& e, const Scope& scope) {
  assert(e.args.size() == 1);
  Value v;
  v.expr = &e;
  Value a = expr(*e.args[0], scope);
  if (e.name == "not") {
    v.sql = "(NOT " + a.sql + ")";
    v.type = TypeRef::of(SqlType::Bit);
  } else {
    v.type = a.type.is_text() ? TypeRef::unknown() : a.type;
    if (a.type.is_exact() && e.name == "-") {
      if (auto d = literal_number(a); d && sqlite::rescale(*d, a.type.scale)) {
        v.sql = units_literal(-sqlite::rescale(*d, a.type.scale)->units, exact_target(a.type));
      } else {
        v.sql = "tsql_xneg(" + a.sql + "," + std::to_string(exact_target(a.type)) + ")";
      }
      return v;
    }
    // A blank after the sign: "-" before "-1" would start a comment.
    v.sql = "(" + e.name + " " + a.sql + ")";
  }
  return v;
}

Emitter::Value Emitter::like_expr(const Expr& e, const Scope& scope) {
  assert(e.args.size() == 2 || e.args.size() == 3);
  Value v;
  v.expr = &e;
  // SQLite's LIKE knows no [a-c] classes and keeps trailing blanks.
  Value a = expr(*e.args[0], scope);
  Value p = expr(*e.args[1], scope);
  const bool unicode = a.type.is_unicode_text() && p.type.is_unicode_text();
  v.sql = std::string(e.negated ? "(NOT " : "(") + "tsql_like(" + cast_text(a) + "," + cast_text(p) + "," +
          (e.args.size() > 2 ? expr(*e.args[2], scope).sql : std::string("NULL")) + "," + (unicode ? "1" : "0") + "))";
  v.type = TypeRef::of(SqlType::Bit);
  return v;
}

Emitter::Value Emitter::between_expr(const Expr& e, const Scope& scope) {
  assert(e.args.size() == 3);
  Value v;
  v.expr = &e;
  Value a = expr(*e.args[0], scope);
  Value lo = expr(*e.args[1], scope);
  Value hi = expr(*e.args[2], scope);
  const auto exact = exact_comparison_type({&a, &lo, &hi});
  const auto operand = [&](const Value& x, const Value& other) {
    return exact ? exact_operand(x, *exact, other) : predicate_operand(x, other);
  };
  v.sql = "(" + operand(a, lo) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + operand(lo, a) + " AND " +
          operand(hi, a) + ")";
  v.type = TypeRef::of(SqlType::Bit);
  return v;
}

Emitter::Value Emitter::in_list_expr(const Expr& e, const Scope& scope) {
  assert(e.args.size() >= 2);
  Value v;
  v.expr = &e;
  Value a = expr(*e.args[0], scope);
  // Each item is emitted once: nested lists would double the work per level.
  std::vector<Value> items;
  for (size_t i = 1; i < e.args.size(); ++i) items.push_back(expr(*e.args[i], scope));
  std::vector<const Value*> operands{&a};
  for (const Value& item : items) operands.push_back(&item);
  const auto exact = exact_comparison_type(operands);
  std::string list;
  for (const Value& item : items) {
    if (!list.empty()) list += ",";
    list += exact ? exact_operand(item, *exact, a) : predicate_operand(item, a);
  }
  const std::string left = exact ? exact_operand(a, *exact, items.front()) : predicate_operand(a, items.front());
  v.sql = "(" + left + (e.negated ? " NOT IN (" : " IN (") + list + "))";
  v.type = TypeRef::of(SqlType::Bit);
  return v;
}

Emitter::Value Emitter::in_query_expr(const Expr& e, const Scope& scope) {
  assert(e.args.size() == 1 && e.query);
  Value v;
  v.expr = &e;
  Value a = expr(*e.args[0], scope);
  EmittedQuery sub = query(*e.query, &scope);
  if (sub.columns.size() != 1) {
    fail(kSubqueryNotOneColumn,
         "Only one expression can be specified in the select list when the subquery is not introduced with EXISTS.");
  }
  Value other;
  other.type = sub.columns[0].type;
  // An exact value is brought to the type of the subquery's column.
  const std::string left = other.type.is_exact() && (a.type.is_exact() || a.type.is_integer()) ? to_exact(a, other.type)
                           : a.type.is_exact() && other.type.is_approximate()                  ? to_real(a)
                                                                              : predicate_operand(a, other);
  v.sql = "(" + left + (e.negated ? " NOT IN (" : " IN (") + sub.sql + "))";
  v.type = TypeRef::of(SqlType::Bit);
  return v;
}

Emitter::Value Emitter::subquery_expr(const Expr& e, const Scope& scope) {
  assert(e.query);
  Value v;
  v.expr = &e;
  // Emitted once, with positional aliases when the row count is checked:
  // emitting it twice doubled the work at every level of nesting.
  const bool one_row = single_row(*e.query);
  EmittedQuery sub = query(*e.query, &scope, one_row ? AliasMode::AsWritten : AliasMode::Positional);
  if (sub.columns.size() != 1) {
    fail(kSubqueryNotOneColumn,
         "Only one expression can be specified in the select list when the subquery is not introduced with EXISTS.");
  }
  v.sql = "(" + sub.sql + ")";
  if (!one_row) {
    // SQLite would take the first row; SQL Server fails the statement.
    v.sql = "(SELECT CASE WHEN count(*) > 1 THEN tsql_error(" + std::to_string(kSubqueryMoreThanOneValue) +
            ", 'Subquery returned more than 1 value. This is not "
            "permitted when the subquery follows =, !=, <, <= , >, >= or when the subquery is used as an "
            "expression.') ELSE max(\"_c1\") END FROM (SELECT * FROM (" +
            sub.sql + ") LIMIT 2))";
  }
  v.type = sub.columns[0].type;
  if (v.type.null_literal) v.type = TypeRef::integer();
  return v;
}

Emitter::Value Emitter::cast_expr(const Expr& e, const Scope& scope) {
  assert(e.args.size() == 1 || e.args.size() == 2);
  Value source = expr(*e.args[0], scope);
  if (e.try_conversion && !source.is_null_literal()) {
    // TRY_CAST and TRY_CONVERT: the conversion of a parameter, run apart by
    // tsql_try, which gives NULL where it fails.
    Value parameter = source;
    parameter.sql = "?1";
    parameter.expr = nullptr;
    const Value converted = cast_value(e, parameter, scope);
    Value v = converted;
    v.expr = &e;
    v.nullable = true;
    v.sql = "tsql_try(" + quote_string("SELECT " + converted.sql) + "," + source.sql + ")";
    return v;
  }
  return cast_value(e, source, scope);
}

Emitter::Value Emitter::cast_value(const Expr& e, Value source, const Scope& scope) {
  Value v;
  v.expr = &e;
  if ((source.type.is_precise_time() && e.cast_type.is_text()) ||
      (e.cast_type.is_precise_time() && e.args.size() > 1 && !source.is_null_literal())) {
    // datetime2, time and datetimeoffset written or read in a CONVERT style.
    const std::string style = e.args.size() > 1 ? expr(*e.args[1], scope).sql : std::string("-1");
    if (e.cast_type.is_text()) {
      source.sql = precise_time_assign(source, TypeRef::varchar(-1), style);
      source.type = TypeRef::varchar(40);
      source.expr = nullptr;
      return cast(source, e.cast_type);
    }
    v.type = e.cast_type;
    v.nullable = source.nullable;
    v.sql = precise_time_assign(source, e.cast_type, style);
    return v;
  }
  if (e.args.size() > 1 && e.cast_type.is_datetime() && source.type.is_text()) {
    // CONVERT of text with a style reads the date in the style's order.
    v.type = e.cast_type;
    v.nullable = source.nullable;
    const SqlType t = e.cast_type.type;
    v.sql = std::string(t == SqlType::DateTime        ? "tsql_to_datetime("
                        : t == SqlType::SmallDateTime ? "tsql_to_smalldatetime("
                                                      : "tsql_to_date(") +
            source.sql + "," + expr(*e.args[1], scope).sql + ")";
    return v;
  }
  if (source.type.is_datetime() && e.cast_type.is_text()) {
    // CAST writes a datetime in style 0, CONVERT in the style it is given.
    // A date without a style is written yyyy-mm-dd (style 23).
    const char* plain_style = source.type.type == SqlType::Date ? "23" : "0";
    source.sql = "tsql_datetime_text(" + source.sql + "," +
                 (e.args.size() > 1 ? expr(*e.args[1], scope).sql : std::string(plain_style)) + ")";
    source.type = TypeRef::varchar(30);
    source.expr = nullptr;
  } else if (e.args.size() > 1 && source.type.is_exact() && source.type.type != SqlType::Decimal &&
             e.cast_type.is_text()) {
    // CONVERT of money with a style: 1 adds thousands separators, 2 writes four decimals.
    source.sql = "tsql_xmoney_text(" + source.sql + "," + expr(*e.args[1], scope).sql + ")";
    source.type = TypeRef::varchar(30);
    source.expr = nullptr;
  } else if (e.args.size() > 1 && source.type.is_approximate() && e.cast_type.is_text()) {
    // CONVERT of a float with a style: 1 and 2 write 8 and 16 digits with an exponent.
    const bool whole = e.cast_type.type == SqlType::Text || e.cast_type.type == SqlType::NText;
    source.sql = "tsql_float_text(" + source.sql + "," + expr(*e.args[1], scope).sql + "," +
                 std::to_string(whole ? -1 : e.cast_type.length) + ")";
    source.type = TypeRef::varchar(30);
    source.expr = nullptr;
  }
  return cast(source, e.cast_type);
}

// The SQL of `v` as an operand of a comparison with `other`: text compares
// under TSQL_CI, a literal is converted to the other side's type.
std::string Emitter::predicate_operand(const Value& v, const Value& other) {
  if ((v.type.is_precise_time() || other.type.is_precise_time()) && !v.type.null_literal) {
    // Both sides as the type of higher precedence; datetimeoffset compares
    // its UTC part (the stored text before the offset).
    const TypeRef& high = type_precedence(v.type) >= type_precedence(other.type) ? v.type : other.type;
    if (high.is_precise_time()) {
      const std::string sql = v.type.type == high.type ? v.sql : assign(v, TypeRef::precise_time(high.type, 7));
      return high.type == SqlType::DateTimeOffset ? "substr(" + sql + ",1,27)" : sql;
    }
  }
  if (other.type.type == SqlType::Bit && v.type.type != SqlType::Bit && !v.type.null_literal &&
      (v.type.is_numeric() || v.type.is_text())) {
    // A number or text compared with a bit becomes a bit: any non-zero is 1.
    if (v.is_numeric_literal() && !v.parameter) {
      const char* digits = v.expr->text.c_str();
      if (*digits == '$') ++digits;
      return std::strtod(digits, nullptr) != 0 ? "1" : "0";
    }
    return assign(v, TypeRef::of(SqlType::Bit));
  }
  if (v.type.is_text() && other.type.type == SqlType::Date) return "tsql_to_date(" + v.sql + ")";
  if (v.is_fixed_string() && other.type.is_datetime()) {
    if (auto canonical = sqlite::canonical_datetime(v.expr->text)) return quote_string(*canonical);
    return "tsql_to_datetime(" + v.sql + ")";
  }
  if (v.is_fixed_string() && other.type.is_numeric()) {
    if (auto number = numeric_text(v.expr->text)) return *number;
    return "tsql_to_int(" + v.sql + ")";
  }
  if (v.parameter && v.type.is_text() && other.type.is_numeric()) return "tsql_coerce(" + other.sql + "," + v.sql + ")";
  if (v.type.is_text() && !v.is_fixed_string() && other.type.is_datetime()) return "tsql_to_datetime(" + v.sql + ")";
  if (v.type.is_text() && (other.type.is_text() || other.type.unknown_type())) return v.sql + kCollate;
  if (v.type.unknown_type() && other.type.is_text()) return v.sql + kCollate;
  return v.sql;
}

Emitter::Value Emitter::comparison(const std::string& op, const Value& a, const Value& b) {
  Value v;
  v.type = TypeRef::of(SqlType::Bit);
  if (auto exact = exact_comparison_type({&a, &b})) {
    v.sql = "(" + exact_operand(a, *exact, b) + " " + op + " " + exact_operand(b, *exact, a) + ")";
    return v;
  }
  std::string left = predicate_operand(a, b);
  std::string right = predicate_operand(b, a);
  // SQLite takes the collation of the left operand first; keep only one COLLATE.
  if (left.ends_with(kCollate) && right.ends_with(kCollate))
    right.resize(right.size() - std::string_view(kCollate).size());
  v.sql = "(" + left + " " + op + " " + right + ")";
  return v;
}

Emitter::Value Emitter::binary(const Expr& e, const Scope& scope) {
  assert(e.args.size() == 2);
  const std::string& op = e.name;
  Value a = expr(*e.args[0], scope);
  Value b = expr(*e.args[1], scope);
  Value v;
  v.expr = &e;
  if (op == "and" || op == "or") {
    // A chain (a and b and c ...) is written as one parenthesized list, not
    // as parentheses nested once per link, which SQLite's parser stack
    // holds only about a hundred deep. `a.sql` is "(...)" from this branch.
    const Expr& left = *e.args[0];
    if (left.kind == ExprKind::Binary && left.name == op) {
      assert(a.sql.size() >= 2 && a.sql.front() == '(' && a.sql.back() == ')');
      a.sql = a.sql.substr(1, a.sql.size() - 2);
    }
    v.sql = "(" + a.sql + (op == "and" ? " AND " : " OR ") + b.sql + ")";
    v.type = TypeRef::of(SqlType::Bit);
    return v;
  }
  if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") return comparison(op, a, b);
  if (op == "&" || op == "|" || op == "^") {
    v.type = TypeRef::integer();
    if (op == "^") {
      // Each operand once: written twice, a chain a ^ b ^ c ... doubled the
      // text at every link.
      v.sql = "tsql_bitxor(" + a.sql + "," + b.sql + ")";
    } else {
      v.sql = "(" + a.sql + " " + op + " " + b.sql + ")";
    }
    return v;
  }
  const char c = op[0];
  if ((a.type.is_precise_time() && !b.type.null_literal) || (b.type.is_precise_time() && !a.type.null_literal)) {
    // datetime2, time and datetimeoffset take no numbers: dateadd adds to them.
    if (a.type.is_precise_time() && b.type.is_precise_time()) {
      fail(kInvalidOperandType, "Operand data type " + type_name(a.type) + " is invalid for " +
                                    (c == '+'   ? "add"
                                     : c == '-' ? "subtract"
                                     : c == '*' ? "multiply"
                                     : c == '/' ? "divide"
                                                : "modulo") +
                                    " operator.");
    }
    fail(kOperandTypeClash, "Operand type clash: " + type_name(a.type) + " is incompatible with " + type_name(b.type));
  }
  TypeRef result = arithmetic_result(c, a.type, b.type);
  // A parameter of unknown type with an exact number is taken as a number of its type.
  if (result.unknown_type() && !a.type.is_text() && !b.type.is_text() && (a.type.is_exact() != b.type.is_exact())) {
    result = a.type.is_exact() ? a.type : b.type;
  }
  if (result.is_exact()) return exact_arithmetic(c, a, b, result);
  // Exact operands of a float result take part as REALs.
  a.sql = to_real(a);
  b.sql = to_real(b);
  if (c == '+') {
    if (a.type.is_text() && b.type.is_text()) {
      v.type = arithmetic_result('+', a.type, b.type);
      v.sql = "(" + a.sql + " || " + b.sql + ")";
      return v;
    }
    const bool a_num = a.type.is_numeric() || a.type.null_literal;
    const bool b_num = b.type.is_numeric() || b.type.null_literal;
    if (!(a_num && b_num) && !a.type.is_datetime() && !b.type.is_datetime()) {
      // Decided at run time: text + text concatenates, anything else adds.
      v.type = arithmetic_result('+', a.type, b.type);
      if (a.type.is_text() || b.type.is_text()) v.type = TypeRef::unknown();
      v.sql = "tsql_add(" + a.sql + "," + b.sql + ")";
      return v;
    }
  }
  v.type = result;
  if (v.type.is_datetime()) {
    if (a.type.type == SqlType::Date || b.type.type == SqlType::Date) {
      const Value& other = a.type.type == SqlType::Date ? b : a;
      fail(kOperandTypeClash, "Operand type clash: date is incompatible with " + type_name(other.type));
    }
    if (c != '+' && c != '-') {
      fail(kIncompatibleTypes, "The data types " + type_name(a.type) + " and " + type_name(b.type) +
                                   " are incompatible in the " + std::string(c == '*' ? "multiply" : "divide") +
                                   " operator.");
    }
    // datetime + or - a number of days (a fraction for the time of day), or
    // another datetime as its days since 1900-01-01.
    const auto days = [&](const Value& x) {
      if (x.type.is_datetime()) return "tsql_datetime_number(" + x.sql + ",0)";
      if (x.type.is_text()) return "tsql_datetime_number(" + assign(x, TypeRef::datetime()) + ",0)";
      return x.sql;
    };
    v.sql = std::string(v.type.type == SqlType::SmallDateTime ? "tsql_to_smalldatetime(" : "tsql_to_datetime(") + "(" +
            days(a) + " " + c + " " + days(b) + "))";
    return v;
  }
  // Text takes the result's number type: SQLite would read '2024-01-30' as 2024.
  for (Value* x : {&a, &b}) {
    if (x->type.is_text() && (v.type.is_integer() || v.type.is_approximate())) x->sql = assign(*x, v.type);
  }
  const bool integer_result = v.type.is_integer();
  std::string left = a.sql;
  if (c == '/' || c == '%') {
    const bool literal_divisor = b.is_numeric_literal() && std::strtod(b.expr->text.c_str(), nullptr) != 0.0;
    // A non-integer quotient must not truncate in SQLite's integer division.
    if (c == '/' && !integer_result && !a.type.is_approximate() && !a.type.is_exact()) {
      left = "CAST(" + left + " AS REAL)";
    }
    if (c == '/') {
      v.sql = literal_divisor ? "(" + left + " / " + b.sql + ")" : "tsql_div(" + left + "," + b.sql + ")";
    } else {
      v.sql = literal_divisor ? "(" + left + " % " + b.sql + ")" : "tsql_mod(" + left + "," + b.sql + ")";
    }
  } else {
    // SQLite computes in 64 bits (and past them in floats): a sum, difference
    // or product out of int's or bigint's range fails as in SQL Server. A
    // chain (a + b + c ...) is checked once, at its end, so that its nesting
    // stays what SQLite's parser holds.
    const char* check = v.type.type == SqlType::Int ? "tsql_to_int(" : "tsql_to_sized_int(";
    const std::string check_end = v.type.type == SqlType::Int ? ")" : ",64)";
    const Expr& first = *e.args[0];
    if (first.kind == ExprKind::Binary && (first.name == "+" || first.name == "-" || first.name == "*") &&
        a.type == v.type && left.starts_with(check) && left.ends_with(check_end)) {
      left =
          left.substr(std::string_view(check).size(), left.size() - std::string_view(check).size() - check_end.size());
    }
    v.sql = "(" + left + " " + c + " " + b.sql + ")";
    if (v.type.type == SqlType::Int || v.type.type == SqlType::BigInt) v.sql = check + v.sql + check_end;
  }
  return v;
}

Emitter::Value Emitter::case_expr(const Expr& e, const Scope& scope) {
  Value v;
  v.expr = &e;
  // [operand] (when, then)+ [else]
  assert(e.args.size() >= 2u + e.has_operand + e.has_else && (e.args.size() - e.has_operand - e.has_else) % 2 == 0);
  size_t i = 0;
  std::optional<Value> operand;
  if (e.has_operand) operand = expr(*e.args[i++], scope);
  struct Branch {
    std::string when;
    Value then;
  };
  std::vector<Branch> branches;
  const size_t pairs_end = e.args.size() - (e.has_else ? 1 : 0);
  TypeRef type = TypeRef::null();
  std::vector<Value> whens;
  for (; i + 2 <= pairs_end; i += 2) {
    whens.push_back(expr(*e.args[i], scope));
    Branch br;
    br.then = expr(*e.args[i + 1], scope);
    type = unify(type, br.then.type);
    branches.push_back(std::move(br));
  }
  // CASE x WHEN y compares x = y: an exact x and its values meet in one type.
  std::optional<TypeRef> exact_operands;
  if (operand) {
    std::vector<const Value*> compared{&*operand};
    for (const Value& w : whens) compared.push_back(&w);
    exact_operands = exact_comparison_type(compared);
  }
  for (size_t k = 0; k < whens.size(); ++k) {
    if (!operand) {
      branches[k].when = whens[k].sql;
    } else {
      branches[k].when =
          exact_operands ? exact_operand(whens[k], *exact_operands, *operand) : predicate_operand(whens[k], *operand);
    }
  }
  std::optional<Value> otherwise;
  if (e.has_else) {
    otherwise = expr(*e.args.back(), scope);
    type = unify(type, otherwise->type);
  }
  v.type = type;
  v.nullable = !otherwise || otherwise->nullable;
  for (const Branch& br : branches) v.nullable = v.nullable || br.then.nullable;
  v.sql = "(CASE";
  if (operand && exact_operands) {
    v.sql += " " + exact_operand(*operand, *exact_operands, *operand);
  } else if (operand) {
    v.sql += " " + (operand->type.is_text() ? operand->sql + kCollate : operand->sql);
  }
  for (const Branch& br : branches) v.sql += " WHEN " + br.when + " THEN " + coerce(br.then, type);
  if (otherwise) v.sql += " ELSE " + coerce(*otherwise, type);
  v.sql += " END)";
  return v;
}

// The SQL of a value about to become text: money with two decimals, a
// decimal with its scale, as SQL Server writes them.
std::string Emitter::cast_text(const Value& a) {
  if (!a.type.is_exact() || a.type.null_literal) return a.sql;
  return exact_text(a, -1);
}

Emitter::Value Emitter::cast(const Value& a, const TypeRef& t) {
  Value v;
  v.type = t;
  v.expr = nullptr;
  v.nullable = a.nullable;
  if (a.is_null_literal()) {
    v.sql = "NULL";
    return v;
  }
  if (!t.is_text()) {
    v.sql = assign(a, t);
    return v;
  }
  const bool unicode = t.is_unicode_text();
  const bool whole = t.type == SqlType::Text || t.type == SqlType::NText;
  const int n = whole ? -1 : (t.length == 0 ? 30 : t.length);
  // A number longer than the text is an overflow (an int, handled by the
  // backend, becomes '*').
  const std::string text_source = a.type.is_approximate()                     ? float_text(a, n)
                                  : a.type.is_exact() && !a.type.null_literal ? exact_text(a, n)
                                                                              : a.sql;
  v.sql = (unicode ? "tsql_cast_nvarchar(" : "tsql_cast_varchar(") + text_source + "," + std::to_string(n) + ")";
  if (t.type == SqlType::Char || t.type == SqlType::NChar) {
    v.sql = "tsql_pad(" + v.sql + "," + std::to_string(n) + (unicode ? ",1)" : ",0)");
  }
  return v;
}

}  // namespace qomar::db::tsql
