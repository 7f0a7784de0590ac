// GROUP BY ... WITH ROLLUP, written as a union of the groupings.
#include <cstddef>

#include "platform/db/sqlite/emitter/emitter_internal.h"

namespace qomar::db::tsql {
namespace {

// Replaces rolled-up group keys by NULL and GROUPING() by its constant.
ExprPtr rollup_rewrite(const Expr& e, const std::vector<const Expr*>& rolled, const std::vector<const Expr*>& keys) {
  if (e.kind == ExprKind::Function && e.name == "grouping" && e.args.size() == 1) {
    bool is_rolled = false;
    for (const Expr* k : rolled) is_rolled = is_rolled || same_expr(*k, *e.args[0]);
    auto lit = std::make_unique<Expr>();
    lit->kind = ExprKind::Literal;
    lit->literal = LiteralKind::Integer;
    lit->text = is_rolled ? "1" : "0";
    lit->offset = e.offset;
    return lit;
  }
  if (e.kind == ExprKind::Function && is_aggregate(e.name)) return clone(e);
  for (const Expr* k : rolled) {
    if (same_expr(*k, e)) {
      auto null = std::make_unique<Expr>();
      null->kind = ExprKind::Literal;
      null->literal = LiteralKind::Null;
      null->offset = e.offset;
      return null;
    }
  }
  auto copy = clone(e);
  for (size_t i = 0; i < e.args.size(); ++i) {
    if (e.args[i]) copy->args[i] = rollup_rewrite(*e.args[i], rolled, keys);
  }
  return copy;
}

}  // namespace

// GROUP BY k1..kn WITH ROLLUP: the union of the groupings by each prefix of
// the keys, longest first; rolled-up keys are NULL and GROUPING() a constant.
// ORDER BY terms that are no output column (GROUPING(k), sum(x), a qualified
// key) travel as hidden columns of the union. Without an ORDER BY the rows come
// as SQL Server's rollup gives them: by k1, each group's subtotal after its
// rows, the grand total last.
Emitter::CoreParts Emitter::rollup_core(const SelectCore& c, const Scope* outer, const std::vector<OrderItem>* order) {
  std::vector<const Expr*> keys;
  for (const ExprPtr& k : c.group_by) keys.push_back(k.get());
  const size_t visible = c.items.size();
  std::vector<int> hidden_of_order;  // per ORDER BY item: index among the hidden columns, or -1
  std::vector<const Expr*> hidden;
  if (order && !order->empty()) {
    for (const OrderItem& item : *order) {
      const Expr& e = *item.expr;
      bool output = e.kind == ExprKind::Literal && e.literal == LiteralKind::Integer;
      if (e.kind == ExprKind::Column && e.names.size() == 1) {
        for (const SelectItem& si : c.items) {
          const std::string name = !si.alias.empty()                              ? si.alias
                                   : si.expr && si.expr->kind == ExprKind::Column ? si.expr->names.back()
                                                                                  : std::string();
          output = output || iequals(name, e.names.back());
        }
      }
      hidden_of_order.push_back(output ? -1 : static_cast<int>(hidden.size()));
      if (!output) hidden.push_back(&e);
    }
  }
  const bool natural_order = order && order->empty();
  std::vector<CoreParts> branches;
  // The branches' values point into their trees until the union is written.
  std::vector<std::unique_ptr<SelectCore>> trees;
  for (size_t kept = keys.size() + 1; kept-- > 0;) {
    std::vector<const Expr*> rolled(keys.begin() + static_cast<std::ptrdiff_t>(kept), keys.end());
    trees.push_back(std::make_unique<SelectCore>());
    SelectCore& branch = *trees.back();
    branch.distinct = c.distinct;
    for (const TableRefPtr& t : c.from) branch.from.push_back(clone(*t));
    if (c.where) branch.where = clone(*c.where);
    for (size_t i = 0; i < kept; ++i) branch.group_by.push_back(clone(*keys[i]));
    for (const SelectItem& item : c.items) {
      SelectItem copy{item.expr ? rollup_rewrite(*item.expr, rolled, keys) : nullptr, item.alias, item.star,
                      item.star_qualifier};
      branch.items.push_back(std::move(copy));
    }
    for (const Expr* e : hidden) branch.items.push_back(SelectItem{rollup_rewrite(*e, rolled, keys), "", false, ""});
    if (natural_order) {
      for (size_t i = 0; i < keys.size(); ++i) {
        auto grouping = std::make_unique<Expr>();
        grouping->kind = ExprKind::Literal;
        grouping->literal = LiteralKind::Integer;
        grouping->text = i < kept ? "0" : "1";
        branch.items.push_back(SelectItem{std::move(grouping), "", false, ""});
        branch.items.push_back(SelectItem{rollup_rewrite(*keys[i], rolled, keys), "", false, ""});
      }
    }
    if (c.having) branch.having = rollup_rewrite(*c.having, rolled, keys);
    branches.push_back(core(branch, outer));
  }
  CoreParts parts = std::move(branches.front());
  std::vector<TypeRef> types;
  for (const OutputColumn& col : parts.columns) types.push_back(col.type);
  for (size_t b = 1; b < branches.size(); ++b) {
    for (size_t i = 0; i < types.size() && i < branches[b].columns.size(); ++i) {
      types[i] = unify(types[i], branches[b].columns[i].type);
    }
  }
  std::string sql;
  for (size_t b = 0; b < branches.size(); ++b) {
    CoreParts& br = b == 0 ? parts : branches[b];
    if (b) sql += " UNION ALL ";
    sql += br.select_head;
    for (size_t i = 0; i < br.items.size(); ++i) {
      if (i) sql += ",";
      sql += coerce(br.items[i], types[i]) + " AS " + quote_identifier("_c" + std::to_string(i + 1));
    }
    sql += br.tail;
  }
  CoreParts out;
  out.scope.outer = outer;
  out.compound = true;
  out.select_head = "SELECT ";
  out.tail = " FROM (" + sql + ")";
  auto column_term = [&](size_t i) {
    Value v;
    v.sql = quote_identifier("_c" + std::to_string(i + 1));
    v.type = types[i];
    return v;
  };
  for (int h : hidden_of_order) out.order_terms.push_back(h < 0 ? Value{} : column_term(visible + h));
  if (natural_order) {
    out.tail += " ORDER BY ";
    for (size_t i = 0; i < keys.size(); ++i) {
      const size_t g = visible + 2 * i;
      out.tail +=
          (i ? "," : "") + column_term(g).sql + "," + column_term(g + 1).sql + (types[g + 1].is_text() ? kCollate : "");
    }
  }
  for (size_t i = 0; i < visible; ++i) {
    OutputColumn col = parts.columns[i];
    col.type = types[i];
    for (const CoreParts& br : branches)
      col.nullable = col.nullable || (i < br.columns.size() && br.columns[i].nullable);
    out.columns.push_back(col);
    Value v;
    v.sql = quote_identifier("_c" + std::to_string(i + 1));
    v.type = types[i];
    out.items.push_back(v);
  }
  return out;
}

}  // namespace qomar::db::tsql
