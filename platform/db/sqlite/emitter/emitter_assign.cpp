// SELECT @v = expr, ... [FROM ...]: variables assigned from the rows of a select.
#include "platform/db/sqlite/emitter/emitter_internal.h"

#include <cassert>
#include <set>

namespace qomar::db::tsql {
namespace {

// Whether a variable of `names` is read anywhere in the tree, subqueries included.
bool reads_variable(const Query& q, const std::set<std::string>& names);
bool reads_variable(const Expr& e, const std::set<std::string>& names);

bool reads_variable(const TableRef& t, const std::set<std::string>& names) {
  if (t.query && reads_variable(*t.query, names)) return true;
  if (t.on && reads_variable(*t.on, names)) return true;
  return (t.left && reads_variable(*t.left, names)) || (t.right && reads_variable(*t.right, names));
}

bool reads_variable(const Expr& e, const std::set<std::string>& names) {
  if (e.kind == ExprKind::Variable && names.count(to_lower(e.name))) return true;
  if (e.query && reads_variable(*e.query, names)) return true;
  for (const ExprPtr& a : e.args) {
    if (a && reads_variable(*a, names)) return true;
  }
  return false;
}

bool reads_variable(const Query& q, const std::set<std::string>& names) {
  for (const SelectCore& c : q.cores) {
    for (const SelectItem& item : c.items) {
      if (item.expr && reads_variable(*item.expr, names)) return true;
    }
    for (const ExprPtr* e : {&c.top, &c.where, &c.having}) {
      if (*e && reads_variable(**e, names)) return true;
    }
    for (const ExprPtr& g : c.group_by) {
      if (reads_variable(*g, names)) return true;
    }
    for (const TableRefPtr& t : c.from) {
      if (reads_variable(*t, names)) return true;
    }
  }
  for (const OrderItem& o : q.order_by) {
    if (reads_variable(*o.expr, names)) return true;
  }
  return false;
}

[[noreturn]] void not_supported(const std::string& construct) {
  fail(kNotSupported,
       "Keyword or statement option '" + construct + "' is not supported in this version of SQL Server.");
}

// The first argument of dateadd, datediff, datepart and datename names a part
// of a date, not a column.
bool is_date_part_argument(const Expr& parent, size_t index) {
  return parent.kind == ExprKind::Function && index == 0 && parent.name.rfind("date", 0) == 0;
}

// Moves every largest part of `e` that reads no variable of `assigned` into
// `values` and puts the column "__g<n>" in its place: the grouped or DISTINCT
// rows give those parts, the assignments combine them with the variables.
// `construct` names the select in refusals.
void split_row_values(ExprPtr& e, const std::set<std::string>& assigned, std::vector<ExprPtr>& values,
                      const std::string& construct) {
  if (e->kind == ExprKind::Literal) return;
  if (!reads_variable(*e, assigned)) {
    auto column = std::make_unique<Expr>();
    column->kind = ExprKind::Column;
    column->names = {"__g" + std::to_string(values.size())};
    column->offset = e->offset;
    values.push_back(std::move(e));
    e = std::move(column);
    return;
  }
  // Which row an aggregate or a subquery would see the variable of is not defined.
  if (e->kind == ExprKind::Function && is_aggregate(e->name)) {
    not_supported(construct + " with an aggregate of a variable it assigns");
  }
  if (e->query && reads_variable(*e->query, assigned)) {
    not_supported(construct + " with a subquery reading a variable it assigns");
  }
  for (size_t i = 0; i < e->args.size(); ++i) {
    if (e->args[i] && !is_date_part_argument(*e, i)) split_row_values(e->args[i], assigned, values, construct);
  }
}

}  // namespace

AssignmentPlan Emitter::assigning_select(const Query& q) {
  const SelectCore& c = q.cores.front();
  assert(std::any_of(c.items.begin(), c.items.end(), [](const SelectItem& i) { return !i.variable.empty(); }));
  if (q.cores.size() > 1 || !c.into.empty()) {
    fail(kAssignmentWithRetrieval,
         "A SELECT statement that assigns a value to a variable must not be combined with data-retrieval operations.");
  }
  AssignmentPlan plan;
  std::vector<TypeRef> types;
  std::set<std::string> assigned;
  for (const SelectItem& item : c.items) {
    if (item.variable.empty()) {
      fail(kAssignmentWithRetrieval,
           "A SELECT statement that assigns a value to a variable must not be combined with data-retrieval "
           "operations.");
    }
    const std::string name = to_lower(item.variable);
    auto it = variables_.find(name);
    if (it == variables_.end())
      fail(kMustDeclareVariable, "Must declare the scalar variable \"" + item.variable + "\".");
    types.push_back(it->second);
    assigned.insert(name);
    plan.steps.push_back(AssignmentPlan::Step{name, {}});
  }

  if (c.rollup) not_supported("SELECT @variable = ... WITH ROLLUP");
  bool aggregated = !c.group_by.empty() || c.having;
  for (const SelectItem& item : c.items) aggregated = aggregated || has_aggregate(*item.expr);
  plan.row_by_row = reads_variable(q, assigned);
  if (plan.row_by_row && aggregated) {
    // One group (aggregates without GROUP BY) is one row: every item reads the
    // variables as they were, which is right unless it reads one an earlier
    // item assigns.
    std::set<std::string> earlier;
    bool reads_earlier = !c.group_by.empty() || c.having;
    for (size_t i = 0; i < c.items.size() && !reads_earlier; ++i) {
      reads_earlier = reads_variable(*c.items[i].expr, earlier);
      earlier.insert(plan.steps[i].variable);
    }
    if (reads_earlier) return grouped_assignment(q, std::move(plan), types, assigned);
    plan.row_by_row = false;
  }
  if (plan.row_by_row && c.distinct) return grouped_assignment(q, std::move(plan), types, assigned);

  SelectCore rows = clone(c);
  if (!plan.row_by_row) {
    for (SelectItem& item : rows.items) item.variable.clear();
    CoreParts parts = core(rows, nullptr, &q.order_by);
    std::string sql = parts.select_head;
    for (size_t i = 0; i < parts.items.size(); ++i)
      sql += (i ? "," : "") + assign_to_variable(parts.items[i], types[i]);
    plan.rows = sql + parts.tail + order_by(q, parts.columns, &parts.scope) + parts.limit;
    return plan;
  }

  // Row by row: the rows of the FROM items (one row without FROM), then
  // each item over the row's columns.
  for (const OrderItem& o : q.order_by) {
    if (o.expr->kind == ExprKind::Literal) not_supported("ORDER BY position in SELECT @variable = ...");
  }
  rows.items.clear();
  SelectItem all;
  if (c.from.empty()) {
    all.expr = std::make_unique<Expr>();
    all.expr->kind = ExprKind::Literal;
    all.expr->literal = LiteralKind::Integer;
    all.expr->text = "1";
  } else {
    all.star = true;
  }
  rows.items.push_back(std::move(all));
  CoreParts parts = core(rows, nullptr, &q.order_by);
  std::string sql = parts.select_head;
  for (size_t i = 0; i < parts.items.size(); ++i) sql += (i ? "," : "") + parts.items[i].sql;
  plan.rows = sql + parts.tail + order_by(q, parts.columns, &parts.scope) + parts.limit;

  Scope row;
  row.sources = parts.scope.sources;
  for (size_t s = 0; s < row.sources.size(); ++s) {
    Source& source = row.sources[s];
    source.parameter_prefix = "@__a" + std::to_string(s) + "_";
    for (size_t i = 0; i < source.columns.size(); ++i) {
      plan.row_parameters.push_back(source.parameter_prefix + std::to_string(i));
    }
  }
  if (c.from.empty()) plan.row_parameters.emplace_back("@__a");
  for (size_t i = 0; i < c.items.size(); ++i) {
    plan.steps[i].value_sql = "SELECT " + assign_to_variable(expr(*c.items[i].expr, row), types[i]);
  }
  return plan;
}

// Row by row over the rows of a grouped or DISTINCT select: the select gives
// the parts of the items that read no assigned variable, one row per group or
// distinct row in result order; then each item, left to right, combines them
// with the variables as last assigned.
AssignmentPlan Emitter::grouped_assignment(const Query& q, AssignmentPlan plan, const std::vector<TypeRef>& types,
                                           const std::set<std::string>& assigned) {
  const SelectCore& c = q.cores.front();
  const std::string construct = c.distinct ? "SELECT DISTINCT @variable = ..." : "SELECT @variable = ... GROUP BY";
  // The rows are chosen before any item runs: what chooses them may not
  // depend on the assignments.
  Query select;
  select.cores.push_back(clone(c));
  SelectCore& rows = select.cores.front();
  rows.items.clear();
  for (const OrderItem& o : q.order_by) {
    if (o.expr->kind == ExprKind::Literal) not_supported("ORDER BY position in " + construct);
    select.order_by.push_back(OrderItem{clone(*o.expr), o.descending});
  }
  if (reads_variable(select, assigned)) not_supported(construct + " choosing its rows by a variable it assigns");

  std::vector<ExprPtr> steps;
  std::vector<ExprPtr> values;
  for (const SelectItem& item : c.items) {
    steps.push_back(clone(*item.expr));
    split_row_values(steps.back(), assigned, values, construct);
  }
  for (ExprPtr& v : values) {
    SelectItem item;
    item.expr = std::move(v);
    rows.items.push_back(std::move(item));
  }
  if (rows.items.empty()) {  // one row per group, nothing read from it
    SelectItem one;
    one.expr = std::make_unique<Expr>();
    one.expr->kind = ExprKind::Literal;
    one.expr->literal = LiteralKind::Integer;
    one.expr->text = "1";
    rows.items.push_back(std::move(one));
  }
  CoreParts parts = core(rows, nullptr, &select.order_by);
  std::string sql = parts.select_head;
  for (size_t i = 0; i < parts.items.size(); ++i) sql += (i ? "," : "") + parts.items[i].sql;
  plan.rows = sql + parts.tail + order_by(select, parts.columns, &parts.scope) + parts.limit;

  Scope row;
  Source values_source;
  values_source.parameter_prefix = "@__g";
  for (size_t i = 0; i < parts.items.size(); ++i) {
    values_source.columns.push_back(
        OutputColumn{"__g" + std::to_string(i), parts.items[i].type, parts.items[i].nullable});
    plan.row_parameters.push_back("@__g" + std::to_string(i));
  }
  row.sources.push_back(std::move(values_source));
  plan.row_by_row = true;
  for (size_t i = 0; i < steps.size(); ++i) {
    plan.steps[i].value_sql = "SELECT " + assign_to_variable(expr(*steps[i], row), types[i]);
  }
  return plan;
}

}  // namespace qomar::db::tsql
