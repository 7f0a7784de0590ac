// The embedded backend: T-SQL batches run on SQLite with SQL Server's meaning.
//
// Each connection owns one sqlite3 handle on the database file (WAL, a busy
// timeout), so its `#` tables live in that handle's temp schema and no other
// connection sees them. Batches are parsed, translated against the catalog and
// run statement by statement; what SQLite has no statement for (IF, DECLARE,
// SET, running-total UPDATE, SELECT INTO) is interpreted here.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qomar::db::sqlite {

// Opens the database file at `path` as open_connection says: an existing,
// non-empty regular file as it is, or with OpenMode::Create a file created
// when missing and set to write-ahead logging. Throws DbError when the file cannot
// be opened.
std::unique_ptr<Connection> open_sqlite(const std::string& path, OpenMode mode = OpenMode::Existing);

// The SQLite SQL a batch translates to on `connection` (which must come from
// open_sqlite), one entry per statement SQLite runs; interpreted statements
// appear as a comment. For debugging and tests: nothing is executed, so names
// created earlier in the same batch are unknown.
std::vector<std::string> translate_batch(Connection& connection, std::string_view batch);

}  // namespace qomar::db::sqlite
