// The built-in functions: one entry per T-SQL name, with the number of
// arguments it takes and the translation of a call into SQLite SQL and the
// call's T-SQL type.
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/db/sqlite/emitter/emitter_internal.h"

#include "platform/db/exact_storage.h"

namespace qomar::db::tsql {

// Holds the table of built-in functions and their translators. Each translator takes the emitter,
// the call expression and its scope, and returns a Value carrying the SQLite SQL, the T-SQL result
// type and the nullability. Emitter::function finds the entry by name, checks the argument count
// against it and only then calls the translator, so translators index e.args without checking its
// size.
struct Emitter::Builtins {
  using Translate = Value (*)(Emitter& em, const Expr& e, const Scope& scope);
  // One function: min_arguments and max_arguments bound e.args.size() inclusively, and translate
  // is called only when the count is within them.
  struct Entry {
    std::string_view name;
    size_t min_arguments;
    size_t max_arguments;
    Translate translate;
  };

  static const Entry kEntries[];
  // As max_arguments it leaves the count unbounded (coalesce). As same_name's Passed it means
  // every argument, because std::min(Passed, a.size()) then is a.size().
  static constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();

  // Linear scan of kEntries by exact name; nullptr when absent.
  static const Entry* find(std::string_view name);

  // The value of a call, before its type and SQL are known.
  static Value call(const Expr& e) {
    Value v;
    v.expr = &e;
    return v;
  }

  static Value count(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    // count gives int and count_big bigint. A count is never NULL (zero rows count 0), hence
    // nullable is false.
    v.type = e.name == "count" ? TypeRef::integer() : TypeRef::of(SqlType::BigInt);
    v.nullable = false;
    // A star is emitted as is and is never translated as an expression.
    if (e.args[0]->kind == ExprKind::Star) {
      v.sql = "count(*)";
    } else {
      Value a = em.expr(*e.args[0], scope);
      // The collation suffix on text makes DISTINCT compare values under that collation, not
      // SQLite's default comparison.
      v.sql =
          std::string("count(") + (e.distinct ? "DISTINCT " : "") + (a.type.is_text() ? a.sql + kCollate : a.sql) + ")";
    }
    return v;
  }

  // STRING_AGG(value, separator) [WITHIN GROUP (ORDER BY keys)]: the values
  // as text, NULLs skipped, in the keys' order (else as the rows come).
  static Value string_agg(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    // e.names holds one direction per WITHIN GROUP key, and the keys follow value and separator in
    // e.args. One key therefore needs 3 arguments, two keys 4. The entry allows 2 to 66 arguments,
    // so at most 64 keys.
    const size_t keys = e.names.size();
    if (e.args.size() != 2 + keys) {
      fail(kWrongArgumentCount, "The string_agg function requires 2 argument(s).");
    }
    // Every argument, keys included, is converted to text here, but only a[0] and a[1] are used;
    // the keys are translated again below without conversion.
    std::vector<Value> a = em.text_arguments(e, scope);
    const bool unicode = a[0].type.is_unicode_text() || a[1].type.is_unicode_text();
    // Only the value's length decides a max result; the separator's does not. nvarchar(max) values
    // give nvarchar(-1); varchar(20) values with an N'' separator give nvarchar(4000).
    const bool unlimited = a[0].type.is_text() && a[0].type.length < 0;
    v.type = unicode ? TypeRef::nvarchar(unlimited ? -1 : 4000) : TypeRef::varchar(unlimited ? -1 : 8000);
    v.sql = "tsql_string_agg(" + a[0].sql + "," + a[1].sql;
    for (size_t k = 0; k < keys; ++k) {
      // The keys as they are: text compares under the collation, numbers as numbers.
      const Value key = em.expr(*e.args[2 + k], scope);
      // Each key is followed by its direction flag: ORDER BY a DESC, b emits ...,a,1,b,0.
      v.sql += "," + key.sql + (e.names[k] == "desc" ? ",1" : ",0");
    }
    v.sql += ")";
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
    // A bare NULL argument has no type of its own, so the result is int.
    v.type = a.type.null_literal ? TypeRef::integer() : a.type;
    if (name == "sum" || name == "avg") {
      if (a.type.type == SqlType::Decimal) {
        // Sum and average of a decimal take precision 38. The average's scale is at least 6:
        // decimal(10,2) gives sum decimal(38,2) and avg decimal(38,6), while decimal(10,8) keeps
        // scale 8 for both.
        v.type = TypeRef::decimal(38, name == "avg" ? std::max(6, a.type.scale) : a.type.scale);
      }
      // smallmoney sums and averages to money; the money path below then picks tsql_sum_money.
      if (a.type.type == SqlType::SmallMoney) v.type = TypeRef::money();
      // bit, tinyint and smallint widen to int so the sum has room to grow.
      if (a.type.type == SqlType::Bit || a.type.type == SqlType::TinyInt || a.type.type == SqlType::SmallInt) {
        v.type = TypeRef::integer();
      }
      if (a.type.is_exact()) {
        // Units are added exactly; the average is their sum divided by the count.
        const bool money = v.type.type == SqlType::Money;
        // DISTINCT goes inside the backend aggregate, as it would inside SQLite's sum.
        const std::string sum = std::string(money ? "tsql_sum_money(" : "tsql_sum_wide(") + distinct + a.sql + ")";
        v.sql = sum;
        if (name == "avg") {
          // The average passes the sum with its scale, the count with scale 0, the result's scale
          // and the exact target of the result type; the count uses the same DISTINCT, so both
          // sides see the same rows.
          v.sql = "tsql_xarith(4," + sum + "," + std::to_string(a.type.scale) + ",count(" + distinct + a.sql + "),0," +
                  std::to_string(v.type.scale) + "," + std::to_string(exact_target(v.type)) + ")";
        }
      }
      // SQLite's avg always returns a real, so an integer average is cast back: avg of 1 and 2 is
      // 1.5 in SQLite and CAST makes it 1.
      if (name == "avg" && v.type.is_integer()) v.sql = "CAST(" + v.sql + " AS INTEGER)";
    }
    return v;
  }

