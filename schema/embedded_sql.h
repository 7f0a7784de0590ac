// SQL scripts compiled into the library (every schema/*.sql file).
#pragma once

#include <optional>
#include <string_view>

namespace qomar::schema {

// The text of the embedded script `file_name` ("accounting.sql"), or nullopt.
std::optional<std::string_view> embedded_sql(std::string_view file_name);

}  // namespace qomar::schema
