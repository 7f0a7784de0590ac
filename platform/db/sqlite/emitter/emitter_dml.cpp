// INSERT, UPDATE (direct, in two steps, or row by row for running totals),
// DELETE, and the SELECTs of IF conditions and variable assignments.
#include "platform/db/sqlite/emitter/emitter_internal.h"

#include <cassert>

namespace qomar::db::tsql {

// Builds one SQLite INSERT from a T-SQL INSERT. It picks the target columns, checks the number of
// supplied values against them, and converts each value to its column's type with assign.
std::string Emitter::insert(const Statement& s) {
  assert(s.kind == StatementKind::Insert);
  const TableInfo& table = require_table(s.table);
  if (table.view) fail(kViewNotUpdatable, "View or function '" + table.name + "' is not updatable.");
  // Indexes into table.columns. Value i is stored in column targets[i].
  std::vector<int> targets;
  // With no column list, every non-identity column is a target, in table order. For example,
  // columns (id identity, a, b) give targets {1, 2}.
  if (s.columns.empty()) {
    for (size_t i = 0; i < table.columns.size(); ++i) {
      if (!table.columns[i].identity) targets.push_back(static_cast<int>(i));
    }
  } else {
    for (const std::string& c : s.columns) {
      // find returns a negative index for an unknown name, and that name is refused before the
      // index is used.
      const int i = table.find(c);
      if (i < 0) fail(kInvalidColumn, "Invalid column name '" + c + "'.");
      targets.push_back(i);
    }
  }
  std::string sql = "INSERT INTO " + table.sql_name();
  // DEFAULT VALUES takes no column list, so it returns before the parenthesized list is written.
  if (s.default_values) return sql + " DEFAULT VALUES";
  sql += "(";
  for (size_t i = 0; i < targets.size(); ++i) sql += (i ? "," : "") + quote_identifier(table.columns[targets[i]].name);
  sql += ") ";
  // VALUES rows are translated with an empty scope, so no column name inside them can bind.
  Scope empty;
  if (!s.values.empty()) {
    sql += "VALUES ";
    for (size_t r = 0; r < s.values.size(); ++r) {
      const auto& row = s.values[r];
      // A row whose width differs from the targets fails. Without a column list, the
      // table-definition message is used; otherwise the message names the longer side. For
      // example, INSERT t(a,b) VALUES(1,2,3) has 3 > 2 and gives the fewer-columns error.
      if (row.size() != targets.size()) {
        if (s.columns.empty())
          fail(kInsertColumnMismatch, "Column name or number of supplied values does not match table definition.");
        if (row.size() > targets.size()) {
          fail(kInsertFewerColumnsThanValues,
               "There are fewer columns in the INSERT statement than values specified in the VALUES clause. The "
               "number of values in the VALUES clause must match the number of columns specified in the INSERT "
               "statement.");
        }
        fail(kInsertMoreColumnsThanValues,
             "There are more columns in the INSERT statement than values specified in the VALUES clause. The number "
             "of values in the VALUES clause must match the number of columns specified in the INSERT statement.");
      }
      // Rows after the first are joined with commas: VALUES (...),(...).
      sql += r ? ",(" : "(";
      for (size_t i = 0; i < row.size(); ++i) {
        Value v = expr(*row[i], empty);
        // Each value is converted to the type of the column at the same position in targets.
        sql += (i ? "," : "") + assign(v, table.columns[targets[i]].type);
      }
      sql += ")";
    }
    return sql;
  }
  const Query& q = *s.query;
  // A rollup core goes through the general query path below, together with multi-select queries.
  if (q.cores.size() == 1 && !q.cores[0].rollup) {
    // One select: convert its items in place, which keeps its ORDER BY and so the insertion order.
    CoreParts c = core(q.cores[0], nullptr);
    if (c.items.size() != targets.size()) {
      fail(kInsertColumnMismatch, "Column name or number of supplied values does not match table definition.");
    }
    std::string select = c.select_head;
    for (size_t i = 0; i < c.items.size(); ++i) {
      select += (i ? "," : "") + assign(c.items[i], table.columns[targets[i]].type);
      // Items keep their names as aliases, matching the c.columns that order_by receives, so ORDER
      // BY terms naming them still resolve.
      if (!c.columns[i].name.empty()) select += " AS " + quote_identifier(c.columns[i].name);
    }
    select += c.tail + order_by(q, c.columns, &c.scope) + c.limit;
    return sql + select;
  }
  // Positional aliases name the output columns "_c1", "_c2", and so on, and the outer SELECT below
  // reads them by position.
  EmittedQuery source = query(q, nullptr, AliasMode::Positional);
  if (source.columns.size() != targets.size()) {
    fail(kInsertColumnMismatch, "Column name or number of supplied values does not match table definition.");
  }
  // Several selects: convert on the way out of the union, whose columns are named by position.
  std::string select = "SELECT ";
  for (size_t i = 0; i < targets.size(); ++i) {
    Value v;
    // Target i reads union column "_c(i+1)", so the first target reads "_c1". The column's type
    // comes from source.columns, so assign knows what it converts from.
    v.sql = quote_identifier("_c" + std::to_string(i + 1));
    v.type = source.columns[i].type;
    select += (i ? "," : "") + assign(v, table.columns[targets[i]].type);
  }
  // The result has the shape INSERT INTO t("a","b") SELECT conv("_c1"),conv("_c2") FROM (union).
  return sql + select + " FROM (" + source.sql + ")";
}

namespace {

// Keeps the last matching reference and the number of matches, so a count above one means the name
// is ambiguous.
struct TargetMatch {
  const TableRef* ref = nullptr;
  int count = 0;
};

// Searches both sides of every join. Only plain table references are matched, and any other kind
// of reference is skipped.
void find_target(const TableRef& t, const std::string& name, TargetMatch& by_alias, TargetMatch& by_name) {
  if (t.kind == TableRef::Kind::Join) {
    find_target(*t.left, name, by_alias, by_name);
    find_target(*t.right, name, by_alias, by_name);
    return;
  }
  if (t.kind != TableRef::Kind::Table) return;
  // A reference whose alias matches counts only as an alias match; its table name is not checked
  // then.
  if (!t.alias.empty() && iequals(t.alias, name)) {
    by_alias.ref = &t;
    ++by_alias.count;
  } else if (iequals(t.name, name)) {
    by_name.ref = &t;
    ++by_name.count;
  }
}

// The FROM item an UPDATE or DELETE with a FROM list changes: the item
// aliased `name`, or the one reference to table `name`. When the list has
// neither, the table joins it as one more item (first in the list).
const TableRef& modified_item(std::vector<TableRefPtr>& from, const std::string& name) {
  TargetMatch by_alias, by_name;
  for (const TableRefPtr& t : from) find_target(*t, name, by_alias, by_name);
  // An alias match wins even when other references carry the table's name.
  if (by_alias.count == 1) return *by_alias.ref;
  // A name match is used only when no alias matched and exactly one reference has that name.
  if (by_alias.count == 0 && by_name.count == 1) return *by_name.ref;
  if (by_alias.count == 0 && by_name.count == 0) {
    auto extra = std::make_unique<TableRef>();
    extra->kind = TableRef::Kind::Table;
    extra->name = name;
    // The new item is owned by from, which must outlive the returned reference.
    from.insert(from.begin(), std::move(extra));
    return *from.front();
  }
  // Reached with several alias matches, or with no alias match and several name matches.
  fail(kAmbiguousTable, "The table '" + name + "' is ambiguous.");
}

// Deep-copies the FROM list with clone, so modified_item can add an item without changing the
// statement.
std::vector<TableRefPtr> clone_from(const std::vector<TableRefPtr>& from) {
  std::vector<TableRefPtr> copy;
  copy.reserve(from.size());
  for (const TableRefPtr& t : from) copy.push_back(clone(*t));
  return copy;
}

}  // namespace

namespace {

// True when e, or any argument nested inside it, is a scalar subquery, IN (subquery) or EXISTS.
// Null arguments are skipped. Any such SET value or WHERE sends an UPDATE through the two-step
// plan.
bool reads_subquery(const Expr& e) {
  if (e.kind == ExprKind::Subquery || e.kind == ExprKind::InQuery || e.kind == ExprKind::Exists) return true;
  for (const ExprPtr& a : e.args) {
    if (a && reads_subquery(*a)) return true;
  }
  return false;
}

}  // namespace

// The temp table for n SET items. Updates with the same number of items share one table.
std::string update_values_table(int n) { return "temp." + quote_identifier("__update_values_" + std::to_string(n)); }

// Columns are rid INTEGER PRIMARY KEY, then v1 through vn. For example, n = 2 gives (rid INTEGER
// PRIMARY KEY, v1, v2). IF NOT EXISTS lets later updates of the same width reuse the table.
std::string create_update_values_table(int n) {
  std::string sql = "CREATE TEMP TABLE IF NOT EXISTS " + quote_identifier("__update_values_" + std::to_string(n)) +
                    "(rid INTEGER PRIMARY KEY";
  for (int i = 1; i <= n; ++i) sql += ", v" + std::to_string(i);
  return sql + ")";
}

// Returns either plan.direct, or a two-step plan in which fill stages new values keyed by target
// rowid and apply copies them into the target. The steps are needed when there is a FROM list or a
// subquery in a SET value or the WHERE.
UpdatePlan Emitter::update(const Statement& s) {
  assert(s.kind == StatementKind::Update);
  UpdatePlan plan;
  bool needs_steps = !s.from.empty();
  for (const SetItem& item : s.sets) needs_steps = needs_steps || reads_subquery(*item.expr);
  if (s.where && reads_subquery(*s.where)) needs_steps = true;
  if (!needs_steps) {
    const TableInfo& table = require_table(s.table);
    if (table.view) fail(kViewNotUpdatable, "View or function '" + table.name + "' is not updatable.");
    Scope scope;
    scope.sources.push_back(table_source(table, "", quote_identifier(table.name)));
    std::string sql = "UPDATE " + table.sql_name() + " SET ";
    for (size_t i = 0; i < s.sets.size(); ++i) {
      const SetItem& item = s.sets[i];
      // Only the last part of a column name selects the column. The part before it must be the
      // table name, so SET t.a passes on table t and SET x.a fails as unbound.
      const int col = table.find(item.column.back());
      if (col < 0) fail(kInvalidColumn, "Invalid column name '" + item.column.back() + "'.");
      if (item.column.size() > 1 && !iequals(item.column[item.column.size() - 2], table.name)) {
        fail(kMultiPartNotBound, "The multi-part identifier \"" + join_names(item.column) + "\" could not be bound.");
      }
      Value v = expr(*item.expr, scope);
      sql += (i ? "," : "") + quote_identifier(table.columns[col].name) + "=" + assign(v, table.columns[col].type);
    }
    const std::string where = s.where ? expr(*s.where, scope).sql : std::string();
    // TOP becomes a rowid IN subquery carrying the LIMIT. The subquery has no ORDER BY, so it
    // takes whichever n rows SQLite returns first.
    if (s.top) {
      // TOP (n): n of the rows the condition selects.
      sql += " WHERE rowid IN (SELECT rowid FROM " + table.sql_name() + (where.empty() ? "" : " WHERE " + where) +
             " LIMIT " + expr(*s.top, Scope{}).sql + ")";
    } else if (!where.empty()) {
      sql += " WHERE " + where;
    }
    plan.direct = sql;
    return plan;
  }
  // UPDATE x SET ... FROM ...: x is the FROM table aliased x, or the one FROM
  // reference to table x; each target row takes the values of its first
  // matching FROM row, with NULLs for an unmatched LEFT JOIN. Rows of the
  // FROM in which the target has no row (x on the outer side of a join)
  // change nothing.
  std::vector<TableRefPtr> from = clone_from(s.from);
  // The target is looked up in the cloned list, which may gain the table as a new first item.
  const TableRef* target = &modified_item(from, s.table);
  const TableInfo& table = require_table(target->name);
  if (table.view) fail(kViewNotUpdatable, "View or function '" + table.name + "' is not updatable.");
  // The exposed name that qualifies the target's rowid: its alias if it has one, otherwise the
  // table name.
  const std::string target_alias = target->alias.empty() ? table.name : target->alias;
  Scope scope;
  std::string from_sql;
  add_sources(from, nullptr, scope, from_sql);
  const int n = static_cast<int>(s.sets.size());
  std::string values, sets;
  for (int i = 0; i < n; ++i) {
    const SetItem& item = s.sets[i];
    const int col = table.find(item.column.back());
    if (col < 0) fail(kInvalidColumn, "Invalid column name '" + item.column.back() + "'.");
    // The qualifier may be the alias or the name written after UPDATE. When t is aliased x, both
    // SET x.a and SET t.a pass.
    if (item.column.size() > 1 && !iequals(item.column[item.column.size() - 2], target_alias) &&
        !iequals(item.column[item.column.size() - 2], s.table)) {
      fail(kMultiPartNotBound, "The multi-part identifier \"" + join_names(item.column) + "\" could not be bound.");
    }
    Value v = expr(*item.expr, scope);
    // values collects ",expr" for each item, placed after the rowid in the staging SELECT. sets
    // maps each column to u.v(i+1); two items give "a"=u.v1,"b"=u.v2.
    values += "," + assign(v, table.columns[col].type);
    sets += (i ? "," : "") + quote_identifier(table.columns[col].name) + "=u.v" + std::to_string(i + 1);
  }
  std::string names = "rid";
  for (int i = 1; i <= n; ++i) names += ",v" + std::to_string(i);
  plan.value_count = n;
  const std::string target_rowid = quote_identifier(target_alias) + ".rowid";
  // rid is the primary key, so INSERT OR IGNORE keeps only the first staged row per target row and
  // drops later join rows. The IS NOT NULL filter removes FROM rows that have no target row.
  plan.fill = "INSERT OR IGNORE INTO " + update_values_table(n) + "(" + names + ") SELECT " + target_rowid + values +
              " FROM " + from_sql + " WHERE " + target_rowid + " IS NOT NULL" +
              (s.where ? " AND (" + expr(*s.where, scope).sql + ")" : std::string()) +
              (s.top ? " LIMIT " + expr(*s.top, Scope{}).sql : std::string());
  // Joins the target to the staged values on rowid = rid through UPDATE ... FROM.
  plan.apply = "UPDATE " + table.sql_name() + " AS \"__target\" SET " + sets + " FROM " + update_values_table(n) +
               " AS u WHERE \"__target\".rowid = u.rid";
  return plan;
}

// Plans an UPDATE that also sets variables. select_rows lists the rows, each step evaluates one
// SET item against the current row bound as parameters, and write_row stores the columns that were
// written.
RowUpdatePlan Emitter::row_update(const Statement& s) {
  assert(s.kind == StatementKind::Update &&
         std::any_of(s.sets.begin(), s.sets.end(), [](const SetItem& i) { return !i.variable.empty(); }));
  RowUpdatePlan plan;
  if (s.top) fail(kNotSupported, "Keyword or statement option 'TOP' is not supported in this version of SQL Server.");
  // The running-total form names one table: directly, or as the only FROM item.
  std::string alias;
  std::string table_name = s.table;
  if (!s.from.empty()) {
    // Only one plain table is accepted in FROM; a join or any other kind of item fails.
    if (s.from.size() != 1 || s.from[0]->kind != TableRef::Kind::Table) {
      fail(kSyntaxError, "A running-total UPDATE supports one FROM table only.");
    }
    table_name = s.from[0]->name;
    alias = s.from[0]->alias;
    // The name after UPDATE must match either the FROM item's alias or its table name.
    if (!iequals(alias, s.table) && !iequals(table_name, s.table)) {
      fail(kInvalidObject, "Invalid object name '" + s.table + "'.");
    }
  }
  const TableInfo& table = require_table(table_name);
  plan.table = &table;
  const std::string exposed = alias.empty() ? table.name : alias;

  Scope rows;
  rows.sources.push_back(table_source(table, alias, quote_identifier(exposed)));
  // The rowid comes first, then every table column in order, so column i is at position i+1 of
  // each row.
  std::string select = "SELECT " + quote_identifier(exposed) + ".rowid";
  for (const ColumnInfo& c : table.columns) select += "," + quote_identifier(exposed) + "." + quote_identifier(c.name);
  select += " FROM " + table.sql_name() + " AS " + quote_identifier(exposed);
  if (s.where) select += " WHERE " + expr(*s.where, rows).sql;
  // Rows are ordered by the clustered key, with text columns under kCollate, and then by rowid to
  // break ties. Key names not found are skipped; with no key, the order is rowid alone.
  select += " ORDER BY ";
  for (const std::string& k : table.clustered_key) {
    const int col = table.find(k);
    if (col < 0) continue;
    select += quote_identifier(exposed) + "." + quote_identifier(table.columns[col].name);
    if (table.columns[col].type.is_text()) select += kCollate;
    select += ",";
  }
  select += quote_identifier(exposed) + ".rowid";
  plan.select_rows = select;

  Scope params;
  // Column references become parameters named by column index, so the third column reads @__c2 and
  // each step sees the current row's values.
  params.sources.push_back(table_source(table, alias, ""));
  params.sources.back().parameter_prefix = "@__c";
  // Marks the columns some item assigns; only these appear in write_row.
  std::vector<bool> written(table.columns.size(), false);
  for (const SetItem& item : s.sets) {
    RowUpdatePlan::Step step;
    Value v = expr(*item.expr, params);
    if (!item.column.empty()) {
      step.column = table.find(item.column.back());
      if (step.column < 0) fail(kInvalidColumn, "Invalid column name '" + item.column.back() + "'.");
      written[step.column] = true;
      // A column item yields the value converted to the column's type. An item with no column
      // keeps the expression's SQL as it is.
      step.value_sql = "SELECT " + assign(v, table.columns[step.column].type);
    } else {
      step.value_sql = "SELECT " + v.sql;
    }
    // The variable receives @__value, typed as the column when the item has one, otherwise as the
    // expression.
    if (!item.variable.empty()) {
      auto it = variables_.find(to_lower(item.variable));
      if (it == variables_.end())
        fail(kMustDeclareVariable, "Must declare the scalar variable \"" + item.variable + "\".");
      step.variable = to_lower(item.variable);
      Value holder;
      holder.sql = "@__value";
      holder.type = step.column >= 0 ? table.columns[step.column].type : v.type;
      step.variable_sql = "SELECT " + assign_to_variable(holder, it->second);
    }
    plan.steps.push_back(std::move(step));
  }
  std::string update = "UPDATE " + table.sql_name() + " SET ";
  bool first = true;
  for (size_t i = 0; i < written.size(); ++i) {
    if (!written[i]) continue;
    // Each written column takes the parameter of its own index; for example, column 1 gets
    // "col"=@__c1.
    update += (first ? "" : ",") + quote_identifier(table.columns[i].name) + "=@__c" + std::to_string(i);
    first = false;
  }
  // Empty when no item writes a column, as when every item sets only variables.
  plan.write_row = first ? std::string() : update + " WHERE rowid=@__rowid";
  return plan;
}

// Deletes directly from a single table, or, with a FROM list, deletes the rowids a subquery over
// that list produces.
std::string Emitter::delete_rows(const Statement& s) {
  assert(s.kind == StatementKind::Delete);
  if (s.from.empty()) {
    const TableInfo& table = require_table(s.table);
    if (table.view) fail(kViewNotUpdatable, "View or function '" + table.name + "' is not updatable.");
    Scope scope;
    scope.sources.push_back(table_source(table, "", quote_identifier(table.name)));
    std::string sql = "DELETE FROM " + table.sql_name();
    const std::string where = s.where ? expr(*s.where, scope).sql : std::string();
    // Same rowid-subquery form as for UPDATE, since TOP needs a LIMIT.
    if (s.top) {
      // TOP (n): n of the rows the condition selects.
      return sql + " WHERE rowid IN (SELECT rowid FROM " + table.sql_name() + (where.empty() ? "" : " WHERE " + where) +
             " LIMIT " + expr(*s.top, Scope{}).sql + ")";
    }
    return where.empty() ? sql : sql + " WHERE " + where;
  }
  // DELETE x FROM ...: the rows of x that the FROM list (and WHERE) produce.
  std::vector<TableRefPtr> from = clone_from(s.from);
  const TableRef& target = modified_item(from, s.table);
  const TableInfo& table = require_table(target.name);
  if (table.view) fail(kViewNotUpdatable, "View or function '" + table.name + "' is not updatable.");
  Scope scope;
  std::string from_sql;
  add_sources(from, nullptr, scope, from_sql);
  // Qualifying rowid with the target's exposed name selects the target's rows from the joined
  // list.
  const std::string target_rowid = quote_identifier(target.alias.empty() ? table.name : target.alias) + ".rowid";
  return "DELETE FROM " + table.sql_name() + " WHERE rowid IN (SELECT " + target_rowid + " FROM " + from_sql +
         (s.where ? " WHERE " + expr(*s.where, scope).sql : std::string()) +
         (s.top ? " LIMIT " + expr(*s.top, Scope{}).sql : std::string()) + ")";
}

// Turns a condition into a one-row SELECT of 1 or 0. A NULL condition gives 0, because CASE WHEN
// does not take NULL as true.
std::string Emitter::condition(const Expr& e) {
  Scope empty;
  return "SELECT CASE WHEN " + expr(e, empty).sql + " THEN 1 ELSE 0 END";
}

// A one-row SELECT of the value converted for the variable's type, translated with no table in
// scope.
std::string Emitter::assignment(const Expr& e, const TypeRef& target) {
  Scope empty;
  return "SELECT " + assign_to_variable(expr(e, empty), target);
}

// Text assigned to a variable is cut to the variable's length, as CAST cuts
// it; only a column refuses text that does not fit.
std::string Emitter::assign_to_variable(const Value& v, const TypeRef& target) {
  // Text assigned to a text variable of non-negative length is cut by cast; for example, 'abcdef'
  // assigned to a variable of length 3 becomes 'abc'. All other cases go through assign.
  if (target.is_text() && target.length >= 0 && v.type.is_text()) return cast(v, target).sql;
  return assign(v, target);
}

}  // namespace qomar::db::tsql
