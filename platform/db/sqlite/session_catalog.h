// The catalog one SQLite connection sees: its own `#` tables (kept in memory,
// as only this connection can create them), the shared tables and views of
// the database file (read from sqlite_master, cached until the schema
// changes), and the `sysobjects` view.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/db/tsql/catalog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qomar::db::sqlite {

class SessionCatalog : public tsql::Catalog {
 public:
  explicit SessionCatalog(sqlite3* handle);
  ~SessionCatalog() override;
  SessionCatalog(const SessionCatalog&) = delete;
  SessionCatalog& operator=(const SessionCatalog&) = delete;

  const tsql::TableInfo* find(std::string_view name) override;

  void add_temporary(tsql::TableInfo table);
  void remove(std::string_view name);
  void set_clustered_key(std::string_view table, std::vector<std::string> key);
  // Forget cached shared tables when the database schema has changed.
  void refresh();
  // Finalizes the catalog's statements before its handle closes; the catalog
  // is not used afterwards.
  void close();
  // Changes with every change of the catalog this connection sees.
  uint64_t generation() const { return generation_; }

 private:
  const tsql::TableInfo* load_shared(const std::string& key, std::string_view name);
  std::vector<std::string> clustered_key(const std::string& table);

  sqlite3* handle_;
  std::map<std::string, tsql::TableInfo> temporary_;
  std::map<std::string, tsql::TableInfo> shared_;
  tsql::TableInfo sysobjects_;
  int schema_version_ = -1;
  sqlite3_stmt* schema_version_stmt_ = nullptr;
  uint64_t generation_ = 0;
};

}  // namespace qomar::db::sqlite
