// Syntax tree of the T-SQL subset the engine writes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/tsql/types.h"

namespace qomar::db::tsql {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::shared_ptr<Query>;  // shared: copies of a select (rollup branches) reuse subqueries

enum class ExprKind {
  Literal,
  Column,     // names = [qualifier..., column]
  Variable,   // name = "@x" as written
  Parameter,  // `?`, index = position in the statement
  Star,       // count(*) argument
  Unary,      // name = "-", "+", "~", "not"
  Binary,     // name = operator in lower case: + - * / % & | ^ = <> < > <= >= and or
  IsNull,     // args[0] IS [NOT] NULL
  Like,       // args[0] [NOT] LIKE args[1] [ESCAPE args[2]]
  Between,    // args[0] [NOT] BETWEEN args[1] AND args[2]
  InList,     // args[0] [NOT] IN (args[1..])
  InQuery,    // args[0] [NOT] IN (query)
  Exists,     // EXISTS (query)
  Subquery,   // (query) as a value
  Case,       // [operand] (when, then)* [else]; see has_operand / has_else
  Function,   // name(args), name lower-cased; distinct for count(distinct x); string_agg(a, b) WITHIN
              // GROUP (ORDER BY k...): the keys follow in args, names holds "asc" or "desc" for each
  Cast,       // CAST(args[0] AS cast_type), also CONVERT; TRY_CAST and TRY_CONVERT with try_conversion
};

enum class LiteralKind { Integer, Decimal, Float, Money, String, UnicodeString, Null };  // Money: $1.5, text "1.5"

struct Expr {
  Expr() = default;
  Expr(Expr&&) = default;
  Expr& operator=(Expr&&) = default;
  // Frees the arguments without recursion: a chain such as `a and b and ...`
  // is as deep as it is long.
  ~Expr();

  ExprKind kind = ExprKind::Literal;
  std::string name;
  std::vector<std::string> names;
  LiteralKind literal = LiteralKind::Null;
  std::string text;  // literal text (strings unescaped)
  bool negated = false;
  bool distinct = false;
  bool has_operand = false;
  bool has_else = false;
  bool try_conversion = false;  // a Cast that gives NULL where the conversion fails
  int index = 0;
  TypeRef cast_type;
  QueryPtr query;
  std::vector<ExprPtr> args;
  size_t offset = 0;
};

ExprPtr clone(const Expr& e);
bool same_expr(const Expr& a, const Expr& b);  // structural equality, names case-insensitive

enum class JoinType { Inner, Left, Right, Full, Cross };

struct TableRef;
using TableRefPtr = std::unique_ptr<TableRef>;

struct TableRef {
  enum class Kind { Table, Derived, Join } kind = Kind::Table;
  std::string name;   // Table: the object name without schema
  std::string alias;  // Table, Derived
  QueryPtr query;     // Derived
  JoinType join = JoinType::Inner;
  TableRefPtr left, right;
  ExprPtr on;
  size_t offset = 0;
};

TableRefPtr clone(const TableRef& t);

struct SelectItem {
  ExprPtr expr;  // null for a star item
  std::string alias;
  bool star = false;
  std::string star_qualifier;  // `t` of `t.*`
  std::string variable;        // `@v = expr`: the variable the item assigns ("@v" as written)
};

struct SelectCore {
  bool distinct = false;
  ExprPtr top;
  std::vector<SelectItem> items;
  std::string into;
  std::vector<TableRefPtr> from;  // comma-separated items
  ExprPtr where;
  std::vector<ExprPtr> group_by;
  bool rollup = false;
  ExprPtr having;
};

SelectCore clone(const SelectCore& c);

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
};

struct Query {
  std::vector<SelectCore> cores;
  std::vector<bool> union_all;  // between cores[i] and cores[i+1]
  std::vector<OrderItem> order_by;
};

enum class StatementKind {
  Select,
  Insert,
  Update,
  Delete,
  CreateTable,
  CreateIndex,
  CreateView,
  DropTable,
  DropView,
  If,
  Block,
  Declare,
  SetVariable,
  SetOption,  // SET TRANSACTION ISOLATION LEVEL, SET NOCOUNT ...: no effect here; SET DATEFIRST n and SET
              // DATEFORMAT o: name "datefirst" or "dateformat", variable n or o (lower case)
  Begin,
  Commit,
  Rollback,  // to the savepoint `name` when given
  Save,      // SAVE TRAN name: a savepoint
  Truncate,
  Print,      // PRINT value
  Raiserror,  // RAISERROR (values[0]: message, severity, state, arguments...)
  Throw,      // THROW [values[0]: number, message, state]; without them, the caught error again
  TryCatch,   // BEGIN TRY body[0] END TRY BEGIN CATCH body[1] END CATCH
};

struct ColumnDef {
  std::string name;
  TypeRef type;
  bool not_null = false;
  bool primary_key = false;
  bool unique = false;
  bool identity = false;
  ExprPtr default_value;
};

struct SetItem {
  std::string variable;             // "@x" or empty
  std::vector<std::string> column;  // [qualifier..., column] or empty
  ExprPtr expr;
};

struct VariableDecl {
  std::string name;
  TypeRef type;
  ExprPtr init;
};

struct Statement;
using StatementPtr = std::unique_ptr<Statement>;

struct Statement {
  StatementKind kind = StatementKind::Select;
  std::string text;  // the statement's source text, for messages
  size_t offset = 0;
  size_t token_begin = 0, token_end = 0;  // the statement's tokens in its batch

  QueryPtr query;                            // Select, Insert ... SELECT, CreateView
  std::string table;                         // target of Insert/Update/Delete/Create/Truncate, index table
  std::string name;                          // index or view name, savepoint
  std::vector<std::string> columns;          // Insert column list, index key, view column list
  std::vector<std::vector<ExprPtr>> values;  // Insert ... VALUES rows
  bool default_values = false;
  std::vector<SetItem> sets;      // Update
  std::vector<TableRefPtr> from;  // Update ... FROM
  ExprPtr where;                  // Update, Delete
  ExprPtr top;                    // Update/Delete TOP (n)
  std::vector<ColumnDef> column_defs;
  std::vector<std::string> primary_key;
  bool primary_key_nonclustered = false;              // the table's rows are not in primary-key order
  std::vector<std::vector<std::string>> unique_keys;  // UNIQUE table constraints
  bool clustered = false;
  bool unique = false;
  std::vector<std::string> names;  // DropTable / DropView
  ExprPtr condition;               // If
  std::vector<StatementPtr> body;  // If: [then, else?]; Block: statements
  std::vector<VariableDecl> declarations;
  std::string variable;  // SetVariable
  ExprPtr value;         // SetVariable
};

}  // namespace qomar::db::tsql
