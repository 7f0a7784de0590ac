// What the emitter's source files share: the emitter's working types and a
// few helpers. Not for use outside the emitter.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sqlite/emitter/emitter.h"
#include "platform/db/tsql/errors.h"

namespace qomar::db::tsql {

struct Emitter::Source {
  std::string exposed;     // matched by qualifiers
  std::string table_name;  // base table name, empty for a derived table
  std::string sql_alias;   // as written in the SQL
  std::vector<OutputColumn> columns;
  const TableInfo* table = nullptr;
  // Not empty: the columns are parameters named this and their index ("@__c" for
  // the row of a running-total UPDATE).
  std::string parameter_prefix;
};

struct Emitter::Scope {
  std::vector<Source> sources;
  const Scope* outer = nullptr;
  // Output columns of the select being built, for ORDER BY aliases.
  const std::vector<OutputColumn>* outputs = nullptr;
};

struct Emitter::Value {
  std::string sql;
  TypeRef type;
  const Expr* expr = nullptr;  // the source expression (literal checks)
  bool nullable = true;
  std::string column_name;  // a column reference: the column's own spelling
  bool parameter = false;   // a literal written as a parameter: its text is not in the SQL

  bool is_literal(LiteralKind k) const { return expr && expr->kind == ExprKind::Literal && expr->literal == k; }
  bool is_string_literal() const { return is_literal(LiteralKind::String) || is_literal(LiteralKind::UnicodeString); }
  // A string literal whose text the translation may use.
  bool is_fixed_string() const { return is_string_literal() && !parameter; }
  bool is_numeric_literal() const {
    return is_literal(LiteralKind::Integer) || is_literal(LiteralKind::Decimal) || is_literal(LiteralKind::Float) ||
           is_literal(LiteralKind::Money);
  }
  bool is_null_literal() const { return is_literal(LiteralKind::Null); }
  bool is_column() const { return expr && expr->kind == ExprKind::Column; }
};

struct Emitter::ScalarBuiltins {
  using Translate = Value (*)(Emitter& em, const Expr& e, const Scope& scope);
  struct Entry {
    std::string_view name;
    size_t min_arguments;
    size_t max_arguments;
    Translate translate;
  };
  struct Calls;  // the translations

  static const Entry kEntries[];
  static const Entry* find(std::string_view name);
};

struct Emitter::CoreParts {
  std::vector<Value> items;
  std::vector<OutputColumn> columns;
  std::string select_head;  // "SELECT [DISTINCT] "
  std::string tail;         // " FROM ... WHERE ... GROUP BY ... HAVING ..."
  std::string limit;        // TOP n
  bool compound = false;    // rollup: a finished SELECT * FROM (...) in `tail`
  Scope scope;
  // Rollup: for each ORDER BY item that is no output column, the hidden column
  // of the union that carries it (empty sql for the others).
  std::vector<Value> order_terms;
};

// Every text comparison and sort key compares under the database collation.
inline constexpr const char* kCollate = " COLLATE TSQL_CI";

[[noreturn]] inline void fail(int number, const std::string& message) { throw TsqlError(number, message); }

// "a.b.c" of a multi-part name.
inline std::string join_names(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += '.';
    out += n;
  }
  return out;
}

inline bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

inline bool is_aggregate(std::string_view name) {
  return name == "sum" || name == "count" || name == "min" || name == "max" || name == "avg" || name == "count_big" ||
         name == "string_agg";
}

// Whether `e` calls an aggregate anywhere in it.
inline bool has_aggregate(const Expr& e) {
  if (e.kind == ExprKind::Function && is_aggregate(e.name)) return true;
  for (const ExprPtr& a : e.args) {
    if (a && has_aggregate(*a)) return true;
  }
  return false;
}

// Numeric text as SQL Server converts it ('' is 0 for numeric targets); nullopt
// when it is not a number.
std::optional<std::string> numeric_text(std::string_view text);

}  // namespace qomar::db::tsql
