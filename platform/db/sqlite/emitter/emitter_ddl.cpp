// CREATE TABLE, SELECT ... INTO, CREATE VIEW and CREATE INDEX.
#include "platform/db/sqlite/emitter/emitter_internal.h"

#include <cassert>
#include <set>

namespace qomar::db::tsql {

std::string Emitter::create_table(const Statement& s, TableInfo& table) {
  assert(s.kind == StatementKind::CreateTable);
  table.name = s.table;
  // A name starting with '#' makes a SQLite TEMP table.
  table.temporary = !s.table.empty() && s.table[0] == '#';
  std::string sql = std::string("CREATE ") + (table.temporary ? "TEMP " : "") + "TABLE " + table.sql_name() + "(";
  // Column names are compared in lower case, so Id and ID count as duplicates.
  std::set<std::string> seen;
  // Defaults are compiled in an empty scope, so they can name no column.
  Scope empty;
  const std::string primary_key =
      std::string(" PRIMARY KEY") + (s.primary_key_nonclustered ? std::string(" ") + kNonclusteredKeyMark : "");
  for (size_t i = 0; i < s.column_defs.size(); ++i) {
    const ColumnDef& c = s.column_defs[i];
    if (!seen.insert(to_lower(c.name)).second) {
      fail(kDuplicateColumnName, "Column names in each table must be unique. Column name '" + c.name + "' in table '" +
                                     s.table + "' is specified more than once.");
    }
    if (i) sql += ", ";
    sql += quote_identifier(c.name) + " ";
    if (c.identity) {
      // An identity column always becomes SQLite's INTEGER PRIMARY KEY AUTOINCREMENT, whatever
      // type was declared. It is therefore also the key.
      sql += "INTEGER" + primary_key + " AUTOINCREMENT";
    } else {
      sql += declared_type(c.type);
      if (c.type.is_text()) sql += kCollate;
      if (c.not_null) sql += " NOT NULL";
      if (c.primary_key) sql += primary_key;
      if (c.unique) sql += " UNIQUE";
      if (c.default_value) {
        Value v = expr(*c.default_value, empty);
        // The default is converted to the column's type. A NULL literal is written as plain NULL
        // in place of its converted text.
        std::string d = assign(v, c.type);
        if (v.is_null_literal()) d = "NULL";
        sql += " DEFAULT (" + d + ")";
      }
    }
    // A primary-key column is recorded as non-nullable even without NOT NULL.
    table.columns.push_back(ColumnInfo{c.name, c.type, !c.not_null && !c.primary_key, c.identity});
    if (c.primary_key && !s.primary_key_nonclustered) table.clustered_key = {c.name};
  }
  if (!s.primary_key.empty()) {
    // A table-level key replaces any column-level clustered key. Its columns are checked against
    // table.columns, which by now holds every column.
    if (!s.primary_key_nonclustered) table.clustered_key = s.primary_key;
    sql += "," + primary_key + " (";
    for (size_t i = 0; i < s.primary_key.size(); ++i) {
      if (table.find(s.primary_key[i]) < 0) {
        fail(kColumnNotInTable, "Column name '" + s.primary_key[i] + "' does not exist in the target table or view.");
      }
      sql += (i ? "," : "") + quote_identifier(s.primary_key[i]);
    }
    sql += ")";
  }
  for (const std::vector<std::string>& key : s.unique_keys) {
    sql += ", UNIQUE (";
    for (size_t i = 0; i < key.size(); ++i) {
      if (table.find(key[i]) < 0) {
        fail(kColumnNotInTable, "Column name '" + key[i] + "' does not exist in the target table or view.");
      }
      sql += (i ? "," : "") + quote_identifier(key[i]);
    }
    sql += ")";
  }
  sql += ")";
  return sql;
}

std::pair<std::string, std::string> Emitter::select_into(const Query& q, TableInfo& table) {
  assert(!q.cores.empty() && !q.cores.front().into.empty());
  table.name = q.cores.front().into;
  table.temporary = !table.name.empty() && table.name[0] == '#';
  // Named alias mode gives the output columns the names that become the new table's columns.
  EmittedQuery source = query(q, nullptr, AliasMode::Named);
  std::string create = std::string("CREATE ") + (table.temporary ? "TEMP " : "") + "TABLE " + table.sql_name() + "(";
  std::set<std::string> seen;
  std::string columns;
  for (size_t i = 0; i < source.columns.size(); ++i) {
    OutputColumn c = source.columns[i];
    if (c.name.empty()) {
      fail(kNoColumnName,
           "An object or column name is missing or empty. For SELECT INTO statements, verify each column has a "
           "name. For other statements, look for empty alias names.");
    }
    if (!seen.insert(to_lower(c.name)).second) {
      fail(kDuplicateColumnName, "Column names in each table must be unique. Column name '" + c.name + "' in table '" +
                                     table.name + "' is specified more than once.");
    }
    // A column holding only NULL has no type of its own and is created as int. For example, SELECT
    // NULL AS x INTO #t makes x int.
    if (c.type.null_literal) c.type = TypeRef::integer();
    if (i) {
      create += ", ";
      columns += ",";
    }
    create += quote_identifier(c.name) + " " + declared_type(c.type);
    if (c.type.is_text()) create += kCollate;
    // As on SQL Server, a column that can hold no NULL (a literal, isnull
    // with a literal, a NOT NULL column) is created NOT NULL.
    if (!c.nullable) create += " NOT NULL";
    columns += quote_identifier(c.name);
    table.columns.push_back(ColumnInfo{c.name, c.type, c.nullable, false});
  }
  create += ")";
  // The CREATE must run before the INSERT, which fills the table from the select.
  return {create, "INSERT INTO " + table.sql_name() + "(" + columns + ") " + source.sql};
}

std::string Emitter::create_view(const Statement& s) {
  assert(s.kind == StatementKind::CreateView && s.query);
  for (const SelectCore& c : s.query->cores) {
    if (!c.into.empty()) fail(kSyntaxErrorNearKeyword, "Incorrect syntax near the keyword 'into'.");
  }
  // in_view_ stays set only while the view's query is emitted. It is reset on both the normal path
  // and the exception path.
  in_view_ = true;
  EmittedQuery q;
  try {
    q = query(*s.query, nullptr, AliasMode::Named);
  } catch (...) {
    in_view_ = false;
    throw;
  }
  in_view_ = false;
  // A count that differs in either direction, more or fewer, raises kViewFewerColumns.
  if (!s.columns.empty() && s.columns.size() != q.columns.size()) {
    fail(kViewFewerColumns, "'" + s.name + "' has fewer columns than were specified in the column list.");
  }
  std::string names, types;
  for (size_t i = 0; i < q.columns.size(); ++i) {
    std::string name = s.columns.empty() ? q.columns[i].name : s.columns[i];
    if (name.empty()) {
      fail(kViewColumnUnnamed, "Create View or Function failed because no column name was specified for column " +
                                   std::to_string(i + 1) + ".");
    }
    TypeRef t = q.columns[i].type.null_literal ? TypeRef::integer() : q.columns[i].type;
    names += (i ? "," : "") + quote_identifier(name);
    // The names are joined by ';' because view_column_types splits on that character.
    types += (i ? ";" : "") + type_name(t);
  }
  // The T-SQL column types ride along in a comment: SQLite keeps the text of
  // the CREATE VIEW, and expression columns have no declared type otherwise.
  return "CREATE VIEW main." + quote_identifier(s.name) + "(" + names + ") AS /*tsql-types:" + types + "*/ " + q.sql;
}

std::vector<TypeRef> Emitter::view_column_types(std::string_view sql) {
  std::vector<TypeRef> out;
  const size_t start = sql.find("/*tsql-types:");
  if (start == std::string_view::npos) return out;
  const size_t end = sql.find("*/", start);
  std::string_view list = sql.substr(start + 13, end - start - 13);
  while (!list.empty()) {
    const size_t semi = list.find(';');
    std::string_view item = list.substr(0, semi);
    std::string base(item.substr(0, item.find('(')));
    int a1 = -2, a2 = -2;
    if (size_t open = item.find('('); open != std::string_view::npos) {
      std::string args(item.substr(open + 1, item.find(')') - open - 1));
      if (args == "max") {
        a1 = -1;
      } else {
        a1 = std::atoi(args.c_str());
        if (size_t comma = args.find(','); comma != std::string::npos) a2 = std::atoi(args.c_str() + comma + 1);
      }
    }
    // A type name that type_from_name does not know becomes unknown, so positions stay aligned
    // with the view's columns.
    out.push_back(type_from_name(base, a1, a2).value_or(TypeRef::unknown()));
    if (semi == std::string_view::npos) break;
    list.remove_prefix(semi + 1);
  }
  return out;
}

std::string Emitter::create_index(const Statement& s, const TableInfo& table) {
  assert(s.kind == StatementKind::CreateIndex);
  // A clustered index says so in its name: every connection reads the row
  // order of a shared table from it.
  std::string sql = std::string("CREATE ") + (s.unique ? "UNIQUE " : "") + "INDEX " +
                    (table.temporary ? "temp." : "main.") +
                    quote_identifier(s.name + "@" + to_lower(table.name) + (s.clustered ? kClusteredIndexSuffix : "")) +
                    " ON " + quote_identifier(table.name) + "(";
  // The columns are checked only after the statement head is built. A failure discards the whole
  // statement.
  for (size_t i = 0; i < s.columns.size(); ++i) {
    if (table.find(s.columns[i]) < 0) {
      fail(kColumnNotInTable, "Column name '" + s.columns[i] + "' does not exist in the target table or view.");
    }
    sql += (i ? "," : "") + quote_identifier(s.columns[i]);
  }
  return sql + ")";
}

}  // namespace qomar::db::tsql
