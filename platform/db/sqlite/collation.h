// The TSQL_CI collation: the database collation of the accounting database
// (case-insensitive, accent-sensitive, width-insensitive Chinese), as far as a
// GB18030 byte order can give it.
#pragma once

#include <cstdint>

struct sqlite3;

namespace qomar::db::sqlite {

inline constexpr const char* kCollationName = "TSQL_CI";

// The character a comparison sees in place of `cp`: upper-case letters become
// lower-case (ASCII, Latin-1, Greek, Cyrillic), full-width forms become their
// ASCII counterparts and the ideographic space a blank.
char32_t fold_character(char32_t cp);

// Registers TSQL_CI on a handle; returns an SQLite result code.
int register_collation(sqlite3* handle);

}  // namespace qomar::db::sqlite
