// The catalog one SQLite connection sees: its own `#` tables (kept in memory,
// as only this connection can create them), the shared tables and views of
// the database file (read from sqlite_master, cached until the schema
// changes), and the `sysobjects` view.
#pragma once

#include <map>
#include <string>

#include "platform/db/tsql/catalog.h"

struct sqlite3;

namespace qomar::db::sqlite {

class SessionCatalog : public tsql::Catalog {
 public:
  explicit SessionCatalog(sqlite3* handle);

  const tsql::TableInfo* find(std::string_view name) override;

  void add_temporary(tsql::TableInfo table);
  void remove(std::string_view name);
  void set_clustered_key(std::string_view table, std::vector<std::string> key);
  // Forget cached shared tables when the database schema has changed.
  void refresh();

 private:
  const tsql::TableInfo* load_shared(const std::string& key, std::string_view name);

  sqlite3* handle_;
  std::map<std::string, tsql::TableInfo> temporary_;
  std::map<std::string, tsql::TableInfo> shared_;
  std::map<std::string, std::vector<std::string>> shared_clustered_;
  tsql::TableInfo sysobjects_;
  int schema_version_ = -1;
};

}  // namespace qomar::db::sqlite
