// object_id() and objectproperty() over the tables and views of the main
// database, for the engine's "if exists (select * from sysobjects ...)" tests.
#include <string>

#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

// The bare object name of "N'[dbo].[x]'", "[dbo].[x]", "dbo.x" or "x".
std::string_view object_name(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.size() >= 3 && (name.front() == 'N' || name.front() == 'n') && name[1] == '\'' && name.back() == '\'') {
    name = name.substr(2, name.size() - 3);
  } else if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') {
    name = name.substr(1, name.size() - 2);
  }
  // The last part of a dotted name; dots inside brackets belong to the name.
  size_t start = 0;
  bool in_brackets = false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '[') in_brackets = true;
    if (name[i] == ']') in_brackets = false;
    if (name[i] == '.' && !in_brackets) start = i + 1;
  }
  name.remove_prefix(start);
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return name;
}

// Looks one row up in main.sqlite_master on the calling handle: `sql` has one
// parameter, set by `bind`. Sets the function result itself: the first
// column through `found`, NULL when there is no row, the error otherwise.
template <typename Bind, typename Found>
void lookup(sqlite3_context* context, const char* sql, Bind bind, Found found) {
  sqlite3* handle = sqlite3_context_db_handle(context);
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = bind(statement);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    found(statement);
  } else if (rc == SQLITE_DONE) {
    sqlite3_result_null(context);
  } else {
    sqlite3_result_error(context, sqlite3_errmsg(handle), -1);
  }
  sqlite3_finalize(statement);
}

void object_id(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const std::string_view name = object_name(value_text(argv[0]));
  // A '#' table lives in tempdb; looked up from the user database its id is NULL.
  if (name.empty() || name.front() == '#') return sqlite3_result_null(context);
  lookup(
      context, "select rowid from main.sqlite_master where type in ('table','view') and name = ?1 collate nocase",
      [&](sqlite3_stmt* s) {
        return sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
      },
      [&](sqlite3_stmt* s) { sqlite3_result_int64(context, sqlite3_column_int64(s, 0)); });
}

// OBJECTPROPERTY(id, 'IsUserTable'): 1 for a table, 0 for a view, NULL for an
// unknown id or another property.
void objectproperty(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  if (sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])), "IsUserTable") != 0) {
    return sqlite3_result_null(context);
  }
  const int64_t id = sqlite3_value_int64(argv[0]);
  lookup(
      context, "select type = 'table' from main.sqlite_master where rowid = ?1 and type in ('table','view')",
      [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, id); },
      [&](sqlite3_stmt* s) { sqlite3_result_int(context, sqlite3_column_int(s, 0)); });
}

}  // namespace

int register_catalog_functions(sqlite3* handle) {
  // They read the schema, so their result is not a function of the arguments.
  static constexpr FunctionEntry kFunctions[] = {
      {"object_id", 1, object_id, SQLITE_UTF8},
      {"objectproperty", 2, objectproperty, SQLITE_UTF8},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
