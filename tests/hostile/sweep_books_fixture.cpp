#include "tests/hostile/sweep_books.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/db/connection.h"
#include "schema/accounting_schema.h"
#include "schema/demo/demo.h"
#include "schema/initial_data.h"

namespace qomar::hostile {
namespace {

namespace fs = std::filesystem;

// One standalone file of the database, with the pages still in its
// write-ahead log: SQLite's online backup.
void backup(const fs::path& source, const fs::path& target) {
  sqlite3* from = nullptr;
  sqlite3* to = nullptr;
  bool done = sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open(target.c_str(), &to) == SQLITE_OK;
  if (done) {
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    done = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    done = sqlite3_backup_finish(copy) == SQLITE_OK && done;
  }
  sqlite3_close(from);
  sqlite3_close(to);
  if (!done) throw std::runtime_error("cannot copy " + source.string() + " into " + target.string());
}

// The books, generated once per build: again only when the test binary is
// newer than the file. The first tests of a parallel run wait for the one
// that generates it.
fs::path generated_books() {
  const fs::path binary = fs::read_symlink("/proc/self/exe");
  fs::path file = binary.parent_path() / ("sweep-books-" + std::to_string(kSweepContacts) + ".db");
  const std::string lock_path = file.string() + ".lock";
  struct Lock {
    int fd;
    ~Lock() {
      if (fd >= 0) close(fd);
    }
  } lock{open(lock_path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)};
  if (lock.fd < 0 || flock(lock.fd, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + lock_path);
  std::error_code absent;  // an absent file gives the earliest time
  if (fs::last_write_time(file, absent) < fs::last_write_time(binary)) {
    qomar::testing::TestDatabase fresh;
    // Users, rights and the aging scheme of a new database, as qledger demo writes them.
    schema::create_initial_data(fresh.connection(), schema::demo::kFirstYear);
    schema::demo::generate_demo(fresh.connection(), {.contacts = kSweepContacts});
    const fs::path partial = file.string() + ".partial";
    fs::remove(partial);
    backup(fresh.path(), partial);
    fs::rename(partial, file);
  }
  return file;
}

}  // namespace

void copy_sweep_books(const qomar::testing::TestDatabase& db) {
  static const fs::path books = generated_books();
  fs::copy_file(books, db.path(), fs::copy_options::overwrite_existing);
}

}  // namespace qomar::hostile
