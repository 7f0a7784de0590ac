// The ODBC backend: T-SQL passed unchanged to a server through unixODBC.
#pragma once

#include <memory>
#include <string_view>

#include "platform/db/connection.h"

namespace qomar::db::odbc {

// Connects with SQLDriverConnect. When the server is Microsoft SQL Server the
// session gets the settings an ADO client has (ANSI options on, NOCOUNT off,
// DATEFORMAT ymd). `password` is the password the string carries, scrubbed
// from every driver message. Throws DbError when the connection fails.
std::unique_ptr<Connection> open_odbc(std::string_view connection_string, std::string_view password = {});

}  // namespace qomar::db::odbc
