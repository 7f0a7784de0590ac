// The recursive-descent parser behind parser.h, shared by its source files:
// parser.cpp (entry points, nesting, token helpers), parser_statements.cpp,
// parser_ddl.cpp (CREATE, columns, types), parser_queries.cpp and
// parser_expressions.cpp. Not for use outside the parser.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/tsql/ast.h"
#include "platform/db/tsql/errors.h"
#include "platform/db/tsql/lexer.h"
#include "platform/db/tsql/parser.h"
#include "platform/db/tsql/types.h"

namespace qomar::db::tsql {

class Parser {
 public:
  Parser(std::string_view source, const std::vector<Token>& tokens) : source_(source), tokens_(tokens) {}

  std::vector<StatementPtr> batch();
  QueryPtr whole_query();

 private:
  // ---- nesting ----
  // Every expression, query, derived table, nested statement and link of a
  // left-to-right chain (a and b and ..., a + b + ..., joins) adds a level
  // while it is parsed. Past kMaxNesting levels the batch fails as SQL Server
  // fails it, instead of the recursive parser and translator overflowing
  // their stack.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : depth_(parser.depth_) {
      if (depth_ >= kMaxNesting) too_deep();
      ++depth_;
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& depth_;
  };

  // The links of one chain; each link adds a level until the chain is parsed.
  class Chain {
   public:
    explicit Chain(Parser& parser) : depth_(parser.depth_), start_(parser.depth_) {}
    void link() {
      if (depth_ >= kMaxNesting) too_deep();
      ++depth_;
    }
    ~Chain() { depth_ = start_; }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

   private:
    int& depth_;
    int start_;
  };

  // A parsed tree is as deep as its parse was, except where chains nest in
  // chains ((a and b ...) and c ...): checked once more on the tree, with a
  // recursion that stops at the limit.
  static void check_nesting(const Statement& s, int depth = 0);
  static void check_nesting(const Query& q, int depth = 0);
  static void check_nesting(const TableRef* t, int depth);
  static void check_nesting(const Expr* e, int depth);

  [[noreturn]] static void too_deep() { throw TsqlError(kNestedTooDeeply, nested_too_deeply_message()); }

  // ---- token helpers ----
  const Token& peek(size_t ahead = 0) const {
    const size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[i];
  }
  const Token& advance() {
    const Token& t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
  }
  bool accept_word(std::string_view w) {
    if (peek().is_word(w)) {
      advance();
      return true;
    }
    return false;
  }
  bool accept_op(std::string_view op) {
    if (peek().is_op(op)) {
      advance();
      return true;
    }
    return false;
  }
  void expect_word(std::string_view w) {
    if (!accept_word(w)) syntax_error();
  }
  void expect_op(std::string_view op) {
    if (!accept_op(op)) syntax_error();
  }

  // `=`, or a compound assignment (`+=`, `-=`, `*=`, `/=`, `%=`, `&=`, `|=`,
  // `^=`: the operator and `=` written together); `op` receives the operator
  // of a compound one, empty for `=`.
  bool accept_assignment(std::string& op);
  // What `target op= value` assigns: `target op value`.
  ExprPtr compound_value(const std::string& op, ExprPtr target, ExprPtr value);
  ExprPtr variable_expr(const Token& t);
  ExprPtr column_expr(const std::vector<std::string>& names, size_t offset);

  [[noreturn]] void not_supported(const std::string& construct) const;
  [[noreturn]] void syntax_error() const;

  // Words that can never be an alias or a bare name: they end the item before them.
  static bool is_reserved(std::string_view word);
  bool is_name_token(const Token& t) const;
  std::string name_part();
  // A possibly qualified object name; schema and database parts are dropped
  // (`[dbo].[#x]` is `#x`).
  std::string object_name();
  // Optional alias after an expression or table: `AS x`, `x`, `'x'`.
  std::string optional_alias(bool allow_string);
  std::string source_between(size_t begin_token, size_t end_token) const;

  // ---- statements (parser_statements.cpp) ----
  StatementPtr statement();
  StatementPtr statement_body();
  StatementPtr block_until(const char* word);
  StatementPtr nested_statement();
  void set_option(Statement& s);
  // Whether `SET option value` asks for what the backend always does. The
  // others would change results (ANSI_NULLS OFF, DATEFORMAT dmy, ROWCOUNT 10,
  // XACT_ABORT ON ...) and are refused.
  static bool option_has_no_effect(std::string_view option, std::string_view value);
  void insert(Statement& s);
  // Multi-part column name ending in `=` (or a compound `+=` ...), as in
  // `SET a.col =`; `op` receives the compound operator.
  bool try_column_target(std::vector<std::string>& names, std::string& op);
  void update(Statement& s);

  // ---- CREATE, columns, types (parser_ddl.cpp) ----
  void create(Statement& s);
  // CLUSTERED or NONCLUSTERED after PRIMARY KEY or UNIQUE. A primary key is
  // clustered unless it says otherwise; a clustered UNIQUE constraint would
  // take that place, and is refused.
  bool key_clustering(Statement& s, bool primary);
  void table_constraint(Statement& s);
  ColumnDef column_def(Statement& s);
  // `in_conversion`: the type of a CAST or CONVERT, where a character type
  // without a length has 30 characters (1 elsewhere). `column`: the column
  // the type is declared for, if any.
  TypeRef data_type(bool in_conversion = false, std::string_view column = {});
  // A character type holds at most a page: 8,000 bytes, 4,000 Unicode
  // characters. Refused here, before any value of that length is made.
  static void check_length(const TypeRef& type, std::string_view column);
  // A length, precision or scale: digits, read without overflow (anything
  // above 2^31-1 is as wrong as 2^31-1 and reads as that).
  int type_argument();
  // Decimals hold at most 38 digits, of which the scale is a part.
  void check_decimal(const TypeRef& type);

  // ---- queries (parser_queries.cpp) ----
  QueryPtr query();
  // `(select ...)` as a union member is the same select.
  SelectCore select_core_or_parens(Query& q);
  SelectCore select_core();
  SelectItem select_item();
  std::vector<TableRefPtr> from_list();
  TableRefPtr joined_table();
  TableRefPtr table_primary();

  // ---- expressions (parser_expressions.cpp) ----
  ExprPtr make(ExprKind kind, size_t offset);
  ExprPtr paren_expr();
  ExprPtr expr();
  ExprPtr binary(std::string op, ExprPtr a, ExprPtr b);
  ExprPtr or_expr();
  ExprPtr and_expr();
  ExprPtr not_expr();
  ExprPtr predicate();
  // + - & ^ | share one level, left to right, above comparisons.
  ExprPtr additive();
  ExprPtr multiplicative();
  ExprPtr unary();
  ExprPtr literal(LiteralKind kind, const Token& t);
  ExprPtr primary();
  ExprPtr name_expr();
  ExprPtr function_call();
  ExprPtr case_expr();

  std::string_view source_;
  const std::vector<Token>& tokens_;
  size_t pos_ = 0;
  int parameter_count_ = 0;
  int depth_ = 0;
};

}  // namespace qomar::db::tsql
