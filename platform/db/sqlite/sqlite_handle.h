// One SQLite database handle as the embedded backend uses it: opened with the
// engine's settings and T-SQL functions, with its prepared statements cached
// by SQL text. Failures of the SQL it runs throw SqliteFailure, a statement
// stopped by a progress handler Interrupted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace qomar::db::sqlite {

struct HandleMemory;

// A duplicated sqlite3_value that frees itself.
class OwnedValue {
 public:
  OwnedValue() = default;
  explicit OwnedValue(const sqlite3_value* v);
  OwnedValue(const OwnedValue& o);
  OwnedValue(OwnedValue&& o) noexcept : v_(o.v_) { o.v_ = nullptr; }
  OwnedValue& operator=(OwnedValue o) noexcept {
    std::swap(v_, o.v_);
    return *this;
  }
  ~OwnedValue();
  sqlite3_value* get() const { return v_; }

 private:
  sqlite3_value* v_ = nullptr;
};

// How bind_value binds a decimal: as its exact text (a parameter of a
// statement, whose type the translation does not know), or as units in the
// storage form of a decimal literal of its digits (a literal taken out of a
// statement by the shape cache; see exact_storage.h).
enum class DecimalBinding { kText, kLiteralUnits };

// Binds `v` to parameter `index` of `stmt`: a decimal as `decimals` says, a
// datetime as its canonical text.
void bind_value(sqlite3_stmt* stmt, int index, const Value& v, DecimalBinding decimals = DecimalBinding::kText);

class SqliteHandle {
 public:
  // Opens the database file at `path` (see open_sqlite). Throws DbError when
  // the file cannot be opened or the handle cannot be prepared.
  SqliteHandle(const std::string& path, OpenMode mode);
  ~SqliteHandle();
  SqliteHandle(const SqliteHandle&) = delete;
  SqliteHandle& operator=(const SqliteHandle&) = delete;

  sqlite3* get() const { return handle_; }
  bool is_open() const { return handle_ != nullptr; }
  // What earlier sessions on this handle learnt (see handle_memory.h); it
  // goes with the handle when the session ends.
  HandleMemory& memory() const { return *memory_; }
  // Ends the session; the handle may be kept for a later open of the same
  // file (see handle_pool.h). The caller's other statements on it must be
  // finalized first.
  void close();

  // The prepared statement of `sql`, from the cache when it was prepared
  // before; it stays valid until clear_statements().
  sqlite3_stmt* prepare(const std::string& sql);
  // Finalizes every cached statement (a dropped table's statements go too).
  void clear_statements();

  // Runs SQL that takes no parameters and gives no rows.
  void exec(const std::string& sql);
  // Rolls back to `savepoint` and releases it, unless no transaction is open
  // any more (an interrupted statement rolls back the whole transaction).
  void rollback_to(const std::string& savepoint);
  // Steps `stmt` to its end, then resets it.
  void step_done(sqlite3_stmt* stmt);
  // Steps `stmt` once and resets it: the first column of its first row, or an
  // empty value when it gives no row.
  OwnedValue first_value(sqlite3_stmt* stmt);
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int64_t changes() const;
  // Throws the failure of the last call on `stmt`, after resetting it.
  [[noreturn]] void fail(sqlite3_stmt* stmt);

 private:
  std::string path_;
  int flags_ = 0;
  sqlite3* handle_ = nullptr;
  std::unique_ptr<HandleMemory> memory_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace qomar::db::sqlite
