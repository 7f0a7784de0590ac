#include "platform/db/tsql/parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/db/tsql/errors.h"
#include "platform/db/tsql/lexer.h"

namespace qomar::db::tsql {
namespace {

// Words that can never be an alias or a bare name: they end the item before them.
constexpr std::array kReserved = {
    "add",     "all",     "alter",        "and",       "any",      "as",        "asc",        "begin",  "between",
    "by",      "case",    "check",        "clustered", "collate",  "commit",    "constraint", "create", "cross",
    "declare", "default", "delete",       "desc",      "distinct", "drop",      "else",       "end",    "escape",
    "except",  "exec",    "execute",      "exists",    "from",     "full",      "go",         "group",  "having",
    "if",      "in",      "index",        "inner",     "insert",   "intersect", "into",       "is",     "join",
    "left",    "like",    "nonclustered", "not",       "null",     "on",        "option",     "or",     "order",
    "outer",   "primary", "return",       "right",     "rollback", "save",      "select",     "set",    "table",
    "then",    "top",     "truncate",     "union",     "unique",   "update",    "values",     "view",   "when",
    "where",   "while",   "with",
};

bool is_reserved(std::string_view word) {
  static const std::unordered_set<std::string_view> kSet(kReserved.begin(), kReserved.end());
  char lower[16];
  if (word.size() > sizeof lower) return false;
  for (size_t i = 0; i < word.size(); ++i)
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
  return kSet.count(std::string_view(lower, word.size())) > 0;
}

// Words that begin a statement: the previous statement ends before them.
bool starts_statement(const Token& t) {
  if (t.kind != TokenKind::Identifier) return false;
  for (const char* k : {"select", "insert", "update", "delete", "create", "drop", "declare", "set", "if", "begin",
                        "commit", "rollback", "save", "truncate", "else", "end"}) {
    if (iequals(t.text, k)) return true;
  }
  return false;
}

class Parser {
 public:
  Parser(std::string_view source, const std::vector<Token>& tokens) : source_(source), tokens_(tokens) {}

  std::vector<StatementPtr> batch() {
    std::vector<StatementPtr> out;
    for (;;) {
      while (peek().is_op(";")) advance();
      if (peek().kind == TokenKind::End) break;
      out.push_back(statement());
      check_nesting(*out.back());
    }
    return out;
  }

  QueryPtr whole_query() {
    QueryPtr q = query();
    while (peek().is_op(";")) advance();
    if (peek().kind != TokenKind::End) syntax_error();
    check_nesting(*q);
    return q;
  }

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
  static void check_nesting(const Statement& s, int depth = 0) {
    if (++depth > kMaxNesting) too_deep();
    if (s.query) check_nesting(*s.query, depth);
    for (const auto& row : s.values)
      for (const ExprPtr& e : row) check_nesting(e.get(), depth);
    for (const SetItem& item : s.sets) check_nesting(item.expr.get(), depth);
    for (const TableRefPtr& t : s.from) check_nesting(t.get(), depth);
    for (const ExprPtr* e : {&s.where, &s.top, &s.condition, &s.value}) check_nesting(e->get(), depth);
    for (const ColumnDef& c : s.column_defs) check_nesting(c.default_value.get(), depth);
    for (const VariableDecl& d : s.declarations) check_nesting(d.init.get(), depth);
    for (const StatementPtr& b : s.body) check_nesting(*b, depth);
  }
  static void check_nesting(const Query& q, int depth = 0) {
    if (++depth > kMaxNesting) too_deep();
    for (const SelectCore& c : q.cores) {
      for (const ExprPtr* e : {&c.top, &c.where, &c.having}) check_nesting(e->get(), depth);
      for (const SelectItem& item : c.items) check_nesting(item.expr.get(), depth);
      for (const TableRefPtr& t : c.from) check_nesting(t.get(), depth);
      for (const ExprPtr& e : c.group_by) check_nesting(e.get(), depth);
    }
    for (const OrderItem& item : q.order_by) check_nesting(item.expr.get(), depth);
  }
  static void check_nesting(const TableRef* t, int depth) {
    if (!t) return;
    if (++depth > kMaxNesting) too_deep();
    if (t->query) check_nesting(*t->query, depth);
    check_nesting(t->left.get(), depth);
    check_nesting(t->right.get(), depth);
    check_nesting(t->on.get(), depth);
  }
  static void check_nesting(const Expr* e, int depth) {
    if (!e) return;
    if (++depth > kMaxNesting) too_deep();
    if (e->query) check_nesting(*e->query, depth);
    for (const ExprPtr& a : e->args) check_nesting(a.get(), depth);
  }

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
  bool accept_assignment(std::string& op) {
    op.clear();
    if (accept_op("=")) return true;
    const Token& t = peek();
    static constexpr std::string_view kCompound[] = {"+", "-", "*", "/", "%", "&", "|", "^"};
    for (std::string_view c : kCompound) {
      if (t.is_op(c) && peek(1).is_op("=") && peek(1).offset == t.end) {
        op = std::string(c);
        advance();
        advance();
        return true;
      }
    }
    return false;
  }

