// Translation of parsed T-SQL into SQLite SQL with SQL Server's meaning.
//
// The emitter resolves every name against the catalog, infers the T-SQL type
// of every expression and writes SQLite SQL that calls the functions of
// platform/db/sqlite/functions.h where SQLite's own meaning differs: exact
// money and decimal arithmetic, `+` on text, division, conversions on
// assignment, the TSQL_CI collation on text comparisons and sort keys.
//
// Parameters in the emitted SQL: `?N` for the statement's N-th `?`, `@name`
// (lower case) for a batch variable, `@__cN` for column N of the row a
// running-total UPDATE is processing.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/tsql/ast.h"
#include "platform/db/tsql/catalog.h"
#include "platform/db/tsql/lexer.h"

namespace qomar::db::tsql {

struct OutputColumn {
  std::string name;  // empty for an unnamed expression
  TypeRef type;
  bool nullable = true;
};

struct EmittedQuery {
  std::string sql;
  std::vector<OutputColumn> columns;
};

// Declared types of the batch's variables, keyed by lower-case name with '@'.
using VariableTypes = std::map<std::string, TypeRef>;

// A running-total UPDATE (`SET @v = col = expr`), evaluated row by row.
struct RowUpdatePlan {
  const TableInfo* table = nullptr;
  std::string select_rows;  // SELECT rowid, every column ... WHERE ... ORDER BY clustered key, rowid
  struct Step {
    std::string variable;      // lower-case "@x" or empty
    int column = -1;           // target column index or -1
    std::string value_sql;     // SELECT of the value, columns as @__cN parameters
    std::string variable_sql;  // SELECT converting @__value to the variable's type
  };
  std::vector<Step> steps;
  std::string write_row;  // UPDATE ... SET "c"=@__cN ... WHERE rowid=@__rowid
};

// A SELECT that assigns variables. SQL Server assigns them from each row in
// turn: the last row's values stay, and a select of no rows leaves them as
// they were. When no item reads a variable the select assigns, `rows`
// selects every item's value converted to its variable's type and the last
// row is assigned. Otherwise (`row_by_row`) `rows` selects the columns of the
// FROM items, and for each row the steps run in order, each a SELECT of one
// variable's new value that reads the row's columns as the parameters named
// in `row_parameters` and the variables as last assigned.
struct AssignmentPlan {
  std::string rows;
  bool row_by_row = false;
  std::vector<std::string> row_parameters;  // row by row: one per column of `rows`
  struct Step {
    std::string variable;   // lower-case "@x"
    std::string value_sql;  // row by row only
  };
  std::vector<Step> steps;  // in item order
};

// An UPDATE. SQL Server computes every new value from the rows as they were
// before the statement; SQLite lets later rows see earlier updates. So an
// UPDATE ... FROM, or one that reads the table again in a subquery, runs in two
// steps: `fill` stores each target rowid with its new values in the work table
// temp."__update_values_N" (first FROM match wins), then `apply` copies them.
struct UpdatePlan {
  std::string direct;  // a single UPDATE when no step is needed
  int value_count = 0;
  std::string fill;
  std::string apply;
};

// The end of the SQLite name of a clustered index ("<index>@<table>@clustered").
inline constexpr const char* kClusteredIndexSuffix = "@clustered";
// Follows PRIMARY KEY in the SQLite text of a table whose primary key is
// NONCLUSTERED; any other primary key orders the table's rows.
inline constexpr const char* kNonclusteredKeyMark = "/*nonclustered*/";

// Name of the work table of an UpdatePlan with `n` values, and its DDL.
std::string update_values_table(int n);
std::string create_update_values_table(int n);

// What a translation with literal parameters may depend on for the literal
// token `t`: its kind, and for numbers their class (zero, one, scale,
// precision, out of the int range). Empty when the literal cannot be a
// parameter.
std::string literal_signature(const Token& t);

class Emitter {
 public:
  Emitter(Catalog& catalog, const VariableTypes& variables) : catalog_(catalog), variables_(variables) {}

  // SELECT that returns rows.
  EmittedQuery select(const Query& q);
  // CREATE TABLE; `table` receives the catalog entry.
  std::string create_table(const Statement& s, TableInfo& table);
  // SELECT ... INTO: the CREATE TABLE of the target and the INSERT that fills it.
  std::pair<std::string, std::string> select_into(const Query& q, TableInfo& table);
  std::string create_view(const Statement& s);
  std::string create_index(const Statement& s, const TableInfo& table);
  std::string insert(const Statement& s);
  UpdatePlan update(const Statement& s);
  RowUpdatePlan row_update(const Statement& s);
  std::string delete_rows(const Statement& s);
  // SELECT giving 1 or 0 for a condition (IF).
  std::string condition(const Expr& e);
  // SELECT of a value converted to `target` (SET @v, DECLARE @v = ...).
  std::string assignment(const Expr& e, const TypeRef& target);
  // SELECT @v = expr, ... [FROM ...] (emitter_assign.cpp).
  AssignmentPlan assigning_select(const Query& q);

  // Writes the literals found at these batch offsets as parameters `?N`
  // instead of inline, so that one translation serves every statement of the
  // same shape. Decisions then never depend on a string literal's text; they
  // may depend on a number's class (see literal_signature).
  void set_literal_parameters(const std::unordered_map<size_t, int>* parameters) { literal_parameters_ = parameters; }

