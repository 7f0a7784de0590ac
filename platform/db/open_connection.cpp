/*
 * Resolves a connection string to a backend, opens SQLite or ODBC accordingly, and wraps the
 * connection first in tracing and then in the deadline limit.
 */
#include "platform/db/call_deadline.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/odbc/odbc_connection.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/db/tracing.h"

namespace qomar::db {

std::unique_ptr<Connection> open_connection(std::string_view connection_string, OpenMode mode) {
  ConnectionTarget target = resolve_connection_string(connection_string);
  if (target.backend == Backend::Sqlite)
    return limit_if_deadline(trace_if_enabled(sqlite::open_sqlite(target.sqlite_path, mode)));
  return limit_if_deadline(trace_if_enabled(odbc::open_odbc(target.odbc, target.password)));
}

}  // namespace qomar::db
