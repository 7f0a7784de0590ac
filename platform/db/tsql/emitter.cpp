/*
 * Translates parsed T-SQL statements into SQLite SQL text, resolving names through the Catalog and
 * tracking a T-SQL type and nullability for each expression. Expression translation returns a
 * Value (SQL text, type, nullability, source node) built bottom-up by expr, binary, case_expr and
 * function, with predicate_operand, coerce, assign and cast adding conversions through tsql_* SQL
 * functions. For queries, core turns one select into CoreParts over a Scope of FROM sources,
 * rollup_core expands WITH ROLLUP into a union of branches, and query joins the cores with UNION,
 * ORDER BY and LIMIT. The statement methods produce statement text or plans (UpdatePlan,
 * RowUpdatePlan) from those pieces. They share catalog_, the declared variables_, the optional
 * literal_parameters_ map, and in_view_, which is set only while create_view translates its query.
 */
#include "platform/db/tsql/emitter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <set>

#include "platform/db/sqlite/functions.h"
#include "platform/db/tsql/errors.h"
#include "platform/db/tsql/lexer.h"

namespace qomar::db::tsql {

// One FROM item as name resolution sees it. Its columns are copies of the table's or derived
// query's columns, so a join can mark them nullable without touching the catalog.
struct Emitter::Source {
  std::string exposed;     // matched by qualifiers
  std::string table_name;  // base table name, empty for a derived table
  std::string sql_alias;   // as written in the SQL
  std::vector<OutputColumn> columns;
  const TableInfo* table = nullptr;
  // When set, column() writes a reference to column N as @__cN instead of alias."column".
  bool as_parameters = false;  // running-total UPDATE: columns are @__cN
};

// The FROM sources of one select. column() searches this scope first and then each outer scope in
// turn, which is how a correlated subquery reaches its enclosing select.
struct Emitter::Scope {
  std::vector<Source> sources;
  const Scope* outer = nullptr;
  // Output columns of the select being built, for ORDER BY aliases.
  const std::vector<OutputColumn>* outputs = nullptr;
};

// The translation of one expression: the SQL text together with what later conversion steps need
// to know about it.
struct Emitter::Value {
  std::string sql;
  TypeRef type;
  // Points into the syntax tree, so a Value must not outlive the tree it was built from;
  // rollup_core keeps its generated trees alive for this reason.
  const Expr* expr = nullptr;  // the source expression (literal checks)
  bool nullable = true;
  std::string column_name;  // a column reference: the column's own spelling
  // A literal replaced by ?N: its text is not in the SQL, so is_fixed_string refuses to fold it at
  // translation time.
  bool parameter = false;   // a literal written as a parameter: its text is not in the SQL

  bool is_literal(LiteralKind k) const { return expr && expr->kind == ExprKind::Literal && expr->literal == k; }
  bool is_string_literal() const { return is_literal(LiteralKind::String) || is_literal(LiteralKind::UnicodeString); }
  // A string literal whose text the translation may use.
  bool is_fixed_string() const { return is_string_literal() && !parameter; }
  bool is_numeric_literal() const {
    return is_literal(LiteralKind::Integer) || is_literal(LiteralKind::Decimal) || is_literal(LiteralKind::Float);
  }
  bool is_null_literal() const { return is_literal(LiteralKind::Null); }
  bool is_column() const { return expr && expr->kind == ExprKind::Column; }
};

// One SELECT kept in pieces so query() can add coercions, aliases, ORDER BY and LIMIT between them
// before joining them into text.
struct Emitter::CoreParts {
  std::vector<Value> items;
  std::vector<OutputColumn> columns;
  std::string select_head;  // "SELECT [DISTINCT] "
  std::string tail;         // " FROM ... WHERE ... GROUP BY ... HAVING ..."
  // Kept apart from tail because LIMIT must come after an ORDER BY that query() adds later.
  std::string limit;        // TOP n
  bool compound = false;    // rollup: a finished SELECT * FROM (...) in `tail`
  Scope scope;
  // Rollup: for each ORDER BY item that is no output column, the hidden column
  // of the union that carries it (empty sql for the others).
  std::vector<Value> order_terms;
};

namespace {

// Every translation error leaves through here as a TsqlError that carries the SQL Server error
// number and message.
[[noreturn]] void fail(int number, const std::string& message) { throw TsqlError(number, message); }

// Joins the parts with dots: ["s","t","c"] gives "s.t.c", as used in error messages.
std::string join_names(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += '.';
    out += n;
  }
  return out;
}

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), giving the number of
// characters: "é" is two bytes and counts as 1.
size_t utf8_chars(std::string_view s) {
  size_t n = 0;
  for (char c : s) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Numeric text as SQL Server converts it ('' is 0 for numeric targets); nullopt
// when it is not a number.
std::optional<std::string> numeric_text(std::string_view text) {
  // Only spaces are trimmed, at both ends. Examples: " +12.5 " gives "12.5", "" and "   " give
  // "0", while "1.2.3", "-" and "." give nullopt.
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string t(text.substr(b, e - b));
  if (t.empty()) return std::string("0");
  size_t i = 0;
  // One leading sign is allowed and a single dot anywhere after it; at least one digit is
  // required.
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
  // A plus sign is dropped and a minus kept, so the result can go into SQL as a number literal.
  if (t[0] == '+') t.erase(0, 1);
  return t;
}

// The aggregates the translator knows; grouping checks and rollup rewriting stop descending at
// these calls.
bool is_aggregate(std::string_view name) {
  return name == "sum" || name == "count" || name == "min" || name == "max" || name == "avg" || name == "count_big";
}

TypeRef literal_type(const Expr& e) {
  switch (e.literal) {
    // Up to 9 digits is always an int. With 10 to 18 digits it stays int only inside the int32
    // range, so 2147483647 is int and 2147483648 is decimal(10,0). Beyond 18 digits it is
    // decimal(digits,0) without any range test. The sign is not counted as a digit.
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
    // Scale is the digit count after the dot and precision is the digit count before it plus the
    // scale, at least 1: "12.345" gives decimal(5,3), ".5" gives decimal(1,1), "-1.5" gives
    // decimal(2,1).
    case LiteralKind::Decimal: {
      const std::string& t = e.text;
      const size_t dot = t.find('.');
      int scale = static_cast<int>(t.size() - dot - 1);
      int integral = 0;
      for (size_t i = 0; i < dot; ++i) {
        if (t[i] >= '0' && t[i] <= '9') ++integral;
      }
      return TypeRef::decimal(std::max(integral + scale, 1), scale);
    }
    case LiteralKind::Float: return TypeRef::of(SqlType::Float);
    // A varchar literal's length is its byte count, an nvarchar literal's its character count, and
    // both are at least 1, so '' is varchar(1).
    case LiteralKind::String: return TypeRef::varchar(std::max<int>(1, static_cast<int>(e.text.size())));
    case LiteralKind::UnicodeString: return TypeRef::nvarchar(std::max<int>(1, static_cast<int>(utf8_chars(e.text))));
    case LiteralKind::Null: return TypeRef::null();
  }
  return TypeRef::unknown();
}

// Appended to text operands so comparisons, grouping and sorting use the TSQL_CI collation.
// comparison() and other places test for this exact suffix.
constexpr const char* kCollate = " COLLATE TSQL_CI";

// Example: wrap_dec("x", 2) gives tsql_dec(x,2), which brings an exact result to its scale.
std::string wrap_dec(const std::string& sql, int scale) {
  return "tsql_dec(" + sql + "," + std::to_string(scale) + ")";
}

// A variable's SQLite parameter is its lower-cased name ("@Total" gives "@total"), matching the
// lower-cased keys of variables_, so any spelling of a variable binds the same parameter.
std::string variable_param(std::string_view name) { return to_lower(name); }

// Replaces rolled-up group keys by NULL and GROUPING() by its constant.
ExprPtr rollup_rewrite(const Expr& e, const std::vector<const Expr*>& rolled, const std::vector<const Expr*>& keys) {
  // grouping(k) becomes the constant 1 when k is among the rolled-up keys of this branch and 0
  // otherwise; matching uses same_expr, so grouping(T.a) matches a rolled key written t.a.
  if (e.kind == ExprKind::Function && e.name == "grouping" && e.args.size() == 1) {
    bool is_rolled = false;
    for (const Expr* k : rolled) is_rolled = is_rolled || same_expr(*k, *e.args[0]);
    auto lit = std::make_unique<Expr>();
    lit->kind = ExprKind::Literal;
    lit->literal = LiteralKind::Integer;
    lit->text = is_rolled ? "1" : "0";
    lit->offset = e.offset;
    return lit;
  }
  // Aggregates are copied untouched, so sum(k) still sums the real key values in a branch where k
  // itself shows as NULL.
  if (e.kind == ExprKind::Function && is_aggregate(e.name)) return clone(e);
  for (const Expr* k : rolled) {
    // A whole expression equal to a rolled-up key becomes NULL; otherwise its arguments are
    // rewritten one by one, so k + 1 becomes NULL + 1.
    if (same_expr(*k, e)) {
      auto null = std::make_unique<Expr>();
      null->kind = ExprKind::Literal;
      null->literal = LiteralKind::Null;
      null->offset = e.offset;
      return null;
    }
  }
  auto copy = clone(e);
  for (size_t i = 0; i < e.args.size(); ++i) {
    if (e.args[i]) copy->args[i] = rollup_rewrite(*e.args[i], rolled, keys);
  }
  return copy;
}

// A query that gives at most one row whatever the data: TOP 1, or one select
// of aggregates without GROUP BY.
bool single_row(const Query& q) {
  // A union is never treated as single-row.
  if (q.cores.size() != 1) return false;
  const SelectCore& c = q.cores.front();
  // A literal TOP of 1 or 0 bounds the row count whatever the FROM gives.
  if (c.top && c.top->kind == ExprKind::Literal && (c.top->text == "1" || c.top->text == "0")) return true;
  // Otherwise the query must be one ungrouped item that contains an aggregate anywhere, e.g.
  // max(x) + 1; a second item or any GROUP BY rules it out.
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

// Classifies a literal token the way literal_type would type it and whether its value is zero or
// one, e.g. "S", "I0", "InL", "D5,2z". An empty result means the token gets no class: integers
// over 18 digits and non-literal tokens.
std::string literal_signature(const Token& t) {
  switch (t.kind) {
    case TokenKind::String: return "S";
    case TokenKind::UnicodeString: return "U";
    // Float gets "F0" for a zero value and "F" for any other.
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
      // Ten to 18 digits: "1000000000" stays int and gives "In", "3000000000" types as decimal and
      // gives "InL".
      return std::string("I") + (v == 0 ? "0" : v == 1 ? "1" : "n") + (type.is_integer() ? "" : "L");
    }
    case TokenKind::Decimal: {
      Expr e;
      e.literal = LiteralKind::Decimal;
      e.text = t.text;
      const TypeRef type = literal_type(e);
      // Precision and scale come from literal_type, with "z" for a zero value: "1.50" gives "D3,2"
      // and "0.00" gives "D3,2z".
      return "D" + std::to_string(type.precision) + "," + std::to_string(type.scale) +
             (std::strtod(t.text.c_str(), nullptr) == 0.0 ? "z" : "");
    }
    default: return {};
  }
}

// ---------------------------------------------------------------- catalog --

const TableInfo& Emitter::require_table(const std::string& name) {
  // Every statement that names a table goes through here, so an unknown name fails before any SQL
  // is built.
  const TableInfo* t = catalog_.find(name);
  if (!t) fail(kInvalidObject, "Invalid object name '" + name + "'.");
  return *t;
}

// The exposed name is the alias when given, else the table's own name; columns carry their
// declared type and nullability.
Emitter::Source Emitter::table_source(const TableInfo& table, const std::string& alias, std::string sql_alias) {
  Source s;
  s.exposed = alias.empty() ? table.name : alias;
  s.table_name = table.name;
  s.sql_alias = std::move(sql_alias);
  s.table = &table;
  for (const ColumnInfo& c : table.columns) s.columns.push_back(OutputColumn{c.name, c.type, c.nullable});
  return s;
}

// ------------------------------------------------------------ expressions --

Emitter::Value Emitter::column(const Expr& e, const Scope& scope) {
  // The column is the last name part and the qualifier, if any, the one before it. Scopes are
  // searched innermost first, and the first scope with a match wins, so a local column hides an
  // outer one of the same name.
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
        // An unqualified name found in two sources of one scope is ambiguous; a qualified name
        // stops at the first source whose exposed name matches.
        if (found && !qualified) fail(kAmbiguousColumn, "Ambiguous column name '" + col + "'.");
        found = &src;
        found_index = static_cast<int>(i);
        break;
      }
      if (qualified && found) break;
    }
    // A qualifier that matches a source here but lacks the column fails at once instead of looking
    // in outer scopes.
    if (qualified && qualifier_matched && !found) fail(kInvalidColumn, "Invalid column name '" + col + "'.");
    if (found) {
      Value v;
      const OutputColumn& oc = found->columns[found_index];
      v.type = oc.type;
      v.nullable = oc.nullable;
      v.expr = &e;
      v.column_name = oc.name;
      if (found->as_parameters) {
        v.sql = "@__c" + std::to_string(found_index);
      } else {
        // An empty sql_alias gives a bare quoted column name.
        v.sql =
            found->sql_alias.empty() ? quote_identifier(oc.name) : found->sql_alias + "." + quote_identifier(oc.name);
      }
      return v;
    }
  }
  // Nothing matched in any scope: a qualified name reports the whole dotted name, an unqualified
  // one just the column.
  if (qualified)
    fail(kMultiPartNotBound, "The multi-part identifier \"" + join_names(e.names) + "\" could not be bound.");
  fail(kInvalidColumn, "Invalid column name '" + col + "'.");
}

