// Reading SQLite values as the T-SQL types the translator inferred.
#pragma once

#include <string_view>

#include "platform/db/tsql/types.h"
#include "platform/db/value.h"

struct sqlite3_value;

namespace qomar::db::sqlite {

// The value of a result cell whose T-SQL type is `type`: money and decimal as
// Decimal rounded to the type's scale, datetime text as DateTime, bit as bool,
// integers as int64. '' reads as 0 in a numeric column and 1900-01-01 in a
// datetime column (a union column that SQL Server would have converted).
Value read_value(sqlite3_value* v, const tsql::TypeRef& type);

// The client-side type of a column whose static type is unknown, judged by
// one of its values.
SqlType type_of_value(sqlite3_value* v);

// Parses canonical datetime text; false when it is not one.
bool parse_datetime(std::string_view text, DateTime& out);

}  // namespace qomar::db::sqlite
