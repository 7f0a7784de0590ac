#include "platform/db/sqlite/session_catalog.h"

#include <sqlite3.h>

#include <cassert>
#include <utility>

#include "platform/db/tsql/emitter.h"
#include "platform/db/tsql/errors.h"
#include "platform/db/tsql/lexer.h"

namespace qomar::db::sqlite {
namespace {

using tsql::ColumnInfo;
using tsql::TableInfo;
using tsql::TypeRef;

std::string column_text(sqlite3_stmt* stmt, int i) {
  const unsigned char* t = sqlite3_column_text(stmt, i);
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

SessionCatalog::SessionCatalog(sqlite3* handle) : handle_(handle) {
  sysobjects_.name = "sysobjects";
  sysobjects_.temporary = true;
  sysobjects_.view = true;
  sysobjects_.columns = {ColumnInfo{"id", TypeRef::integer(), false}, ColumnInfo{"name", TypeRef::nvarchar(128), false},
                         ColumnInfo{"xtype", TypeRef{SqlType::Char, 2}, false},
                         ColumnInfo{"type", TypeRef{SqlType::Char, 2}, false}};
}

SessionCatalog::~SessionCatalog() { sqlite3_finalize(schema_version_stmt_); }

void SessionCatalog::close() {
  sqlite3_finalize(std::exchange(schema_version_stmt_, nullptr));
  handle_ = nullptr;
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
  if (version != schema_version_) {
    ++generation_;
    shared_.clear();
    schema_version_ = version;
  }
}

const TableInfo* SessionCatalog::find(std::string_view name) {
  const std::string key = tsql::to_lower(name);
  if (!name.empty() && name[0] == '#') {
    auto it = temporary_.find(key);
    return it == temporary_.end() ? nullptr : &it->second;
  }
  if (key == "sysobjects") return &sysobjects_;
  auto it = shared_.find(key);
  if (it != shared_.end()) return &it->second;
  return load_shared(key, name);
}

const TableInfo* SessionCatalog::load_shared(const std::string& key, std::string_view name) {
  sqlite3_stmt* stmt = nullptr;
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

  const std::string pragma = "PRAGMA main.table_info(" + tsql::quote_identifier(table.name) + ")";
  if (sqlite3_prepare_v2(handle_, pragma.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  std::map<int, std::string> primary_key;  // by position in the key
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ColumnInfo c;
    c.name = column_text(stmt, 1);
    if (const int position = sqlite3_column_int(stmt, 5); position > 0) primary_key[position] = c.name;
    const std::string declared = column_text(stmt, 2);
    if (tsql::inexact_declaration(declared)) {
      sqlite3_finalize(stmt);
      throw tsql::TsqlError(kUserError, "Column '" + c.name + "' of table '" + table.name + "' is declared " +
                                            declared +
                                            ": the database was made by an earlier version that kept money and "
                                            "decimal values inexactly. Recreate it (qledger init or qledger demo).");
    }
    c.type = tsql::type_from_declared(declared);
    if (declared == "INTEGER" && sqlite3_column_int(stmt, 5) > 0) c.identity = true;
    c.nullable = sqlite3_column_int(stmt, 3) == 0 && sqlite3_column_int(stmt, 5) == 0;
    table.columns.push_back(c);
  }
  sqlite3_finalize(stmt);
  if (table.view) {
    const std::vector<TypeRef> types = tsql::Emitter::view_column_types(sql);
    for (size_t i = 0; i < table.columns.size() && i < types.size(); ++i) table.columns[i].type = types[i];
  }
  if (!table.view) table.clustered_key = clustered_key(table.name);
  // Without a clustered index, a primary key orders the rows unless it was
  // declared NONCLUSTERED.
  if (!table.view && table.clustered_key.empty() && sql.find(tsql::kNonclusteredKeyMark) == std::string::npos) {
    for (auto& [position, column] : primary_key) table.clustered_key.push_back(std::move(column));
  }
  return &(shared_[key] = std::move(table));
}

// The key of the table's clustered index, from the index that CREATE
// CLUSTERED INDEX made (whichever connection made it), or empty.
std::vector<std::string> SessionCatalog::clustered_key(const std::string& table) {
  std::vector<std::string> key;
  std::string index;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(handle_,
                     "SELECT name FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND name LIKE ?2", -1,
                     &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  const std::string pattern = std::string("%") + tsql::kClusteredIndexSuffix;
  sqlite3_bind_text(stmt, 2, pattern.data(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(stmt) == SQLITE_ROW) index = column_text(stmt, 0);
  sqlite3_finalize(stmt);
  if (index.empty()) return key;
  const std::string pragma = "PRAGMA main.index_info(" + tsql::quote_identifier(index) + ")";
  if (sqlite3_prepare_v2(handle_, pragma.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) key.push_back(column_text(stmt, 2));
  }
  sqlite3_finalize(stmt);
  return key;
}

void SessionCatalog::add_temporary(TableInfo table) {
  const std::string key = tsql::to_lower(table.name);
  temporary_[key] = std::move(table);
  ++generation_;
}

void SessionCatalog::remove(std::string_view name) {
  ++generation_;
  const std::string key = tsql::to_lower(name);
  if (!name.empty() && name[0] == '#') {
    temporary_.erase(key);
  } else {
    shared_.erase(key);
  }
}

void SessionCatalog::set_clustered_key(std::string_view table, std::vector<std::string> key) {
  ++generation_;
  const std::string k = tsql::to_lower(table);
  if (!table.empty() && table[0] == '#') {
    if (auto it = temporary_.find(k); it != temporary_.end()) it->second.clustered_key = std::move(key);
    return;
  }
  if (auto it = shared_.find(k); it != shared_.end()) it->second.clustered_key = std::move(key);
}

}  // namespace qomar::db::sqlite
