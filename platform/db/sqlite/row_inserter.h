// Connection::insert_rows on the embedded backend: rows bound in their stored
// form (exact numbers as units, datetimes as canonical text) to one prepared
// INSERT, with no T-SQL text to lex, translate or bind per row.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/tsql/catalog.h"

struct sqlite3;

namespace qomar::db::sqlite {

// An inserter into `table`'s `columns` on `handle`. Throws DbError when a
// column is not in the table or the statement cannot be prepared.
std::unique_ptr<RowInserter> make_row_inserter(sqlite3* handle, const tsql::TableInfo& table,
                                               const std::vector<std::string>& columns);

}  // namespace qomar::db::sqlite
