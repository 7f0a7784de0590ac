// The accounting database: creating its tables and views on a connection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qomar::schema {

// Creates every table and view of the accounting database (schema/accounting.sql)
// and the tables of the suite components (schema/components.sql)
// through `cn`: on SQL Server as written, on the embedded backend through its
// T-SQL translation. The database must not have them yet. Throws db::DbError.
void create_accounting_schema(db::Connection& cn);

// Runs an embedded script (schema/<file_name>) batch by batch.
void run_embedded_script(db::Connection& cn, std::string_view file_name);

// The batches of a script, split at lines that hold only GO (any case, blanks
// around it), as SQL Server's tools split them; "GO N" repeats the batch
// before it N times. Empty batches are dropped. Throws std::invalid_argument
// for a GO count of 0 or above 100,000.
std::vector<std::string> split_batches(std::string_view script);

}  // namespace qomar::schema