  // GROUPING() outside a rollup, which rewrites it to its constant.
  static Value grouping(Emitter&, const Expr& e, const Scope&) {
    Value v = call(e);
    // Constant 0 for every row.
    v.sql = "0";
    v.type = TypeRef::of(SqlType::TinyInt);
    return v;
  }

  static Value isnull(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    // The first argument sets the type unless it is a bare NULL, in which case the replacement's
    // type is taken.
    v.type = a[0].type.null_literal ? a[1].type : a[0].type;
    std::string replacement = em.coerce(a[1], v.type);
    // The replacement takes the first argument's type, length included.
    const bool fits = a[1].is_fixed_string()
                          ? is_ascii(a[1].expr->text) && static_cast<int>(a[1].expr->text.size()) <= v.type.length
                          : a[1].type.is_text() && a[1].type.length >= 0 && a[1].type.length <= v.type.length;
    // A replacement that may be too long is cut to the result's length: ISNULL(varchar(3) column,
    // 'abcdef') emits tsql_cast_varchar(...,3). A max-length result, a bare NULL first argument or
    // a NULL replacement skip this.
    if (v.type.is_text() && v.type.length >= 0 && !a[0].type.null_literal && !fits && !a[1].is_null_literal()) {
      replacement = (v.type.is_unicode_text() ? "tsql_cast_nvarchar(" : "tsql_cast_varchar(") + cast_text(a[1]) + "," +
                    std::to_string(v.type.length) + ")";
    }
    v.sql = "ifnull(" + a[0].sql + "," + replacement + ")";
    // The result can be NULL only when both sides can.
    v.nullable = a[0].nullable && a[1].nullable;
    return v;
  }

  static Value coalesce(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    TypeRef t = TypeRef::null();
    // Starting from the null type, every argument's type is unified in, so a leading NULL does not
    // decide the type.
    for (const Value& x : a) t = unify(t, x.type);
    v.type = t;
    v.sql = "coalesce(";
    // Each argument is coerced to the common type, so SQLite's coalesce returns values of one type
    // whichever argument is chosen.
    for (size_t i = 0; i < a.size(); ++i) v.sql += (i ? "," : "") + em.coerce(a[i], t);
    v.sql += ")";
    return v;
  }

  static Value nullif(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    v.type = a[0].type;
    // When either side is decimal or money, the comparison must not go through the generic operand
    // path. An exact first side gets the second coerced to its type. A numeric first side compares
    // against the second as a real, and any other first side against the second as text.
    if (a[0].type.is_exact() || a[1].type.is_exact()) {
      // The result is the first argument's value: the second is brought to its type.
      const std::string second = a[0].type.is_exact()     ? em.coerce(a[1], a[0].type)
                                 : a[0].type.is_numeric() ? em.to_real(a[1])
                                                          : em.cast_text(a[1]);
      v.sql = "nullif(" + a[0].sql + "," + second + ")";
      return v;
    }
    // Neither side exact: each operand is written with the other as its counterpart, as
    // comparisons in predicates are.
    v.sql = "nullif(" + em.predicate_operand(a[0], a[1]) + "," + em.predicate_operand(a[1], a[0]) + ")";
    return v;
  }

