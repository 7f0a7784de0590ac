// Reading a result's columns and values from an ODBC statement.
#pragma once

#include <sql.h>

#include <string_view>

#include "platform/db/value.h"

namespace qomar::db::odbc {

// The SQL Server type of a column from the driver's type name ("money",
// "nvarchar", "int identity", "varchar(20)"), falling back to the ODBC type
// when the name is not one of SQL Server's.
SqlType column_type(SQLSMALLINT odbc_type, std::string_view type_name);

// Column `index` (1-based) of the current result.
Column describe_column(SQLHSTMT statement, SQLUSMALLINT index);

// The value of column `index` in the current row, read as its type gives:
// exact decimals from their text form, never through a double.
// Sets `failed` when the driver reports an error for the cell.
Value read_value(SQLHSTMT statement, SQLUSMALLINT index, const Column& column, bool& failed);

}  // namespace qomar::db::odbc
