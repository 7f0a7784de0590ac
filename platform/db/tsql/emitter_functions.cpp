// The built-in functions: one entry per T-SQL name, with the number of
// arguments it takes and the translation of a call into SQLite SQL and the
// call's T-SQL type.
#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/db/tsql/emitter_internal.h"

#include "platform/db/exact_storage.h"

namespace qomar::db::tsql {

// Lookup table of the built-in functions. function() finds a name's entry, checks the argument
// count against it, then calls its translate function.
struct Emitter::Builtins {
  using Translate = Value (*)(Emitter& em, const Expr& e, const Scope& scope);
  struct Entry {
    std::string_view name;
    // Both bounds are inclusive; kAnyNumber as the maximum lifts the upper bound.
    size_t min_arguments;
    size_t max_arguments;
    Translate translate;
  };

  static const Entry kEntries[];
  static constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();

  static const Entry* find(std::string_view name);

  // The value of a call, before its type and SQL are known.
  static Value call(const Expr& e) {
    Value v;
    v.expr = &e;
    return v;
  }

  static Value count(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    // count gives an int and count_big a bigint, and neither is ever null.
    v.type = e.name == "count" ? TypeRef::integer() : TypeRef::of(SqlType::BigInt);
    v.nullable = false;
    if (e.args[0]->kind == ExprKind::Star) {
      v.sql = "count(*)";
    } else {
      Value a = em.expr(*e.args[0], scope);
      // Text arguments get kCollate, so DISTINCT compares them under that collation.
      v.sql =
          std::string("count(") + (e.distinct ? "DISTINCT " : "") + (a.type.is_text() ? a.sql + kCollate : a.sql) + ")";
    }
    return v;
  }

  // sum, avg, min and max.
  static Value aggregate(Emitter& em, const Expr& e, const Scope& scope) {
    const std::string& name = e.name;
    Value v = call(e);
    Value a = em.expr(*e.args[0], scope);
    const std::string distinct = e.distinct ? "DISTINCT " : "";
    std::string inner = a.sql;
    if (a.type.is_text()) inner += kCollate;
    v.sql = name + "(" + distinct + inner + ")";
    // When the argument is the NULL literal, the result is typed as an integer.
    v.type = a.type.null_literal ? TypeRef::integer() : a.type;
    if (name == "sum" || name == "avg") {
      if (a.type.type == SqlType::Decimal) {
        // Decimal sum and avg widen to precision 38; avg keeps at least six decimal places. For
        // example, avg of decimal(10,2) is decimal(38,6).
        v.type = TypeRef::decimal(38, name == "avg" ? std::max(6, a.type.scale) : a.type.scale);
      }
      if (a.type.type == SqlType::SmallMoney) v.type = TypeRef::money();
      // Bit, tinyint and smallint sum and average as int.
      if (a.type.type == SqlType::Bit || a.type.type == SqlType::TinyInt || a.type.type == SqlType::SmallInt) {
        v.type = TypeRef::integer();
      }
      if (a.type.is_exact()) {
        // Units are added exactly; the average is their sum divided by the count.
        const bool money = v.type.type == SqlType::Money;
        const std::string sum = std::string(money ? "tsql_sum_money(" : "tsql_sum_wide(") + distinct + a.sql + ")";
        v.sql = sum;
        if (name == "avg") {
          // The sum, with the argument's scale, and the count, with scale 0, are combined into the
          // result scale and the exact_target of the result type.
          v.sql = "tsql_xarith(4," + sum + "," + std::to_string(a.type.scale) + ",count(" + distinct + a.sql + "),0," +
                  std::to_string(v.type.scale) + "," + std::to_string(exact_target(v.type)) + ")";
        }
      }
      // An integer avg is truncated to an integer; for example, the average of 1 and 2 becomes 1.
      if (name == "avg" && v.type.is_integer()) v.sql = "CAST(" + v.sql + " AS INTEGER)";
    }
    return v;
  }

  // GROUPING() outside a rollup, which rewrites it to its constant.
  static Value grouping(Emitter&, const Expr& e, const Scope&) {
    Value v = call(e);
    // Always the constant 0, typed tinyint.
    v.sql = "0";
    v.type = TypeRef::of(SqlType::TinyInt);
    return v;
  }