  // The view column types recorded in a view's SQL, or empty.
  static std::vector<TypeRef> view_column_types(std::string_view view_sql);

 private:
  struct Source;
  struct Scope;
  struct Value;
  struct CoreParts;

  Value expr(const Expr& e, const Scope& scope);
  // The kinds of expression that take more than a few lines (emitter_expressions.cpp).
  Value literal_expr(const Expr& e);
  Value variable_expr(const Expr& e);
  Value unary_expr(const Expr& e, const Scope& scope);
  Value like_expr(const Expr& e, const Scope& scope);
  Value between_expr(const Expr& e, const Scope& scope);
  Value in_list_expr(const Expr& e, const Scope& scope);
  Value in_query_expr(const Expr& e, const Scope& scope);
  Value subquery_expr(const Expr& e, const Scope& scope);
  Value cast_expr(const Expr& e, const Scope& scope);
  Value cast_value(const Expr& e, Value source, const Scope& scope);
  // A row-by-row assigning select over the rows of a grouped or DISTINCT select.
  AssignmentPlan grouped_assignment(const Query& q, AssignmentPlan plan, const std::vector<TypeRef>& types,
                                    const std::set<std::string>& assigned);
  Value column(const Expr& e, const Scope& scope);
  Value binary(const Expr& e, const Scope& scope);
  Value comparison(const std::string& op, const Value& a, const Value& b);
  // A call of a built-in function, translated by its entry of the table in
  // emitter_functions.cpp.
  Value function(const Expr& e, const Scope& scope);
  struct Builtins;
  // The built-ins of emitter_functions_scalar.cpp, looked up after Builtins.
  struct ScalarBuiltins;
  std::vector<Value> arguments(const Expr& e, const Scope& scope);
  // The arguments of a function of text: exact numbers as SQL Server writes them.
  std::vector<Value> text_arguments(const Expr& e, const Scope& scope);
  Value cast(const Value& v, const TypeRef& target);
  static std::string cast_text(const Value& v);
  static std::string float_text(const Value& v, int limit);
  Value case_expr(const Expr& e, const Scope& scope);
  std::string predicate_operand(const Value& v, const Value& other);

  // How the first select names its columns: as written, with `_cN` for the
  // unnamed ones, or all by position `_cN`.
  enum class AliasMode { AsWritten, Named, Positional };
  EmittedQuery query(const Query& q, const Scope* outer, AliasMode aliases = AliasMode::AsWritten);
  // `order`: the ORDER BY of the query when this select is its only one.
  CoreParts core(const SelectCore& c, const Scope* outer, const std::vector<OrderItem>* order = nullptr);
  CoreParts rollup_core(const SelectCore& c, const Scope* outer, const std::vector<OrderItem>* order);
  // `order`: the ORDER BY of the select, `outputs` its columns.
  void check_grouping(const SelectCore& c, const Scope& scope, const std::vector<OrderItem>* order = nullptr,
                      const std::vector<OutputColumn>* outputs = nullptr);
  void add_sources(const std::vector<TableRefPtr>& from, const Scope* outer, Scope& scope, std::string& sql);
  std::string table_ref(const TableRef& t, const Scope* outer, Scope& scope);
  std::string order_by(const Query& q, const std::vector<OutputColumn>& columns, const Scope* core_scope,
                       const CoreParts* rollup = nullptr);
  Source table_source(const TableInfo& table, const std::string& alias, std::string sql_alias);
  const TableInfo& require_table(const std::string& name);

  // Conversions.
  std::string assign(const Value& v, const TypeRef& target);
  std::string assign_to_variable(const Value& v, const TypeRef& target);
  std::string coerce(const Value& v, const TypeRef& target);
  // A conversion to or from datetime2, time or datetimeoffset, in a CONVERT
  // style ("-1" for none).
  std::string precise_time_assign(const Value& v, const TypeRef& target, const std::string& style);
  // An argument SQL Server takes as int (ROUND's length, a count of months):
  // truncated, and error 8115 when it leaves int's range.
  std::string int_argument(const Value& v);

  // Exact numbers (emitter_exact.cpp): the SQL of an exact value gives its
  // units at the scale of its type.
  std::string to_exact(const Value& v, const TypeRef& target);
  // The number a literal written in the SQL stands for (also numeric text).
  static std::optional<Decimal> literal_number(const Value& v);
  static std::string to_real(const Value& v);
  static std::string exact_text(const Value& v, int limit);
  // The type the operands of a comparison are brought to when one of them is
  // exact: an exact type, float (compare as REAL), or nullopt when none is exact.
  static std::optional<TypeRef> exact_comparison_type(const std::vector<const Value*>& operands);
  // An operand of a comparison brought to `type` (from exact_comparison_type).
  std::string exact_operand(const Value& v, const TypeRef& type, const Value& other);
  Value exact_arithmetic(char op, const Value& a, const Value& b, const TypeRef& result);

  Catalog& catalog_;
  const VariableTypes& variables_;
  bool in_view_ = false;
  const std::unordered_map<size_t, int>* literal_parameters_ = nullptr;
};

}  // namespace qomar::db::tsql
