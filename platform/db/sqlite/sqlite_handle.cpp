#include "platform/db/sqlite/sqlite_handle.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cassert>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/db/civil_date.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/decimal_text.h"
#include "platform/db/exact_storage.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/handle_memory.h"
#include "platform/db/sqlite/handle_pool.h"
#include "platform/db/sqlite/sqlite_failure.h"

namespace qomar::db::sqlite {
namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr size_t kStatementCacheSize = 512;

[[noreturn]] void fail_to_open(sqlite3* handle, const std::string& message) {
  sqlite3_close_v2(handle);
  throw DbError({ErrorInfo{kErrorInCommand, kErrorSource, message, 0, "08001"}});
}

bool is_uri(const std::string& path) { return path.rfind("file:", 0) == 0; }

// A database is a regular file. SQLite would take a missing or empty file, a
// device (/dev/null, /dev/zero) or ":memory:" for a new, empty database, and
// a report would then fail on its first table with a misleading message (or
// write its work where nothing keeps it). A database to open as it is must
// also be there and hold something; Create mode makes a missing file. A URI
// is checked once SQLite has resolved it (check_opened_file).
void check_database_file(const std::string& path, const std::string& shown, OpenMode mode) {
  if (is_uri(path)) return;
  if (path.empty() || path == ":memory:") {
    fail_to_open(nullptr, "Cannot open the database file " + shown + ": a database in memory is not a file");
  }
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    if (mode == OpenMode::Create) return;
    fail_to_open(nullptr, "Cannot open the database file " + shown + ": the file does not exist");
  }
  if (!std::filesystem::is_regular_file(status)) {
    fail_to_open(nullptr, "Cannot open the database file " + shown + ": not a regular file");
  }
  if (mode == OpenMode::Existing && std::filesystem::file_size(path, error) == 0 && !error) {
    fail_to_open(nullptr, "Cannot open the database file " + shown + ": the file is empty, not a database");
  }
}

// The file a URI opened, by the same rules: SQLite names no file for a
// database in memory ("file::memory:", "mode=memory").
void check_opened_file(sqlite3* handle, const std::string& shown, OpenMode mode) {
  const char* file = sqlite3_db_filename(handle, "main");
  if (file == nullptr || *file == '\0') {
    fail_to_open(handle, "Cannot open the database file " + shown + ": a database in memory is not a file");
  }
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::is_regular_file(status)) {
    fail_to_open(handle, "Cannot open the database file " + shown + ": not a regular file");
  }
  if (mode == OpenMode::Existing && std::filesystem::file_size(file, error) == 0 && !error) {
    fail_to_open(handle, "Cannot open the database file " + shown + ": the file is empty, not a database");
  }
}

// A database in write-ahead-log mode needs its shared-memory file beside it
// to be read. A user who may only read the file, in a directory where that
// file cannot be made, reads it as immutable instead: exact as long as no
// log holds pages, and a writer, who would need the directory, can have left
// none. Any other file opens as usual (read-only when write-protected).
bool readable_only_as_immutable(const std::string& path) {
  namespace fs = std::filesystem;
  if (is_uri(path) || access(path.c_str(), W_OK) == 0) return false;
  std::ifstream file(path, std::ios::binary);
  char header[20] = {};
  // Bytes 18 and 19 of the header: the read and write versions, 2 in WAL mode.
  if (!file.read(header, sizeof header) || header[18] != 2) return false;
  std::error_code error;
  if (fs::exists(path + "-shm", error)) return false;
  const auto log_size = fs::file_size(path + "-wal", error);
  if (!error && log_size > 0) return false;
  const fs::path dir = fs::absolute(path, error).parent_path();
  return access(dir.c_str(), W_OK) != 0;
}

// "file:PATH?immutable=1", with the characters a URI gives a meaning escaped.
std::string immutable_uri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

OwnedValue::OwnedValue(const sqlite3_value* v) : v_(v ? sqlite3_value_dup(v) : nullptr) {}
OwnedValue::OwnedValue(const OwnedValue& o) : v_(o.v_ ? sqlite3_value_dup(o.v_) : nullptr) {}
OwnedValue::~OwnedValue() { sqlite3_value_free(v_); }

void bind_value(sqlite3_stmt* stmt, int index, const Value& v, DecimalBinding decimals) {
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Null>) {
          sqlite3_bind_null(stmt, index);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          sqlite3_bind_int64(stmt, index, x);
        } else if constexpr (std::is_same_v<T, bool>) {
          sqlite3_bind_int(stmt, index, x ? 1 : 0);
        } else if constexpr (std::is_same_v<T, double>) {
          sqlite3_bind_double(stmt, index, x);
        } else if constexpr (std::is_same_v<T, Decimal>) {
          if (decimals == DecimalBinding::kText) {
            const std::string text = decimal_to_string(x);
            sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          } else if (wide_target(literal_precision(x))) {
            unsigned char bytes[kWideBytes];
            encode_wide(x.units, bytes);
            sqlite3_bind_blob(stmt, index, bytes, kWideBytes, SQLITE_TRANSIENT);
          } else {
            sqlite3_bind_int64(stmt, index, static_cast<int64_t>(x.units));
          }
        } else if constexpr (std::is_same_v<T, std::string>) {
          sqlite3_bind_text(stmt, index, x.data(), static_cast<int>(x.size()), SQLITE_TRANSIENT);
        } else if constexpr (std::is_same_v<T, DateTime>) {
          const std::string text = datetime_text(x);
          sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
      },
      v);
}