  // The type of a function that gives part of its text argument.
  static TypeRef text_result(const Value& text) { return text.type.is_text() ? text.type : TypeRef::varchar(8000); }

  // Result types of same_name().
  static TypeRef integer_type(const std::vector<Value>&) { return TypeRef::integer(); }
  static TypeRef object_name_type(const std::vector<Value>&) { return TypeRef::nvarchar(128); }
  static TypeRef first_text_type(const std::vector<Value>& a) {
    // Only entries with at least one argument use this type, so a[0] exists.
    assert(!a.empty());
    return text_result(a[0]);
  }

  // A function SQLite or the backend has under the same name, called with the
  // first `Passed` arguments (all are translated, so that an error in any of
  // them is reported).
  template <size_t Passed, TypeRef (*Type)(const std::vector<Value>&)>
  static Value same_name(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.text_arguments(e, scope);
    v.type = Type(a);
    v.sql = e.name + "(";
    for (size_t i = 0; i < std::min(Passed, a.size()); ++i) v.sql += (i ? "," : "") + a[i].sql;
    v.sql += ")";
    return v;
  }

  // Exact values go to tsql_xabs with the exact target of their type; any other type uses SQLite's
  // abs. The type is the argument's.
  static Value abs(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    v.type = a[0].type;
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

  // A non-negative int literal written in the SQL (no parameter).
  static bool plain_count(const Value& v) {
    // True only for an int literal written without a minus sign and not bound as a parameter, so
    // its value is known to be zero or more when the SQL is built.
    return v.is_literal(LiteralKind::Integer) && v.type.is_integer() && !v.parameter && v.expr->text[0] != '-';
  }

  static Value substring(Emitter& em, const Expr& e, const Scope& scope) {
    return text_part(em, e, scope, [](const std::vector<Value>& a) {
      // SQLite's substr counts a start before 1 from the end of the text.
      const bool plain = plain_count(a[1]) && a[1].expr->text != "0" && plain_count(a[2]);
      return std::string(plain ? "substr(" : "tsql_substring(") + a[0].sql + "," + a[1].sql + "," + a[2].sql + ")";
    });
  }

  static Value left(Emitter& em, const Expr& e, const Scope& scope) {
    return text_part(em, e, scope, [](const std::vector<Value>& a) {
      // A literal count becomes substr(x,1,n). Any other count, from a column or parameter for
      // instance, goes to tsql_left.
      return plain_count(a[1]) ? "substr(" + a[0].sql + ",1," + a[1].sql + ")"
                               : "tsql_left(" + a[0].sql + "," + a[1].sql + ")";
    });
  }

  static Value right(Emitter& em, const Expr& e, const Scope& scope) {
    // right always goes to the backend, whatever its count.
    return text_part(em, e, scope,
                     [](const std::vector<Value>& a) { return "tsql_right(" + a[0].sql + "," + a[1].sql + ")"; });
  }

  static Value reverse(Emitter& em, const Expr& e, const Scope& scope) {
    return text_part(em, e, scope, [](const std::vector<Value>& a) { return "tsql_reverse(" + a[0].sql + ")"; });
  }

  // The type of a function whose text may grow beyond its arguments' lengths.
  static TypeRef grown_text(const std::vector<Value>& a) {
    bool unicode = false, unlimited = false;
    for (const Value& x : a) {
      unicode = unicode || x.type.is_unicode_text();
      unlimited = unlimited || (x.type.is_text() && x.type.length < 0);
    }
    return unicode ? TypeRef::nvarchar(unlimited ? -1 : 4000) : TypeRef::varchar(unlimited ? -1 : 8000);
  }

  // A function of the backend called with every argument as text or number.
  template <TypeRef (*Type)(const std::vector<Value>&)>
  static Value backend_call(Emitter& em, const Expr& e, const Scope& scope, const std::string& function) {
    Value v = call(e);
    auto a = em.text_arguments(e, scope);
    v.type = Type(a);
    v.sql = function + "(";
    for (size_t i = 0; i < a.size(); ++i) v.sql += (i ? "," : "") + a[i].sql;
    v.sql += ")";
    return v;
  }

  static Value stuff(Emitter& em, const Expr& e, const Scope& scope) {
    return backend_call<grown_text>(em, e, scope, "tsql_stuff");
  }
  static Value replace(Emitter& em, const Expr& e, const Scope& scope) {
    return backend_call<grown_text>(em, e, scope, "tsql_replace");
  }
  static Value patindex(Emitter& em, const Expr& e, const Scope& scope) {
    return backend_call<integer_type>(em, e, scope, "tsql_patindex");
  }
  static TypeRef varchar_type(const std::vector<Value>&) { return TypeRef::varchar(8000); }
  static Value space(Emitter& em, const Expr& e, const Scope& scope) {
    return backend_call<varchar_type>(em, e, scope, "tsql_space");
  }

  // STR(x [, length [, decimals]]): x converted to float first.
  static Value str(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    // Without a literal length the result is varchar(10). STR(x, 0) gives varchar(1) because of
    // the max with 1, and STR(x, 5) gives varchar(5).
    v.type = TypeRef::varchar(10);
    if (a.size() > 1 && plain_count(a[1])) v.type.length = std::max(1, std::atoi(a[1].expr->text.c_str()));
    v.sql = "tsql_strfn(" + em.to_real(a[0]);
    // Length and decimals are passed as integer arguments; only a literal length changes the
    // declared type.
    for (size_t i = 1; i < a.size(); ++i) v.sql += "," + em.int_argument(a[i]);
    v.sql += ")";
    return v;
  }

  static Value iif(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    // The result type is the unified type of the two branches; the condition is emitted as its SQL
    // stands.
    v.type = unify(a[1].type, a[2].type);
    v.sql =
        "(CASE WHEN " + a[0].sql + " THEN " + em.coerce(a[1], v.type) + " ELSE " + em.coerce(a[2], v.type) + " END)";
    return v;
  }

  static Value len(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.text_arguments(e, scope);
    v.type = TypeRef::integer();
    // rtrim drops trailing spaces before counting, so LEN('ab  ') is 2; leading spaces still
    // count.
    v.sql = "length(rtrim(" + a[0].sql + "))";
    return v;
  }

  static Value round(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    // The result keeps the first argument's type.
    v.type = a[0].type;
    const std::string length = em.int_argument(a[1]);
    // A NULL third argument acts as 0 through ifnull; without one the function code is 0.
    const std::string function = a.size() == 3 ? "ifnull(" + em.int_argument(a[2]) + ",0)" : std::string("0");
    // Exact values are rounded in their units by the backend, given the source scale and the
    // target of the type.
    if (v.type.is_exact()) {
      v.sql = "tsql_xround(" + a[0].sql + "," + std::to_string(v.type.scale) + "," + length + "," + function + "," +
              std::to_string(exact_target(v.type)) + ")";
      return v;
    }
    if (a.size() == 3) {
      // round(x, n, 1) truncates at the n-th decimal.
      v.sql = "tsql_round(" + a[0].sql + "," + length + "," + function + ")";
      return v;
    }
    // SQLite's round treats a negative length as 0.
    v.sql = std::string(plain_count(a[1]) ? "round(" : "tsql_round(") + a[0].sql + "," + length + ")";
    return v;
  }

  // The integer type a function of an integer keeps: bigint stays bigint,
  // the smaller ones and bit become int.
  static TypeRef integer_result(const TypeRef& t) { return t.type == SqlType::BigInt ? t : TypeRef::integer(); }

  static Value sign(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    const TypeRef& t = a[0].type;
    if (t.is_exact()) {
      // decimal(p,s) gives decimal at the largest precision with scale s, and money or smallmoney
      // give money; the backend gets the source scale and the target of that result type.
      v.type = t.type == SqlType::Decimal ? TypeRef::decimal(kMaxDecimalPrecision, t.scale) : TypeRef::money();
      v.sql =
          "tsql_xsign(" + a[0].sql + "," + std::to_string(t.scale) + "," + std::to_string(exact_target(v.type)) + ")";
      return v;
    }
    // Any other non-integer argument is converted to float(53) first.
    v.type = t.is_integer() ? integer_result(t) : TypeRef{SqlType::Float, 0, 53, 0};
    v.sql = "tsql_sign(" + (v.type.is_integer() ? a[0].sql : em.assign(a[0], v.type)) + ")";
    return v;
  }

  // floor and ceiling: an integer is its own; money stays money, a decimal
  // loses its decimals, anything else is a float.
  static Value floor_or_ceiling(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    const TypeRef& t = a[0].type;
    const bool up = e.name == "ceiling";
    if (t.is_integer()) {
      v.type = integer_result(t);
      // Flooring an integer changes nothing, so its SQL is used as it is.
      v.sql = a[0].sql;
      return v;
    }
    if (t.is_exact()) {
      // decimal(10,2) gives decimal(10,0), keeping the precision; money keeps scale 4 via money().
      // The flag 1 selects ceiling, 0 floor.
      v.type = t.type == SqlType::Decimal ? TypeRef::decimal(t.precision, 0) : TypeRef::money();
      v.sql = "tsql_xfloor(" + a[0].sql + "," + std::to_string(t.scale) + "," + std::to_string(v.type.scale) + "," +
              (up ? "1" : "0") + "," + std::to_string(exact_target(v.type)) + ")";
      return v;
    }
    v.type = TypeRef{SqlType::Float, 0, 53, 0};
    v.sql = std::string(up ? "tsql_ceiling(" : "tsql_floor(") + em.assign(a[0], v.type) + ")";
    return v;
  }

  // POWER(x, y) has x's type: an integer power is exact (error 232 when it
  // leaves the type), a decimal keeps its scale at the largest precision.
  static Value power(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    const TypeRef& t = a[0].type;
    const TypeRef real{SqlType::Float, 0, 53, 0};
    // The exponent is always read as float(53), whatever the base.
    const std::string y = em.assign(a[1], real);
    if (t.is_integer()) {
      v.type = integer_result(t);
      // An integer base passes the bit width of its result type, 64 for bigint and 32 otherwise.
      v.sql = "tsql_power(" + a[0].sql + "," + y + "," + (v.type.type == SqlType::BigInt ? "64" : "32") + ")";
      return v;
    }
    const std::string x = em.assign(a[0], real);
    v.type = real;
    v.sql = "tsql_power(" + x + "," + y + ",0)";
    // An exact base is computed as a float and then converted back to the result's scale, with
    // 'float' naming the source type.
    if (t.is_exact()) {
      v.type = t.type == SqlType::Decimal ? TypeRef::decimal(kMaxDecimalPrecision, t.scale) : TypeRef::money();
      v.sql = "tsql_xcast(" + v.sql + ",0," + std::to_string(v.type.scale) + "," +
              std::to_string(exact_target(v.type)) + ",'float')";
    }
    return v;
  }

  static Value square(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    v.type = TypeRef{SqlType::Float, 0, 53, 0};
    // Squaring is a float power of 2.0, so even an integer argument gives float.
    v.sql = "tsql_power(" + em.assign(a[0], v.type) + ",2.0,0)";
    return v;
  }

  static Value sqrt(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    v.type = TypeRef{SqlType::Float, 0, 53, 0};
    v.sql = "tsql_sqrt(" + em.assign(a[0], v.type) + ")";
    return v;
  }

  // The full name of the date part a date function names in its first
  // argument (`day`, `dd` or `d` give "day").
  static std::string date_part(const Expr& arg, const std::string& function) {
    // Written spellings of each date part with their full names; a name is lower-cased before it
    // is looked up, so DD and dd match alike.
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"year", "year"},
        {"yy", "year"},
        {"yyyy", "year"},
        {"quarter", "quarter"},
        {"qq", "quarter"},
        {"q", "quarter"},
        {"month", "month"},
        {"mm", "month"},
        {"m", "month"},
        {"dayofyear", "dayofyear"},
        {"dy", "dayofyear"},
        {"y", "dayofyear"},
        {"day", "day"},
        {"dd", "day"},
        {"d", "day"},
        {"week", "week"},
        {"wk", "week"},
        {"ww", "week"},
        {"weekday", "weekday"},
        {"dw", "weekday"},
        {"w", "weekday"},
        {"hour", "hour"},
        {"hh", "hour"},
        {"minute", "minute"},
        {"mi", "minute"},
        {"n", "minute"},
        {"second", "second"},
        {"ss", "second"},
        {"s", "second"},
        {"millisecond", "millisecond"},
        {"ms", "millisecond"},
        {"iso_week", "iso_week"},
        {"isowk", "iso_week"},
        {"isoww", "iso_week"},
        {"microsecond", "microsecond"},
        {"mcs", "microsecond"},
        {"nanosecond", "nanosecond"},
        {"ns", "nanosecond"},
        {"tzoffset", "tzoffset"},
        {"tz", "tzoffset"},
    };
    // A date part is written as a bare one-part name, which parses as a column reference; a
    // string, a number or a dotted name is rejected.
    if (arg.kind != ExprKind::Column || arg.names.size() != 1) {
      fail(kInvalidDatePartParameter, "Invalid parameter 1 specified for " + function + ".");
    }
    const std::string name = to_lower(arg.names[0]);
    for (const auto& [written, full] : kNames) {
      if (written == name) return std::string(full);
    }
    // The error quotes the name as written, not lower-cased.
    fail(kUnknownDatePart, "'" + arg.names[0] + "' is not a recognized " + function + " option.");
  }

