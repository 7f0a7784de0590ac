// The parser's entry points, its nesting bound and its token helpers.
#include "platform/db/tsql/parser.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_set>

#include "platform/db/tsql/parser_internal.h"

namespace qomar::db::tsql {
namespace {

// Lower-case words that is_reserved recognises: they cannot be bare names, aliases without AS or
// function names (LEFT and RIGHT excepted), and a syntax error at one reports
// kSyntaxErrorNearKeyword.
constexpr std::array kReserved = {
    "add",     "all",     "alter",        "and",       "any",      "as",        "asc",        "begin",  "between",
    "by",      "case",    "check",        "clustered", "collate",  "commit",    "constraint", "create", "cross",
    "declare", "default", "delete",       "desc",      "distinct", "drop",      "else",       "end",    "escape",
    "except",  "exec",    "execute",      "exists",    "from",     "full",      "go",         "group",  "having",
    "if",      "in",      "index",        "inner",     "insert",   "intersect", "into",       "is",     "join",
    "left",    "like",    "nonclustered", "not",       "null",     "on",        "option",     "or",     "order",
    "outer",   "primary", "print",        "raiserror", "return",   "right",     "rollback",   "save",   "select",
    "set",     "table",   "then",         "top",       "truncate", "union",     "unique",     "update", "values",
    "view",    "when",    "where",        "while",     "with",
};

}  // namespace

// The whole batch is tokenized before parsing, so an unclosed string anywhere fails the batch
// before any statement is built.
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

// Stray semicolons are skipped; each statement's depth is checked as soon as it is parsed, and a
// throw discards every statement already collected.
std::vector<StatementPtr> Parser::batch() {
  std::vector<StatementPtr> out;
  for (;;) {
    while (peek().is_op(";")) advance();
    if (peek().kind == TokenKind::End) break;
    out.push_back(statement());
    check_nesting(*out.back());
  }
  return out;
}

QueryPtr Parser::whole_query() {
  QueryPtr q = query();
  while (peek().is_op(";")) advance();
  if (peek().kind != TokenKind::End) syntax_error();
  check_nesting(*q);
  return q;
}

// Counts one level per statement, query, table reference and expression node on the way down,
// after parsing; left-deep chains such as a + b + c gain one level per link here.
void Parser::check_nesting(const Statement& s, int depth) {
  if (++depth > kMaxNesting) too_deep();
  if (s.query) check_nesting(*s.query, depth);
  for (const auto& row : s.values)
    for (const ExprPtr& e : row) check_nesting(e.get(), depth);
  for (const SetItem& item : s.sets) check_nesting(item.expr.get(), depth);
  for (const TableRefPtr& t : s.from) check_nesting(t.get(), depth);
  // Absent clauses are null pointers, which the Expr overload ignores.
  for (const ExprPtr* e : {&s.where, &s.top, &s.condition, &s.value}) check_nesting(e->get(), depth);
  for (const ColumnDef& c : s.column_defs) check_nesting(c.default_value.get(), depth);
  for (const VariableDecl& d : s.declarations) check_nesting(d.init.get(), depth);
  for (const StatementPtr& b : s.body) check_nesting(*b, depth);
}

void Parser::check_nesting(const Query& q, int depth) {
  if (++depth > kMaxNesting) too_deep();
  for (const SelectCore& c : q.cores) {
    for (const ExprPtr* e : {&c.top, &c.where, &c.having}) check_nesting(e->get(), depth);
    for (const SelectItem& item : c.items) check_nesting(item.expr.get(), depth);
    for (const TableRefPtr& t : c.from) check_nesting(t.get(), depth);
    for (const ExprPtr& e : c.group_by) check_nesting(e.get(), depth);
  }
  for (const OrderItem& item : q.order_by) check_nesting(item.expr.get(), depth);
}

void Parser::check_nesting(const TableRef* t, int depth) {
  if (!t) return;
  if (++depth > kMaxNesting) too_deep();
  if (t->query) check_nesting(*t->query, depth);
  check_nesting(t->left.get(), depth);
  check_nesting(t->right.get(), depth);
  check_nesting(t->on.get(), depth);
}

void Parser::check_nesting(const Expr* e, int depth) {
  if (!e) return;
  if (++depth > kMaxNesting) too_deep();
  if (e->query) check_nesting(*e->query, depth);
  for (const ExprPtr& a : e->args) check_nesting(a.get(), depth);
}

// "+=" arrives from the lexer as "+" then "=", so the pair is an assignment only when "=" starts
// at the byte where the operator ends; "+ =" is not one. A plain "=" leaves op empty, and on false
// nothing is consumed.
bool Parser::accept_assignment(std::string& op) {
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

// With op "+", SET @x += 1 becomes the binary @x + 1; with op empty the value is used as is.
ExprPtr Parser::compound_value(const std::string& op, ExprPtr target, ExprPtr value) {
  if (op.empty()) return value;
  return binary(op, std::move(target), std::move(value));
}

ExprPtr Parser::variable_expr(const Token& t) {
  auto e = make(ExprKind::Variable, t.offset);
  e->name = t.text;
  return e;
}

ExprPtr Parser::column_expr(const std::vector<std::string>& names, size_t offset) {
  auto e = make(ExprKind::Column, offset);
  e->names = names;
  return e;
}

// A word longer than the 16-byte buffer is never reserved; no entry in kReserved is that long.
bool Parser::is_reserved(std::string_view word) {
  static const std::unordered_set<std::string_view> kSet(kReserved.begin(), kReserved.end());
  char lower[16];
  if (word.size() > sizeof lower) return false;
  for (size_t i = 0; i < word.size(); ++i)
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
  return kSet.count(std::string_view(lower, word.size())) > 0;
}

void Parser::not_supported(const std::string& construct) const {
  throw TsqlError(kNotSupported,
                  "Keyword or statement option '" + construct + "' is not supported in this version of SQL Server.");
}

// Reports the current token: the end of the batch, a reserved word in lower case, a string as
// written (quotes and doubled quotes included, sliced from the source), or else the token's text,
// so a quoted identifier appears without its delimiters.
void Parser::syntax_error() const {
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

// A quoted identifier is a name even when it spells a keyword, as in [select].
bool Parser::is_name_token(const Token& t) const {
  return t.kind == TokenKind::QuotedIdentifier || (t.kind == TokenKind::Identifier && !is_reserved(t.text));
}

std::string Parser::name_part() {
  const Token& t = peek();
  if (!is_name_token(t)) syntax_error();
  return advance().text;
}

// Only the last part survives: "db.dbo.t" and "db..t" both give "t".
std::string Parser::object_name() {
  std::string name = name_part();
  while (peek().is_op(".")) {
    advance();
    if (peek().is_op(".")) continue;  // db..name
    name = name_part();
  }
  return name;
}

// After AS any identifier, reserved or not, or a string is taken; without AS only a non-reserved
// name, or a string when allow_string is set. An empty result means no alias.
std::string Parser::optional_alias(bool allow_string) {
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

// Covers the half-open token range [begin_token, end_token) and keeps the spacing and comments
// between the tokens as written; an empty or reversed range gives an empty string.
std::string Parser::source_between(size_t begin_token, size_t end_token) const {
  if (end_token <= begin_token) return {};
  const size_t start = tokens_[begin_token].offset;
  const size_t end = tokens_[end_token - 1].end;
  return std::string(source_.substr(start, end - start));
}

}  // namespace qomar::db::tsql