SqliteHandle::SqliteHandle(const std::string& path, OpenMode mode) : path_(path) {
  // The path may come from a mistyped connection string and hold a password.
  const std::string shown = "'" + redact_connection_string(path) + "'";
  check_database_file(path, shown, mode);
  // READWRITE falls back to reading only when the file is write-protected.
  flags_ = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
  if (mode == OpenMode::Create) flags_ |= SQLITE_OPEN_CREATE;
  const bool immutable = mode == OpenMode::Existing && readable_only_as_immutable(path);
  if (immutable) flags_ = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  // A connection, like the object that owns it, is used by one thread at a
  // time: SQLite need not lock the handle on every call (a bound value, a step).
  flags_ |= SQLITE_OPEN_NOMUTEX;
  KeptHandle kept = take_idle_handle(path, flags_);
  handle_ = kept.handle;
  memory_ = std::move(kept.memory);
  if (!handle_) {
    memory_ = std::make_unique<HandleMemory>();
    if (sqlite3_open_v2(immutable ? immutable_uri(path).c_str() : path.c_str(), &handle_, flags_, nullptr) !=
        SQLITE_OK) {
      const std::string message = handle_ ? sqlite3_errmsg(handle_) : "out of memory";
      fail_to_open(handle_, "Cannot open the database file " + shown + ": " + message);
    }
    if (is_uri(path)) check_opened_file(handle_, shown, mode);
    if (mode == OpenMode::Create &&
        sqlite3_exec(handle_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
      fail_to_open(handle_, "Cannot set up the new database " + shown + ": " + sqlite3_errmsg(handle_));
    }
    // `#` work tables, sorts and transient indexes stay in memory rather than in
    // temporary files: they live no longer than the connection.
    if (sqlite3_exec(handle_, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr) != SQLITE_OK) {
      fail_to_open(handle_, "Cannot set up the database connection " + shown + ": " + sqlite3_errmsg(handle_));
    }
    disable_bloom_filters(handle_);
    if (register_tsql_functions(handle_) != SQLITE_OK) {
      fail_to_open(handle_, std::string("Cannot prepare the database connection: ") + sqlite3_errmsg(handle_));
    }
  }
  // What every session starts with, on a new handle or an idle one.
  sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
  const char* view =
      "CREATE TEMP VIEW sysobjects AS SELECT rowid AS id, name, CASE type WHEN 'table' THEN 'U' ELSE 'V' END AS xtype, "
      "CASE type WHEN 'table' THEN 'U' ELSE 'V' END AS type FROM main.sqlite_master WHERE type IN ('table','view')";
  if (sqlite3_exec(handle_, view, nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail_to_open(handle_, std::string("Cannot prepare the database connection: ") + sqlite3_errmsg(handle_));
  }
}

SqliteHandle::~SqliteHandle() { close(); }

void SqliteHandle::close() {
  if (!handle_) return;
  clear_statements();
  release_handle(path_, flags_, KeptHandle{std::exchange(handle_, nullptr), std::move(memory_)});
}

sqlite3_stmt* SqliteHandle::prepare(const std::string& sql) {
  assert(handle_ != nullptr);
  if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
  if (statements_.size() >= kStatementCacheSize) clear_statements();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(handle_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    throw failure_from_message(sqlite3_errmsg(handle_));
  }
  statements_.emplace(sql, stmt);
  return stmt;
}

void SqliteHandle::clear_statements() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
}

void SqliteHandle::exec(const std::string& sql) {
  assert(handle_ != nullptr);
  char* message = nullptr;
  const int rc = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_INTERRUPT) {
    sqlite3_free(message);
    throw Interrupted{};
  }
  if (rc != SQLITE_OK) {
    SqliteFailure f = failure_from_message(message ? message : sqlite3_errmsg(handle_));
    sqlite3_free(message);
    throw f;
  }
}

void SqliteHandle::rollback_to(const std::string& savepoint) {
  if (sqlite3_get_autocommit(handle_)) return;
  exec("ROLLBACK TO " + savepoint);
  exec("RELEASE " + savepoint);
}

void SqliteHandle::step_done(sqlite3_stmt* stmt) {
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail(stmt);
  sqlite3_reset(stmt);
}

OwnedValue SqliteHandle::first_value(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    OwnedValue v(sqlite3_column_value(stmt, 0));
    sqlite3_reset(stmt);
    return v;
  }
  if (rc != SQLITE_DONE) fail(stmt);
  sqlite3_reset(stmt);
  return OwnedValue();
}

int64_t SqliteHandle::changes() const { return sqlite3_changes64(handle_); }

void SqliteHandle::fail(sqlite3_stmt* stmt) {
  if (sqlite3_errcode(handle_) == SQLITE_INTERRUPT) {
    sqlite3_reset(stmt);
    throw Interrupted{};
  }
  // The message first: resetting the statement may replace it.
  SqliteFailure f = failure_from_message(sqlite3_errmsg(handle_));
  sqlite3_reset(stmt);
  throw f;
}

}  // namespace qomar::db::sqlite
