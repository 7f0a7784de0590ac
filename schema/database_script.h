// The accounting database as one T-SQL script for SQL Server's tools.
//
// The script holds the schema as schema/accounting.sql and components.sql
// write it, then every row of every table as multi-row INSERT statements,
// batches separated by GO lines as sqlcmd reads them. Its literals read the
// same under every DATEFORMAT and login language: dates in ISO 8601 with a
// 'T', money and decimals exact, text with a non-ASCII character as N'...'.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qomar::schema {

// Rows of one INSERT statement at most: SQL Server's limit for a table value
// constructor.
inline constexpr size_t kRowsPerInsert = 1000;

// The tables of the accounting database in the order the schema creates them.
std::vector<std::string> accounting_table_names();

// One value as a T-SQL literal: NULL, digits, exact decimal text, a date
// '2026-01-31T00:00:00', text quoted with its quotes doubled (N'...' when it
// holds a non-ASCII character; a control character spliced in as char(N), so
// that no line of the script is ever a GO line of the text).
std::string sql_value_literal(const db::Value& value);

// Writes the script of the database `source` (the accounting schema and every
// row it holds) to `out`. Throws db::DbError when `source` cannot be read.
void write_database_script(db::Connection& source, std::ostream& out);

}  // namespace qomar::schema