  // A date has no time of day to add or to name, a time no day; only a
  // datetimeoffset has an offset (datepart gives 0 for a datetime2's).
  static void check_date_part(const std::string& part, const Value& d, const std::string& function) {
    static constexpr std::string_view kTimeParts[] = {"hour",        "minute",      "second",
                                                      "millisecond", "microsecond", "nanosecond"};
    const SqlType t = d.type.type;
    // tzoffset is allowed for datetimeoffset, and for datetime2 in any function but dateadd; every
    // other type, time included, rejects it.
    bool supported =
        part != "tzoffset" || t == SqlType::DateTimeOffset || (t == SqlType::DateTime2 && function != "dateadd");
    // A date has no time of day, so all six time parts are rejected for it.
    for (std::string_view time_part : kTimeParts) {
      if (part == time_part && t == SqlType::Date) supported = false;
    }
    // A time accepts only the six time parts; tzoffset was already rejected for it above.
    if (t == SqlType::Time && part != "tzoffset") {
      supported = false;
      for (std::string_view time_part : kTimeParts) supported = supported || part == time_part;
    }
    if (!supported) {
      fail(kDatePartNotSupported, "The datepart " + part + " is not supported by date function " + function +
                                      " for data type " + type_name(d.type) + ".");
    }
  }

