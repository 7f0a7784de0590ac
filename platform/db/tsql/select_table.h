// The table a SELECT statement reads, as the statement names it.
#pragma once

#include <string>
#include <string_view>

namespace qomar::db::tsql {

// The name after the FROM of the statement's outer select, as written
// ("tmpArGroupGenLdg", "#t", "[dbo].[x]"); "" when the outer select reads no
// named table or the text does not tokenize.
std::string table_of_select(std::string_view statement);

}  // namespace qomar::db::tsql
