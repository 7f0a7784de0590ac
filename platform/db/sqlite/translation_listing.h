// The SQLite SQL a batch translates to, listed statement by statement, for
// debugging and tests (see translate_batch).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/tsql/catalog.h"

namespace qomar::db::sqlite {

// One entry per statement SQLite runs; interpreted statements appear as a
// comment. Nothing is executed, so names created earlier in the batch are
// unknown.
std::vector<std::string> list_translation(tsql::Catalog& catalog, std::string_view batch);

}  // namespace qomar::db::sqlite