  // An argument read as a datetime.
  static std::string datetime_argument(Emitter& em, const Value& v) {
    // Datetime values pass unchanged; anything else is assigned to datetime.
    return v.type.is_datetime() ? v.sql : em.assign(v, TypeRef::datetime());
  }

  // An argument of the date functions over datetime2, time and
  // datetimeoffset: its SQL and the name of its type; text is read as a
  // datetime2, a number as a datetime.
  static std::pair<std::string, std::string> temporal_argument(Emitter& em, const Value& v) {
    if (v.type.is_precise_time() || v.type.is_datetime()) return {v.sql, type_name(v.type)};
    // Text, and values of no known type, are read as datetime2(7); every other type, such as a
    // number, as datetime.
    if (v.type.is_text() || v.type.unknown_type()) {
      return {em.assign(v, TypeRef::precise_time(SqlType::DateTime2, 7)), "datetime2"};
    }
    return {em.assign(v, TypeRef::datetime()), "datetime"};
  }

  static Value dateadd(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    const std::string part = date_part(*e.args[0], e.name);
    const Value n = em.expr(*e.args[1], scope);
    const Value d = em.expr(*e.args[2], scope);
    check_date_part(part, d, e.name);
    // A decimal or money count is passed as a real.
    const std::string number = n.type.is_exact() ? em.to_real(n) : n.sql;
    // datetime2, time and datetimeoffset keep their own type and precision through the backend's
    // temporal path.
    if (d.type.is_precise_time()) {
      v.type = d.type;
      v.sql = "tsql_temporal_dateadd('" + part + "'," + number + "," + d.sql + ",'" + type_name(d.type) + "'," +
              std::to_string(d.type.precision) + ")";
      return v;
    }
    v.sql = "tsql_dateadd('" + part + "'," + number + "," + datetime_argument(em, d) + ")";
    v.type = TypeRef::datetime();
    // A date or smalldatetime is computed as a datetime and then converted back, so the result
    // keeps the argument's type; text or numbers give datetime.
    if (d.type.type == SqlType::SmallDateTime || d.type.type == SqlType::Date) {
      v.type = d.type;
      v.sql = (d.type.type == SqlType::Date ? "tsql_to_date(" : "tsql_to_smalldatetime(") + v.sql + ")";
    }
    return v;
  }

