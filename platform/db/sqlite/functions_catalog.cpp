// object_id(), object_name() and objectproperty() over the tables and views
// of the main database and the connection's '#' tables, for the engine's
// "if exists (select * from sysobjects ...)" tests and people's
// "if object_id('tempdb..#x') is not null" ones. A '#' table's id is
// negative, as SQL Server gives it, so that it never names a table of the
// main database.
#include <string>

#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

std::string_view unbracketed(std::string_view part) {
  if (part.size() >= 2 && part.front() == '[' && part.back() == ']') return part.substr(1, part.size() - 2);
  return part;
}

// The bare object name of "N'[dbo].[x]'", "[dbo].[x]", "dbo.x" or "x";
// `in_tempdb` tells whether the first of three parts names tempdb
// ("tempdb..#x", "tempdb.dbo.#x").
std::string_view object_name(std::string_view name, bool& in_tempdb) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.size() >= 3 && (name.front() == 'N' || name.front() == 'n') && name[1] == '\'' && name.back() == '\'') {
    name = name.substr(2, name.size() - 3);
  } else if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') {
    name = name.substr(1, name.size() - 2);
  }
  // The parts of a dotted name; dots inside brackets belong to the name.
  size_t start = 0;
  size_t first_dot = std::string_view::npos;
  int dots = 0;
  bool in_brackets = false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '[') in_brackets = true;
    if (name[i] == ']') in_brackets = false;
    if (name[i] == '.' && !in_brackets) {
      if (first_dot == std::string_view::npos) first_dot = i;
      ++dots;
      start = i + 1;
    }
  }
  in_tempdb = dots == 2 && sqlite3_stricmp(std::string(unbracketed(name.substr(0, first_dot))).c_str(), "tempdb") == 0;
  return unbracketed(name.substr(start));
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

// The sqlite_master type of an OBJECT_ID type: 'U' a table, 'V' a view;
// nullptr for the types (procedures, functions, constraints ...) the
// embedded database has no objects of.
const char* master_type(std::string_view type) {
  while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
  if (type == "U" || type == "u") return "table";
  if (type == "V" || type == "v") return "view";
  return nullptr;
}

// OBJECT_ID(name [, type]).
void object_id(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  bool in_tempdb = false;
  const std::string_view name = object_name(value_text(argv[0]), in_tempdb);
  // A '#' table lives in tempdb: named without "tempdb.." its id is NULL, as
  // from a user database; named with it, it is the connection's table.
  const bool temporary = !name.empty() && name.front() == '#';
  if (name.empty() || temporary != in_tempdb) return sqlite3_result_null(context);
  const char* type = argc > 1 ? master_type(value_text(argv[1])) : "";
  if (type == nullptr) return sqlite3_result_null(context);
  lookup(
      context,
      temporary ? "select -rowid from temp.sqlite_master where type = 'table' and name = ?1 collate nocase and "
                  "?2 in ('', type)"
                : "select rowid from main.sqlite_master where type in ('table','view') and name = ?1 collate nocase "
                  "and ?2 in ('', type)",
      [&](sqlite3_stmt* s) {
        const int rc = sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        return rc == SQLITE_OK ? sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC) : rc;
      },
      [&](sqlite3_stmt* s) { sqlite3_result_int64(context, sqlite3_column_int64(s, 0)); });
}

// OBJECT_NAME(id): the name of a table or view of the main database; NULL for
// a '#' table, which is in tempdb.
void object_name_of(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const int64_t id = sqlite3_value_int64(argv[0]);
  lookup(
      context, "select name from main.sqlite_master where rowid = ?1 and type in ('table','view')",
      [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, id); },
      [&](sqlite3_stmt* s) {
        sqlite3_result_text(context, reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), -1, SQLITE_TRANSIENT);
      });
}

// OBJECTPROPERTY(id, property): IsUserTable and IsTable 1 for a table, IsView
// 1 for a view, else 0; NULL for an unknown id or another property, as SQL
// Server answers a property it does not have.
void objectproperty(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (any_null(context, argc, argv)) return;
  const char* property = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const bool table = sqlite3_stricmp(property, "IsUserTable") == 0 || sqlite3_stricmp(property, "IsTable") == 0;
  if (!table && sqlite3_stricmp(property, "IsView") != 0) return sqlite3_result_null(context);
  const int64_t id = sqlite3_value_int64(argv[0]);
  lookup(
      context,
      table ? "select type = 'table' from main.sqlite_master where rowid = ?1 and type in ('table','view')"
            : "select type = 'view' from main.sqlite_master where rowid = ?1 and type in ('table','view')",
      [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, id); },
      [&](sqlite3_stmt* s) { sqlite3_result_int(context, sqlite3_column_int(s, 0)); });
}

}  // namespace

int register_catalog_functions(sqlite3* handle) {
  // They read the schema, so their result is not a function of the arguments.
  static constexpr FunctionEntry kFunctions[] = {
      {"object_id", 1, object_id, SQLITE_UTF8},
      {"object_id", 2, object_id, SQLITE_UTF8},
      {"object_name", 1, object_name_of, SQLITE_UTF8},
      {"objectproperty", 2, objectproperty, SQLITE_UTF8},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
