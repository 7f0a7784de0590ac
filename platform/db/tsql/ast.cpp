/*
 * Deep-copies expression and FROM trees, compares expressions by structure, and frees long
 * expression chains without deep recursion. clone walks Expr, TableRef and SelectCore, copying
 * each field and cloning each child node, while subqueries are shared through their QueryPtr
 * rather than copied. same_expr compares the same fields recursively, matching names
 * case-insensitively and ignoring source offsets. The destructor moves an expression's argument
 * tree into a worklist, so freeing a chain N levels deep needs no call stack N frames deep.
 */
#include "platform/db/tsql/ast.h"

#include "platform/db/tsql/lexer.h"

namespace qomar::db::tsql {

Expr::~Expr() {
  // Worklist teardown: each popped node hands its children to the worklist and clears its own args
  // before it is destroyed, so its destructor finds an empty vector and the stack depth stays
  // constant however long the chain is.
  std::vector<ExprPtr> pending = std::move(args);
  while (!pending.empty()) {
    ExprPtr e = std::move(pending.back());
    pending.pop_back();
    if (!e) continue;
    for (ExprPtr& a : e->args) pending.push_back(std::move(a));
    e->args.clear();
  }
}

ExprPtr clone(const Expr& e) {
  auto copy = std::make_unique<Expr>();
  copy->kind = e.kind;
  copy->name = e.name;
  copy->names = e.names;
  copy->literal = e.literal;
  copy->text = e.text;
  copy->negated = e.negated;
  copy->distinct = e.distinct;
  copy->try_conversion = e.try_conversion;
  copy->has_operand = e.has_operand;
  copy->has_else = e.has_else;
  copy->index = e.index;
  copy->cast_type = e.cast_type;
  // query is a shared_ptr, so the copy points at the same Query object; a rewrite of the copy's
  // tree leaves subqueries shared with the original.
  copy->query = e.query;
  copy->offset = e.offset;
  // A null argument stays null at the same position, so argument indexes keep their meaning in the
  // copy.
  for (const ExprPtr& a : e.args) copy->args.push_back(a ? clone(*a) : nullptr);
  return copy;
}

bool same_expr(const Expr& a, const Expr& b) {
  // name and each names entry compare without case; text compares exactly. offset is not compared,
  // so the same expression written in two places counts as equal. query compares by pointer, so
  // two subqueries match only when they are the same shared object.
  if (a.kind != b.kind || !iequals(a.name, b.name) || a.names.size() != b.names.size() || a.literal != b.literal ||
      a.text != b.text || a.negated != b.negated || a.distinct != b.distinct || a.try_conversion != b.try_conversion ||
      a.has_operand != b.has_operand || a.has_else != b.has_else || a.index != b.index ||
      !(a.cast_type == b.cast_type) || a.query != b.query || a.args.size() != b.args.size()) {
    return false;
  }
  for (size_t i = 0; i < a.names.size(); ++i) {
    if (!iequals(a.names[i], b.names[i])) return false;
  }
  for (size_t i = 0; i < a.args.size(); ++i) {
    // A null argument on both sides counts as equal; null on only one side does not.
    if (!a.args[i] || !b.args[i]) {
      if (a.args[i] || b.args[i]) return false;
      continue;
    }
    if (!same_expr(*a.args[i], *b.args[i])) return false;
  }
  return true;
}

TableRefPtr clone(const TableRef& t) {
  auto copy = std::make_unique<TableRef>();
  copy->kind = t.kind;
  copy->name = t.name;
  copy->alias = t.alias;
  // The derived-table query is shared with the original, as in the Expr clone.
  copy->query = t.query;
  copy->join = t.join;
  // left, right and on are set only for Join references, so each is cloned only when present.
  if (t.left) copy->left = clone(*t.left);
  if (t.right) copy->right = clone(*t.right);
  if (t.on) copy->on = clone(*t.on);
  copy->offset = t.offset;
  return copy;
}

SelectCore clone(const SelectCore& c) {
  SelectCore copy;
  copy.distinct = c.distinct;
  if (c.top) copy.top = clone(*c.top);
  for (const SelectItem& item : c.items) {
    copy.items.push_back(
        SelectItem{item.expr ? clone(*item.expr) : nullptr, item.alias, item.star, item.star_qualifier, item.variable});
  }
  copy.into = c.into;
  for (const TableRefPtr& t : c.from) copy.from.push_back(clone(*t));
  if (c.where) copy.where = clone(*c.where);
  for (const ExprPtr& g : c.group_by) copy.group_by.push_back(clone(*g));
  copy.rollup = c.rollup;
  if (c.having) copy.having = clone(*c.having);
  return copy;
}

}  // namespace qomar::db::tsql