  static Value datediff(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    const std::string part = date_part(*e.args[0], e.name);
    const Value a = em.expr(*e.args[1], scope);
    const Value b = em.expr(*e.args[2], scope);
    v.type = TypeRef::integer();
    // The temporal path is used when either side is datetime2, time or datetimeoffset, and always
    // for datediff_big; its last flag is 1 only for datediff_big, whose result is bigint.
    if (a.type.is_precise_time() || b.type.is_precise_time() || e.name == "datediff_big") {
      const auto [a_sql, a_type] = temporal_argument(em, a);
      const auto [b_sql, b_type] = temporal_argument(em, b);
      if (e.name == "datediff_big") v.type = TypeRef::of(SqlType::BigInt);
      v.sql = "tsql_temporal_datediff('" + part + "'," + a_sql + ",'" + a_type + "'," + b_sql + ",'" + b_type + "'," +
              (e.name == "datediff_big" ? "1)" : "0)");
      return v;
    }
    // Both sides are read as datetime, and the result is int.
    v.sql = "tsql_datediff('" + part + "'," + datetime_argument(em, a) + "," + datetime_argument(em, b) + ")";
    return v;
  }

  // datepart and datename.
  static Value date_part_of(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    const std::string part = date_part(*e.args[0], e.name);
    const Value d = em.expr(*e.args[1], scope);
    check_date_part(part, d, e.name);
    // datename gives nvarchar(30), datepart int.
    v.type = e.name == "datename" ? TypeRef::nvarchar(30) : TypeRef::integer();
    if (d.type.is_precise_time()) {
      v.sql = "tsql_temporal_datepart('" + part + "'," + d.sql + ",'" + type_name(d.type) + "'," +
              (e.name == "datename" ? "1)" : "0)");
      return v;
    }
    // The backend function is named after the call: tsql_datepart or tsql_datename.
    v.sql = "tsql_" + e.name + "('" + part + "'," + datetime_argument(em, d) + ")";
    return v;
  }