  // What `target op= value` assigns: `target op value`.
  ExprPtr compound_value(const std::string& op, ExprPtr target, ExprPtr value) {
    if (op.empty()) return value;
    return binary(op, std::move(target), std::move(value));
  }

  ExprPtr variable_expr(const Token& t) {
    auto e = make(ExprKind::Variable, t.offset);
    e->name = t.text;
    return e;
  }

  ExprPtr column_expr(const std::vector<std::string>& names, size_t offset) {
    auto e = make(ExprKind::Column, offset);
    e->names = names;
    return e;
  }

  [[noreturn]] void not_supported(const std::string& construct) const {
    throw TsqlError(kNotSupported,
                    "Keyword or statement option '" + construct + "' is not supported in this version of SQL Server.");
  }

  [[noreturn]] void syntax_error() const {
    const Token& t = peek();
    if (t.kind == TokenKind::End) throw TsqlError(kSyntaxError, "Incorrect syntax near the end of the batch.");
    if (t.kind == TokenKind::Identifier && is_reserved(t.text)) {
      throw TsqlError(kSyntaxErrorNearKeyword, "Incorrect syntax near the keyword '" + to_lower(t.text) + "'.");
    }
    std::string near = t.text;
    if (t.kind == TokenKind::String || t.kind == TokenKind::UnicodeString)
      near = std::string(source_.substr(t.offset, t.end - t.offset));
    throw TsqlError(kSyntaxError, "Incorrect syntax near '" + near + "'.");
  }

  bool is_name_token(const Token& t) const {
    return t.kind == TokenKind::QuotedIdentifier || (t.kind == TokenKind::Identifier && !is_reserved(t.text));
  }

  std::string name_part() {
    const Token& t = peek();
    if (!is_name_token(t)) syntax_error();
    return advance().text;
  }

  // A possibly qualified object name; schema and database parts are dropped
  // (`[dbo].[#x]` is `#x`).
  std::string object_name() {
    std::string name = name_part();
    while (peek().is_op(".")) {
      advance();
      if (peek().is_op(".")) continue;  // db..name
      name = name_part();
    }
    return name;
  }

  // Optional alias after an expression or table: `AS x`, `x`, `'x'`.
  std::string optional_alias(bool allow_string) {
    if (accept_word("as")) {
      const Token& t = peek();
      if (t.kind == TokenKind::String || t.kind == TokenKind::UnicodeString) return advance().text;
      if (t.kind == TokenKind::QuotedIdentifier || t.kind == TokenKind::Identifier) return advance().text;
      syntax_error();
    }
    const Token& t = peek();
    if (is_name_token(t)) return advance().text;
    if (allow_string && (t.kind == TokenKind::String || t.kind == TokenKind::UnicodeString)) return advance().text;
    return {};
  }

  std::string source_between(size_t begin_token, size_t end_token) const {
    if (end_token <= begin_token) return {};
    const size_t start = tokens_[begin_token].offset;
    const size_t end = tokens_[end_token - 1].end;
    return std::string(source_.substr(start, end - start));
  }

  // ---- statements ----
  StatementPtr statement() {
    Nesting nesting(*this);
    const size_t first = pos_;
    StatementPtr s = statement_body();
    s->token_begin = first;
    s->token_end = pos_;
    s->offset = tokens_[first].offset;
    s->text = source_between(first, pos_);
    // The next token must end this statement or start another one.
    const Token& next = peek();
    if (next.kind != TokenKind::End && !next.is_op(";") && !starts_statement(next) && !next.is_op("(")) syntax_error();
    return s;
  }

