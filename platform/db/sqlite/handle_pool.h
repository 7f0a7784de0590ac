// Idle SQLite handles kept for the next open of the same database file.
//
// Opening a handle is cheap; its first statement is not: SQLite parses the
// whole schema of the file, and a report call opens the same file several
// times in turn (rights, use period, the report's own connections). A handle
// given back here after its session ends is reset to the state of a fresh
// open (no transaction, no statements, no temporary objects, its page cache
// dropped, the write-ahead log written back) and handed out again while the
// file is unchanged on disk, keeping its parsed schema and its memory
// (handle_memory.h).
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace qomar::db::sqlite {

struct HandleMemory;

// A handle with what its earlier sessions learnt.
struct KeptHandle {
  sqlite3* handle = nullptr;
  std::unique_ptr<HandleMemory> memory;
};

// An idle handle opened on `path` with `flags`, or an empty one when there is
// none or the file has changed on disk since the handle was given back (then
// the stale handle is closed).
KeptHandle take_idle_handle(const std::string& path, int flags);

// Ends the session of `kept.handle`, opened on `path` with `flags`: keeps it
// for a later take_idle_handle when it can be reset to a fresh open's state
// and did not create its file, closes it otherwise (first closing the idle handles of the same file, so
// that a handle that wrote is the file's last one here and its log is written
// back).
void release_handle(const std::string& path, int flags, KeptHandle kept);

}  // namespace qomar::db::sqlite
