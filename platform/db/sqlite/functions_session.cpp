// The state of the calling connection's session: @@TRANCOUNT, and the
// settings its batch runs under.
#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {

SessionSettings& session_settings() {
  thread_local SessionSettings settings;
  return settings;
}

namespace {

// SQLite does not nest transactions (a savepoint is not one, as on SQL
// Server), so the count is 1 inside a transaction and 0 outside.
void trancount(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_int(context, sqlite3_get_autocommit(sqlite3_context_db_handle(context)) ? 0 : 1);
}

}  // namespace

int register_session_functions(sqlite3* handle) {
  // The result follows the session, not the arguments.
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_trancount", 0, trancount, SQLITE_UTF8},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