Emitter::Value Emitter::expr(const Expr& e, const Scope& scope) {
  Value v;
  v.expr = &e;
  switch (e.kind) {
    case ExprKind::Literal:
      v.type = literal_type(e);
      v.nullable = e.literal == LiteralKind::Null;
      // literal_parameters_ maps a literal's source offset to a parameter number; a hit writes ?N
      // in place of the text, and NULL literals are never replaced.
      if (literal_parameters_ && e.literal != LiteralKind::Null) {
        if (auto it = literal_parameters_->find(e.offset); it != literal_parameters_->end()) {
          v.parameter = true;
          v.sql = "?" + std::to_string(it->second);
          // A literal whose text starts with '-' is written as a negated parameter, e.g. "(-?3)".
          if (e.text[0] == '-') v.sql = "(-" + v.sql + ")";
          // The type keeps its text kind, but length -1 marks it as unknown, so length checks in
          // isnull and assign do not pass it as fitting.
          if (v.type.is_text()) v.type.length = -1;  // its length is not known here
          return v;
        }
      }
      switch (e.literal) {
        case LiteralKind::Null: v.sql = "NULL"; break;
        case LiteralKind::String:
        case LiteralKind::UnicodeString: v.sql = quote_string(e.text); break;
        // Examples: "5." becomes "5.0", ".5" becomes "0.5", "-.5" becomes "-0.5".
        case LiteralKind::Decimal:
          // SQLite reads "5." and ".5" too, but keep a canonical spelling.
          v.sql = e.text;
          if (v.sql.back() == '.') v.sql += '0';
          if (v.sql[0] == '.') v.sql.insert(0, "0");
          if (v.sql.starts_with("-.")) v.sql.insert(1, "0");
          break;
        default: v.sql = e.text;
      }
      return v;
    case ExprKind::Column: return column(e, scope);
    // Variables are looked up by lower-cased name; an undeclared one raises kMustDeclareVariable.
    case ExprKind::Variable: {
      auto it = variables_.find(to_lower(e.name));
      if (it == variables_.end()) fail(kMustDeclareVariable, "Must declare the scalar variable \"" + e.name + "\".");
      v.type = it->second;
      v.sql = variable_param(e.name);
      return v;
    }
    // Positional parameters are numbered from 1 in the SQL: index 0 becomes ?1.
    case ExprKind::Parameter:
      v.type = TypeRef::unknown();
      v.sql = "?" + std::to_string(e.index + 1);
      return v;
    // A star is only valid as count's argument, which function() handles before calling expr.
    case ExprKind::Star: fail(kSyntaxError, "Incorrect syntax near '*'.");
    case ExprKind::Unary: {
      Value a = expr(*e.args[0], scope);
      // NOT yields a bit. Unary minus or plus on a text value gets the unknown type, so later
      // steps do not treat it as text.
      if (e.name == "not") {
        v.sql = "(NOT " + a.sql + ")";
        v.type = TypeRef::of(SqlType::Bit);
      } else {
        v.sql = "(" + e.name + a.sql + ")";
        v.type = a.type.is_text() ? TypeRef::unknown() : a.type;
      }
      return v;
    }
    case ExprKind::Binary: return binary(e, scope);
    case ExprKind::IsNull: {
      Value a = expr(*e.args[0], scope);
      v.sql = "(" + a.sql + (e.negated ? " IS NOT NULL)" : " IS NULL)");
      v.type = TypeRef::of(SqlType::Bit);
      v.nullable = false;
      return v;
    }
    case ExprKind::Like: {
      // SQLite's LIKE knows no [a-c] classes and keeps trailing blanks.
      Value a = expr(*e.args[0], scope);
      Value p = expr(*e.args[1], scope);
      const bool unicode = a.type.is_unicode_text() && p.type.is_unicode_text();
      // The call is tsql_like(value, pattern, escape or NULL, unicode flag). Both operands go
      // through cast_text, so a decimal matches in its formatted form, and the flag is 1 only when
      // both sides are Unicode text.
      v.sql = std::string(e.negated ? "(NOT " : "(") + "tsql_like(" + cast_text(a) + "," + cast_text(p) + "," +
              (e.args.size() > 2 ? expr(*e.args[2], scope).sql : std::string("NULL")) + "," + (unicode ? "1" : "0") +
              "))";
      v.type = TypeRef::of(SqlType::Bit);
      return v;
    }
    case ExprKind::Between: {
      Value a = expr(*e.args[0], scope);
      Value lo = expr(*e.args[1], scope);
      Value hi = expr(*e.args[2], scope);
      // Each bound is converted against the tested value, and the tested value against the low
      // bound, so a column compared with two string literals gets the same conversions as in a
      // comparison.
      v.sql = "(" + predicate_operand(a, lo) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + predicate_operand(lo, a) +
              " AND " + predicate_operand(hi, a) + ")";
      v.type = TypeRef::of(SqlType::Bit);
      return v;
    }
    case ExprKind::InList: {
      Value a = expr(*e.args[0], scope);
      std::string list;
      for (size_t i = 1; i < e.args.size(); ++i) {
        Value item = expr(*e.args[i], scope);
        if (!list.empty()) list += ",";
        list += predicate_operand(item, a);
      }
      // The tested value is converted against the first list item; with no items it is compared
      // with an empty Value, which adds no conversion.
      Value first_item = e.args.size() > 1 ? expr(*e.args[1], scope) : Value{};
      v.sql = "(" + predicate_operand(a, first_item) + (e.negated ? " NOT IN (" : " IN (") + list + "))";
      v.type = TypeRef::of(SqlType::Bit);
      return v;
    }
    case ExprKind::InQuery: {
      Value a = expr(*e.args[0], scope);
      // The subquery gets this scope as its outer scope, so it may name columns of the enclosing
      // select.
      EmittedQuery sub = query(*e.query, &scope);
      if (sub.columns.size() != 1) {
        fail(
            116,
            "Only one expression can be specified in the select list when the subquery is not introduced with EXISTS.");
      }
      // Only the subquery's column type is needed to choose the conversion of the left operand.
      Value other;
      other.type = sub.columns[0].type;
      v.sql = "(" + predicate_operand(a, other) + (e.negated ? " NOT IN (" : " IN (") + sub.sql + "))";
      v.type = TypeRef::of(SqlType::Bit);
      return v;
    }
    case ExprKind::Exists: {
      EmittedQuery sub = query(*e.query, &scope);
      v.sql = "EXISTS (" + sub.sql + ")";
      v.type = TypeRef::of(SqlType::Bit);
      v.nullable = false;
      return v;
    }
    case ExprKind::Subquery: {
      EmittedQuery sub = query(*e.query, &scope);
      if (sub.columns.size() != 1) {
        fail(
            116,
            "Only one expression can be specified in the select list when the subquery is not introduced with EXISTS.");
      }
      v.sql = "(" + sub.sql + ")";
      // When one row is not certain, the subquery is translated again with positional aliases so
      // its column is "_c1". LIMIT 2 stops the scan at the second row, count(*) > 1 raises error
      // 512 at run time through tsql_error, and max(_c1) yields the single value, or NULL for no
      // rows.
      if (!single_row(*e.query)) {
        // SQLite would take the first row; SQL Server fails the statement.
        sub = query(*e.query, &scope, AliasMode::Positional);
        v.sql =
            "(SELECT CASE WHEN count(*) > 1 THEN tsql_error(512, 'Subquery returned more than 1 value. This is not "
            "permitted when the subquery follows =, !=, <, <= , >, >= or when the subquery is used as an "
            "expression.') ELSE max(\"_c1\") END FROM (SELECT * FROM (" +
            sub.sql + ") LIMIT 2))";
      }
      v.type = sub.columns[0].type;
      // A subquery selecting bare NULL is typed int.
      if (v.type.null_literal) v.type = TypeRef::integer();
      return v;
    }
    case ExprKind::Case: return case_expr(e, scope);
    case ExprKind::Function: return function(e, scope);
    case ExprKind::Cast: {
      Value source = expr(*e.args[0], scope);
      // A datetime cast to text is first formatted by tsql_datetime_text with CONVERT's style
      // argument, or 0 for CAST. expr is cleared so cast() does not treat the result as the
      // original literal.
      if (source.type.is_datetime() && e.cast_type.is_text()) {
        // CAST writes a datetime in style 0, CONVERT in the style it is given.
        source.sql = "tsql_datetime_text(" + source.sql + "," +
                     (e.args.size() > 1 ? expr(*e.args[1], scope).sql : std::string("0")) + ")";
        source.type = TypeRef::varchar(30);
        source.expr = nullptr;
      }
      return cast(source, e.cast_type);
    }
  }
  return v;
}

// The SQL of `v` as an operand of a comparison with `other`: text compares
// under TSQL_CI, a literal is converted to the other side's type.
std::string Emitter::predicate_operand(const Value& v, const Value& other) {
  // Examples: against a datetime column, a fixed string is canonicalised at translation time when
  // canonical_datetime accepts it, else converted by tsql_to_datetime at run time. Against a
  // numeric value, '42' becomes 42, '' becomes 0 and 'abc' becomes tsql_to_int('abc').
  if (v.is_fixed_string() && other.type.is_datetime()) {
    if (auto canonical = sqlite::canonical_datetime(v.expr->text)) return quote_string(*canonical);
    return "tsql_to_datetime(" + v.sql + ")";
  }
  if (v.is_fixed_string() && other.type.is_numeric()) {
    if (auto number = numeric_text(v.expr->text)) return *number;
    return "tsql_to_int(" + v.sql + ")";
  }
  // A parameter with text type compared with a number is handed to tsql_coerce together with the
  // other operand's SQL.
  if (v.parameter && v.type.is_text() && other.type.is_numeric()) return "tsql_coerce(" + other.sql + "," + v.sql + ")";
  if (v.type.is_text() && !v.is_fixed_string() && other.type.is_datetime()) return "tsql_to_datetime(" + v.sql + ")";
  // Text compared with text, or with a value of unknown type, gets the TSQL_CI collation; the next
  // line covers the reverse case.
  if (v.type.is_text() && (other.type.is_text() || other.type.unknown_type())) return v.sql + kCollate;
  if (v.type.unknown_type() && other.type.is_text()) return v.sql + kCollate;
  return v.sql;
}

