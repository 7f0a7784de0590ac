// ODBC diagnostic records as entries of the connection's error collection.
#pragma once

#include <sql.h>

#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qomar::db::odbc {

// Reads every diagnostic record of `handle`. Records of SQL state class "00"
// or "01" are informational (number 0), the others errors (kErrorInCommand). The
// driver's bracketed prefix ("[unixODBC][FreeTDS][SQL Server]") becomes the
// source; passwords and `secret` are scrubbed from the text.
std::vector<ErrorInfo> read_diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle, std::string_view secret);

// Class "01" is a warning; class "00" is success, which some drivers give a
// server's notice (PostgreSQL's NOTICE arrives as "00000").
inline bool is_informational(const ErrorInfo& info) {
  return info.sql_state.rfind("01", 0) == 0 || info.sql_state.rfind("00", 0) == 0;
}

}  // namespace qomar::db::odbc
