#include "platform/db/sqlite/handle_pool.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cassert>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/db/sqlite/handle_memory.h"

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
  KeptHandle kept;
  FileStamp stamp;
};

// Closes an idle handle. Its log was written back when it became idle; on the
// file it was opened on, closing it removes the log as the last close does.
// When that file has been replaced or removed meanwhile, the log and
// shared-memory files beside the path belong to the file there now, and
// closing must leave them alone.
void close_idle(const IdleHandle& idle) {
  FileStamp now;
  if (!stamp_of(idle.path, now) || !(now == idle.stamp)) {
    sqlite3_db_config(idle.kept.handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  sqlite3_close_v2(idle.kept.handle);
}

void close_idle(const std::vector<IdleHandle>& handles) {
  for (const IdleHandle& idle : handles) close_idle(idle);
}

class IdlePool {
 public:
  IdlePool() = default;
  IdlePool(const IdlePool&) = delete;
  IdlePool& operator=(const IdlePool&) = delete;
  ~IdlePool() {
    for (IdleHandle& idle : idle_) close_idle(idle);
  }

  // Adds `idle` in place of the idle handles of its file; returns those and
  // any it pushes out, for the caller to close outside the lock.
  std::vector<IdleHandle> put(IdleHandle idle) {
    std::lock_guard lock(mutex_);
    std::vector<IdleHandle> out = take_locked(idle.path);
    if (idle_.size() >= kMaxIdleHandles) {
      out.push_back(std::move(idle_.front()));
      idle_.erase(idle_.begin());
    }
    idle_.push_back(std::move(idle));
    return out;
  }

  // Removes and returns the idle handles of `path`.
  std::vector<IdleHandle> take(const std::string& path) {
    std::lock_guard lock(mutex_);
    return take_locked(path);
  }

 private:
  std::vector<IdleHandle> take_locked(const std::string& path) {
    std::vector<IdleHandle> taken;
    for (auto it = idle_.begin(); it != idle_.end();) {
      if (it->path == path) {
        taken.push_back(std::move(*it));
        it = idle_.erase(it);
      } else {
        ++it;
      }
    }
    return taken;
  }

  std::mutex mutex_;
  std::vector<IdleHandle> idle_;  // the most recently given back last
};

IdlePool& pool() {
  static IdlePool instance;
  return instance;
}

bool exec(sqlite3* handle, const char* sql) {
  return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Drops every table and view of the temp schema: `#` tables, work tables and
// the session's sysobjects view (indexes and triggers go with their tables).
bool drop_temporary_objects(sqlite3* handle) {
  std::vector<std::pair<std::string, std::string>> objects;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(handle, "SELECT type, name FROM temp.sqlite_master WHERE type IN ('table', 'view')", -1, &stmt,
                         nullptr) != SQLITE_OK) {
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
    if (sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_PASSIVE, &log_frames, &written_back) != SQLITE_OK ||
        log_frames != written_back) {
      return false;
    }
  }
  // Pages are read from the file again by the next session.
  sqlite3_db_release_memory(handle);
  return true;
}

}  // namespace

KeptHandle take_idle_handle(const std::string& path, int flags) {
  if (!poolable_path(path)) return {};
  std::vector<IdleHandle> idle = pool().take(path);
  FileStamp now;
  KeptHandle found;
  if (stamp_of(path, now)) {
    for (auto it = idle.begin(); it != idle.end(); ++it) {
      if (it->flags == flags && it->stamp == now) {
        found = std::move(it->kept);
        idle.erase(it);
        break;
      }
    }
  }
  close_idle(idle);
  return found;
}

void release_handle(const std::string& path, int flags, KeptHandle kept) {
  assert(kept.handle != nullptr);
  sqlite3* handle = kept.handle;
  IdleHandle idle{path, flags, std::move(kept), {}};
  // A handle that created its file is not kept: the command that made the
  // file closes it for real, so that the file stands alone afterwards (its
  // log written back and removed) and can be moved into place.
  const bool created = (flags & SQLITE_OPEN_CREATE) != 0;
  if (!created && poolable_path(path) && reset_session(handle) && stamp_of(path, idle.stamp)) {
    close_idle(pool().put(std::move(idle)));
    return;
  }
  if (poolable_path(path)) close_idle(pool().take(path));
  sqlite3_close_v2(handle);
}

}  // namespace qomar::db::sqlite