Emitter::Value Emitter::comparison(const std::string& op, const Value& a, const Value& b) {
  Value v;
  // Only the type is set; nullable keeps its default of true.
  v.type = TypeRef::of(SqlType::Bit);
  std::string left = predicate_operand(a, b);
  std::string right = predicate_operand(b, a);
  // SQLite takes the collation of the left operand first; keep only one COLLATE.
  if (left.ends_with(kCollate) && right.ends_with(kCollate))
    right.resize(right.size() - std::string_view(kCollate).size());
  v.sql = "(" + left + " " + op + " " + right + ")";
  return v;
}

Emitter::Value Emitter::binary(const Expr& e, const Scope& scope) {
  const std::string& op = e.name;
  // Both operands are translated before the operator is looked at, so errors in either side
  // surface first.
  Value a = expr(*e.args[0], scope);
  Value b = expr(*e.args[1], scope);
  Value v;
  v.expr = &e;
  if (op == "and" || op == "or") {
    v.sql = "(" + a.sql + (op == "and" ? " AND " : " OR ") + b.sql + ")";
    v.type = TypeRef::of(SqlType::Bit);
    return v;
  }
  if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") return comparison(op, a, b);
  if (op == "&" || op == "|" || op == "^") {
    v.type = TypeRef::integer();
    if (op == "^") {
      // XOR built from OR and AND: 6 ^ 3 gives (7) - (2) = 5.
      v.sql = "((" + a.sql + " | " + b.sql + ") - (" + a.sql + " & " + b.sql + "))";
    } else {
      v.sql = "(" + a.sql + " " + op + " " + b.sql + ")";
    }
    return v;
  }
  const char c = op[0];
  if (c == '+') {
    // Text plus text is concatenation with ||, typed by arithmetic_result.
    if (a.type.is_text() && b.type.is_text()) {
      v.type = arithmetic_result('+', a.type, b.type);
      v.sql = "(" + a.sql + " || " + b.sql + ")";
      return v;
    }
    const bool a_num = a.type.is_numeric() || a.type.null_literal;
    const bool b_num = b.type.is_numeric() || b.type.null_literal;
    // When the operands are not both numeric (or NULL) and neither is a datetime, the choice
    // between adding and concatenating is left to tsql_add at run time, e.g. for a varchar column
    // plus an int. The type is unknown whenever either side is text.
    if (!(a_num && b_num) && !a.type.is_datetime() && !b.type.is_datetime()) {
      // Decided at run time: text + text concatenates, anything else adds.
      v.type = arithmetic_result('+', a.type, b.type);
      if (a.type.is_text() || b.type.is_text()) v.type = TypeRef::unknown();
      v.sql = "tsql_add(" + a.sql + "," + b.sql + ")";
      if (v.type.is_exact()) v.sql = wrap_dec(v.sql, v.type.scale);
      return v;
    }
  }
  v.type = arithmetic_result(c, a.type, b.type);
  // Any + or - whose result type is a datetime is rejected with error 402 naming both operand
  // types.
  if (v.type.is_datetime()) {
    fail(402, "The data types " + type_name(a.type) + " and " + type_name(b.type) + " are incompatible in the " +
                  (c == '+' ? "add" : "subtract") + " operator.");
  }
  const bool integer_result = v.type.is_integer();
  std::string left = a.sql;
  if (c == '/' || c == '%') {
    // A non-zero numeric literal divisor uses the plain operator; any other divisor goes through
    // tsql_div, or nullif for %, so that a zero divisor is handled.
    const bool literal_divisor = b.is_numeric_literal() && std::strtod(b.expr->text.c_str(), nullptr) != 0.0;
    // A non-integer quotient must not truncate in SQLite's integer division.
    if (c == '/' && !integer_result && !a.type.is_approximate() && !(a.type.is_exact() && a.is_column())) {
      left = "CAST(" + left + " AS REAL)";
    }
    if (c == '/') {
      v.sql = literal_divisor ? "(" + left + " / " + b.sql + ")" : "tsql_div(" + left + "," + b.sql + ")";
    } else {
      v.sql = literal_divisor ? "(" + left + " % " + b.sql + ")"
                              : "(" + left + " % nullif(" + b.sql + ",0))";  // modulo by zero: NULL
    }
  } else {
    v.sql = "(" + left + " " + c + " " + b.sql + ")";
  }
  // Exact results are passed through tsql_dec at the result scale, for every operator that reaches
  // here.
  if (v.type.is_exact()) v.sql = wrap_dec(v.sql, v.type.scale);
  return v;
}

Emitter::Value Emitter::case_expr(const Expr& e, const Scope& scope) {
  Value v;
  v.expr = &e;
  // The args layout is [operand] (when, then)* [else]; pairs_end stops before the ELSE, and the
  // loop takes two arguments per branch.
  size_t i = 0;
  std::optional<Value> operand;
  if (e.has_operand) operand = expr(*e.args[i++], scope);
  struct Branch {
    std::string when;
    Value then;
  };
  std::vector<Branch> branches;
  const size_t pairs_end = e.args.size() - (e.has_else ? 1 : 0);
  // The result type starts as the NULL type and is unified with each THEN and the ELSE, so CASE
  // WHEN ... THEN NULL ELSE 1 END types as the ELSE.
  TypeRef type = TypeRef::null();
  for (; i + 2 <= pairs_end; i += 2) {
    Branch br;
    Value when = expr(*e.args[i], scope);
    // A simple CASE compares each WHEN value with the operand through predicate_operand, so string
    // literals are converted as in an = comparison.
    br.when = operand ? predicate_operand(when, *operand) : when.sql;
    br.then = expr(*e.args[i + 1], scope);
    type = unify(type, br.then.type);
    branches.push_back(std::move(br));
  }
  std::optional<Value> otherwise;
  if (e.has_else) {
    otherwise = expr(*e.args.back(), scope);
    type = unify(type, otherwise->type);
  }
  v.type = type;
  // The result is nullable when there is no ELSE or when any branch value is nullable.
  v.nullable = !otherwise || otherwise->nullable;
  for (const Branch& br : branches) v.nullable = v.nullable || br.then.nullable;
  v.sql = "(CASE";
  if (operand) {
    // A text operand is collated so its WHEN comparisons ignore case.
    v.sql += " " + (operand->type.is_text() ? operand->sql + kCollate : operand->sql);
  }
  // Each branch is converted to the unified type, so all branches yield the same kind of value.
  for (const Branch& br : branches) v.sql += " WHEN " + br.when + " THEN " + coerce(br.then, type);
  if (otherwise) v.sql += " ELSE " + coerce(*otherwise, type);
  v.sql += " END)";
  return v;
}

// The SQL of a value about to become text: money with two decimals, a
// decimal with its scale, as SQL Server writes them.
std::string Emitter::cast_text(const Value& a) {
  // Non-exact values pass unchanged. A decimal is formatted at its own scale and any other exact
  // type at 2 decimals, e.g. tsql_str(x,2).
  if (!a.type.is_exact()) return a.sql;
  return "tsql_str(" + a.sql + "," + std::to_string(a.type.type == SqlType::Decimal ? a.type.scale : 2) + ")";
}

Emitter::Value Emitter::cast(const Value& a, const TypeRef& t) {
  Value v;
  v.type = t;
  v.expr = nullptr;
  v.nullable = a.nullable;
  // A NULL literal casts to NULL of any type.
  if (a.is_null_literal()) {
    v.sql = "NULL";
    return v;
  }
  const std::string text_source = cast_text(a);
  switch (t.type) {
    case SqlType::VarChar:
    case SqlType::Char:
    case SqlType::Text: {
      // char and varchar without a length get 30, text gets -1: CAST(x AS varchar) becomes
      // tsql_cast_varchar(x,30). char is then padded by tsql_pad with flag 0, nchar below with
      // flag 1.
      const int n = t.type == SqlType::Text ? -1 : (t.length == 0 ? 30 : t.length);
      v.sql = "tsql_cast_varchar(" + text_source + "," + std::to_string(n) + ")";
      if (t.type == SqlType::Char) v.sql = "tsql_pad(" + v.sql + "," + std::to_string(n) + ",0)";
      return v;
    }
    case SqlType::NVarChar:
    case SqlType::NChar:
    case SqlType::NText: {
      const int n = t.type == SqlType::NText ? -1 : (t.length == 0 ? 30 : t.length);
      v.sql = "tsql_cast_nvarchar(" + text_source + "," + std::to_string(n) + ")";
      if (t.type == SqlType::NChar) v.sql = "tsql_pad(" + v.sql + "," + std::to_string(n) + ",1)";
      return v;
    }
    // Non-text targets use the same conversions as an assignment to a column of that type.
    default: v.sql = assign(a, t); return v;
  }
}

