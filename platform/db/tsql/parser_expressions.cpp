// Expressions, by precedence from OR down to a primary.
#include "platform/db/tsql/parser_internal.h"

#include <memory>
#include <string>

namespace qomar::db::tsql {

// The offset is where the node's source starts; every other field keeps its default.
ExprPtr Parser::make(ExprKind kind, size_t offset) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  e->offset = offset;
  return e;
}

ExprPtr Parser::paren_expr() {
  expect_op("(");
  ExprPtr e = expr();
  expect_op(")");
  return e;
}

// A Nesting scope is held here, on each NOT and on each prefix operator, where the descent
// re-enters itself; Chain is linked once per loop iteration that deepens the tree without
// recursing.
ExprPtr Parser::expr() {
  Nesting nesting(*this);
  return or_expr();
}

// The node takes the left operand's offset, so a + b is located at a.
ExprPtr Parser::binary(std::string op, ExprPtr a, ExprPtr b) {
  auto e = make(ExprKind::Binary, a->offset);
  e->name = std::move(op);
  e->args.push_back(std::move(a));
  e->args.push_back(std::move(b));
  return e;
}

// Builds left-deep trees: a or b or c becomes or(or(a, b), c).
ExprPtr Parser::or_expr() {
  ExprPtr left = and_expr();
  Chain chain(*this);
  while (accept_word("or")) {
    chain.link();
    left = binary("or", std::move(left), and_expr());
  }
  return left;
}

ExprPtr Parser::and_expr() {
  ExprPtr left = not_expr();
  Chain chain(*this);
  while (accept_word("and")) {
    chain.link();
    left = binary("and", std::move(left), not_expr());
  }
  return left;
}

ExprPtr Parser::not_expr() {
  if (peek().is_word("not")) {
    Nesting nesting(*this);
    auto e = make(ExprKind::Unary, advance().offset);
    e->name = "not";
    e->args.push_back(not_expr());
    return e;
  }
  return predicate();
}

// At most one comparison per predicate: both sides are additive, so in a = b = c the second "=" is
// left to the caller.
ExprPtr Parser::predicate() {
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
      // Later stages see only "<>", ">=" and "<=" for these comparisons.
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
  // NOT is taken here only with LIKE, IN or BETWEEN right after it; any other NOT is left
  // untouched.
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
  // The bounds are additive, so in x between 1 and 2 and y the first AND belongs to BETWEEN and
  // the second to and_expr.
  if (accept_word("between")) {
    auto e = make(ExprKind::Between, left->offset);
    e->negated = negated;
    e->args.push_back(std::move(left));
    e->args.push_back(additive());
    expect_word("and");
    e->args.push_back(additive());
    return e;
  }
  // args[0] is the tested value; IN (SELECT ...) puts the subquery in query, while a list appends
  // its items after args[0].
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

ExprPtr Parser::additive() {
  ExprPtr left = multiplicative();
  Chain chain(*this);
  for (;;) {
    const Token& t = peek();
    // Bitwise &, ^ and | share the level of + and -, left to right: 1 + 2 | 4 is (1 + 2) | 4.
    if (t.is_op("+") || t.is_op("-") || t.is_op("&") || t.is_op("^") || t.is_op("|")) {
      chain.link();
      std::string op = advance().text;
      left = binary(op, std::move(left), multiplicative());
    } else {
      return left;
    }
  }
}

ExprPtr Parser::multiplicative() {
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

ExprPtr Parser::unary() {
  const Token& t = peek();
  // Prefix operators bind tighter than *, so -2 * 3 is (-2) * 3.
  if (t.is_op("-") || t.is_op("+") || t.is_op("~")) {
    Nesting nesting(*this);
    const size_t offset = t.offset;
    std::string op = advance().text;
    // In "- -1" (spaced, since -- opens a comment) the inner minus folds into the literal, and the
    // outer one becomes a Unary because the text already starts with '-'.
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
    // A unary '+' leaves no node behind; '~' and a '-' on a non-literal become a Unary.
    if (op == "+") return operand;
    auto e = make(ExprKind::Unary, offset);
    e->name = op;
    e->args.push_back(std::move(operand));
    return e;
  }
  return primary();
}

// The text is the token's: strings already unescaped, money without its '$'.
ExprPtr Parser::literal(LiteralKind kind, const Token& t) {
  auto e = make(ExprKind::Literal, t.offset);
  e->literal = kind;
  e->text = t.text;
  return e;
}

ExprPtr Parser::primary() {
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
      // Each ? takes the next value of parameter_count_, so markers are numbered in the order this
      // Parser reads them.
      e->index = parameter_count_++;
      advance();
      return e;
    }
    case TokenKind::Operator:
      if (t.is_op("(")) {
        const size_t offset = advance().offset;
        // A parenthesis opening SELECT is a subquery; any other leaves no node, so (a) is just a.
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

// Checks run in order: NULL, CASE, CAST and CONVERT forms, function calls, CURRENT_TIMESTAMP, then
// a column reference. LEFT and RIGHT are reserved join words yet still become functions when '('
// follows.
ExprPtr Parser::name_expr() {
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
    if ((t.is_word("cast") || t.is_word("try_cast")) && peek(1).is_op("(")) {
      const bool try_conversion = t.is_word("try_cast");
      advance();
      advance();
      auto e = make(ExprKind::Cast, offset);
      e->try_conversion = try_conversion;
      e->args.push_back(expr());
      expect_word("as");
      e->cast_type = data_type(true);
      expect_op(")");
      return e;
    }
    if ((t.is_word("convert") || t.is_word("try_convert")) && peek(1).is_op("(")) {
      const bool try_conversion = t.is_word("try_convert");
      advance();
      advance();
      auto e = make(ExprKind::Cast, offset);
      e->try_conversion = try_conversion;
      // CONVERT reads the type first; args ends up holding the value, then the optional style.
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
  // A column keeps every part of its name in names, unlike object_name; an empty part, as in a..b,
  // is skipped.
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

ExprPtr Parser::function_call() {
  auto e = make(ExprKind::Function, peek().offset);
  // Names are lower-cased, so COUNT and count match; ALL is accepted and dropped, and COUNT(*)
  // gets a single Star argument.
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
  // The WITHIN GROUP order expressions follow the ordinary arguments, and only they add directions
  // to names: string_agg(x, ',') within group (order by y desc) gives args x, ',', y and names
  // "desc".
  if (e->name == "string_agg" && peek().is_word("within") && peek(1).is_word("group")) {
    advance();
    advance();
    expect_op("(");
    expect_word("order");
    expect_word("by");
    do {
      e->args.push_back(expr());
      const bool descending = accept_word("desc");
      if (!descending) accept_word("asc");
      e->names.push_back(descending ? "desc" : "asc");
    } while (accept_op(","));
    expect_op(")");
  }
  return e;
}

// args holds the optional operand (has_operand), then alternating WHEN and THEN expressions, then
// the optional ELSE (has_else): case x when 1 then 'a' else 'b' end gives x, 1, 'a', 'b'. At least
// one WHEN is required.
ExprPtr Parser::case_expr() {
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

}  // namespace qomar::db::tsql
