#include "platform/db/sqlite/session_catalog.h"

#include <sqlite3.h>

#include <atomic>
#include <cassert>
#include <utility>

#include "platform/db/sqlite/emitter/emitter.h"
#include "platform/db/tsql/errors.h"
#include "platform/db/tsql/lexer.h"

namespace qomar::db::sqlite {
namespace {

using tsql::ColumnInfo;
using tsql::TableInfo;
using tsql::TypeRef;

std::string column_text(sqlite3_stmt* stmt, int i) {
  const unsigned char* t = sqlite3_column_text(stmt, i);
  // A NULL column reads as an empty string.
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

uint64_t new_catalog_generation() {
  static std::atomic<uint64_t> last{0};
  // Pre-incremented from 0, so the first value is 1 and 0 is never returned.
  return ++last;
}

SessionCatalog::SessionCatalog(sqlite3* handle, SharedTables& shared) : handle_(handle), shared_(&shared) {
  // sysobjects is described here as a temporary view with four columns; it is never looked up in
  // the file.
  sysobjects_.name = "sysobjects";
  sysobjects_.temporary = true;
  sysobjects_.view = true;
  sysobjects_.columns = {ColumnInfo{"id", TypeRef::integer(), false}, ColumnInfo{"name", TypeRef::nvarchar(128), false},
                         ColumnInfo{"xtype", TypeRef{SqlType::Char, 2}, false},
                         ColumnInfo{"type", TypeRef{SqlType::Char, 2}, false}};
}

SessionCatalog::~SessionCatalog() { sqlite3_finalize(schema_version_stmt_); }

void SessionCatalog::close() {
  // Leaves the pointer null, so the destructor's finalize has nothing left to release.
  sqlite3_finalize(std::exchange(schema_version_stmt_, nullptr));
  handle_ = nullptr;
  shared_ = nullptr;
}

void SessionCatalog::refresh() {
  assert(handle_ != nullptr);
  int version = -1;
  if (!schema_version_stmt_) {
    sqlite3_prepare_v3(handle_, "PRAGMA main.schema_version", -1, SQLITE_PREPARE_PERSISTENT, &schema_version_stmt_,
                       nullptr);
  }
  if (schema_version_stmt_ && sqlite3_step(schema_version_stmt_) == SQLITE_ROW) {
    version = sqlite3_column_int(schema_version_stmt_, 0);
  }
  sqlite3_reset(schema_version_stmt_);
  // An unread cache or any change of version, up or down, drops every cached table and the
  // clustered-index map with it.
  if (!shared_->read || version != shared_->schema_version) {
    // Changed by this or any other connection, the schema is read afresh.
    shared_->read = true;
    shared_->schema_version = version;
    shared_->generation = new_catalog_generation();
    shared_->tables.clear();
    shared_->clustered_indexes_read = false;
    // The shared generation changed under a session whose own tables differ, so the session takes
    // a fresh generation of its own.
    if (temporary_changed_) generation_ = new_catalog_generation();
  }
  // While no `#` table has changed, the session shares the generation of the cached tables.
  if (!temporary_changed_) generation_ = shared_->generation;
}

void SessionCatalog::forget_shared() {
  // Clearing `read` makes refresh reload even when the version number matches the cached one.
  shared_->read = false;
  refresh();
}

void SessionCatalog::temporary_changed() {
  temporary_changed_ = true;
  generation_ = new_catalog_generation();
}

const TableInfo* SessionCatalog::find(std::string_view name) {
  const std::string key = tsql::to_lower(name);
  // Names starting with '#' are looked up only in this session's map, never in the file.
  if (!name.empty() && name[0] == '#') {
    auto it = temporary_.find(key);
    return it == temporary_.end() ? nullptr : &it->second;
  }
  if (key == "sysobjects") return &sysobjects_;
  auto it = shared_->tables.find(key);
  if (it != shared_->tables.end()) return &it->second;
  // A name not in the file is not cached, so each lookup of it queries sqlite_master again.
  return load_shared(key, name);
}

const TableInfo* SessionCatalog::load_shared(const std::string& key, std::string_view name) {
  sqlite3_stmt* stmt = nullptr;
  // Matched without case, and the name is stored as sqlite_master writes it, not as asked.
  sqlite3_prepare_v2(handle_,
                     "SELECT type, name, sql FROM main.sqlite_master WHERE type IN ('table','view') AND "
                     "name = ?1 COLLATE NOCASE",
                     -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  TableInfo table;
  std::string sql;
  const bool found = sqlite3_step(stmt) == SQLITE_ROW;
  if (found) {
    table.view = column_text(stmt, 0) == "view";
    table.name = column_text(stmt, 1);
    sql = column_text(stmt, 2);
  }
  sqlite3_finalize(stmt);
  if (!found) return nullptr;

  // table_info yields one row per column: its name, declared type, NOT NULL flag and primary-key
  // position.
  const std::string pragma = "PRAGMA main.table_info(" + tsql::quote_identifier(table.name) + ")";
  if (sqlite3_prepare_v2(handle_, pragma.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  std::map<int, std::string> primary_key;  // by position in the key
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ColumnInfo c;
    c.name = column_text(stmt, 1);
    // Position 0 means the column is not in the primary key.
    if (const int position = sqlite3_column_int(stmt, 5); position > 0) primary_key[position] = c.name;
    const std::string declared = column_text(stmt, 2);
    // The statement is finalized before the throw so the handle holds no open statement.
    if (tsql::inexact_declaration(declared)) {
      sqlite3_finalize(stmt);
      throw tsql::TsqlError(kUserError, "Column '" + c.name + "' of table '" + table.name + "' is declared " +
                                            declared +
                                            ": the database was made by an earlier version that kept money and "
                                            "decimal values inexactly. Recreate it (qledger init or qledger demo).");
    }
    c.type = tsql::type_from_declared(declared);
    // An INTEGER column in the primary key is treated as an identity column.
    if (declared == "INTEGER" && sqlite3_column_int(stmt, 5) > 0) c.identity = true;
    // A column is nullable only when it has no NOT NULL and is not in the primary key.
    c.nullable = sqlite3_column_int(stmt, 3) == 0 && sqlite3_column_int(stmt, 5) == 0;
    table.columns.push_back(c);
  }
  sqlite3_finalize(stmt);
  if (table.view) {
    const std::vector<TypeRef> types = tsql::Emitter::view_column_types(sql);
    // View types come from translating the view's SQL and are matched by position; any columns
    // beyond the shorter list keep their declared types.
    for (size_t i = 0; i < table.columns.size() && i < types.size(); ++i) table.columns[i].type = types[i];
  }
  if (!table.view) table.clustered_key = clustered_key(table.name);
  // Without a clustered index, a primary key orders the rows unless it was
  // declared NONCLUSTERED.
  if (!table.view && table.clustered_key.empty() && sql.find(tsql::kNonclusteredKeyMark) == std::string::npos) {
    // The map orders columns by key position: PRIMARY KEY (b, a) gives the key {b, a}.
    for (auto& [position, column] : primary_key) table.clustered_key.push_back(std::move(column));
  }
  // Stored under the lower-case key; the returned pointer stays valid until that entry is erased
  // or the tables are cleared.
  return &(shared_->tables[key] = std::move(table));
}

// The key of the table's clustered index, from the index that CREATE
// CLUSTERED INDEX made (whichever connection made it), or empty.
std::vector<std::string> SessionCatalog::clustered_key(const std::string& table) {
  std::vector<std::string> key;
  // The index map is read at most once per cache, until something marks it unread.
  if (!shared_->clustered_indexes_read) read_clustered_indexes();
  auto found = shared_->clustered_indexes.find(table);
  if (found == shared_->clustered_indexes.end()) return key;
  sqlite3_stmt* stmt = nullptr;
  // Column 2 of index_info is the indexed column's name, in index order.
  const std::string pragma = "PRAGMA main.index_info(" + tsql::quote_identifier(found->second) + ")";
  if (sqlite3_prepare_v2(handle_, pragma.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) key.push_back(column_text(stmt, 2));
  }
  sqlite3_finalize(stmt);
  return key;
}

// One pass over sqlite_master rather than one per table read: the first such
// index of each table in the file's order, as a search for one table finds.
void SessionCatalog::read_clustered_indexes() {
  shared_->clustered_indexes.clear();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(handle_, "SELECT tbl_name, name FROM main.sqlite_master WHERE type = 'index' AND name LIKE ?1",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return;  // no clustered key is known, and the next table read tries again
  }
  // LIKE '%' plus the suffix matches index names ending with it.
  const std::string pattern = std::string("%") + tsql::kClusteredIndexSuffix;
  sqlite3_bind_text(stmt, 1, pattern.data(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // emplace keeps the first index seen for a table, and later ones are ignored.
    shared_->clustered_indexes.emplace(column_text(stmt, 0), column_text(stmt, 1));
  }
  // The map counts as read only when stepping finished without error.
  shared_->clustered_indexes_read = sqlite3_finalize(stmt) == SQLITE_OK;
}

void SessionCatalog::add_temporary(TableInfo table) {
  const std::string key = tsql::to_lower(table.name);
  // A `#` table of the same name, in any case, is replaced.
  temporary_[key] = std::move(table);
  temporary_changed();
}

// A shared table is dropped or changed through this catalog's handle, so the
// schema version has changed too and the next refresh reads it afresh; until
// then the catalog's generation is a new one all the same.
void SessionCatalog::remove(std::string_view name) {
  const std::string key = tsql::to_lower(name);
  if (!name.empty() && name[0] == '#') {
    temporary_.erase(key);
    temporary_changed();
    return;
  }
  shared_->tables.erase(key);
  // The shared tables changed, so every catalog using this cache must see a new generation.
  shared_->generation = new_catalog_generation();
  generation_ = temporary_changed_ ? new_catalog_generation() : shared_->generation;
}

void SessionCatalog::set_clustered_key(std::string_view table, std::vector<std::string> key) {
  const std::string k = tsql::to_lower(table);
  if (!table.empty() && table[0] == '#') {
    // The generation changes even when no such `#` table exists.
    if (auto it = temporary_.find(k); it != temporary_.end()) it->second.clustered_key = std::move(key);
    temporary_changed();
    return;
  }
  if (auto it = shared_->tables.find(k); it != shared_->tables.end()) it->second.clustered_key = std::move(key);
  // Marks the index map unread, so the next table load reads the indexes again.
  shared_->clustered_indexes_read = false;
  shared_->generation = new_catalog_generation();
  generation_ = temporary_changed_ ? new_catalog_generation() : shared_->generation;
}

}  // namespace qomar::db::sqlite
