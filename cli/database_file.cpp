#include "cli/database_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/db/connection_string.h"
#include "schema/accounting_schema.h"
#include "schema/database_script.h"
#include "schema/initial_data.h"

namespace qomar::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDatabaseFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

void remove_database_files(const fs::path& file) {
  std::error_code ignored;
  for (const char* suffix : kDatabaseFileSuffixes) fs::remove(file.string() + suffix, ignored);
}

// Refuses to replace anything but a regular file, and a file unless `force`.
void check_replaceable(const fs::path& file, bool force) {
  if (!fs::exists(file)) return;
  // --force replaces books, never a device, a directory or a pipe.
  if (!fs::is_regular_file(file)) throw std::runtime_error(file.string() + " exists and is not a regular file");
  if (!force) throw std::runtime_error(file.string() + " already exists (use --force to replace it)");
}

// A new directory only this process uses, removed with what it holds when
// the object goes.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "qledger-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a scratch directory " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

void create_database_script(const fs::path& script, bool force, int year,
                            const std::function<void(db::Connection&)>& fill) {
  check_replaceable(script, force);
  const ScratchDirectory scratch;
  const fs::path database = scratch.path() / "books.db";
  create_database(database, false, year, fill);
  const fs::path partial = script.string() + ".partial-" + std::to_string(::getpid());
  try {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + partial.string());
    auto cn = db::open_connection(db::sqlite_connection_string(database.string()));
    schema::write_database_script(*cn, out);
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
    out.close();
    fs::rename(partial, script);
  } catch (...) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
}

void create_database(const fs::path& file, bool force, int year, const std::function<void(db::Connection&)>& fill) {
  check_replaceable(file, force);
  // The books are written beside the file under a name of this process and
  // moved into place only when complete: a run that is killed or fails never
  // leaves a file that reads as books with a part missing.
  const fs::path partial = file.string() + ".partial-" + std::to_string(::getpid());
  remove_database_files(partial);
  try {
    auto cn = db::open_connection(db::sqlite_connection_string(partial.string()), db::OpenMode::Create);
    schema::create_accounting_schema(*cn);
    schema::create_initial_data(*cn, year);
    fill(*cn);
    cn->close();
    // The old file's log and shared memory must not meet the new file.
    for (const char* suffix : kDatabaseFileSuffixes) {
      if (*suffix) fs::remove(file.string() + suffix);
    }
    fs::rename(partial, file);
  } catch (...) {
    remove_database_files(partial);
    throw;
  }
  remove_database_files(partial);  // the log of the moved file, when one is left
}

}  // namespace qomar::cli
