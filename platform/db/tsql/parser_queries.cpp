// Queries: unions, select lists, FROM items and joins.
#include "platform/db/tsql/parser_internal.h"

#include <memory>
#include <string>
#include <vector>

namespace qomar::db::tsql {

// Parses one query: one or more select cores joined by UNION or UNION ALL, then an optional ORDER
// BY that applies to the whole query. Each UNION adds one flag to union_all, so it holds one fewer
// entry than cores. The Nesting guard counts the query as a level, so a subquery or derived table
// inside it goes one level deeper.
QueryPtr Parser::query() {
  Nesting nesting(*this);
  auto q = std::make_shared<Query>();
  q->cores.push_back(select_core_or_parens(*q));
  while (peek().is_word("union")) {
    advance();
    // True for UNION ALL, false for a plain UNION.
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

// A parenthesized member is parsed as a full query and must reduce to a single core, so `(select a
// union select b)` as a member is a syntax error. Its ORDER BY is kept only when it is the first
// member, when q has no cores yet; on a later member it is not kept.
SelectCore Parser::select_core_or_parens(Query& q) {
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

// Clauses are read in a fixed order: DISTINCT or ALL, TOP, items, INTO, FROM, WHERE, GROUP BY with
// optional WITH ROLLUP, HAVING. A clause out of that order is left unread for the caller.
SelectCore Parser::select_core() {
  expect_word("select");
  SelectCore c;
  if (accept_word("distinct")) {
    c.distinct = true;
  } else {
    accept_word("all");
  }
  if (accept_word("top")) {
    // TOP (expr) takes any expression; without parentheses only a single primary term is read,
    // such as `TOP 10` or `TOP @n`.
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

// The forms are tried in order: bare `*`, qualifier and `.*`, variable assignment, `alias = expr`,
// and finally an expression with an optional alias.
SelectItem Parser::select_item() {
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
    // The position is saved because a variable not followed by an assignment is an ordinary
    // expression (`select @v + 1`); pos_ is restored and the later forms are tried.
    const size_t save = pos_;
    advance();
    std::string op;
    if (accept_assignment(op)) {
      item.variable = variable.text;
      // For `@v += x`, compound_value builds `@v + x`, so each row adds x to the value the
      // variable holds at that point.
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

std::vector<TableRefPtr> Parser::from_list() {
  std::vector<TableRefPtr> items;
  do items.push_back(joined_table());
  while (accept_op(","));
  return items;
}

// Joins associate to the left: `a JOIN b JOIN c` becomes Join(Join(a, b), c). Each pass of the
// loop is one chain link that raises the depth, and the Chain destructor restores it on return.
// The loop only ends by returning left once the next token starts no join.
TableRefPtr Parser::joined_table() {
  Nesting nesting(*this);
  TableRefPtr left = table_primary();
  Chain chain(*this);
  for (;;) {
    chain.link();
    JoinType type;
    // Offset of the first join keyword, recorded on the join node.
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
    // CROSS JOIN takes no ON clause; every other join type requires one.
    if (type != JoinType::Cross) {
      expect_word("on");
      join->on = expr();
    }
    left = std::move(join);
  }
}

TableRefPtr Parser::table_primary() {
  auto t = std::make_unique<TableRef>();
  t->offset = peek().offset;
  // After `(`, a leading `select` or another `(` means a derived table; anything else is a
  // parenthesized join.
  if (accept_op("(")) {
    if (peek().is_word("select") || peek().is_op("(")) {
      t->kind = TableRef::Kind::Derived;
      t->query = query();
      expect_op(")");
      t->alias = optional_alias(false);
      // A derived table must have an alias, and a string alias is not allowed here.
      if (t->alias.empty()) syntax_error();
      return t;
    }
    TableRefPtr inner = joined_table();
    expect_op(")");
    // The parenthesized join is returned as it is: t is dropped, and no alias is read after the
    // `)`.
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

}  // namespace qomar::db::tsql