  StatementPtr statement_body() {
    auto s = std::make_unique<Statement>();
    const Token& t = peek();
    if (t.is_word("select") || t.is_op("(")) {
      s->kind = StatementKind::Select;
      s->query = query();
    } else if (t.is_word("insert")) {
      insert(*s);
    } else if (t.is_word("update")) {
      update(*s);
    } else if (t.is_word("delete")) {
      advance();
      s->kind = StatementKind::Delete;
      if (accept_word("top")) s->top = paren_expr();
      accept_word("from");
      s->table = object_name();
      // DELETE [FROM] target FROM t JOIN ...: the target is one of the FROM items.
      if (accept_word("from")) s->from = from_list();
      if (accept_word("where")) s->where = expr();
    } else if (t.is_word("create")) {
      create(*s);
    } else if (t.is_word("drop")) {
      advance();
      if (accept_word("table")) {
        s->kind = StatementKind::DropTable;
      } else if (accept_word("view")) {
        s->kind = StatementKind::DropView;
      } else {
        syntax_error();
      }
      do s->names.push_back(object_name());
      while (accept_op(","));
    } else if (t.is_word("truncate")) {
      advance();
      expect_word("table");
      s->kind = StatementKind::Truncate;
      s->table = object_name();
    } else if (t.is_word("if")) {
      advance();
      s->kind = StatementKind::If;
      s->condition = expr();
      s->body.push_back(nested_statement());
      if (accept_word("else")) s->body.push_back(nested_statement());
    } else if (t.is_word("begin")) {
      advance();
      if (accept_word("tran") || accept_word("transaction")) {
        s->kind = StatementKind::Begin;
      } else {
        s->kind = StatementKind::Block;
        for (;;) {
          while (accept_op(";")) {
          }
          if (accept_word("end")) break;
          if (peek().kind == TokenKind::End) syntax_error();
          s->body.push_back(statement());
        }
      }
    } else if (t.is_word("commit")) {
      s->kind = StatementKind::Commit;
      advance();
      if (!accept_word("tran")) accept_word("transaction");
    } else if (t.is_word("rollback")) {
      s->kind = StatementKind::Rollback;
      advance();
      // ROLLBACK TRAN name: back to the savepoint of that name.
      if ((accept_word("tran") || accept_word("transaction")) && is_name_token(peek())) s->name = advance().text;
    } else if (t.is_word("save")) {
      advance();
      if (!accept_word("tran")) expect_word("transaction");
      s->kind = StatementKind::Save;
      s->name = name_part();
    } else if (t.is_word("declare")) {
      advance();
      s->kind = StatementKind::Declare;
      do {
        if (peek().kind != TokenKind::Variable) syntax_error();
        VariableDecl d;
        d.name = advance().text;
        accept_word("as");
        d.type = data_type();
        if (accept_op("=")) d.init = expr();
        s->declarations.push_back(std::move(d));
      } while (accept_op(","));
    } else if (t.is_word("set")) {
      advance();
      if (peek().kind == TokenKind::Variable) {
        s->kind = StatementKind::SetVariable;
        const Token& variable = advance();
        s->variable = variable.text;
        std::string op;
        if (!accept_assignment(op)) syntax_error();
        s->value = compound_value(op, variable_expr(variable), expr());
      } else {
        set_option(*s);
      }
    } else {
      syntax_error();
    }
    return s;
  }

  StatementPtr nested_statement() {
    while (accept_op(";")) {
    }
    if (peek().kind == TokenKind::End) syntax_error();
    return statement();
  }

  void set_option(Statement& s) {
    s.kind = StatementKind::SetOption;
    if (accept_word("transaction")) {
      expect_word("isolation");
      expect_word("level");
      for (const char* w : {"read", "repeatable", "serializable", "snapshot"}) {
        if (accept_word(w)) {
          if (iequals(w, "read") || iequals(w, "repeatable")) {
            if (!accept_word("committed") && !accept_word("uncommitted") && !accept_word("read")) syntax_error();
          }
          return;
        }
      }
      syntax_error();
    }
    // SET NOCOUNT ON, SET ANSI_NULLS, QUOTED_IDENTIFIER ON, SET DATEFORMAT ymd ...
    std::vector<std::string> options;
    do {
      if (peek().kind != TokenKind::Identifier) syntax_error();
      options.push_back(advance().text);
    } while (accept_op(","));
    const Token& v = peek();
    if (v.kind == TokenKind::Identifier || v.kind == TokenKind::Integer || v.kind == TokenKind::String) {
      advance();
    } else {
      syntax_error();
    }
    for (const std::string& option : options) {
      if (!option_has_no_effect(option, v.text)) not_supported("SET " + option + " " + v.text);
    }
  }

  // Whether `SET option value` asks for what the backend always does. The
  // others would change results (ANSI_NULLS OFF, DATEFORMAT dmy, ROWCOUNT 10,
  // XACT_ABORT ON ...) and are refused.
  static bool option_has_no_effect(std::string_view option, std::string_view value) {
    struct Allowed {
      const char* option;
      const char* value;  // nullptr: any value
    };
    static constexpr Allowed kAllowed[] = {
        {"nocount", "on"},
        {"nocount", "off"},
        {"arithabort", "on"},
        {"arithabort", "off"},
        {"ansi_nulls", "on"},
        {"ansi_warnings", "on"},
        {"ansi_padding", "on"},
        {"ansi_null_dflt_on", "on"},
        {"concat_null_yields_null", "on"},
        {"quoted_identifier", "on"},
        {"numeric_roundabort", "off"},
        {"implicit_transactions", "off"},
        {"xact_abort", "off"},
        {"dateformat", "ymd"},
        {"datefirst", "7"},
        {"rowcount", "0"},
        {"language", "us_english"},
        {"language", "english"},
        {"lock_timeout", nullptr},
        {"deadlock_priority", nullptr},
        {"textsize", nullptr},
    };
    for (const Allowed& a : kAllowed) {
      if (iequals(option, a.option) && (!a.value || iequals(value, a.value))) return true;
    }
    return false;
  }