  static Value isnull(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    // If the first argument is the NULL literal, the result takes the second argument's type.
    v.type = a[0].type.null_literal ? a[1].type : a[0].type;
    std::string replacement = em.coerce(a[1], v.type);
    // The replacement takes the first argument's type, length included.
    const bool fits = a[1].is_fixed_string()
                          ? is_ascii(a[1].expr->text) && static_cast<int>(a[1].expr->text.size()) <= v.type.length
                          : a[1].type.is_text() && a[1].type.length >= 0 && a[1].type.length <= v.type.length;
    // A text replacement that may be longer than the first argument's known length is cut to that
    // length. This is skipped when either argument is the NULL literal.
    if (v.type.is_text() && v.type.length >= 0 && !a[0].type.null_literal && !fits && !a[1].is_null_literal()) {
      replacement = (v.type.is_unicode_text() ? "tsql_cast_nvarchar(" : "tsql_cast_varchar(") + cast_text(a[1]) + "," +
                    std::to_string(v.type.length) + ")";
    }
    v.sql = "ifnull(" + a[0].sql + "," + replacement + ")";
    // The result can be null only when both arguments can.
    v.nullable = a[0].nullable && a[1].nullable;
    return v;
  }

  static Value coalesce(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    TypeRef t = TypeRef::null();
    // The type is unified across every argument, starting from the null type, and each argument is
    // then coerced to it.
    for (const Value& x : a) t = unify(t, x.type);
    v.type = t;
    v.sql = "coalesce(";
    for (size_t i = 0; i < a.size(); ++i) v.sql += (i ? "," : "") + em.coerce(a[i], t);
    v.sql += ")";
    return v;
  }

  static Value nullif(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    v.type = a[0].type;
    if (a[0].type.is_exact() || a[1].type.is_exact()) {
      // The result is the first argument's value: the second is brought to its type.
      const std::string second = a[0].type.is_exact()     ? em.coerce(a[1], a[0].type)
                                 : a[0].type.is_numeric() ? em.to_real(a[1])
                                                          : em.cast_text(a[1]);
      v.sql = "nullif(" + a[0].sql + "," + second + ")";
      return v;
    }
    // With neither argument exact, each operand is prepared against the other, as in a comparison.
    v.sql = "nullif(" + em.predicate_operand(a[0], a[1]) + "," + em.predicate_operand(a[1], a[0]) + ")";
    return v;
  }

  // The type of a function that gives part of its text argument.
  static TypeRef text_result(const Value& text) { return text.type.is_text() ? text.type : TypeRef::varchar(8000); }

  // Result types of same_name().
  static TypeRef integer_type(const std::vector<Value>&) { return TypeRef::integer(); }
  static TypeRef first_text_type(const std::vector<Value>& a) {
    assert(!a.empty());
    return text_result(a[0]);
  }

  // A function SQLite or the backend has under the same name, called with the
  // first `Passed` arguments (all are translated, so that an error in any of
  // them is reported).
  template <size_t Passed, TypeRef (*Type)(const std::vector<Value>&)>
  static Value same_name(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    // text_arguments turns exact values into text before they are passed on.
    auto a = em.text_arguments(e, scope);
    v.type = Type(a);
    v.sql = e.name + "(";
    // Arguments beyond Passed are dropped from the SQL. For example, object_id writes only its
    // first argument.
    for (size_t i = 0; i < std::min(Passed, a.size()); ++i) v.sql += (i ? "," : "") + a[i].sql;
    v.sql += ")";
    return v;
  }

  static Value abs(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    v.type = a[0].type;
    // Exact types use tsql_xabs with the type's exact_target, and other types use SQLite's abs.
    v.sql = v.type.is_exact() ? "tsql_xabs(" + a[0].sql + "," + std::to_string(exact_target(v.type)) + ")"
                              : "abs(" + a[0].sql + ")";
    return v;
  }

  // substring, left and right: part of the first argument's text, written by
  // `sql` from the arguments.
  template <class Sql>
  static Value text_part(Emitter& em, const Expr& e, const Scope& scope, Sql sql) {
    Value v = call(e);
    auto a = em.text_arguments(e, scope);
    v.type = text_result(a[0]);
    v.sql = sql(a);
    return v;
  }

  static Value substring(Emitter& em, const Expr& e, const Scope& scope) {
    return text_part(em, e, scope, [](const std::vector<Value>& a) {
      return "substr(" + a[0].sql + "," + a[1].sql + "," + a[2].sql + ")";
    });
  }

  static Value left(Emitter& em, const Expr& e, const Scope& scope) {
    return text_part(em, e, scope,
                     [](const std::vector<Value>& a) { return "substr(" + a[0].sql + ",1," + a[1].sql + ")"; });
  }

  static Value right(Emitter& em, const Expr& e, const Scope& scope) {
    return text_part(em, e, scope, [](const std::vector<Value>& a) {
      // The start is clamped at 1. For example, right('abcde',2) starts at 5-2+1=4 and gives 'de',
      // while right('abcde',9) starts at 1 and gives the whole text.
      return "substr(" + a[0].sql + ",max(length(" + a[0].sql + ")-(" + a[1].sql + ")+1,1))";
    });
  }

  static Value len(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.text_arguments(e, scope);
    v.type = TypeRef::integer();
    // Trailing blanks are not counted; for example, 'ab  ' has length 2.
    v.sql = "length(rtrim(" + a[0].sql + "))";
    return v;
  }

