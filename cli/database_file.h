// A new database file of the embedded backend, for `init` and `demo`.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/db/connection.h"

namespace qomar::cli {

// Creates `file` with the accounting schema and the initial data of a new
// database whose calendar and first period of use start in `year`, then
// `fill` writes into it. The file is built under a temporary name beside it
// and moved into place when complete, so that a killed or failed run leaves
// no file (and an old file replaced only by a complete one). A file that
// exists is replaced only when `force` (with the files SQLite keeps beside it).
void create_database(const std::filesystem::path& file, bool force, int year,
                     const std::function<void(db::Connection&)>& fill);

// Writes `script`, a T-SQL script that makes on SQL Server the database that
// create_database(year, fill) would make (schema/database_script.h). The
// database is built in a directory of its own under the temporary directory,
// read into the script and removed; the script is written under a temporary
// name beside `script` and moved into place when complete. A script that
// exists is replaced only when `force`.
void create_database_script(const std::filesystem::path& script, bool force, int year,
                            const std::function<void(db::Connection&)>& fill);

}  // namespace qomar::cli
