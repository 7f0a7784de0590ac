// Queries: FROM items, select lists, grouping checks, UNION and ORDER BY.
#include "platform/db/sqlite/emitter/emitter_internal.h"

#include <cassert>
#include <functional>
#include <set>

namespace qomar::db::tsql {

// Looks the name up in the catalog and raises the invalid-object error when it is absent, so
// callers can rely on the returned reference.
const TableInfo& Emitter::require_table(const std::string& name) {
  const TableInfo* t = catalog_.find(name);
  if (!t) fail(kInvalidObject, "Invalid object name '" + name + "'.");
  return *t;
}

// Builds a FROM source from a catalog table. Each column keeps its catalog type and nullability;
// outer joins widen the nullability later in table_ref.
Emitter::Source Emitter::table_source(const TableInfo& table, const std::string& alias, std::string sql_alias) {
  Source s;
  // Qualifiers match the alias when one is written, otherwise the table's own name.
  s.exposed = alias.empty() ? table.name : alias;
  s.table_name = table.name;
  s.sql_alias = std::move(sql_alias);
  s.table = &table;
  for (const ColumnInfo& c : table.columns) s.columns.push_back(OutputColumn{c.name, c.type, c.nullable});
  return s;
}

// Translates one FROM item to SQL and appends its sources to `scope`, so later items and the ON
// conditions can resolve columns against them.
std::string Emitter::table_ref(const TableRef& t, const Scope* outer, Scope& scope) {
  switch (t.kind) {
    case TableRef::Kind::Table: {
      const TableInfo& table = require_table(t.name);
      const std::string exposed = t.alias.empty() ? table.name : t.alias;
      // Exposed names are compared case-insensitively across every source already in this scope,
      // including members of enclosing joins; `t` and `T` collide.
      for (const Source& s : scope.sources) {
        if (iequals(s.exposed, exposed)) {
          fail(kDuplicateExposedName,
               "The objects \"" + exposed + "\" and \"" + s.exposed +
                   "\" in the FROM clause have the same exposed names. Use correlation names to distinguish them.");
        }
      }
      // The SQL alias is the quoted exposed name, so a qualifier written in T-SQL resolves to the
      // same name in the emitted SQL.
      std::string sql_alias = quote_identifier(exposed);
      scope.sources.push_back(table_source(table, t.alias, sql_alias));
      const std::string object = in_view_ ? quote_identifier(table.name) : table.sql_name();
      return object + " AS " + sql_alias;
    }
    case TableRef::Kind::Derived: {
      // The subquery sees only `outer`, not the sibling FROM items of this select. Named aliasing
      // gives its unnamed columns positional names, which are then rejected just below.
      EmittedQuery sub = query(*t.query, outer, AliasMode::Named);
      Source s;
      s.exposed = t.alias;
      s.sql_alias = quote_identifier(t.alias);
      std::set<std::string> seen;
      for (size_t i = 0; i < sub.columns.size(); ++i) {
        const OutputColumn& c = sub.columns[i];
        if (c.name.empty()) {
          fail(kDerivedColumnUnnamed,
               "No column name was specified for column " + std::to_string(i + 1) + " of '" + t.alias + "'.");
        }
        // Duplicate detection lowercases the names: a derived table with columns `x` and `X`
        // fails.
        if (!seen.insert(to_lower(c.name)).second) {
          fail(kDuplicateDerivedColumn,
               "The column '" + c.name + "' was specified multiple times for '" + t.alias + "'.");
        }
        OutputColumn oc = c;
        // A column that is only a NULL literal, such as `SELECT NULL AS x`, gets an integer type
        // once it is a derived column.
        if (oc.type.null_literal) oc.type = TypeRef::integer();
        s.columns.push_back(oc);
      }
      scope.sources.push_back(std::move(s));
      return "(" + sub.sql + ") AS " + quote_identifier(t.alias);
    }
    case TableRef::Kind::Join: {
      std::string left = table_ref(*t.left, outer, scope);
      // Remembers where the right side's sources begin, so an outer join can mark just those
      // columns nullable.
      const size_t right_first = scope.sources.size();
      std::string right = table_ref(*t.right, outer, scope);
      // `a JOIN (b JOIN c ON ...) ON ...`: SQLite reads a join on the right only in parentheses.
      if (t.right->kind == TableRef::Kind::Join) right = "(" + right + ")";
      // Rows on the right of a LEFT or FULL join may be missing, so their columns become nullable
      // even if the catalog says NOT NULL.
      if (t.join == JoinType::Left || t.join == JoinType::Full) {
        for (size_t i = right_first; i < scope.sources.size(); ++i) {
          for (OutputColumn& c : scope.sources[i].columns) c.nullable = true;
        }
      }
      // Indexed by the JoinType value, so this order must follow the enum's order.
      static const char* kJoin[] = {" JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
      std::string sql = left + kJoin[static_cast<int>(t.join)] + right;
      // The ON condition is translated after both sides are in scope, so it can name columns from
      // either side and from earlier items.
      if (t.on) sql += " ON " + expr(*t.on, scope).sql;
      return sql;
    }
  }
  return {};
}

// Comma-separated FROM items all add to one scope, in the order written.
void Emitter::add_sources(const std::vector<TableRefPtr>& from, const Scope* outer, Scope& scope, std::string& sql) {
  for (size_t i = 0; i < from.size(); ++i) {
    if (i) sql += ", ";
    sql += table_ref(*from[i], outer, scope);
  }
}

// ---------------------------------------------------------------- SELECT --

Emitter::CoreParts Emitter::core(const SelectCore& c, const Scope* outer, const std::vector<OrderItem>* order) {
  // WITH ROLLUP is written as a union of groupings instead.
  if (c.rollup) return rollup_core(c, outer, order);
  CoreParts parts;
  parts.scope.outer = outer;
  std::string from_sql;
  add_sources(c.from, outer, parts.scope, from_sql);
  for (const SelectItem& item : c.items) {
    // A select that assigns variables runs as its own statement, never as part of a query.
    if (!item.variable.empty()) {
      fail(kAssignmentWithRetrieval,
           "A SELECT statement that assigns a value to a variable must not be combined with data-retrieval "
           "operations.");
    }
    if (item.star) {
      // An unqualified star always matches. A qualified one must find a source with that exposed
      // name.
      bool matched = item.star_qualifier.empty();
      for (const Source& s : parts.scope.sources) {
        if (!item.star_qualifier.empty() && !iequals(s.exposed, item.star_qualifier)) continue;
        matched = true;
        for (size_t i = 0; i < s.columns.size(); ++i) {
          Value v;
          v.sql = s.sql_alias + "." + quote_identifier(s.columns[i].name);
          v.column_name = s.columns[i].name;
          v.type = s.columns[i].type;
          v.nullable = s.columns[i].nullable;
          parts.items.push_back(v);
          parts.columns.push_back(s.columns[i]);
        }
      }
      if (!matched) {
        fail(kMultiPartNotBound, "The multi-part identifier \"" + item.star_qualifier + "\" could not be bound.");
      }
      // Even `SELECT *` with no FROM items is rejected.
      if (parts.scope.sources.empty()) fail(kNoTableToSelectFrom, "Must specify table to select from.");
      continue;
    }
    Value v = expr(*item.expr, parts.scope);
    OutputColumn col;
    // An unaliased expression has no name here; query() then gives it a positional alias or leaves
    // it unnamed.
    col.name = !item.alias.empty() ? item.alias : v.column_name;
    col.type = v.type;
    col.nullable = v.nullable;
    parts.items.push_back(v);
    parts.columns.push_back(col);
  }
  check_grouping(c, parts.scope, order, &parts.columns);
  parts.select_head = c.distinct ? "SELECT DISTINCT " : "SELECT ";
  if (!from_sql.empty()) parts.tail += " FROM " + from_sql;
  if (c.where) parts.tail += " WHERE " + expr(*c.where, parts.scope).sql;
  if (!c.group_by.empty()) {
    parts.tail += " GROUP BY ";
    for (size_t i = 0; i < c.group_by.size(); ++i) {
      Value g = expr(*c.group_by[i], parts.scope);
      if (i) parts.tail += ",";
      // Text keys group under the database collation, so values equal under that collation fall in
      // one group.
      parts.tail += g.type.is_text() ? g.sql + kCollate : g.sql;
    }
  }
  if (c.having) {
    parts.tail += " HAVING " + expr(*c.having, parts.scope).sql;
    // Without GROUP BY the whole table is one group. SQLite takes a HAVING
    // only where the select list aggregates: a count that changes nothing
    // makes it so.
    const bool list_aggregates = std::any_of(c.items.begin(), c.items.end(),
                                             [](const SelectItem& i) { return i.expr && has_aggregate(*i.expr); });
    if (c.group_by.empty() && !list_aggregates) {
      // count(*) is never negative, so the first item's value is unchanged, but the select list
      // now aggregates.
      parts.items.front().sql = "(CASE WHEN count(*) >= 0 THEN " + parts.items.front().sql + " END)";
    }
  }
  if (c.top) {
    Value t = expr(*c.top, parts.scope);
    // TOP becomes a LIMIT; query() decides where it goes, after ORDER BY or inside a union member.
    parts.limit = " LIMIT " + t.sql;
  }
  return parts;
}

namespace {

// The first column reference of `e` outside aggregates and grouped
// expressions that names a column of this select's own FROM items.
const Expr* ungrouped_column(const Expr& e, const std::vector<ExprPtr>& keys,
                             const std::function<bool(const Expr&)>& is_local,
                             const std::function<bool(const Expr&, const Expr&)>& same_column) {
  for (const ExprPtr& k : keys) {
    // A subexpression equal to a group key is grouped as a whole. With GROUP BY a+b, the item
    // (a+b)*2 passes.
    if (same_expr(*k, e)) return nullptr;
    // Keys and references that resolve to the same column also match, so `t.a` is grouped by `a`.
    if (e.kind == ExprKind::Column && k->kind == ExprKind::Column && same_column(e, *k)) return nullptr;
  }
  // Columns inside an aggregate are never searched.
  if (e.kind == ExprKind::Function && is_aggregate(e.name)) return nullptr;
  // Columns that do not resolve to this select's sources pass; outer references are constants per
  // group.
  if (e.kind == ExprKind::Column) return is_local(e) ? &e : nullptr;
  for (const ExprPtr& a : e.args) {
    if (!a) continue;
    if (const Expr* found = ungrouped_column(*a, keys, is_local, same_column)) return found;
  }
  return nullptr;
}

}  // namespace

// SQL Server rejects a grouped select whose items or HAVING name a column that
// is neither grouped nor aggregated (SQLite would pick a value from any row).
void Emitter::check_grouping(const SelectCore& c, const Scope& scope, const std::vector<OrderItem>* order,
                             const std::vector<OutputColumn>* outputs) {
  // HAVING without GROUP BY makes the whole table one group.
  bool grouped = !c.group_by.empty() || c.having;
  // An aggregate in any select item makes the whole select grouped.
  for (const SelectItem& item : c.items) grouped = grouped || (item.expr && has_aggregate(*item.expr));
  if (!grouped) return;
  // The FROM item and column a reference names in this select, or {-1, -1}.
  auto resolve = [&](const Expr& e) -> std::pair<int, int> {
    // The last name part is the column; the part before it, when present, is the source qualifier.
    const std::string& col = e.names.back();
    for (size_t s = 0; s < scope.sources.size(); ++s) {
      const Source& src = scope.sources[s];
      if (e.names.size() > 1 && !iequals(src.exposed, e.names[e.names.size() - 2])) continue;
      for (size_t i = 0; i < src.columns.size(); ++i) {
        if (iequals(src.columns[i].name, col)) return {static_cast<int>(s), static_cast<int>(i)};
      }
    }
    return {-1, -1};
  };
  auto is_local = [&](const Expr& e) { return resolve(e).first >= 0; };
  auto same_column = [&](const Expr& a, const Expr& b) {
    const auto ra = resolve(a);
    // Two references are the same only when both resolve, to one source and one column index.
    return ra.first >= 0 && ra == resolve(b);
  };
  auto check = [&](const Expr& e, const char* clause, int number = kNotInGroupBy) {
    if (const Expr* bad = ungrouped_column(e, c.group_by, is_local, same_column)) {
      fail(number, "Column '" + join_names(bad->names) + "' is invalid in the " + clause +
                       " because it is not contained in either an aggregate function or the GROUP BY clause.");
    }
  };
  for (const SelectItem& item : c.items) {
    // A star expands to ungrouped columns, so it is always rejected in a grouped select.
    if (item.star) {
      fail(kNotInGroupBy,
           "Column '*' is invalid in the select list because it is not contained in either an aggregate "
           "function or the GROUP BY clause.");
    }
    check(*item.expr, "select list");
  }
  if (c.having) check(*c.having, "HAVING clause");
  // ORDER BY sorts the groups: by what the select list names or computes,
  // or by grouped or aggregated values (SQLite would sort by any row's value).
  if (!order) return;
  for (const OrderItem& item : *order) {
    const Expr& e = *item.expr;
    // Literal order items are positions or constants, which are always allowed.
    if (e.kind == ExprKind::Literal) continue;
    // An unqualified name matching an output column sorts by that output, as in ORDER BY total
    // where total is an alias.
    const bool output_name = e.kind == ExprKind::Column && e.names.size() == 1 && outputs &&
                             std::any_of(outputs->begin(), outputs->end(),
                                         [&](const OutputColumn& o) { return iequals(o.name, e.names[0]); });
    // An expression written exactly as a select item sorts by that item.
    const bool listed = std::any_of(c.items.begin(), c.items.end(),
                                    [&](const SelectItem& i) { return i.expr && same_expr(*i.expr, e); });
    if (!output_name && !listed) check(e, "ORDER BY clause", kNotInGroupByOrderBy);
  }
}

std::string Emitter::order_by(const Query& q, const std::vector<OutputColumn>& columns, const Scope* core_scope,
                              const CoreParts* rollup) {
  if (q.order_by.empty()) return {};
  // A null core scope comes from a compound or rollup query; only output columns can be named
  // then.
  const bool compound = q.cores.size() > 1 || core_scope == nullptr;
  std::string sql = " ORDER BY ";
  for (size_t i = 0; i < q.order_by.size(); ++i) {
    const OrderItem& item = q.order_by[i];
    const Expr& e = *item.expr;
    // For a rollup, an order item that is not an output column sorts by the hidden union column
    // built for it.
    if (rollup && i < rollup->order_terms.size() && !rollup->order_terms[i].sql.empty()) {
      const Value& hidden = rollup->order_terms[i];
      sql += (i ? "," : "") + hidden.sql + (hidden.type.is_text() ? kCollate : "") + (item.descending ? " DESC" : "");
      continue;
    }
    int position = -1;
    // ORDER BY 2 over three output columns gives position 2; ORDER BY 4 or 0 fails.
    if (e.kind == ExprKind::Literal && e.literal == LiteralKind::Integer) {
      position = std::atoi(e.text.c_str());
      if (position < 1 || position > static_cast<int>(columns.size())) {
        fail(kOrderByPositionOutOfRange,
             "The ORDER BY position number " + e.text + " is out of range of the number of items in the select list.");
      }
    } else if (e.kind == ExprKind::Column && (e.names.size() == 1 || compound)) {
      for (size_t c = 0; c < columns.size(); ++c) {
        if (iequals(columns[c].name, e.names.back())) {
          position = static_cast<int>(c) + 1;
          break;
        }
      }
    }
    const std::vector<SelectItem>& first_items = q.cores.front().items;
    const bool items_are_columns =
        std::none_of(first_items.begin(), first_items.end(), [](const SelectItem& s) { return s.star; });
    if (position < 0 && compound && items_are_columns) {
      // ORDER BY of a UNION: an expression written as in the first select's list.
      for (size_t c = 0; c < first_items.size() && c < columns.size(); ++c) {
        if (same_expr(*first_items[c].expr, e)) {
          position = static_cast<int>(c) + 1;
          break;
        }
      }
    }
    // Under DISTINCT the term must be a selected column or expression; otherwise SQLite could sort
    // by a discarded row's value.
    if (position < 0 && !compound && q.cores.front().distinct) {
      // SELECT DISTINCT sorts by what it selects (SQLite would sort by any row's value).
      for (size_t c = 0; c < first_items.size() && c < columns.size() && items_are_columns; ++c) {
        const Expr& listed = *first_items[c].expr;
        const bool same_column = listed.kind == ExprKind::Column && e.kind == ExprKind::Column &&
                                 iequals(listed.names.back(), e.names.back());
        // There is no break here, so when several items match, the last one wins.
        if (same_column || same_expr(listed, e)) position = static_cast<int>(c) + 1;
      }
      if (position < 0) {
        fail(kOrderByNotInDistinct, "ORDER BY items must appear in the select list if SELECT DISTINCT is specified.");
      }
    }
    std::string term;
    TypeRef type;
    if (position > 0) {
      // Positions are emitted as numbers, which SQLite reads as result-column references.
      term = std::to_string(position);
      type = columns[position - 1].type;
    } else {
      if (compound) {
        fail(kOrderByNotInUnion,
             "ORDER BY items must appear in the select list if the statement contains a UNION, INTERSECT or EXCEPT "
             "operator.");
      }
      // A plain select sorts by any expression over its own FROM items.
      Value v = expr(e, *core_scope);
      term = v.sql;
      type = v.type;
    }
    if (i) sql += ",";
    sql += term;
    if (type.is_text()) sql += kCollate;
    if (item.descending) sql += " DESC";
  }
  return sql;
}

EmittedQuery Emitter::query(const Query& q, const Scope* outer, AliasMode aliases) {
  // Precondition: there is one UNION flag between each pair of cores.
  assert(!q.cores.empty() && q.union_all.size() == q.cores.size() - 1);
  std::vector<CoreParts> cores;
  for (const SelectCore& c : q.cores) {
    // INTO is allowed only on the first core of a query that is not nested.
    if (!c.into.empty() && (cores.size() > 0 || outer))
      fail(kSyntaxErrorNearKeyword, "Incorrect syntax near the keyword 'into'.");
    // ORDER BY takes part in the grouping check only when there is no UNION, because in a union it
    // sorts the union's outputs.
    cores.push_back(core(c, outer, q.cores.size() == 1 ? &q.order_by : nullptr));
  }
  EmittedQuery out;
  out.columns = cores.front().columns;
  for (size_t b = 1; b < cores.size(); ++b) {
    if (cores[b].columns.size() != out.columns.size()) {
      fail(kUnionColumnCount,
           "All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions "
           "in "
           "their target lists.");
    }
    for (size_t i = 0; i < out.columns.size(); ++i) {
      // Each output column takes the unified type of all members, and it is nullable if any
      // member's column is.
      out.columns[i].type = unify(out.columns[i].type, cores[b].columns[i].type);
      out.columns[i].nullable = out.columns[i].nullable || cores[b].columns[i].nullable;
    }
  }
  const bool compound = cores.size() > 1;
  for (size_t b = 0; b < cores.size(); ++b) {
    CoreParts& c = cores[b];
    std::string sql = c.select_head;
    for (size_t i = 0; i < c.items.size(); ++i) {
      if (i) sql += ",";
      // Union members are coerced to the unified column type so that every member yields the same
      // type.
      std::string item = compound ? coerce(c.items[i], out.columns[i].type) : c.items[i].sql;
      // Text results keep the collation through DISTINCT, UNION and outer queries.
      if (out.columns[i].type.is_text() && !c.items[i].is_column()) item += kCollate;
      sql += item;
      // Output names come from the first member only; later members are unaliased.
      if (b == 0) {
        const std::string& name = out.columns[i].name;
        const std::string positional = "_c" + std::to_string(i + 1);
        // Example: in Named mode, an unnamed second item gets `AS "_c2"` (quoted as
        // quote_identifier does); in Positional mode every item gets _c1.._cn.
        if (aliases == AliasMode::Positional || (aliases == AliasMode::Named && name.empty())) {
          sql += " AS " + quote_identifier(positional);
        } else if (!name.empty()) {
          sql += " AS " + quote_identifier(name);
        }
      }
    }
    sql += c.tail;
    if (!c.limit.empty() && compound) {
      // A TOP inside a union member applies to that member alone.
      sql = "SELECT * FROM (" + sql + c.limit + ")";
    }
    if (b) out.sql += q.union_all[b - 1] ? " UNION ALL " : " UNION ";
    out.sql += sql;
  }
  // A rollup passes its CoreParts only when it stands alone; that is how hidden order terms are
  // found.
  out.sql += order_by(q, out.columns, compound || cores.front().compound ? nullptr : &cores.front().scope,
                      compound ? nullptr : &cores.front());
  // A single select's LIMIT follows ORDER BY, so TOP picks rows after sorting.
  if (!compound && !cores.front().limit.empty()) out.sql += cores.front().limit;
  for (OutputColumn& c : out.columns) {
    // An all-NULL-literal union column gets integer type, matching derived tables.
    if (c.type.null_literal && compound) c.type = TypeRef::integer();
  }
  return out;
}

EmittedQuery Emitter::select(const Query& q) {
  // A top-level query has no outer scope and uses the default alias mode.
  EmittedQuery out = query(q, nullptr);
  for (OutputColumn& c : out.columns) {
    // A column that is only NULL literals reports integer type to the caller.
    if (c.type.null_literal) c.type = TypeRef::integer();
  }
  return out;
}

}  // namespace qomar::db::tsql