  static Value round(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    v.type = a[0].type;
    if (v.type.is_exact()) {
      // A null or missing third argument counts as 0.
      v.sql = "tsql_xround(" + a[0].sql + "," + std::to_string(v.type.scale) + "," + a[1].sql + "," +
              (a.size() == 3 ? "ifnull(" + a[2].sql + ",0)" : std::string("0")) + "," +
              std::to_string(exact_target(v.type)) + ")";
      return v;
    }
    // SQLite's round treats a negative length as 0.
    const bool plain_length = a[1].is_literal(LiteralKind::Integer) && !a[1].parameter && a[1].expr->text[0] != '-';
    v.sql = std::string(plain_length ? "round(" : "tsql_round(") + a[0].sql + "," + a[1].sql + ")";
    if (a.size() == 3) {
      // round(x, n, 1) truncates.
      v.sql = "(CASE WHEN ifnull(" + a[2].sql + ",0)=0 THEN " + v.sql + " ELSE (" + a[0].sql + " - ((" + a[0].sql +
              ") - CAST(" + a[0].sql + " AS INTEGER)) + 0) END)";
    }
    return v;
  }

  static Value getdate(Emitter&, const Expr& e, const Scope&) {
    Value v = call(e);
    v.type = TypeRef::datetime();
    // The local time is taken with fractional seconds (%f) and converted by tsql_to_datetime.
    v.sql = "tsql_to_datetime(strftime('%Y-%m-%d %H:%M:%f','now','localtime'))";
    return v;
  }
};

// Every built-in function, by its lower-case name.
const Emitter::Builtins::Entry Emitter::Builtins::kEntries[] = {
    {"abs", 1, 1, abs},
    {"avg", 1, 1, aggregate},
    {"charindex", 2, 3, same_name<kAnyNumber, integer_type>},
    {"coalesce", 0, kAnyNumber, coalesce},
    {"count", 1, 1, count},
    {"count_big", 1, 1, count},
    {"day", 1, 1, same_name<kAnyNumber, integer_type>},
    {"getdate", 0, 0, getdate},
    {"grouping", 1, 1, grouping},
    {"isnull", 2, 2, isnull},
    {"left", 2, 2, left},
    {"len", 1, 1, len},
    {"lower", 1, 1, same_name<kAnyNumber, first_text_type>},
    {"ltrim", 1, 1, same_name<kAnyNumber, first_text_type>},
    {"max", 1, 1, aggregate},
    {"min", 1, 1, aggregate},
    {"month", 1, 1, same_name<kAnyNumber, integer_type>},
    {"nullif", 2, 2, nullif},
    {"object_id", 1, 2, same_name<1, integer_type>},
    {"objectproperty", 2, 2, same_name<kAnyNumber, integer_type>},
    {"right", 2, 2, right},
    {"round", 2, 3, round},
    {"rtrim", 1, 1, same_name<kAnyNumber, first_text_type>},
    {"substring", 3, 3, substring},
    {"sum", 1, 1, aggregate},
    {"upper", 1, 1, same_name<kAnyNumber, first_text_type>},
    {"year", 1, 1, same_name<kAnyNumber, integer_type>},
};

// Linear search by exact match on the name. Returns nullptr when no entry matches.
const Emitter::Builtins::Entry* Emitter::Builtins::find(std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::vector<Emitter::Value> Emitter::arguments(const Expr& e, const Scope& scope) {
  std::vector<Value> out;
  // Arguments are translated in order, so the first one that fails is the one reported.
  for (const ExprPtr& a : e.args) out.push_back(expr(*a, scope));
  return out;
}

std::vector<Emitter::Value> Emitter::text_arguments(const Expr& e, const Scope& scope) {
  std::vector<Value> out = arguments(e, scope);
  for (Value& v : out) {
    // Only exact values that are not the NULL literal are rewritten.
    if (!v.type.is_exact() || v.type.null_literal) continue;
    v.sql = exact_text(v, -1);
    v.type = TypeRef::varchar(40);
    // Clearing expr detaches the value from its original literal, so no later step reads that
    // literal's text.
    v.expr = nullptr;
  }
  return out;
}

Emitter::Value Emitter::function(const Expr& e, const Scope& scope) {
  const Builtins::Entry* builtin = Builtins::find(e.name);
  // The name is checked before the argument count. The count message cites only the minimum.
  if (!builtin) fail(kUnknownFunction, "'" + e.name + "' is not a recognized built-in function name.");
  if (e.args.size() < builtin->min_arguments || e.args.size() > builtin->max_arguments) {
    fail(kWrongArgumentCount,
         "The " + e.name + " function requires " + std::to_string(builtin->min_arguments) + " argument(s).");
  }
  return builtin->translate(*this, e, scope);
}

}  // namespace qomar::db::tsql