  void insert(Statement& s) {
    advance();
    s.kind = StatementKind::Insert;
    accept_word("into");
    s.table = object_name();
    if (peek().is_op("(") && !peek(1).is_word("select")) {
      advance();
      do s.columns.push_back(name_part());
      while (accept_op(","));
      expect_op(")");
    }
    if (accept_word("values")) {
      do {
        expect_op("(");
        std::vector<ExprPtr> row;
        do row.push_back(expr());
        while (accept_op(","));
        expect_op(")");
        s.values.push_back(std::move(row));
      } while (accept_op(","));
    } else if (accept_word("default")) {
      expect_word("values");
      s.default_values = true;
    } else if (peek().is_word("select") || peek().is_op("(")) {
      s.query = query();
    } else {
      syntax_error();
    }
  }

  // Multi-part column name ending in `=` (or a compound `+=` ...), as in
  // `SET a.col =`; `op` receives the compound operator.
  bool try_column_target(std::vector<std::string>& names, std::string& op) {
    const size_t save = pos_;
    names.clear();
    if (!is_name_token(peek())) return false;
    names.push_back(advance().text);
    while (peek().is_op(".") && is_name_token(peek(1))) {
      advance();
      names.push_back(advance().text);
    }
    if (accept_assignment(op)) return true;
    pos_ = save;
    names.clear();
    return false;
  }

  void update(Statement& s) {
    advance();
    s.kind = StatementKind::Update;
    if (accept_word("top")) s.top = paren_expr();
    s.table = object_name();
    expect_word("set");
    do {
      SetItem item;
      const Token& first = peek();
      std::string op;
      ExprPtr target;
      if (first.kind == TokenKind::Variable) {
        item.variable = advance().text;
        if (!accept_assignment(op)) syntax_error();
        target = variable_expr(first);
        std::string column_op;
        if (op.empty() && try_column_target(item.column, column_op)) {
          op = column_op;
          target = column_expr(item.column, first.offset);
        }
      } else if (try_column_target(item.column, op)) {
        target = column_expr(item.column, first.offset);
      } else {
        syntax_error();
      }
      item.expr = compound_value(op, std::move(target), expr());
      s.sets.push_back(std::move(item));
    } while (accept_op(","));
    if (accept_word("from")) s.from = from_list();
    if (accept_word("where")) s.where = expr();
  }

  void create(Statement& s) {
    advance();
    if (accept_word("table")) {
      s.kind = StatementKind::CreateTable;
      s.table = object_name();
      expect_op("(");
      do {
        if (peek().is_word("constraint") || peek().is_word("primary") || peek().is_word("unique")) {
          table_constraint(s);
        } else {
          s.column_defs.push_back(column_def(s));
        }
        // A comma before the closing parenthesis is allowed.
      } while (accept_op(",") && !peek().is_op(")"));
      expect_op(")");
      return;
    }
    if (accept_word("view")) {
      s.kind = StatementKind::CreateView;
      s.name = object_name();
      if (accept_op("(")) {
        do s.columns.push_back(name_part());
        while (accept_op(","));
        expect_op(")");
      }
      expect_word("as");
      s.query = query();
      return;
    }
    s.kind = StatementKind::CreateIndex;
    if (accept_word("unique")) s.unique = true;
    if (accept_word("clustered")) {
      s.clustered = true;
    } else {
      accept_word("nonclustered");
    }
    expect_word("index");
    s.name = name_part();
    expect_word("on");
    s.table = object_name();
    expect_op("(");
    do {
      s.columns.push_back(name_part());
      // Rows are read in clustered-key order ascending (running totals).
      if (!accept_word("asc") && accept_word("desc") && s.clustered) not_supported("CREATE CLUSTERED INDEX ... DESC");
    } while (accept_op(","));
    expect_op(")");
  }

  // CLUSTERED or NONCLUSTERED after PRIMARY KEY or UNIQUE. A primary key is
  // clustered unless it says otherwise; a clustered UNIQUE constraint would
  // take that place, and is refused.
  bool key_clustering(Statement& s, bool primary) {
    bool clustered = primary;
    if (accept_word("clustered")) {
      if (!primary) not_supported("UNIQUE CLUSTERED");
    } else if (accept_word("nonclustered")) {
      clustered = false;
    }
    if (primary) s.primary_key_nonclustered = !clustered;
    return clustered;
  }

  void table_constraint(Statement& s) {
    if (accept_word("constraint")) name_part();
    const bool primary = accept_word("primary");
    if (primary) {
      expect_word("key");
    } else {
      expect_word("unique");
    }
    const bool clustered = key_clustering(s, primary);
    expect_op("(");
    std::vector<std::string> cols;
    do {
      cols.push_back(name_part());
      // Rows are read in clustered-key order ascending (running totals).
      if (!accept_word("asc") && accept_word("desc") && clustered) not_supported("PRIMARY KEY CLUSTERED ... DESC");
    } while (accept_op(","));
    expect_op(")");
    if (primary) {
      s.primary_key = std::move(cols);
    } else {
      s.unique_keys.push_back(std::move(cols));
    }
  }

