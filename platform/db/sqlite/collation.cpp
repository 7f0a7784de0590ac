/*
 * Registers TSQL_CI with SQLite as a UTF-8 collation that passes both byte ranges to compare_text,
 * with no user data and no destructor.
 */
#include "platform/db/sqlite/collation.h"

#include <string_view>

#include "platform/db/collation.h"
#include "platform/db/sqlite/sqlite_api.h"

namespace qomar::db::sqlite {
namespace {

// SQLite passes lengths and does not zero-terminate the text, so each side becomes a string_view
// of its given length.
int collate(void*, int a_length, const void* a, int b_length, const void* b) {
  return compare_text(std::string_view(static_cast<const char*>(a), a_length),
                      std::string_view(static_cast<const char*>(b), b_length));
}

}  // namespace

int register_collation(sqlite3* handle) {
  return sqlite3_create_collation_v2(handle, kCollationName, SQLITE_UTF8, nullptr, collate, nullptr);
}

}  // namespace qomar::db::sqlite
