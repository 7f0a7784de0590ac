// libqomarsql: the TSQL_CI collation and the SQL Server functions as an SQLite
// loadable extension, so that the sqlite3 shell, Python's sqlite3 module and
// GUI tools can read and query a database the engine wrote:
//
//   sqlite3 demo.db -cmd '.load /usr/local/lib/libqomarsql'
//
// The functions are the engine's own sources compiled against the host's
// routine table (platform/db/sqlite/sqlite_api.h).
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/db/sqlite/functions.h"

// The entry point SQLite looks for first when none is named.
extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* handle, char** error,
                                                                             const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  qomar::db::sqlite::disable_bloom_filters(handle);
  const int rc = qomar::db::sqlite::register_tsql_functions(handle);
  if (rc != SQLITE_OK && error != nullptr) {
    *error = sqlite3_mprintf("libqomarsql: cannot register the TSQL_CI collation and the SQL Server functions: %s",
                             sqlite3_errmsg(handle));
  }
  return rc;
}