  ColumnDef column_def(Statement& s) {
    ColumnDef c;
    c.name = name_part();
    c.type = data_type(false, c.name);
    for (;;) {
      if (accept_word("null")) continue;
      if (accept_word("not")) {
        expect_word("null");
        c.not_null = true;
        continue;
      }
      if (accept_word("constraint")) {
        name_part();
        continue;
      }
      if (accept_word("default")) {
        c.default_value = unary();
        continue;
      }
      if (accept_word("primary")) {
        expect_word("key");
        key_clustering(s, true);
        c.primary_key = true;
        continue;
      }
      if (accept_word("unique")) {
        key_clustering(s, false);
        c.unique = true;
        continue;
      }
      if (accept_word("identity")) {
        c.identity = true;
        if (accept_op("(")) {
          // Numbering starts at 1 and steps by 1 here.
          const size_t begin = pos_;
          ExprPtr seed = expr();
          expect_op(",");
          ExprPtr increment = expr();
          expect_op(")");
          auto is_one = [](const Expr& e) {
            return e.kind == ExprKind::Literal && e.literal == LiteralKind::Integer && e.text == "1";
          };
          if (!is_one(*seed) || !is_one(*increment)) not_supported("IDENTITY(" + source_between(begin, pos_ - 1) + ")");
        }
        continue;
      }
      if (accept_word("collate")) {
        // Text compares case-insensitively here: a collation that would
        // compare otherwise is refused rather than ignored.
        const std::string collation = name_part();
        if (to_lower(collation).find("_ci") == std::string::npos) not_supported("COLLATE " + collation);
        continue;
      }
      break;
    }
    return c;
  }

  // `in_conversion`: the type of a CAST or CONVERT, where a character type
  // without a length has 30 characters (1 elsewhere). `column`: the column
  // the type is declared for, if any.
  TypeRef data_type(bool in_conversion = false, std::string_view column = {}) {
    const Token& t = peek();
    if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdentifier) syntax_error();
    std::string name = advance().text;
    if (peek().is_op(".")) {  // sys.varchar
      advance();
      name = name_part();
    }
    int a1 = -2, a2 = -2;
    if (accept_op("(")) {
      if (accept_word("max")) {
        a1 = -1;
      } else {
        a1 = type_argument();
        if (accept_op(",")) a2 = type_argument();
      }
      expect_op(")");
    }
    auto type = type_from_name(name, in_conversion && a1 == -2 ? 30 : a1, a2);
    if (!type) throw TsqlError(kUnknownDataType, "Column, parameter, or variable: cannot find data type " + name + ".");
    if (in_conversion && a1 == -2 && !type->is_text()) type = type_from_name(name, a1, a2);
    if (type->type == SqlType::Decimal) check_decimal(*type);
    if (type->is_text()) check_length(*type, column);
    return *type;
  }

  // A character type holds at most a page: 8,000 bytes, 4,000 Unicode
  // characters. Refused here, before any value of that length is made.
  static void check_length(const TypeRef& type, std::string_view column) {
    const int most = type.is_unicode_text() ? 4000 : 8000;
    if (type.length <= most) return;
    const std::string name = type_name(type);
    const std::string given_to =
        column.empty() ? "type '" + name.substr(0, name.find('(')) + "'" : "column '" + std::string(column) + "'";
    throw TsqlError(kTypeTooLong, "The size (" + std::to_string(type.length) + ") given to the " + given_to +
                                      " exceeds the maximum allowed for any data type (" + std::to_string(most) + ").");
  }

  // A length, precision or scale: digits, read without overflow (anything
  // above 2^31-1 is as wrong as 2^31-1 and reads as that).
  int type_argument() {
    if (peek().kind != TokenKind::Integer) syntax_error();
    const std::string& digits = advance().text;
    int64_t value = 0;
    for (char c : digits) value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    return static_cast<int>(value);
  }

  // Decimals hold at most 38 digits, of which the scale is a part.
  void check_decimal(const TypeRef& type) {
    if (type.precision == -1) syntax_error();  // decimal(max)
    const std::string precision = std::to_string(type.precision);
    if (type.precision > kMaxDecimalPrecision) {
      throw TsqlError(kPrecisionTooLarge, "Column or parameter #1: Specified column precision " + precision +
                                              " is greater than the maximum precision of 38.");
    }
    if (type.precision < 1) {
      throw TsqlError(kPrecisionTooLarge,
                      "Column or parameter #1: Specified column precision " + precision + " is invalid.");
    }
    if (type.scale > type.precision) {
      throw TsqlError(kScaleAbovePrecision, "The scale must be less than or equal to the precision.");
    }
  }

  // ---- queries ----
  QueryPtr query() {
    Nesting nesting(*this);
    auto q = std::make_shared<Query>();
    q->cores.push_back(select_core_or_parens(*q));
    while (peek().is_word("union")) {
      advance();
      q->union_all.push_back(accept_word("all"));
      q->cores.push_back(select_core_or_parens(*q));
    }
    if (accept_word("order")) {
      expect_word("by");
      do {
        OrderItem item;
        item.expr = expr();
        if (accept_word("desc")) {
          item.descending = true;
        } else {
          accept_word("asc");
        }
        q->order_by.push_back(std::move(item));
      } while (accept_op(","));
    }
    return q;
  }

