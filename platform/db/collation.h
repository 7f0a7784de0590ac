// The database collation outside SQL: text compared as the accounting
// database compares it (case-insensitive, accent-sensitive, width-insensitive
// Chinese), as far as a GB18030 byte order can give it. The embedded backend
// registers it with SQLite as TSQL_CI; a recordset sorts and filters with it.
#pragma once

#include <string_view>

namespace qomar::db {

// The character a comparison sees in place of `cp`: upper-case letters become
// lower-case (ASCII, Latin-1, Greek, Cyrillic), full-width forms become their
// ASCII counterparts and the ideographic space a blank.
char32_t fold_character(char32_t cp);

// -1, 0 or 1 as `a` sorts before, with or after `b`. Trailing blanks do not
// count: the shorter text is compared as if padded with blanks.
int compare_text(std::string_view a, std::string_view b);

}  // namespace qomar::db
