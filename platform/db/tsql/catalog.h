// The tables and views a statement can name, with their T-SQL column types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/tsql/types.h"

namespace qomar::db::tsql {

struct ColumnInfo {
  std::string name;
  TypeRef type;
  bool nullable = true;
  bool identity = false;
};

struct TableInfo {
  std::string name;        // as created
  bool temporary = false;  // a `#` table of this connection
  bool view = false;
  std::vector<ColumnInfo> columns;         // in creation order
  std::vector<std::string> clustered_key;  // CREATE CLUSTERED INDEX or a clustered primary key

  // Index of a column by case-insensitive name, or -1.
  int find(std::string_view column) const;
  // How SQLite names the object in a statement: temp."#x" or main."x".
  std::string sql_name() const;
};

// Name lookup for the translator. Names match case-insensitively; a name that
// starts with `#` is a temporary table of the connection.
class Catalog {
 public:
  virtual ~Catalog() = default;
  // The table or view, or nullptr when there is none.
  virtual const TableInfo* find(std::string_view name) = 0;
};

// Double-quoted SQLite identifier.
std::string quote_identifier(std::string_view name);
// Single-quoted SQLite string literal.
std::string quote_string(std::string_view text);

}  // namespace qomar::db::tsql