  // `(select ...)` as a union member is the same select.
  SelectCore select_core_or_parens(Query& q) {
    if (peek().is_op("(")) {
      advance();
      QueryPtr inner = query();
      expect_op(")");
      if (inner->cores.size() != 1) syntax_error();
      if (!inner->order_by.empty() && q.cores.empty()) q.order_by = std::move(inner->order_by);
      return std::move(inner->cores.front());
    }
    return select_core();
  }

  SelectCore select_core() {
    expect_word("select");
    SelectCore c;
    if (accept_word("distinct")) {
      c.distinct = true;
    } else {
      accept_word("all");
    }
    if (accept_word("top")) {
      if (peek().is_op("(")) {
        c.top = paren_expr();
      } else {
        c.top = primary();
      }
    }
    do c.items.push_back(select_item());
    while (accept_op(","));
    if (accept_word("into")) c.into = object_name();
    if (accept_word("from")) c.from = from_list();
    if (accept_word("where")) c.where = expr();
    if (accept_word("group")) {
      expect_word("by");
      do c.group_by.push_back(expr());
      while (accept_op(","));
      if (peek().is_word("with") && peek(1).is_word("rollup")) {
        advance();
        advance();
        c.rollup = true;
      }
    }
    if (accept_word("having")) c.having = expr();
    return c;
  }

  SelectItem select_item() {
    SelectItem item;
    if (accept_op("*")) {
      item.star = true;
      return item;
    }
    // t.* and db.t.*
    if (is_name_token(peek()) && peek(1).is_op(".") && peek(2).is_op("*")) {
      item.star = true;
      item.star_qualifier = advance().text;
      advance();
      advance();
      return item;
    }
    // @v = expr, @v += expr: assigns the variable from each row
    if (peek().kind == TokenKind::Variable) {
      const Token& variable = peek();
      const size_t save = pos_;
      advance();
      std::string op;
      if (accept_assignment(op)) {
        item.variable = variable.text;
        item.expr = compound_value(op, variable_expr(variable), expr());
        return item;
      }
      pos_ = save;
    }
    // alias = expr
    if ((is_name_token(peek()) || peek().kind == TokenKind::String) && peek(1).is_op("=")) {
      item.alias = advance().text;
      advance();
      item.expr = expr();
      return item;
    }
    item.expr = expr();
    item.alias = optional_alias(true);
    return item;
  }

  std::vector<TableRefPtr> from_list() {
    std::vector<TableRefPtr> items;
    do items.push_back(joined_table());
    while (accept_op(","));
    return items;
  }

  TableRefPtr joined_table() {
    Nesting nesting(*this);
    TableRefPtr left = table_primary();
    Chain chain(*this);
    for (;;) {
      chain.link();
      JoinType type;
      const size_t start = peek().offset;
      if (accept_word("join")) {
        type = JoinType::Inner;
      } else if (peek().is_word("inner") && peek(1).is_word("join")) {
        advance();
        advance();
        type = JoinType::Inner;
      } else if (peek().is_word("left") || peek().is_word("right") || peek().is_word("full")) {
        type = peek().is_word("left") ? JoinType::Left : peek().is_word("right") ? JoinType::Right : JoinType::Full;
        advance();
        accept_word("outer");
        expect_word("join");
      } else if (peek().is_word("cross") && peek(1).is_word("join")) {
        advance();
        advance();
        type = JoinType::Cross;
      } else {
        return left;
      }
      auto join = std::make_unique<TableRef>();
      join->kind = TableRef::Kind::Join;
      join->join = type;
      join->offset = start;
      join->left = std::move(left);
      join->right = table_primary();
      if (type != JoinType::Cross) {
        expect_word("on");
        join->on = expr();
      }
      left = std::move(join);
    }
  }

  TableRefPtr table_primary() {
    auto t = std::make_unique<TableRef>();
    t->offset = peek().offset;
    if (accept_op("(")) {
      if (peek().is_word("select") || peek().is_op("(")) {
        t->kind = TableRef::Kind::Derived;
        t->query = query();
        expect_op(")");
        t->alias = optional_alias(false);
        if (t->alias.empty()) syntax_error();
        return t;
      }
      TableRefPtr inner = joined_table();
      expect_op(")");
      return inner;
    }
    t->kind = TableRef::Kind::Table;
    t->name = object_name();
    t->alias = optional_alias(false);
    // Table hints: WITH (NOLOCK)
    if (peek().is_word("with") && peek(1).is_op("(")) {
      advance();
      advance();
      while (!accept_op(")")) {
        if (peek().kind == TokenKind::End) syntax_error();
        advance();
      }
    }
    return t;
  }

  // ---- expressions ----
  ExprPtr make(ExprKind kind, size_t offset) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->offset = offset;
    return e;
  }

