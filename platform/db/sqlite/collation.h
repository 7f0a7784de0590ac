// The TSQL_CI collation: the database collation (platform/db/collation.h)
// registered on an SQLite handle.
#pragma once

struct sqlite3;

namespace qomar::db::sqlite {

inline constexpr const char* kCollationName = "TSQL_CI";

// Registers TSQL_CI on a handle; returns an SQLite result code.
int register_collation(sqlite3* handle);

}  // namespace qomar::db::sqlite
