// What the suite components share: the accounting database and the user named
// by a connection descriptor, and one statement run on that database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qomar::components {

// A new connection to the database of the descriptor's "ConnectString".
// Descriptor errors (a key given twice, no connection string) pass unchanged;
// a connection that cannot be opened raises the database's error.
std::unique_ptr<db::Connection> open_descriptor_database(const std::string& sdsn);

// The descriptor's "UserID" as a 16-bit integer.
int16_t descriptor_user_id(const std::string& sdsn);

// The first rowset of `statement` run with `params`; a database error is
// raised as the automation error the database client gives.
db::Rowset query_rows(db::Connection& connection, std::string_view statement,
                      const std::vector<db::Value>& params = {});

// The first column of the first row as an integer, 0 when there is no row or
// the value is NULL.
int64_t query_count(db::Connection& connection, std::string_view statement, const std::vector<db::Value>& params = {});

}  // namespace qomar::components