  // year, month and day.
  static Value date_field(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    const Value d = em.expr(*e.args[0], scope);
    v.type = TypeRef::integer();
    if (d.type.is_precise_time()) {
      // year, month and day are full part names, so the function's own name serves as the part to
      // check; a time argument is rejected here.
      check_date_part(e.name, d, e.name);
      v.sql = "tsql_temporal_datepart('" + e.name + "'," + d.sql + ",'" + type_name(d.type) + "',0)";
      return v;
    }
    // Any other argument is read as datetime and passed to the SQL function of the same name.
    v.sql = e.name + "(" + datetime_argument(em, d) + ")";
    return v;
  }

  static Value eomonth(Emitter& em, const Expr& e, const Scope& scope) {
    Value v = call(e);
    auto a = em.arguments(e, scope);
    v.type = TypeRef::of(SqlType::Date);
    const std::string day =
        a[0].type.is_precise_time() ? em.assign(a[0], TypeRef::of(SqlType::Date)) : datetime_argument(em, a[0]);
    // Without a month offset, 0 is passed.
    v.sql = "tsql_eomonth(" + day + "," + (a.size() > 1 ? em.int_argument(a[1]) : std::string("0")) + ")";
    return v;
  }

  static Value getdate(Emitter&, const Expr& e, const Scope&) {
    Value v = call(e);
    v.type = TypeRef::datetime();
    // SQLite's strftime gives local time with fractional seconds (%f), which is then converted to
    // a datetime value.
    v.sql = "tsql_to_datetime(strftime('%Y-%m-%d %H:%M:%f','now','localtime'))";
    return v;
  }
};