  ExprPtr paren_expr() {
    expect_op("(");
    ExprPtr e = expr();
    expect_op(")");
    return e;
  }

  ExprPtr expr() {
    Nesting nesting(*this);
    return or_expr();
  }

  ExprPtr binary(std::string op, ExprPtr a, ExprPtr b) {
    auto e = make(ExprKind::Binary, a->offset);
    e->name = std::move(op);
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
  }

  ExprPtr or_expr() {
    ExprPtr left = and_expr();
    Chain chain(*this);
    while (accept_word("or")) {
      chain.link();
      left = binary("or", std::move(left), and_expr());
    }
    return left;
  }

  ExprPtr and_expr() {
    ExprPtr left = not_expr();
    Chain chain(*this);
    while (accept_word("and")) {
      chain.link();
      left = binary("and", std::move(left), not_expr());
    }
    return left;
  }

  ExprPtr not_expr() {
    if (peek().is_word("not")) {
      Nesting nesting(*this);
      auto e = make(ExprKind::Unary, advance().offset);
      e->name = "not";
      e->args.push_back(not_expr());
      return e;
    }
    return predicate();
  }

  ExprPtr predicate() {
    if (peek().is_word("exists")) {
      auto e = make(ExprKind::Exists, advance().offset);
      expect_op("(");
      e->query = query();
      expect_op(")");
      return e;
    }
    ExprPtr left = additive();
    const Token& t = peek();
    static constexpr std::string_view kComparisons[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
    for (std::string_view op : kComparisons) {
      if (t.is_op(op)) {
        advance();
        std::string name(op);
        if (name == "!=") name = "<>";
        if (name == "!<") name = ">=";
        if (name == "!>") name = "<=";
        return binary(name, std::move(left), additive());
      }
    }
    if (accept_word("is")) {
      auto e = make(ExprKind::IsNull, left->offset);
      e->negated = accept_word("not");
      expect_word("null");
      e->args.push_back(std::move(left));
      return e;
    }
    bool negated = false;
    if (peek().is_word("not") && (peek(1).is_word("like") || peek(1).is_word("in") || peek(1).is_word("between"))) {
      advance();
      negated = true;
    }
    if (accept_word("like")) {
      auto e = make(ExprKind::Like, left->offset);
      e->negated = negated;
      e->args.push_back(std::move(left));
      e->args.push_back(additive());
      if (accept_word("escape")) e->args.push_back(additive());
      return e;
    }
    if (accept_word("between")) {
      auto e = make(ExprKind::Between, left->offset);
      e->negated = negated;
      e->args.push_back(std::move(left));
      e->args.push_back(additive());
      expect_word("and");
      e->args.push_back(additive());
      return e;
    }
    if (accept_word("in")) {
      expect_op("(");
      if (peek().is_word("select")) {
        auto e = make(ExprKind::InQuery, left->offset);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->query = query();
        expect_op(")");
        return e;
      }
      auto e = make(ExprKind::InList, left->offset);
      e->negated = negated;
      e->args.push_back(std::move(left));
      do e->args.push_back(expr());
      while (accept_op(","));
      expect_op(")");
      return e;
    }
    if (negated) syntax_error();
    return left;
  }

  // + - & ^ | share one level, left to right, above comparisons.
  ExprPtr additive() {
    ExprPtr left = multiplicative();
    Chain chain(*this);
    for (;;) {
      const Token& t = peek();
      if (t.is_op("+") || t.is_op("-") || t.is_op("&") || t.is_op("^") || t.is_op("|")) {
        chain.link();
        std::string op = advance().text;
        left = binary(op, std::move(left), multiplicative());
      } else {
        return left;
      }
    }
  }

  ExprPtr multiplicative() {
    ExprPtr left = unary();
    Chain chain(*this);
    for (;;) {
      const Token& t = peek();
      if (t.is_op("*") || t.is_op("/") || t.is_op("%")) {
        chain.link();
        std::string op = advance().text;
        left = binary(op, std::move(left), unary());
      } else {
        return left;
      }
    }
  }

  ExprPtr unary() {
    const Token& t = peek();
    if (t.is_op("-") || t.is_op("+") || t.is_op("~")) {
      Nesting nesting(*this);
      const size_t offset = t.offset;
      std::string op = advance().text;
      ExprPtr operand = unary();
      // Fold a sign into a numeric literal so that -1 stays a literal.
      if (op == "-" && operand->kind == ExprKind::Literal &&
          (operand->literal == LiteralKind::Integer || operand->literal == LiteralKind::Decimal ||
           operand->literal == LiteralKind::Float) &&
          operand->text[0] != '-') {
        // The offset stays the number's own: cached translations find literals by it.
        operand->text = "-" + operand->text;
        return operand;
      }
      if (op == "+") return operand;
      auto e = make(ExprKind::Unary, offset);
      e->name = op;
      e->args.push_back(std::move(operand));
      return e;
    }
    return primary();
  }

  ExprPtr literal(LiteralKind kind, const Token& t) {
    auto e = make(ExprKind::Literal, t.offset);
    e->literal = kind;
    e->text = t.text;
    return e;
  }

  ExprPtr primary() {
    const Token& t = peek();
    switch (t.kind) {
      case TokenKind::Integer: return literal(LiteralKind::Integer, advance());
      case TokenKind::Decimal: return literal(LiteralKind::Decimal, advance());
      case TokenKind::Float: return literal(LiteralKind::Float, advance());
      case TokenKind::Money: return literal(LiteralKind::Money, advance());
      case TokenKind::String: return literal(LiteralKind::String, advance());
      case TokenKind::UnicodeString: return literal(LiteralKind::UnicodeString, advance());
      case TokenKind::Variable: {
        auto e = make(ExprKind::Variable, t.offset);
        e->name = advance().text;
        return e;
      }
      case TokenKind::Parameter: {
        auto e = make(ExprKind::Parameter, t.offset);
        e->index = parameter_count_++;
        advance();
        return e;
      }
      case TokenKind::Operator:
        if (t.is_op("(")) {
          const size_t offset = advance().offset;
          if (peek().is_word("select")) {
            auto e = make(ExprKind::Subquery, offset);
            e->query = query();
            expect_op(")");
            return e;
          }
          ExprPtr inner = expr();
          expect_op(")");
          return inner;
        }
        syntax_error();
      case TokenKind::Identifier:
      case TokenKind::QuotedIdentifier: return name_expr();
      case TokenKind::End: syntax_error();
    }
    syntax_error();
  }

  ExprPtr name_expr() {
    const Token& t = peek();
    const size_t offset = t.offset;
    if (t.kind == TokenKind::Identifier) {
      if (t.is_word("null")) {
        advance();
        auto e = make(ExprKind::Literal, offset);
        e->literal = LiteralKind::Null;
        return e;
      }
      if (t.is_word("case")) return case_expr();
      if (t.is_word("cast") && peek(1).is_op("(")) {
        advance();
        advance();
        auto e = make(ExprKind::Cast, offset);
        e->args.push_back(expr());
        expect_word("as");
        e->cast_type = data_type(true);
        expect_op(")");
        return e;
      }
      if (t.is_word("convert") && peek(1).is_op("(")) {
        advance();
        advance();
        auto e = make(ExprKind::Cast, offset);
        e->cast_type = data_type(true);
        expect_op(",");
        e->args.push_back(expr());
        if (accept_op(",")) e->args.push_back(expr());  // style
        expect_op(")");
        return e;
      }
      if (peek(1).is_op("(") && !is_reserved(t.text)) return function_call();
      if (peek(1).is_op("(") && (t.is_word("left") || t.is_word("right"))) return function_call();
      if (t.is_word("current_timestamp")) {  // getdate() without parentheses
        auto e = make(ExprKind::Function, offset);
        e->name = "getdate";
        advance();
        return e;
      }
    }
    if (!is_name_token(t)) syntax_error();
    auto e = make(ExprKind::Column, offset);
    e->names.push_back(advance().text);
    while (peek().is_op(".")) {
      advance();
      if (peek().is_op(".")) continue;
      e->names.push_back(name_part());
    }
    return e;
  }

  ExprPtr function_call() {
    auto e = make(ExprKind::Function, peek().offset);
    e->name = to_lower(advance().text);
    expect_op("(");
    if (accept_op(")")) return e;
    if (peek().is_op("*")) {
      e->args.push_back(make(ExprKind::Star, advance().offset));
      expect_op(")");
      return e;
    }
    if (accept_word("distinct")) {
      e->distinct = true;
    } else {
      accept_word("all");
    }
    do e->args.push_back(expr());
    while (accept_op(","));
    expect_op(")");
    return e;
  }

  ExprPtr case_expr() {
    auto e = make(ExprKind::Case, advance().offset);
    if (!peek().is_word("when")) {
      e->has_operand = true;
      e->args.push_back(expr());
    }
    if (!peek().is_word("when")) syntax_error();
    while (accept_word("when")) {
      e->args.push_back(expr());
      expect_word("then");
      e->args.push_back(expr());
    }
    if (accept_word("else")) {
      e->has_else = true;
      e->args.push_back(expr());
    }
    expect_word("end");
    return e;
  }

  std::string_view source_;
  const std::vector<Token>& tokens_;
  size_t pos_ = 0;
  int parameter_count_ = 0;
  int depth_ = 0;
};

}  // namespace

std::vector<StatementPtr> parse_batch(std::string_view batch) {
  const std::vector<Token> tokens = tokenize(batch);
  return parse_tokens(batch, tokens);
}

std::vector<StatementPtr> parse_tokens(std::string_view batch, const std::vector<Token>& tokens) {
  Parser parser(batch, tokens);
  return parser.batch();
}

QueryPtr parse_query(std::string_view text) {
  const std::vector<Token> tokens = tokenize(text);
  Parser parser(text, tokens);
  return parser.whole_query();
}

}  // namespace qomar::db::tsql
