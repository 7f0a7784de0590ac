#include "platform/db/sqlite/handle_pool.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cassert>
#include <mutex>
#include <utility>
#include <vector>

namespace qomar::db::sqlite {
namespace {

// Sessions of a call run one after another, so one idle handle per file and
// a few files cover a process; more would only hold file descriptors.
constexpr size_t kMaxIdleHandles = 4;

// What tells that a file is still the one a handle read: replaced, rewritten
// or written by another process, it differs.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

bool stamp_of(const std::string& path, FileStamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  return true;
}

// Only files named by their path: a memory database or a URI's options are
// not something a later open may share.
bool poolable_path(const std::string& path) {
  return !path.empty() && path != ":memory:" && path.rfind("file:", 0) != 0;
}

struct IdleHandle {
  std::string path;
  int flags = 0;
  sqlite3* handle = nullptr;
  FileStamp stamp;
};

class IdlePool {
 public:
  IdlePool() = default;
  IdlePool(const IdlePool&) = delete;
  IdlePool& operator=(const IdlePool&) = delete;
  // At exit: the last close of a file writes its log back and removes it.
  ~IdlePool() {
    for (IdleHandle& idle : idle_) sqlite3_close_v2(idle.handle);
  }

  // Removes and returns the idle handle of `path` and `flags`, if any.
  bool take(const std::string& path, int flags, IdleHandle& out) {
    std::lock_guard lock(mutex_);
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
      if (it->path == path && it->flags == flags) {
        out = std::move(*it);
        idle_.erase(it);
        return true;
      }
    }
    return false;
  }

  // Adds `idle`; returns the handle it pushes out (or nullptr) for the caller
  // to close outside the lock.
  sqlite3* put(IdleHandle idle) {
    std::lock_guard lock(mutex_);
    sqlite3* evicted = nullptr;
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
      if (it->path == idle.path && it->flags == idle.flags) {
        evicted = it->handle;
        idle_.erase(it);
        break;
      }
    }
    if (!evicted && idle_.size() >= kMaxIdleHandles) {
      evicted = idle_.front().handle;
      idle_.erase(idle_.begin());
    }
    idle_.push_back(std::move(idle));
    return evicted;
  }

  // Removes every idle handle of `path`.
  std::vector<sqlite3*> take_all(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::vector<sqlite3*> taken;
    std::erase_if(idle_, [&](const IdleHandle& idle) {
      if (idle.path != path) return false;
      taken.push_back(idle.handle);
      return true;
    });
    return taken;
  }

 private:
  std::mutex mutex_;
  std::vector<IdleHandle> idle_;  // the most recently given back last
};

IdlePool& pool() {
  static IdlePool instance;
  return instance;
}

bool exec(sqlite3* handle, const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Drops every table and view of the temp schema: `#` tables, work tables and
// the session's sysobjects view (indexes and triggers go with their tables).
bool drop_temporary_objects(sqlite3* handle) {
  std::vector<std::pair<std::string, std::string>> objects;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(handle, "SELECT type, name FROM temp.sqlite_master WHERE type IN ('table', 'view')", -1,
                         &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false;
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    objects.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                         reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
  }
  if (sqlite3_finalize(stmt) != SQLITE_OK) return false;
  for (const auto& [type, name] : objects) {
    char* sql = sqlite3_mprintf("DROP %s temp.\"%w\"", type == "view" ? "VIEW" : "TABLE", name.c_str());
    const bool dropped = sql && exec(handle, sql);
    sqlite3_free(sql);
    if (!dropped) return false;
  }
  return true;
}

// Brings `handle` back to the state of a fresh open of its file, as far as a
// later session can tell. False when it cannot: the handle is then closed.
bool reset_session(sqlite3* handle) {
  if (sqlite3_next_stmt(handle, nullptr) != nullptr) return false;  // a statement still refers to it
  if (!sqlite3_get_autocommit(handle) && !exec(handle, "ROLLBACK")) return false;
  if (!drop_temporary_objects(handle)) return false;
  // What the session wrote goes from the log into the file now, as a close
  // would do, so that a copy of the file alone holds it.
  if (sqlite3_db_readonly(handle, "main") == 0) {
    int log_frames = 0;
    int written_back = 0;
    if (sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_PASSIVE, &log_frames, &written_back) !=
            SQLITE_OK ||
        log_frames != written_back) {
      return false;
    }
  }
  // Pages are read from the file again by the next session.
  sqlite3_db_release_memory(handle);
  return true;
}

void close_all(const std::vector<sqlite3*>& handles) {
  for (sqlite3* handle : handles) sqlite3_close_v2(handle);
}

}  // namespace

sqlite3* take_idle_handle(const std::string& path, int flags) {
  if (!poolable_path(path)) return nullptr;
  IdleHandle idle;
  if (!pool().take(path, flags, idle)) return nullptr;
  FileStamp now;
  if (stamp_of(path, now) && now == idle.stamp) return idle.handle;
  sqlite3_close_v2(idle.handle);
  return nullptr;
}

void release_handle(const std::string& path, int flags, sqlite3* handle) {
  assert(handle != nullptr);
  IdleHandle idle{path, flags, handle, {}};
  if (poolable_path(path) && reset_session(handle) && stamp_of(path, idle.stamp)) {
    if (sqlite3* evicted = pool().put(std::move(idle))) sqlite3_close_v2(evicted);
    return;
  }
  if (poolable_path(path)) close_all(pool().take_all(path));
  sqlite3_close_v2(handle);
}

}  // namespace qomar::db::sqlite