// Every built-in function, by its lower-case name.
const Emitter::Builtins::Entry Emitter::Builtins::kEntries[] = {
    {"abs", 1, 1, abs},
    {"avg", 1, 1, aggregate},
    {"ceiling", 1, 1, floor_or_ceiling},
    {"charindex", 2, 3, same_name<kAnyNumber, integer_type>},
    {"coalesce", 2, kAnyNumber, coalesce},
    {"count", 1, 1, count},
    {"count_big", 1, 1, count},
    {"dateadd", 3, 3, dateadd},
    {"datediff", 3, 3, datediff},
    {"datediff_big", 3, 3, datediff},
    {"datename", 2, 2, date_part_of},
    {"datepart", 2, 2, date_part_of},
    {"day", 1, 1, date_field},
    {"eomonth", 1, 2, eomonth},
    {"floor", 1, 1, floor_or_ceiling},
    {"getdate", 0, 0, getdate},
    {"grouping", 1, 1, grouping},
    {"iif", 3, 3, iif},
    {"isnull", 2, 2, isnull},
    {"left", 2, 2, left},
    {"len", 1, 1, len},
    {"lower", 1, 1, same_name<kAnyNumber, first_text_type>},
    {"ltrim", 1, 1, same_name<kAnyNumber, first_text_type>},
    {"max", 1, 1, aggregate},
    {"min", 1, 1, aggregate},
    {"month", 1, 1, date_field},
    {"nullif", 2, 2, nullif},
    {"object_id", 1, 2, same_name<2, integer_type>},
    {"object_name", 1, 1, same_name<1, object_name_type>},
    {"objectproperty", 2, 2, same_name<kAnyNumber, integer_type>},
    {"patindex", 2, 2, patindex},
    {"power", 2, 2, power},
    {"replace", 3, 3, replace},
    {"reverse", 1, 1, reverse},
    {"right", 2, 2, right},
    {"round", 2, 3, round},
    {"rtrim", 1, 1, same_name<kAnyNumber, first_text_type>},
    {"sign", 1, 1, sign},
    {"space", 1, 1, space},
    {"sqrt", 1, 1, sqrt},
    {"square", 1, 1, square},
    {"str", 1, 3, str},
    {"string_agg", 2, 66, string_agg},
    {"stuff", 4, 4, stuff},
    {"substring", 3, 3, substring},
    {"sum", 1, 1, aggregate},
    {"upper", 1, 1, same_name<kAnyNumber, first_text_type>},
    {"year", 1, 1, date_field},
};

// The match is exact, so only a lower-case name can be found.
const Emitter::Builtins::Entry* Emitter::Builtins::find(std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::vector<Emitter::Value> Emitter::arguments(const Expr& e, const Scope& scope) {
  std::vector<Value> out;
  // Arguments are translated in order, so the vector's indices match e.args.
  for (const ExprPtr& a : e.args) out.push_back(expr(*a, scope));
  return out;
}

std::vector<Emitter::Value> Emitter::text_arguments(const Expr& e, const Scope& scope) {
  // Bare NULL arguments are left as they are. Integers and text pass through unchanged, as no
  // branch below matches them.
  std::vector<Value> out = arguments(e, scope);
  for (Value& v : out) {
    if (v.type.null_literal) continue;
    if (v.type.is_exact()) {
      // Decimal and money become their text, typed varchar(40); expr is cleared because the SQL no
      // longer is that expression's.
      v.sql = exact_text(v, -1);
      v.type = TypeRef::varchar(40);
      v.expr = nullptr;
    } else if (v.type.is_precise_time()) {
      // datetime2, time and datetimeoffset become text at their full precision, typed varchar(40).
      v.sql = precise_time_assign(v, TypeRef::varchar(-1), "-1");
      v.type = TypeRef::varchar(40);
      v.expr = nullptr;
    } else if (v.type.is_datetime()) {
      // Text as CAST writes a datetime: 'Jan  5 2024 12:00AM' (a date: '2024-01-05').
      v.sql = "tsql_datetime_text(" + v.sql + (v.type.type == SqlType::Date ? ",23)" : ",0)");
      v.type = TypeRef::varchar(30);
      v.expr = nullptr;
    } else if (v.type.is_approximate()) {
      // Floats become text, typed varchar(30).
      v.sql = float_text(v, -1);
      v.type = TypeRef::varchar(30);
      v.expr = nullptr;
    }
  }
  return out;
}

Emitter::Value Emitter::function(const Expr& e, const Scope& scope) {
  // The same count check serves both tables, whose entry types only need the three fields used
  // here. The message names only the minimum: ROUND with four arguments reports that it requires
  // 2.
  const auto translate = [&](const auto& builtin) {
    if (e.args.size() < builtin.min_arguments || e.args.size() > builtin.max_arguments) {
      fail(kWrongArgumentCount,
           "The " + e.name + " function requires " + std::to_string(builtin.min_arguments) + " argument(s).");
    }
    return builtin.translate(*this, e, scope);
  };
  // A name found in Builtins is never looked up in ScalarBuiltins.
  if (const Builtins::Entry* builtin = Builtins::find(e.name)) return translate(*builtin);
  if (const ScalarBuiltins::Entry* builtin = ScalarBuiltins::find(e.name)) return translate(*builtin);
  fail(kUnknownFunction, "'" + e.name + "' is not a recognized built-in function name.");
}

}  // namespace qomar::db::tsql