Emitter::Value Emitter::function(const Expr& e, const Scope& scope) {
  const std::string& name = e.name;
  Value v;
  v.expr = &e;
  auto args = [&]() {
    // Translates every argument in order; branches that need typed arguments call it after need()
    // has checked the count.
    std::vector<Value> out;
    for (const ExprPtr& a : e.args) out.push_back(expr(*a, scope));
    return out;
  };
  // Checks the argument count is between lo and hi inclusive.
  auto need = [&](size_t lo, size_t hi) {
    if (e.args.size() < lo || e.args.size() > hi) {
      fail(174, "The " + name + " function requires " + std::to_string(lo) + " argument(s).");
    }
  };
  if (name == "count" || name == "count_big") {
    need(1, 1);
    // count is typed int and count_big bigint, and neither can be NULL.
    v.type = name == "count" ? TypeRef::integer() : TypeRef::of(SqlType::BigInt);
    v.nullable = false;
    // count(*) keeps the star; other arguments are translated, and text is collated so
    // count(DISTINCT x) ignores case.
    if (e.args[0]->kind == ExprKind::Star) {
      v.sql = "count(*)";
    } else {
      Value a = expr(*e.args[0], scope);
      v.sql =
          std::string("count(") + (e.distinct ? "DISTINCT " : "") + (a.type.is_text() ? a.sql + kCollate : a.sql) + ")";
    }
    return v;
  }
  if (name == "sum" || name == "avg" || name == "min" || name == "max") {
    need(1, 1);
    Value a = expr(*e.args[0], scope);
    const std::string distinct = e.distinct ? "DISTINCT " : "";
    std::string inner = a.sql;
    if (a.type.is_text()) inner += kCollate;
    v.sql = name + "(" + distinct + inner + ")";
    // An aggregate over a NULL literal is typed int.
    v.type = a.type.null_literal ? TypeRef::integer() : a.type;
    if (name == "sum" || name == "avg") {
      // sum and avg of a decimal give decimal(38, scale), and avg gets at least 6 decimals: avg
      // over decimal(10,2) types as decimal(38,6). smallmoney sums to money, and bit, tinyint and
      // smallint to int.
      if (a.type.type == SqlType::Decimal)
        v.type = TypeRef::decimal(38, name == "avg" ? std::max(6, a.type.scale) : a.type.scale);
      if (a.type.type == SqlType::SmallMoney) v.type = TypeRef::money();
      if (a.type.type == SqlType::Bit || a.type.type == SqlType::TinyInt || a.type.type == SqlType::SmallInt) {
        v.type = TypeRef::integer();
      }
      if (v.type.is_exact()) v.sql = wrap_dec(v.sql, v.type.scale);
      // avg of an integer type is cast to INTEGER, truncating SQLite's real average: the average
      // of 1 and 2 gives 1.
      if (name == "avg" && v.type.is_integer()) v.sql = "CAST(" + v.sql + " AS INTEGER)";
    }
    return v;
  }
  if (name == "grouping") {
    need(1, 1);
    // Outside a rollup branch (where rollup_rewrite has already replaced it) grouping() is the
    // constant 0.
    v.sql = "0";
    v.type = TypeRef::of(SqlType::TinyInt);
    return v;
  }
  if (name == "isnull") {
    need(2, 2);
    auto a = args();
    // The result takes the first argument's type unless that argument is a NULL literal, then the
    // second's.
    v.type = a[0].type.null_literal ? a[1].type : a[0].type;
    std::string replacement = coerce(a[1], v.type);
    // The replacement takes the first argument's type, length included.
    const bool fits = a[1].is_fixed_string()
                          ? is_ascii(a[1].expr->text) && static_cast<int>(a[1].expr->text.size()) <= v.type.length
                          : a[1].type.is_text() && a[1].type.length >= 0 && a[1].type.length <= v.type.length;
    // A replacement that may be longer than the first argument's known text length is cut to that
    // length: isnull(c, 'abcdef') with c varchar(3) casts the replacement to length 3. A short
    // ASCII fixed string or a text value of known fitting length is left as coerced.
    if (v.type.is_text() && v.type.length >= 0 && !a[0].type.null_literal && !fits && !a[1].is_null_literal()) {
      replacement = (v.type.is_unicode_text() ? "tsql_cast_nvarchar(" : "tsql_cast_varchar(") + cast_text(a[1]) + "," +
                    std::to_string(v.type.length) + ")";
    }
    v.sql = "ifnull(" + a[0].sql + "," + replacement + ")";
    // The result is nullable only when both arguments are.
    v.nullable = a[0].nullable && a[1].nullable;
    return v;
  }
  if (name == "coalesce") {
    auto a = args();
    TypeRef t = TypeRef::null();
    // All argument types are unified, and each argument is converted to the unified type.
    for (const Value& x : a) t = unify(t, x.type);
    v.type = t;
    v.sql = "coalesce(";
    for (size_t i = 0; i < a.size(); ++i) v.sql += (i ? "," : "") + coerce(a[i], t);
    v.sql += ")";
    return v;
  }
  if (name == "nullif") {
    need(2, 2);
    auto a = args();
    v.type = a[0].type;
    // Both operands go through predicate_operand, so text compares case-insensitively and string
    // literals are converted as in a comparison.
    v.sql = "nullif(" + predicate_operand(a[0], a[1]) + "," + predicate_operand(a[1], a[0]) + ")";
    return v;
  }
  if (name == "charindex") {
    need(2, 3);
    auto a = args();
    v.type = TypeRef::integer();
    v.sql = "charindex(" + a[0].sql + "," + a[1].sql + (a.size() > 2 ? "," + a[2].sql : "") + ")";
    return v;
  }
  if (name == "substring") {
    need(3, 3);
    auto a = args();
    // A non-text argument gives varchar(8000), as for left, right, upper, lower, ltrim and rtrim.
    v.type = a[0].type.is_text() ? a[0].type : TypeRef::varchar(8000);
    v.sql = "substr(" + a[0].sql + "," + a[1].sql + "," + a[2].sql + ")";
    return v;
  }
  if (name == "left" || name == "right") {
    need(2, 2);
    auto a = args();
    v.type = a[0].type.is_text() ? a[0].type : TypeRef::varchar(8000);
    if (name == "left") {
      v.sql = "substr(" + a[0].sql + ",1," + a[1].sql + ")";
    } else {
      // right(s, n) takes the suffix from position max(len - n + 1, 1): right('abcde', 2) gives
      // substr('abcde', 4), which is 'de'.
      v.sql = "substr(" + a[0].sql + ",max(length(" + a[0].sql + ")-(" + a[1].sql + ")+1,1))";
    }
    return v;
  }
  if (name == "len") {
    need(1, 1);
    auto a = args();
    v.type = TypeRef::integer();
    // Trailing blanks are trimmed before counting: len('ab  ') gives 2.
    v.sql = "length(rtrim(" + a[0].sql + "))";
    return v;
  }
  if (name == "upper" || name == "lower" || name == "ltrim" || name == "rtrim") {
    need(1, 1);
    auto a = args();
    v.type = a[0].type.is_text() ? a[0].type : TypeRef::varchar(8000);
    v.sql = name + "(" + a[0].sql + ")";
    return v;
  }
  if (name == "year" || name == "month" || name == "day") {
    need(1, 1);
    auto a = args();
    v.type = TypeRef::integer();
    v.sql = name + "(" + a[0].sql + ")";
    return v;
  }
  if (name == "round") {
    need(2, 3);
    auto a = args();
    v.type = a[0].type;
    // SQLite's round treats a negative length as 0.
    const bool plain_length = a[1].is_literal(LiteralKind::Integer) && !a[1].parameter && a[1].expr->text[0] != '-';
    v.sql = std::string(plain_length ? "round(" : "tsql_round(") + a[0].sql + "," + a[1].sql + ")";
    // With a third argument that is not zero (NULL counts as zero), the expression in the ELSE
    // branch is used instead of rounding.
    if (a.size() == 3) {
      // round(x, n, 1) truncates.
      v.sql = "(CASE WHEN ifnull(" + a[2].sql + ",0)=0 THEN " + v.sql + " ELSE tsql_dec(" + a[0].sql + " - ((" +
              a[0].sql + ") - CAST(" + a[0].sql + " AS INTEGER)) + 0, " + a[1].sql + ") END)";
    }
    if (v.type.is_exact()) v.sql = wrap_dec(v.sql, v.type.scale);
    return v;
  }
  if (name == "abs") {
    need(1, 1);
    auto a = args();
    v.type = a[0].type;
    v.sql = "abs(" + a[0].sql + ")";
    return v;
  }
  if (name == "object_id") {
    need(1, 2);
    auto a = args();
    v.type = TypeRef::integer();
    // The optional second argument is evaluated but not passed on.
    v.sql = "object_id(" + a[0].sql + ")";
    return v;
  }
  if (name == "objectproperty") {
    need(2, 2);
    auto a = args();
    v.type = TypeRef::integer();
    v.sql = "objectproperty(" + a[0].sql + "," + a[1].sql + ")";
    return v;
  }
  if (name == "getdate") {
    need(0, 0);
    v.type = TypeRef::datetime();
    // Current local time with fractional seconds, converted to the datetime representation by
    // tsql_to_datetime.
    v.sql = "tsql_to_datetime(strftime('%Y-%m-%d %H:%M:%f','now','localtime'))";
    return v;
  }
  fail(195, "'" + name + "' is not a recognized built-in function name.");
}

// -------------------------------------------------------------- conversion --

// Converts a value to `target` where SQL Server would convert it implicitly
// (UNION columns, CASE branches, isnull's replacement).
std::string Emitter::coerce(const Value& v, const TypeRef& target) {
  // NULL and unknown types on either side pass unchanged, as does any pairing not handled below.
  if (v.type.null_literal || target.unknown_type() || v.type.unknown_type() || v.is_null_literal()) return v.sql;
  if (target.is_datetime() && v.type.is_text()) {
    if (v.is_fixed_string()) {
      if (auto canonical = sqlite::canonical_datetime(v.expr->text)) return quote_string(*canonical);
    }
    return "tsql_to_datetime(" + v.sql + ")";
  }
  if (target.is_integer() && v.type.is_text()) {
    if (v.is_fixed_string()) {
      // For an integer target, a whole-number string literal folds at translation time ('12' gives
      // 12); '1.5' or 'x' are left to tsql_to_int at run time.
      if (auto number = numeric_text(v.expr->text); number && number->find('.') == std::string::npos) return *number;
    }
    return "tsql_to_int(" + v.sql + ")";
  }
  if (target.is_exact() && v.type.is_text()) {
    if (target.type == SqlType::Decimal) return "tsql_to_decimal(" + v.sql + "," + std::to_string(target.scale) + ")";
    return "tsql_to_money(" + v.sql + ")";
  }
  if (target.is_approximate() && v.type.is_text()) return "tsql_to_float(" + v.sql + ")";
  // An integer literal becoming an exact type gets ".0" (5 gives 5.0) so SQLite holds it as a
  // real; a parameter is cast AS REAL instead.
  if (target.is_exact() && v.type.is_integer() && v.is_literal(LiteralKind::Integer)) {
    return v.parameter ? "CAST(" + v.sql + " AS REAL)" : v.sql + ".0";
  }
  return v.sql;
}

// Converts a value assigned to a column or variable of type `target`.
std::string Emitter::assign(const Value& v, const TypeRef& t) {
  // NULL passes unchanged to every target type.
  if (v.is_null_literal() || v.type.null_literal) return v.sql;
  const TypeRef& s = v.type;
  switch (t.type) {
    case SqlType::Int:
    case SqlType::SmallInt:
    case SqlType::TinyInt:
    case SqlType::BigInt:
      // Integer sources of known type pass unchanged; anything else, unknown types included, goes
      // through tsql_to_int.
      if (s.is_integer() && s.type != SqlType::Unknown) return v.sql;
      return "tsql_to_int(" + v.sql + ")";
    case SqlType::Bit:
      // The literals 0 and 1 and bit values pass unchanged; anything else goes through
      // tsql_to_bit.
      if (v.is_literal(LiteralKind::Integer) && (v.expr->text == "0" || v.expr->text == "1")) return v.sql;
      if (s.type == SqlType::Bit) return v.sql;
      return "tsql_to_bit(" + v.sql + ")";
    case SqlType::Money:
    case SqlType::SmallMoney:
      if (s.is_integer()) return v.sql;
      // Exact sources pass unchanged when they have no more decimals than the target holds:
      // decimal(10,2) into decimal(10,4) stays as it is, decimal(10,6) into decimal(10,2) becomes
      // tsql_to_decimal(x,2). Money targets allow up to 4 decimals.
      if (s.is_exact() && s.scale <= 4) return v.sql;
      return "tsql_to_money(" + v.sql + ")";
    case SqlType::Decimal:
      if (s.is_integer()) return v.sql;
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
      // A fixed string into datetime folds to its canonical text at translation time when
      // canonical_datetime accepts it; smalldatetime always converts at run time.
      if (v.is_fixed_string() && t.type == SqlType::DateTime) {
        if (auto canonical = sqlite::canonical_datetime(v.expr->text)) return quote_string(*canonical);
      }
      return fn + v.sql + ")";
    }
    case SqlType::Char:
    case SqlType::NChar: {
      // Fixed length: converted as to (n)varchar(n), then padded with blanks.
      TypeRef variable = t;
      // The value is converted as to the variable-length type first and then padded to the length;
      // a source already of the identical fixed type returns unchanged.
      variable.type = t.type == SqlType::Char ? SqlType::VarChar : SqlType::NVarChar;
      Value plain = v;
      plain.sql = assign(v, variable);
      if (s == t) return v.sql;
      return "tsql_pad(" + plain.sql + "," + std::to_string(t.length) + (t.type == SqlType::Char ? ",0)" : ",1)");
    }
    case SqlType::VarChar:
      // Length -1 (max): text passes unchanged and other values are turned into text by tsql_str.
      if (t.length < 0) return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
      // A fixed ASCII literal within the length passes unchanged: 'abc' into varchar(5).
      if (v.is_fixed_string() && is_ascii(v.expr->text) && static_cast<int>(v.expr->text.size()) <= t.length) {
        return v.sql;
      }
      // A non-literal varchar or char of known length no longer than the target passes unchanged;
      // everything else, including nvarchar sources, goes through tsql_to_varchar with the target
      // length.
      if ((s.type == SqlType::VarChar || s.type == SqlType::Char) && !v.is_fixed_string() && s.length >= 0 &&
          s.length <= t.length) {
        return v.sql;
      }
      return "tsql_to_varchar(" + v.sql + "," + std::to_string(t.length) + ")";
    case SqlType::NVarChar:
      if (t.length < 0) return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
      // Any text source of known length that fits passes unchanged.
      if (s.is_text() && s.length >= 0 && s.length <= t.length) return v.sql;
      return "tsql_to_nvarchar(" + v.sql + "," + std::to_string(t.length) + ")";
    case SqlType::Text:
    case SqlType::NText: return s.is_text() ? v.sql : "tsql_str(" + v.sql + ")";
    case SqlType::Unknown: return v.sql;
  }
  return v.sql;
}

