/*
 * Finds columns by case-insensitive name and writes SQLite identifiers and string literals,
 * doubling each embedded quote character.
 */
#include "platform/db/tsql/catalog.h"

#include "platform/db/tsql/lexer.h"

namespace qomar::db::tsql {

int TableInfo::find(std::string_view column) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    // The first matching column wins; -1 means none.
    if (iequals(columns[i].name, column)) return static_cast<int>(i);
  }
  return -1;
}

std::string TableInfo::sql_name() const { return (temporary ? "temp." : "main.") + quote_identifier(name); }

std::string quote_identifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // Example: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string quote_string(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // Example: it's becomes 'it''s'.
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

}  // namespace qomar::db::tsql
