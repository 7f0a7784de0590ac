// The catalog one SQLite connection sees: its own `#` tables (kept in memory,
// as only this connection can create them), the shared tables and views of
// the database file (read from sqlite_master, cached with the handle until the
// schema changes), and the `sysobjects` view.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/db/tsql/catalog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qomar::db::sqlite {

// A new catalog generation, never given out before in this process. A
// translation is reused only in the generation it was made in, so numbers
// unique across connections let translations outlive a session safely.
uint64_t new_catalog_generation();

// The shared tables and views of a handle's file, as read at one schema
// version, kept from one session of the handle to the next.
struct SharedTables {
  bool read = false;  // whether schema_version has been read
  int schema_version = -1;
  // The catalog's generation while it holds these tables and no `#` table
  // has been made, changed or dropped in the session.
  uint64_t generation = 0;
  std::map<std::string, tsql::TableInfo> tables;
  // The index CREATE CLUSTERED INDEX made on each table, by the table's name
  // as sqlite_master writes it; read in one pass when first needed.
  bool clustered_indexes_read = false;
  std::map<std::string, std::string> clustered_indexes;
};

class SessionCatalog : public tsql::Catalog {
 public:
  // `shared` is the memory of `handle`; both outlive the catalog or its close().
  SessionCatalog(sqlite3* handle, SharedTables& shared);
  ~SessionCatalog() override;
  SessionCatalog(const SessionCatalog&) = delete;
  SessionCatalog& operator=(const SessionCatalog&) = delete;

  const tsql::TableInfo* find(std::string_view name) override;

  void add_temporary(tsql::TableInfo table);
  void remove(std::string_view name);
  void set_clustered_key(std::string_view table, std::vector<std::string> key);
  // Forget cached shared tables when the database schema has changed.
  void refresh();
  // After a rollback: the schema version went back with it, and another
  // connection's commit may reach that version again with another schema,
  // so what was read inside the transaction is forgotten now.
  void forget_shared();
  // Finalizes the catalog's statements before its handle closes; the catalog
  // is not used afterwards.
  void close();
  // Changes with every change of the catalog this connection sees.
  uint64_t generation() const { return generation_; }

 private:
  const tsql::TableInfo* load_shared(const std::string& key, std::string_view name);
  std::vector<std::string> clustered_key(const std::string& table);
  void read_clustered_indexes();

  // A change of the session's own tables: the generations of SharedTables
  // no longer describe this catalog.
  void temporary_changed();

  sqlite3* handle_;
  SharedTables* shared_;
  std::map<std::string, tsql::TableInfo> temporary_;
  tsql::TableInfo sysobjects_;
  sqlite3_stmt* schema_version_stmt_ = nullptr;
  bool temporary_changed_ = false;
  uint64_t generation_ = 0;
};

}  // namespace qomar::db::sqlite