// ------------------------------------------------------------------ FROM --

std::string Emitter::table_ref(const TableRef& t, const Scope* outer, Scope& scope) {
  switch (t.kind) {
    case TableRef::Kind::Table: {
      const TableInfo& table = require_table(t.name);
      const std::string exposed = t.alias.empty() ? table.name : t.alias;
      // Two FROM items of one select may not expose the same name, case-insensitively, raising
      // error 1013.
      for (const Source& s : scope.sources) {
        if (iequals(s.exposed, exposed)) {
          fail(1013,
               "The objects \"" + exposed + "\" and \"" + s.exposed +
                   "\" in the FROM clause have the same exposed names. Use correlation names to distinguish them.");
        }
      }
      std::string sql_alias = quote_identifier(exposed);
      scope.sources.push_back(table_source(table, t.alias, sql_alias));
      // Inside CREATE VIEW the table is named without the main. or temp. prefix.
      const std::string object = in_view_ ? quote_identifier(table.name) : table.sql_name();
      return object + " AS " + sql_alias;
    }
    case TableRef::Kind::Derived: {
      // A derived table sees the enclosing selects but not the other FROM items of its own select,
      // because it gets `outer` rather than this scope.
      EmittedQuery sub = query(*t.query, outer, AliasMode::Named);
      Source s;
      s.exposed = t.alias;
      s.sql_alias = quote_identifier(t.alias);
      std::set<std::string> seen;
      for (size_t i = 0; i < sub.columns.size(); ++i) {
        const OutputColumn& c = sub.columns[i];
        // Each derived column needs a name, unique ignoring case; a NULL-typed column becomes int.
        if (c.name.empty()) {
          fail(8155, "No column name was specified for column " + std::to_string(i + 1) + " of '" + t.alias + "'.");
        }
        if (!seen.insert(to_lower(c.name)).second) {
          fail(kDuplicateDerivedColumn,
               "The column '" + c.name + "' was specified multiple times for '" + t.alias + "'.");
        }
        OutputColumn oc = c;
        if (oc.type.null_literal) oc.type = TypeRef::integer();
        s.columns.push_back(oc);
      }
      scope.sources.push_back(std::move(s));
      return "(" + sub.sql + ") AS " + quote_identifier(t.alias);
    }
    case TableRef::Kind::Join: {
      std::string left = table_ref(*t.left, outer, scope);
      // Sources added by the right side start at this index. For LEFT and FULL joins their columns
      // become nullable, which flows into the nullability of select items.
      const size_t right_first = scope.sources.size();
      std::string right = table_ref(*t.right, outer, scope);
      if (t.join == JoinType::Left || t.join == JoinType::Full) {
        for (size_t i = right_first; i < scope.sources.size(); ++i) {
          for (OutputColumn& c : scope.sources[i].columns) c.nullable = true;
        }
      }
      // Indexed by JoinType in declaration order: Inner, Left, Right, Full, Cross.
      static const char* kJoin[] = {" JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
      std::string sql = left + kJoin[static_cast<int>(t.join)] + right;
      // ON is translated after both sides are in scope, so it can name columns of either.
      if (t.on) sql += " ON " + expr(*t.on, scope).sql;
      return sql;
    }
  }
  return {};
}

void Emitter::add_sources(const std::vector<TableRefPtr>& from, const Scope* outer, Scope& scope, std::string& sql) {
  // Comma-separated items share one scope, so a later join's ON can see columns of earlier items.
  for (size_t i = 0; i < from.size(); ++i) {
    if (i) sql += ", ";
    sql += table_ref(*from[i], outer, scope);
  }
}

// ---------------------------------------------------------------- SELECT --

Emitter::CoreParts Emitter::core(const SelectCore& c, const Scope* outer, const std::vector<OrderItem>* order) {
  // A rollup select is expanded separately; `order` is used only there.
  if (c.rollup) return rollup_core(c, outer, order);
  CoreParts parts;
  parts.scope.outer = outer;
  std::string from_sql;
  add_sources(c.from, outer, parts.scope, from_sql);
  for (const SelectItem& item : c.items) {
    // A star expands to every column of each source, or only of the source whose exposed name
    // equals the qualifier; an unknown qualifier fails, as does a star with no FROM at all (error
    // 263).
    if (item.star) {
      bool matched = item.star_qualifier.empty();
      for (const Source& s : parts.scope.sources) {
        if (!item.star_qualifier.empty() && !iequals(s.exposed, item.star_qualifier)) continue;
        matched = true;
        for (size_t i = 0; i < s.columns.size(); ++i) {
          Value v;
          v.sql = s.sql_alias + "." + quote_identifier(s.columns[i].name);
          v.column_name = s.columns[i].name;
          v.type = s.columns[i].type;
          v.nullable = s.columns[i].nullable;
          parts.items.push_back(v);
          parts.columns.push_back(s.columns[i]);
        }
      }
      if (!matched) {
        fail(kMultiPartNotBound, "The multi-part identifier \"" + item.star_qualifier + "\" could not be bound.");
      }
      if (parts.scope.sources.empty()) fail(263, "Must specify table to select from.");
      continue;
    }
    Value v = expr(*item.expr, parts.scope);
    OutputColumn col;
    // The output name is the alias, or a column reference's own spelling; other expressions
    // without alias have an empty name, which derived tables and SELECT INTO reject.
    col.name = !item.alias.empty() ? item.alias : v.column_name;
    col.type = v.type;
    col.nullable = v.nullable;
    parts.items.push_back(v);
    parts.columns.push_back(col);
  }
  // Grouping is checked before WHERE and GROUP BY are translated, so that error takes precedence.
  check_grouping(c, parts.scope);
  parts.select_head = c.distinct ? "SELECT DISTINCT " : "SELECT ";
  if (!from_sql.empty()) parts.tail += " FROM " + from_sql;
  if (c.where) parts.tail += " WHERE " + expr(*c.where, parts.scope).sql;
  if (!c.group_by.empty()) {
    parts.tail += " GROUP BY ";
    for (size_t i = 0; i < c.group_by.size(); ++i) {
      Value g = expr(*c.group_by[i], parts.scope);
      if (i) parts.tail += ",";
      // Text keys are collated so groups merge values that differ only in case.
      parts.tail += g.type.is_text() ? g.sql + kCollate : g.sql;
    }
  }
  if (c.having) parts.tail += " HAVING " + expr(*c.having, parts.scope).sql;
  if (c.top) {
    Value t = expr(*c.top, parts.scope);
    // TOP becomes a LIMIT held apart, for query() or insert() to place after the ORDER BY.
    parts.limit = " LIMIT " + t.sql;
  }
  return parts;
}

namespace {

// Looks for any known aggregate call anywhere in the tree.
bool has_aggregate(const Expr& e) {
  if (e.kind == ExprKind::Function && is_aggregate(e.name)) return true;
  for (const ExprPtr& a : e.args) {
    if (a && has_aggregate(*a)) return true;
  }
  return false;
}

// The first column reference of `e` outside aggregates and grouped
// expressions that names a column of this select's own FROM items.
const Expr* ungrouped_column(const Expr& e, const std::vector<ExprPtr>& keys,
                             const std::function<bool(const Expr&)>& is_local,
                             const std::function<bool(const Expr&, const Expr&)>& same_column) {
  // An expression equal to a GROUP BY key is allowed as a whole, and a column that resolves to the
  // same FROM column as a key column is allowed even when written differently: GROUP BY t.a allows
  // a.
  for (const ExprPtr& k : keys) {
    if (same_expr(*k, e)) return nullptr;
    if (e.kind == ExprKind::Column && k->kind == ExprKind::Column && same_column(e, *k)) return nullptr;
  }
  if (e.kind == ExprKind::Function && is_aggregate(e.name)) return nullptr;
  // Only columns of this select's own FROM items must be grouped; outer references are fixed per
  // group and pass.
  if (e.kind == ExprKind::Column) return is_local(e) ? &e : nullptr;
  for (const ExprPtr& a : e.args) {
    if (!a) continue;
    if (const Expr* found = ungrouped_column(*a, keys, is_local, same_column)) return found;
  }
  return nullptr;
}

}  // namespace

// SQL Server rejects a grouped select whose items or HAVING name a column that
// is neither grouped nor aggregated (SQLite would pick a value from any row).
void Emitter::check_grouping(const SelectCore& c, const Scope& scope) {
  // A select counts as grouped if it has a GROUP BY or any item holds an aggregate; ungrouped
  // selects need no check.
  bool grouped = !c.group_by.empty();
  for (const SelectItem& item : c.items) grouped = grouped || (item.expr && has_aggregate(*item.expr));
  if (!grouped) return;
  // The FROM item and column a reference names in this select, or {-1, -1}.
  auto resolve = [&](const Expr& e) -> std::pair<int, int> {
    const std::string& col = e.names.back();
    for (size_t s = 0; s < scope.sources.size(); ++s) {
      const Source& src = scope.sources[s];
      if (e.names.size() > 1 && !iequals(src.exposed, e.names[e.names.size() - 2])) continue;
      for (size_t i = 0; i < src.columns.size(); ++i) {
        if (iequals(src.columns[i].name, col)) return {static_cast<int>(s), static_cast<int>(i)};
      }
    }
    return {-1, -1};
  };
  // resolve returns the first matching source and column; two references match only when both are
  // local and resolve to the same pair.
  auto is_local = [&](const Expr& e) { return resolve(e).first >= 0; };
  auto same_column = [&](const Expr& a, const Expr& b) {
    const auto ra = resolve(a);
    return ra.first >= 0 && ra == resolve(b);
  };
  auto check = [&](const Expr& e, const char* clause) {
    if (const Expr* bad = ungrouped_column(e, c.group_by, is_local, same_column)) {
      fail(kNotInGroupBy, "Column '" + join_names(bad->names) + "' is invalid in the " + clause +
                              " because it is not contained in either an aggregate function or the GROUP BY clause.");
    }
  };
  for (const SelectItem& item : c.items) {
    // A star in a grouped select is always rejected.
    if (item.star) {
      fail(kNotInGroupBy,
           "Column '*' is invalid in the select list because it is not contained in either an aggregate "
           "function or the GROUP BY clause.");
    }
    check(*item.expr, "select list");
  }
  if (c.having) check(*c.having, "HAVING clause");
}

// GROUP BY k1..kn WITH ROLLUP: the union of the groupings by each prefix of
// the keys, longest first; rolled-up keys are NULL and GROUPING() a constant.
// ORDER BY terms that are no output column (GROUPING(k), sum(x), a qualified
// key) travel as hidden columns of the union. Without an ORDER BY the rows come
// as SQL Server's rollup gives them: by k1, each group's subtotal after its
// rows, the grand total last.
Emitter::CoreParts Emitter::rollup_core(const SelectCore& c, const Scope* outer, const std::vector<OrderItem>* order) {
  // Each ORDER BY item is checked against the select list: an integer position, or an unqualified
  // name equal to an item's alias or to a column item's name, counts as an output column. Any
  // other item gets a hidden column and its index among the hidden ones.
  std::vector<const Expr*> keys;
  for (const ExprPtr& k : c.group_by) keys.push_back(k.get());
  const size_t visible = c.items.size();
  std::vector<int> hidden_of_order;  // per ORDER BY item: index among the hidden columns, or -1
  std::vector<const Expr*> hidden;
  if (order && !order->empty()) {
    for (const OrderItem& item : *order) {
      const Expr& e = *item.expr;
      bool output = e.kind == ExprKind::Literal && e.literal == LiteralKind::Integer;
      if (e.kind == ExprKind::Column && e.names.size() == 1) {
        for (const SelectItem& si : c.items) {
          const std::string name = !si.alias.empty()                              ? si.alias
                                   : si.expr && si.expr->kind == ExprKind::Column ? si.expr->names.back()
                                                                                  : std::string();
          output = output || iequals(name, e.names.back());
        }
      }
      hidden_of_order.push_back(output ? -1 : static_cast<int>(hidden.size()));
      if (!output) hidden.push_back(&e);
    }
  }
  // natural_order applies when a single-select query passes an ORDER BY list that is empty.
  const bool natural_order = order && order->empty();
  std::vector<CoreParts> branches;
  // The branches' values point into their trees until the union is written.
  std::vector<std::unique_ptr<SelectCore>> trees;
  // kept counts down from the number of keys to 0. With keys (a, b): group by a, b with nothing
  // rolled; then by a with b NULL; then no grouping with both NULL, the grand total.
  for (size_t kept = keys.size() + 1; kept-- > 0;) {
    std::vector<const Expr*> rolled(keys.begin() + static_cast<std::ptrdiff_t>(kept), keys.end());
    trees.push_back(std::make_unique<SelectCore>());
    SelectCore& branch = *trees.back();
    branch.distinct = c.distinct;
    // Each branch gets its own clone of FROM and WHERE, so translating one branch does not reuse
    // another's nodes.
    for (const TableRefPtr& t : c.from) branch.from.push_back(clone(*t));
    if (c.where) branch.where = clone(*c.where);
    for (size_t i = 0; i < kept; ++i) branch.group_by.push_back(clone(*keys[i]));
    for (const SelectItem& item : c.items) {
      // Items are rewritten per branch; the item's variable is not copied.
      SelectItem copy{item.expr ? rollup_rewrite(*item.expr, rolled, keys) : nullptr, item.alias, item.star,
                      item.star_qualifier};
      branch.items.push_back(std::move(copy));
    }
    for (const Expr* e : hidden) branch.items.push_back(SelectItem{rollup_rewrite(*e, rolled, keys), "", false, ""});
    // Each key adds a pair of hidden columns: a grouping flag (0 while the key is still grouped)
    // and the key value. Sorting by flag then value per key puts each group's subtotal (flag 1)
    // after its rows and the grand total last.
    if (natural_order) {
      for (size_t i = 0; i < keys.size(); ++i) {
        auto grouping = std::make_unique<Expr>();
        grouping->kind = ExprKind::Literal;
        grouping->literal = LiteralKind::Integer;
        grouping->text = i < kept ? "0" : "1";
        branch.items.push_back(SelectItem{std::move(grouping), "", false, ""});
        branch.items.push_back(SelectItem{rollup_rewrite(*keys[i], rolled, keys), "", false, ""});
      }
    }
    if (c.having) branch.having = rollup_rewrite(*c.having, rolled, keys);
    // Each branch is an ordinary grouped select, built and checked like any other.
    branches.push_back(core(branch, outer));
  }
  CoreParts parts = std::move(branches.front());
  std::vector<TypeRef> types;
  for (const OutputColumn& col : parts.columns) types.push_back(col.type);
  // Column types are unified position by position across all branches.
  for (size_t b = 1; b < branches.size(); ++b) {
    for (size_t i = 0; i < types.size() && i < branches[b].columns.size(); ++i) {
      types[i] = unify(types[i], branches[b].columns[i].type);
    }
  }
  std::string sql;
  for (size_t b = 0; b < branches.size(); ++b) {
    CoreParts& br = b == 0 ? parts : branches[b];
    if (b) sql += " UNION ALL ";
    sql += br.select_head;
    for (size_t i = 0; i < br.items.size(); ++i) {
      if (i) sql += ",";
      // Every column, hidden ones included, is converted to the unified type and aliased _c1, _c2,
      // ..., so the outer select names them by position.
      sql += coerce(br.items[i], types[i]) + " AS " + quote_identifier("_c" + std::to_string(i + 1));
    }
    sql += br.tail;
  }
  CoreParts out;
  out.scope.outer = outer;
  out.compound = true;
  out.select_head = "SELECT ";
  out.tail = " FROM (" + sql + ")";
  auto column_term = [&](size_t i) {
    Value v;
    v.sql = quote_identifier("_c" + std::to_string(i + 1));
    v.type = types[i];
    return v;
  };
  // One entry per ORDER BY item: the hidden column that carries it, or an empty Value when the
  // item is an output column.
  for (int h : hidden_of_order) out.order_terms.push_back(h < 0 ? Value{} : column_term(visible + h));
  if (natural_order) {
    out.tail += " ORDER BY ";
    for (size_t i = 0; i < keys.size(); ++i) {
      // There are no hidden ORDER BY columns in natural order, so key i's pair starts at visible +
      // 2i: with 2 items and one key, flag and key are _c3 and _c4.
      const size_t g = visible + 2 * i;
      out.tail +=
          (i ? "," : "") + column_term(g).sql + "," + column_term(g + 1).sql + (types[g + 1].is_text() ? kCollate : "");
    }
  }
  // The outer select returns only the visible columns; a column is nullable when it is in any
  // branch.
  for (size_t i = 0; i < visible; ++i) {
    OutputColumn col = parts.columns[i];
    col.type = types[i];
    for (const CoreParts& br : branches)
      col.nullable = col.nullable || (i < br.columns.size() && br.columns[i].nullable);
    out.columns.push_back(col);
    Value v;
    v.sql = quote_identifier("_c" + std::to_string(i + 1));
    v.type = types[i];
    out.items.push_back(v);
  }
  return out;
}

std::string Emitter::order_by(const Query& q, const std::vector<OutputColumn>& columns, const Scope* core_scope,
                              const CoreParts* rollup) {
  // With no ORDER BY nothing is added.
  if (q.order_by.empty()) return {};
  // A union, or a rollup (which passes no scope), may only order by output columns.
  const bool compound = q.cores.size() > 1 || core_scope == nullptr;
  std::string sql = " ORDER BY ";
  for (size_t i = 0; i < q.order_by.size(); ++i) {
    const OrderItem& item = q.order_by[i];
    const Expr& e = *item.expr;
    // A rollup term that has a hidden column orders by that column.
    if (rollup && i < rollup->order_terms.size() && !rollup->order_terms[i].sql.empty()) {
      const Value& hidden = rollup->order_terms[i];
      sql += (i ? "," : "") + hidden.sql + (hidden.type.is_text() ? kCollate : "") + (item.descending ? " DESC" : "");
      continue;
    }
    int position = -1;
    if (e.kind == ExprKind::Literal && e.literal == LiteralKind::Integer) {
      // A numeric item is a 1-based position into the output columns; 0 or a value past the last
      // column raises error 108.
      position = std::atoi(e.text.c_str());
      if (position < 1 || position > static_cast<int>(columns.size())) {
        fail(108,
             "The ORDER BY position number " + e.text + " is out of range of the number of items in the select list.");
      }
    } else if (e.kind == ExprKind::Column && (e.names.size() == 1 || compound)) {
      for (size_t c = 0; c < columns.size(); ++c) {
        if (iequals(columns[c].name, e.names.back())) {
          position = static_cast<int>(c) + 1;
          break;
        }
      }
    }
    std::string term;
    TypeRef type;
    if (position > 0) {
      term = std::to_string(position);
      type = columns[position - 1].type;
    } else {
      if (compound) {
        fail(kOrderByNotInUnion,
             "ORDER BY items must appear in the select list if the statement contains a UNION, INTERSECT or EXCEPT "
             "operator.");
      }
      // Otherwise the expression is translated in the select's own scope, so a single select can
      // order by a FROM column it does not return.
      Value v = expr(e, *core_scope);
      term = v.sql;
      type = v.type;
    }
    if (i) sql += ",";
    sql += term;
    // Text ordering is collated, case-insensitive like comparisons.
    if (type.is_text()) sql += kCollate;
    if (item.descending) sql += " DESC";
  }
  return sql;
}

EmittedQuery Emitter::query(const Query& q, const Scope* outer, AliasMode aliases) {
  std::vector<CoreParts> cores;
  for (const SelectCore& c : q.cores) {
    // INTO is only accepted on the first select of a top-level query.
    if (!c.into.empty() && (cores.size() > 0 || outer))
      fail(kSyntaxErrorNearKeyword, "Incorrect syntax near the keyword 'into'.");
    // The ORDER BY list is passed to core only for a single select, where a rollup needs it.
    cores.push_back(core(c, outer, q.cores.size() == 1 ? &q.order_by : nullptr));
  }
  EmittedQuery out;
  out.columns = cores.front().columns;
  for (size_t b = 1; b < cores.size(); ++b) {
    // Every member of a union must have the same column count; types are unified and nullability
    // ORed position by position.
    if (cores[b].columns.size() != out.columns.size()) {
      fail(kUnionColumnCount,
           "All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions "
           "in "
           "their target lists.");
    }
    for (size_t i = 0; i < out.columns.size(); ++i) {
      out.columns[i].type = unify(out.columns[i].type, cores[b].columns[i].type);
      out.columns[i].nullable = out.columns[i].nullable || cores[b].columns[i].nullable;
    }
  }
  const bool compound = cores.size() > 1;
  for (size_t b = 0; b < cores.size(); ++b) {
    CoreParts& c = cores[b];
    std::string sql = c.select_head;
    for (size_t i = 0; i < c.items.size(); ++i) {
      if (i) sql += ",";
      // Only union members convert their items to the unified column types.
      std::string item = compound ? coerce(c.items[i], out.columns[i].type) : c.items[i].sql;
      // Text results keep the collation through DISTINCT, UNION and outer queries.
      if (out.columns[i].type.is_text() && !c.items[i].is_column()) item += kCollate;
      sql += item;
      if (b == 0) {
        const std::string& name = out.columns[i].name;
        const std::string positional = "_c" + std::to_string(i + 1);
        // Aliases go only on the first member, which names the union's columns. Positional always
        // writes _cN; Named writes _cN only for a column with no name; the other mode writes the
        // column's own name when it has one.
        if (aliases == AliasMode::Positional || (aliases == AliasMode::Named && name.empty())) {
          sql += " AS " + quote_identifier(positional);
        } else if (!name.empty()) {
          sql += " AS " + quote_identifier(name);
        }
      }
    }
    sql += c.tail;
    // A union member with TOP is wrapped so its LIMIT applies to that member only.
    if (!c.limit.empty() && compound) {
      // A TOP inside a union member applies to that member alone.
      sql = "SELECT * FROM (" + sql + c.limit + ")";
    }
    if (b) out.sql += q.union_all[b - 1] ? " UNION ALL " : " UNION ";
    out.sql += sql;
  }
  // A plain single select orders within its own scope; a union or a rollup orders by output
  // columns, and a rollup also passes its parts for hidden terms.
  out.sql += order_by(q, out.columns, compound || cores.front().compound ? nullptr : &cores.front().scope,
                      compound ? nullptr : &cores.front());
  // A single select's LIMIT follows its ORDER BY.
  if (!compound && !cores.front().limit.empty()) out.sql += cores.front().limit;
  for (OutputColumn& c : out.columns) {
    // Here only union columns that are still the NULL type become int; select() does the same for
    // every query.
    if (c.type.null_literal && compound) c.type = TypeRef::integer();
  }
  return out;
}

EmittedQuery Emitter::select(const Query& q) {
  EmittedQuery out = query(q, nullptr);
  for (OutputColumn& c : out.columns) {
    if (c.type.null_literal) c.type = TypeRef::integer();
  }
  return out;
}

// ------------------------------------------------------------------- DDL --

std::string Emitter::create_table(const Statement& s, TableInfo& table) {
  table.name = s.table;
  // A '#' name makes a TEMP table in the temp schema; sql_name writes the matching prefix.
  table.temporary = !s.table.empty() && s.table[0] == '#';
  std::string sql = std::string("CREATE ") + (table.temporary ? "TEMP " : "") + "TABLE " + table.sql_name() + "(";
  std::set<std::string> seen;
  Scope empty;
  for (size_t i = 0; i < s.column_defs.size(); ++i) {
    const ColumnDef& c = s.column_defs[i];
    // Column names must be unique ignoring case, else error 2705.
    if (!seen.insert(to_lower(c.name)).second) {
      fail(2705, "Column names in each table must be unique. Column name '" + c.name + "' in table '" + s.table +
                     "' is specified more than once.");
    }
    if (i) sql += ", ";
    sql += quote_identifier(c.name) + " ";
    if (c.identity) {
      // An identity column becomes SQLite's INTEGER PRIMARY KEY AUTOINCREMENT, with its declared
      // type and other constraints not written.
      sql += "INTEGER PRIMARY KEY AUTOINCREMENT";
    } else {
      sql += declared_type(c.type);
      if (c.type.is_text()) sql += kCollate;
      if (c.not_null) sql += " NOT NULL";
      if (c.primary_key) sql += " PRIMARY KEY";
      if (c.default_value) {
        // A default is translated without any columns in scope and converted to the column's type;
        // a NULL default stays NULL.
        Value v = expr(*c.default_value, empty);
        std::string d = assign(v, c.type);
        if (v.is_null_literal()) d = "NULL";
        sql += " DEFAULT (" + d + ")";
      }
    }
    // A column is nullable unless declared NOT NULL or PRIMARY KEY.
    table.columns.push_back(ColumnInfo{c.name, c.type, !c.not_null && !c.primary_key, c.identity});
  }
  if (!s.primary_key.empty()) {
    sql += ", PRIMARY KEY (";
    for (size_t i = 0; i < s.primary_key.size(); ++i) {
      // Each table-level primary key column must exist, else error 1911.
      if (table.find(s.primary_key[i]) < 0) {
        fail(1911, "Column name '" + s.primary_key[i] + "' does not exist in the target table or view.");
      }
      sql += (i ? "," : "") + quote_identifier(s.primary_key[i]);
    }
    sql += ")";
  }
  sql += ")";
  return sql;
}

std::pair<std::string, std::string> Emitter::select_into(const Query& q, TableInfo& table) {
  // Returns the CREATE TABLE and the INSERT ... SELECT that fills it, in that order; the table
  // description is filled in as the columns are written.
  table.name = q.cores.front().into;
  table.temporary = !table.name.empty() && table.name[0] == '#';
  EmittedQuery source = query(q, nullptr, AliasMode::Named);
  std::string create = std::string("CREATE ") + (table.temporary ? "TEMP " : "") + "TABLE " + table.sql_name() + "(";
  std::set<std::string> seen;
  std::string columns;
  for (size_t i = 0; i < source.columns.size(); ++i) {
    OutputColumn c = source.columns[i];
    // Each column needs a non-empty name (error 1038), unique ignoring case (error 2705).
    if (c.name.empty()) {
      fail(1038,
           "An object or column name is missing or empty. For SELECT INTO statements, verify each column has a "
           "name. For other statements, look for empty alias names.");
    }
    if (!seen.insert(to_lower(c.name)).second) {
      fail(2705, "Column names in each table must be unique. Column name '" + c.name + "' in table '" + table.name +
                     "' is specified more than once.");
    }
    if (c.type.null_literal) c.type = TypeRef::integer();
    if (i) {
      create += ", ";
      columns += ",";
    }
    create += quote_identifier(c.name) + " " + declared_type(c.type);
    if (c.type.is_text()) create += kCollate;
    // As on SQL Server, a column that can hold no NULL (a literal, isnull
    // with a literal, a NOT NULL column) is created NOT NULL.
    if (!c.nullable) create += " NOT NULL";
    columns += quote_identifier(c.name);
    table.columns.push_back(ColumnInfo{c.name, c.type, c.nullable, false});
  }
  create += ")";
  // The INSERT lists the columns by name, matching the query's Named aliases.
  return {create, "INSERT INTO " + table.sql_name() + "(" + columns + ") " + source.sql};
}

std::string Emitter::create_view(const Statement& s) {
  for (const SelectCore& c : s.query->cores) {
    if (!c.into.empty()) fail(kSyntaxErrorNearKeyword, "Incorrect syntax near the keyword 'into'.");
  }
  // in_view_ is reset on both the error path and the normal path, so a failed view leaves later
  // statements unaffected.
  in_view_ = true;
  EmittedQuery q;
  try {
    q = query(*s.query, nullptr, AliasMode::Named);
  } catch (...) {
    in_view_ = false;
    throw;
  }
  in_view_ = false;
  // An explicit column list must match the query's column count, else error 8159.
  if (!s.columns.empty() && s.columns.size() != q.columns.size()) {
    fail(8159, "'" + s.name + "' has fewer columns than were specified in the column list.");
  }
  std::string names, types;
  for (size_t i = 0; i < q.columns.size(); ++i) {
    std::string name = s.columns.empty() ? q.columns[i].name : s.columns[i];
    if (name.empty()) {
      fail(4511, "Create View or Function failed because no column name was specified for column " +
                     std::to_string(i + 1) + ".");
    }
    TypeRef t = q.columns[i].type.null_literal ? TypeRef::integer() : q.columns[i].type;
    names += (i ? "," : "") + quote_identifier(name);
    // Types are written with type_name and separated by ';', the form view_column_types reads
    // back.
    types += (i ? ";" : "") + type_name(t);
  }
  // The T-SQL column types ride along in a comment: SQLite keeps the text of
  // the CREATE VIEW, and expression columns have no declared type otherwise.
  return "CREATE VIEW main." + quote_identifier(s.name) + "(" + names + ") AS /*tsql-types:" + types + "*/ " + q.sql;
}

// Reads back the types list that create_view stores in its comment; text without the marker gives
// an empty vector.
std::vector<TypeRef> Emitter::view_column_types(std::string_view sql) {
  std::vector<TypeRef> out;
  const size_t start = sql.find("/*tsql-types:");
  if (start == std::string_view::npos) return out;
  const size_t end = sql.find("*/", start);
  std::string_view list = sql.substr(start + 13, end - start - 13);
  while (!list.empty()) {
    const size_t semi = list.find(';');
    std::string_view item = list.substr(0, semi);
    // Each item is a name with optional arguments: "varchar(max)" gives length -1, "decimal(10,2)"
    // gives 10 and 2, and no parentheses leaves both at -2. A name type_from_name does not know
    // gives the unknown type.
    std::string base(item.substr(0, item.find('(')));
    int a1 = -2, a2 = -2;
    if (size_t open = item.find('('); open != std::string_view::npos) {
      std::string args(item.substr(open + 1, item.find(')') - open - 1));
      if (args == "max") {
        a1 = -1;
      } else {
        a1 = std::atoi(args.c_str());
        if (size_t comma = args.find(','); comma != std::string::npos) a2 = std::atoi(args.c_str() + comma + 1);
      }
    }
    out.push_back(type_from_name(base, a1, a2).value_or(TypeRef::unknown()));
    if (semi == std::string_view::npos) break;
    list.remove_prefix(semi + 1);
  }
  return out;
}

std::string Emitter::create_index(const Statement& s, const TableInfo& table) {
  // A clustered index says so in its name: every connection reads the row
  // order of a shared table from it.
  std::string sql = std::string("CREATE ") + (s.unique ? "UNIQUE " : "") + "INDEX " +
                    (table.temporary ? "temp." : "main.") +
                    quote_identifier(s.name + "@" + to_lower(table.name) + (s.clustered ? kClusteredIndexSuffix : "")) +
                    " ON " + quote_identifier(table.name) + "(";
  // Every key column must exist in the table, else error 1911.
  for (size_t i = 0; i < s.columns.size(); ++i) {
    if (table.find(s.columns[i]) < 0) {
      fail(1911, "Column name '" + s.columns[i] + "' does not exist in the target table or view.");
    }
    sql += (i ? "," : "") + quote_identifier(s.columns[i]);
  }
  return sql + ")";
}

// ------------------------------------------------------------------- DML --

std::string Emitter::insert(const Statement& s) {
  // Views are rejected with error 4405.
  const TableInfo& table = require_table(s.table);
  if (table.view) fail(4405, "View or function '" + table.name + "' is not updatable.");
  std::vector<int> targets;
  // Without a column list the targets are the non-identity columns in creation order.
  if (s.columns.empty()) {
    for (size_t i = 0; i < table.columns.size(); ++i) {
      if (!table.columns[i].identity) targets.push_back(static_cast<int>(i));
    }
  } else {
    for (const std::string& c : s.columns) {
      const int i = table.find(c);
      if (i < 0) fail(kInvalidColumn, "Invalid column name '" + c + "'.");
      targets.push_back(i);
    }
  }
  std::string sql = "INSERT INTO " + table.sql_name();
  // DEFAULT VALUES ignores any column list and values.
  if (s.default_values) return sql + " DEFAULT VALUES";
  sql += "(";
  for (size_t i = 0; i < targets.size(); ++i) sql += (i ? "," : "") + quote_identifier(table.columns[targets[i]].name);
  sql += ") ";
  Scope empty;
  if (!s.values.empty()) {
    sql += "VALUES ";
    for (size_t r = 0; r < s.values.size(); ++r) {
      const auto& row = s.values[r];
      // A row of the wrong size fails: without a column list with kInsertColumnMismatch, with too
      // many values with error 110, with too few with error 109.
      if (row.size() != targets.size()) {
        if (s.columns.empty())
          fail(kInsertColumnMismatch, "Column name or number of supplied values does not match table definition.");
        if (row.size() > targets.size()) {
          fail(110,
               "There are fewer columns in the INSERT statement than values specified in the VALUES clause. The "
               "number of values in the VALUES clause must match the number of columns specified in the INSERT "
               "statement.");
        }
        fail(109,
             "There are more columns in the INSERT statement than values specified in the VALUES clause. The number "
             "of values in the VALUES clause must match the number of columns specified in the INSERT statement.");
      }
      sql += r ? ",(" : "(";
      for (size_t i = 0; i < row.size(); ++i) {
        // Values are translated without columns in scope and converted to their target column's
        // type.
        Value v = expr(*row[i], empty);
        sql += (i ? "," : "") + assign(v, table.columns[targets[i]].type);
      }
      sql += ")";
    }
    return sql;
  }
  const Query& q = *s.query;
  // A single non-rollup select is converted item by item, keeping its own ORDER BY and LIMIT.
  if (q.cores.size() == 1 && !q.cores[0].rollup) {
    // One select: convert its items in place, which keeps its ORDER BY and so the insertion order.
    CoreParts c = core(q.cores[0], nullptr);
    if (c.items.size() != targets.size()) {
      fail(kInsertColumnMismatch, "Column name or number of supplied values does not match table definition.");
    }
    std::string select = c.select_head;
    for (size_t i = 0; i < c.items.size(); ++i) {
      select += (i ? "," : "") + assign(c.items[i], table.columns[targets[i]].type);
      if (!c.columns[i].name.empty()) select += " AS " + quote_identifier(c.columns[i].name);
    }
    select += c.tail + order_by(q, c.columns, &c.scope) + c.limit;
    return sql + select;
  }
  // A union or rollup is wrapped instead: its columns are named _c1, _c2, ..., and the outer
  // SELECT converts each one to its target's type.
  EmittedQuery source = query(q, nullptr, AliasMode::Positional);
  if (source.columns.size() != targets.size()) {
    fail(kInsertColumnMismatch, "Column name or number of supplied values does not match table definition.");
  }
  // Several selects: convert on the way out of the union, whose columns are named by position.
  std::string select = "SELECT ";
  for (size_t i = 0; i < targets.size(); ++i) {
    Value v;
    v.sql = quote_identifier("_c" + std::to_string(i + 1));
    v.type = source.columns[i].type;
    select += (i ? "," : "") + assign(v, table.columns[targets[i]].type);
  }
  return sql + select + " FROM (" + source.sql + ")";
}

namespace {

// A FROM table reference that matched, and how many matched.
struct TargetMatch {
  const TableRef* ref = nullptr;
  int count = 0;
};

// Walks joins and looks only at plain tables; a reference whose alias equals the name counts by
// alias and is then not counted by name, while derived tables never match.
void find_target(const TableRef& t, const std::string& name, TargetMatch& by_alias, TargetMatch& by_name) {
  if (t.kind == TableRef::Kind::Join) {
    find_target(*t.left, name, by_alias, by_name);
    find_target(*t.right, name, by_alias, by_name);
    return;
  }
  if (t.kind != TableRef::Kind::Table) return;
  if (!t.alias.empty() && iequals(t.alias, name)) {
    by_alias.ref = &t;
    ++by_alias.count;
  } else if (iequals(t.name, name)) {
    by_name.ref = &t;
    ++by_name.count;
  }
}

}  // namespace

namespace {

// True when the expression contains a scalar subquery, IN (query) or EXISTS anywhere.
bool reads_subquery(const Expr& e) {
  if (e.kind == ExprKind::Subquery || e.kind == ExprKind::InQuery || e.kind == ExprKind::Exists) return true;
  for (const ExprPtr& a : e.args) {
    if (a && reads_subquery(*a)) return true;
  }
  return false;
}

}  // namespace

// One values table per SET count: n = 2 gives temp."__update_values_2".
std::string update_values_table(int n) { return "temp." + quote_identifier("__update_values_" + std::to_string(n)); }

// rid holds the target rowid and is the primary key; v1..vn hold the new values. IF NOT EXISTS
// lets statements with the same SET count reuse the table.
std::string create_update_values_table(int n) {
  std::string sql = "CREATE TEMP TABLE IF NOT EXISTS " + quote_identifier("__update_values_" + std::to_string(n)) +
                    "(rid INTEGER PRIMARY KEY";
  for (int i = 1; i <= n; ++i) sql += ", v" + std::to_string(i);
  return sql + ")";
}

UpdatePlan Emitter::update(const Statement& s) {
  UpdatePlan plan;
  // FROM, or a subquery in SET or WHERE, needs the two-step plan; anything else becomes one UPDATE
  // statement.
  bool needs_steps = !s.from.empty();
  for (const SetItem& item : s.sets) needs_steps = needs_steps || reads_subquery(*item.expr);
  if (s.where && reads_subquery(*s.where)) needs_steps = true;
  if (!needs_steps) {
    const TableInfo& table = require_table(s.table);
    if (table.view) fail(4405, "View or function '" + table.name + "' is not updatable.");
    Scope scope;
    // The target is visible under its own table name only.
    scope.sources.push_back(table_source(table, "", quote_identifier(table.name)));
    std::string sql = "UPDATE " + table.sql_name() + " SET ";
    for (size_t i = 0; i < s.sets.size(); ++i) {
      const SetItem& item = s.sets[i];
      const int col = table.find(item.column.back());
      if (col < 0) fail(kInvalidColumn, "Invalid column name '" + item.column.back() + "'.");
      // A qualified SET column must be qualified by the table's name, else kMultiPartNotBound.
      if (item.column.size() > 1 && !iequals(item.column[item.column.size() - 2], table.name)) {
        fail(kMultiPartNotBound, "The multi-part identifier \"" + join_names(item.column) + "\" could not be bound.");
      }
      Value v = expr(*item.expr, scope);
      sql += (i ? "," : "") + quote_identifier(table.columns[col].name) + "=" + assign(v, table.columns[col].type);
    }
    if (s.where) sql += " WHERE " + expr(*s.where, scope).sql;
    plan.direct = sql;
    return plan;
  }
  // UPDATE x SET ... FROM ...: x is the FROM table aliased x, or the one FROM
  // reference to table x; each target row takes the values of its first
  // matching FROM row, with NULLs for an unmatched LEFT JOIN.
  TargetMatch by_alias, by_name;
  for (const TableRefPtr& t : s.from) find_target(*t, s.table, by_alias, by_name);
  std::vector<TableRefPtr> from;
  for (const TableRefPtr& t : s.from) from.push_back(clone(*t));
  const TableRef* target = nullptr;
  // Exactly one alias match wins; without alias matches, exactly one match by table name; with
  // neither, the target is added; any other combination is ambiguous (error 8154).
  if (by_alias.count == 1) {
    target = by_alias.ref;
  } else if (by_alias.count == 0 && by_name.count == 1) {
    target = by_name.ref;
  } else if (by_alias.count == 0 && by_name.count == 0) {
    // The target is not in the FROM list (or there is none): it joins it as one more table.
    auto extra = std::make_unique<TableRef>();
    extra->kind = TableRef::Kind::Table;
    extra->name = s.table;
    // The added target goes first in the FROM list, joined to the rest as a plain comma item.
    from.insert(from.begin(), std::move(extra));
    target = from.front().get();
  } else {
    fail(8154, "The table '" + s.table + "' is ambiguous.");
  }
  const TableInfo& table = require_table(target->name);
  if (table.view) fail(4405, "View or function '" + table.name + "' is not updatable.");
  const std::string target_alias = target->alias.empty() ? table.name : target->alias;
  Scope scope;
  std::string from_sql;
  add_sources(from, nullptr, scope, from_sql);
  const int n = static_cast<int>(s.sets.size());
  std::string values, sets;
  for (int i = 0; i < n; ++i) {
    const SetItem& item = s.sets[i];
    const int col = table.find(item.column.back());
    if (col < 0) fail(kInvalidColumn, "Invalid column name '" + item.column.back() + "'.");
    // A SET column's qualifier may be the target's alias or the statement's table name.
    if (item.column.size() > 1 && !iequals(item.column[item.column.size() - 2], target_alias) &&
        !iequals(item.column[item.column.size() - 2], s.table)) {
      fail(kMultiPartNotBound, "The multi-part identifier \"" + join_names(item.column) + "\" could not be bound.");
    }
    Value v = expr(*item.expr, scope);
    // Values follow the rowid column in the fill SELECT, hence the leading comma.
    values += "," + assign(v, table.columns[col].type);
    sets += (i ? "," : "") + quote_identifier(table.columns[col].name) + "=u.v" + std::to_string(i + 1);
  }
  std::string names = "rid";
  for (int i = 1; i <= n; ++i) names += ",v" + std::to_string(i);
  plan.value_count = n;
  // The fill collects one row per target rowid: INSERT OR IGNORE on the rid primary key keeps the
  // first FROM row that matches a target row and drops later ones.
  plan.fill = "INSERT OR IGNORE INTO " + update_values_table(n) + "(" + names + ") SELECT " +
              quote_identifier(target_alias) + ".rowid" + values + " FROM " + from_sql +
              (s.where ? " WHERE " + expr(*s.where, scope).sql : std::string());
  // The apply step joins the target back to the values table by rowid and sets each column from
  // its v column.
  plan.apply = "UPDATE " + table.sql_name() + " AS \"__target\" SET " + sets + " FROM " + update_values_table(n) +
               " AS u WHERE \"__target\".rowid = u.rid";
  return plan;
}

RowUpdatePlan Emitter::row_update(const Statement& s) {
  RowUpdatePlan plan;
  // The running-total form names one table: directly, or as the only FROM item.
  std::string alias;
  std::string table_name = s.table;
  if (!s.from.empty()) {
    // Only one FROM item, a plain table, is accepted; its alias or its table name must equal the
    // UPDATE target.
    if (s.from.size() != 1 || s.from[0]->kind != TableRef::Kind::Table) {
      fail(kSyntaxError, "A running-total UPDATE supports one FROM table only.");
    }
    table_name = s.from[0]->name;
    alias = s.from[0]->alias;
    if (!iequals(alias, s.table) && !iequals(table_name, s.table)) {
      fail(kInvalidObject, "Invalid object name '" + s.table + "'.");
    }
  }
  const TableInfo& table = require_table(table_name);
  plan.table = &table;
  const std::string exposed = alias.empty() ? table.name : alias;

  Scope rows;
  rows.sources.push_back(table_source(table, alias, quote_identifier(exposed)));
  // Selects rowid and then every column in creation order, so column i is result position i + 1.
  std::string select = "SELECT " + quote_identifier(exposed) + ".rowid";
  for (const ColumnInfo& c : table.columns) select += "," + quote_identifier(exposed) + "." + quote_identifier(c.name);
  select += " FROM " + table.sql_name() + " AS " + quote_identifier(exposed);
  if (s.where) select += " WHERE " + expr(*s.where, rows).sql;
  select += " ORDER BY ";
  // Rows come in clustered-key order (text collated, key names not found are skipped) and then by
  // rowid, the order in which the running values accumulate.
  for (const std::string& k : table.clustered_key) {
    const int col = table.find(k);
    if (col < 0) continue;
    select += quote_identifier(exposed) + "." + quote_identifier(table.columns[col].name);
    if (table.columns[col].type.is_text()) select += kCollate;
    select += ",";
  }
  select += quote_identifier(exposed) + ".rowid";
  plan.select_rows = select;

  Scope params;
  // In the per-row steps, column references read the current row through @__cN parameters rather
  // than the table.
  params.sources.push_back(table_source(table, alias, ""));
  params.sources.back().as_parameters = true;
  // Only columns that some SET writes appear in write_row.
  std::vector<bool> written(table.columns.size(), false);
  for (const SetItem& item : s.sets) {
    RowUpdatePlan::Step step;
    Value v = expr(*item.expr, params);
    if (!item.column.empty()) {
      step.column = table.find(item.column.back());
      if (step.column < 0) fail(kInvalidColumn, "Invalid column name '" + item.column.back() + "'.");
      written[step.column] = true;
      // A column step selects the value converted to the column's type; a variable-only step
      // selects it unconverted.
      step.value_sql = "SELECT " + assign(v, table.columns[step.column].type);
    } else {
      step.value_sql = "SELECT " + v.sql;
    }
    if (!item.variable.empty()) {
      auto it = variables_.find(to_lower(item.variable));
      if (it == variables_.end())
        fail(kMustDeclareVariable, "Must declare the scalar variable \"" + item.variable + "\".");
      step.variable = to_lower(item.variable);
      Value holder;
      holder.sql = "@__value";
      // The assigned value is read back through @__value, typed as the column when one is set and
      // as the expression otherwise, and converted to the variable's declared type.
      holder.type = step.column >= 0 ? table.columns[step.column].type : v.type;
      step.variable_sql = "SELECT " + assign(holder, it->second);
    }
    plan.steps.push_back(std::move(step));
  }
  std::string update = "UPDATE " + table.sql_name() + " SET ";
  bool first = true;
  for (size_t i = 0; i < written.size(); ++i) {
    if (!written[i]) continue;
    update += (first ? "" : ",") + quote_identifier(table.columns[i].name) + "=@__c" + std::to_string(i);
    first = false;
  }
  // When only variables are set, no row is written and write_row stays empty.
  plan.write_row = first ? std::string() : update + " WHERE rowid=@__rowid";
  return plan;
}

std::string Emitter::delete_rows(const Statement& s) {
  const TableInfo& table = require_table(s.table);
  // Views are rejected with error 4405; the WHERE sees the table under its own name.
  if (table.view) fail(4405, "View or function '" + table.name + "' is not updatable.");
  Scope scope;
  scope.sources.push_back(table_source(table, "", quote_identifier(table.name)));
  std::string sql = "DELETE FROM " + table.sql_name();
  if (s.where) sql += " WHERE " + expr(*s.where, scope).sql;
  return sql;
}

std::string Emitter::condition(const Expr& e) {
  Scope empty;
  // A NULL condition takes the ELSE branch, so the query yields 0 for both false and unknown.
  return "SELECT CASE WHEN " + expr(e, empty).sql + " THEN 1 ELSE 0 END";
}

std::string Emitter::assignment(const Expr& e, const TypeRef& target) {
  Scope empty;
  // The expression is translated without columns in scope and converted as an assignment to
  // `target`.
  return "SELECT " + assign(expr(e, empty), target);
}

}  // namespace qomar::db::tsql
