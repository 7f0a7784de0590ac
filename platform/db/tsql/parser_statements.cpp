// Statements: their ends, DML, control of flow, DECLARE and SET.
#include "platform/db/tsql/parser_internal.h"

#include <string>
#include <vector>

namespace qomar::db::tsql {
namespace {

// Words that begin a statement: the previous statement ends before them.
bool starts_statement(const Token& t) {
  // Only unquoted identifiers count, so `[select]` never starts a statement.
  if (t.kind != TokenKind::Identifier) return false;
  for (const char* k : {"select", "insert", "update", "delete", "create", "drop", "declare", "set", "if", "begin",
                        "commit", "rollback", "save", "truncate", "else", "end", "print", "raiserror", "throw"}) {
    if (iequals(t.text, k)) return true;
  }
  return false;
}

}  // namespace

// Parses one statement and records its token range, byte offset and source text; token_end is the
// position just past its last token. The next token must then be end of input, `;`, a word that
// starts a statement, or `(` for a parenthesized select. This lets `select 1 select 2` split into
// two statements without a semicolon, while a stray word after a statement is a syntax error.
StatementPtr Parser::statement() {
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

// Dispatches on the first token. Each branch consumes its statement form and leaves the check on
// the following token to statement().
StatementPtr Parser::statement_body() {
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
    // Unlike SELECT TOP, DELETE TOP requires parentheses.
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
    // IF keeps one statement per branch: body[0] is the THEN branch, and body[1], if present, is
    // the ELSE branch.
    s->body.push_back(nested_statement());
    if (accept_word("else")) s->body.push_back(nested_statement());
  } else if (t.is_word("print")) {
    advance();
    s->kind = StatementKind::Print;
    s->value = expr();
  } else if (t.is_word("raiserror")) {
    advance();
    s->kind = StatementKind::Raiserror;
    s->values.emplace_back();
    expect_op("(");
    do s->values[0].push_back(expr());
    while (accept_op(","));
    expect_op(")");
    // RAISERROR needs at least a message, a severity and a state; any further arguments are kept
    // as values.
    if (s->values[0].size() < 3) syntax_error();
    // WITH NOWAIT, LOG, SETERROR change nothing here.
    if (accept_word("with")) {
      do {
        if (!accept_word("nowait") && !accept_word("log") && !accept_word("seterror")) syntax_error();
      } while (accept_op(","));
    }
  } else if (t.is_word("throw")) {
    advance();
    s->kind = StatementKind::Throw;
    // THROW with nothing after it, before end of input, `;` or a statement word, takes no
    // arguments; otherwise it needs exactly three.
    if (peek().kind != TokenKind::End && !peek().is_op(";") && !starts_statement(peek())) {
      s->values.emplace_back();
      do s->values[0].push_back(expr());
      while (accept_op(","));
      if (s->values[0].size() != 3) syntax_error();
    }
  } else if (t.is_word("begin") && peek(1).is_word("try")) {
    advance();
    advance();
    s->kind = StatementKind::TryCatch;
    s->body.push_back(block_until("try"));
    expect_word("begin");
    expect_word("catch");
    s->body.push_back(block_until("catch"));
  } else if (t.is_word("begin")) {
    advance();
    // BEGIN TRAN or BEGIN TRANSACTION marks a transaction; any other BEGIN opens a block read
    // until END. Empty statements are skipped, and end of input before END is a syntax error.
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
    // SAVE requires TRAN or TRANSACTION, followed by the savepoint name.
    if (!accept_word("tran")) expect_word("transaction");
    s->kind = StatementKind::Save;
    s->name = name_part();
  } else if (t.is_word("declare")) {
    advance();
    s->kind = StatementKind::Declare;
    // Example: `DECLARE @a int = 1, @b AS varchar(10)`. Each declaration needs a variable, an
    // optional AS, a type, and an optional initializer written with a plain `=`.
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

// The statements up to END TRY or END CATCH (`word`), as a block.
StatementPtr Parser::block_until(const char* word) {
  auto block = std::make_unique<Statement>();
  block->kind = StatementKind::Block;
  block->offset = peek().offset;
  for (;;) {
    while (accept_op(";")) {
    }
    // Only END followed by `word`, such as END TRY, stops the loop. The END of a nested BEGIN ...
    // END is consumed by that nested statement() first.
    if (peek().is_word("end") && peek(1).is_word(word)) break;
    if (peek().kind == TokenKind::End) syntax_error();
    block->body.push_back(statement());
  }
  // Consumes both END and `word`.
  advance();
  advance();
  return block;
}

// Leading semicolons are skipped; end of input is a syntax error, so an IF or ELSE with no
// statement fails.
StatementPtr Parser::nested_statement() {
  while (accept_op(";")) {
  }
  if (peek().kind == TokenKind::End) syntax_error();
  return statement();
}

void Parser::set_option(Statement& s) {
  s.kind = StatementKind::SetOption;
  if (accept_word("transaction")) {
    expect_word("isolation");
    expect_word("level");
    // The isolation level is checked but not stored; the statement only records its kind.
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
  // Several options may share one value: `SET ANSI_NULLS, QUOTED_IDENTIFIER ON`. Each option must
  // be an unquoted identifier.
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
  // SET DATEFIRST 1 to 7 and SET DATEFORMAT are settings of the session the
  // connection keeps.
  if (options.size() == 1 && iequals(options[0], "datefirst") && v.kind == TokenKind::Integer && v.text.size() == 1 &&
      v.text[0] >= '1' && v.text[0] <= '7') {
    s.name = "datefirst";
    s.variable = v.text;
    return;
  }
  if (options.size() == 1 && iequals(options[0], "dateformat")) {
    // The stored order is the lower-case spelling from this list, whatever case was written. An
    // order that is not listed is refused below.
    for (const char* order : {"ymd", "mdy", "dmy", "ydm", "myd", "dym"}) {
      if (iequals(v.text, order)) {
        s.name = "dateformat";
        s.variable = order;
        return;
      }
    }
  }
  // Every option in the list must be harmless; the first that is not aborts the statement. For
  // example, in `SET NOCOUNT, XACT_ABORT ON`, NOCOUNT ON passes but XACT_ABORT ON is refused.
  for (const std::string& option : options) {
    if (!option_has_no_effect(option, v.text)) not_supported("SET " + option + " " + v.text);
  }
}

bool Parser::option_has_no_effect(std::string_view option, std::string_view value) {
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
    // Option and value are both matched without regard to case, and a null value accepts any
    // value. So `SET LOCK_TIMEOUT 5000` passes, while `SET ROWCOUNT 10` is refused because only
    // "0" is listed.
    if (iequals(option, a.option) && (!a.value || iequals(value, a.value))) return true;
  }
  return false;
}

void Parser::insert(Statement& s) {
  advance();
  s.kind = StatementKind::Insert;
  accept_word("into");
  s.table = object_name();
  // `(` followed by `select` starts a parenthesized query, not a column list.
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

// Reads `name(.name)*` followed by an assignment; for example, `a.col += 1` gives names {a, col}
// and op "+". On failure it restores pos_ and clears names so the caller can try another form.
bool Parser::try_column_target(std::vector<std::string>& names, std::string& op) {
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

void Parser::update(Statement& s) {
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
      // Handles the form `SET @v = col = expr`, which is only tried after a plain `=`. The target
      // becomes the column, so a compound operator after the column applies to it, while
      // item.variable still names the variable.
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

}  // namespace qomar::db::tsql
