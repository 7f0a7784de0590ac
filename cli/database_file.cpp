#include "cli/database_file.h"

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/db/connection_string.h"
#include "schema/accounting_schema.h"
#include "schema/initial_data.h"

namespace qomar::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDatabaseFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

void remove_database_files(const fs::path& file) {
  std::error_code ignored;
  for (const char* suffix : kDatabaseFileSuffixes) fs::remove(file.string() + suffix, ignored);
}

}  // namespace

void create_database(const fs::path& file, bool force, int year, const std::function<void(db::Connection&)>& fill) {
  if (fs::exists(file)) {
    // --force replaces books, never a device, a directory or a pipe.
    if (!fs::is_regular_file(file)) throw std::runtime_error(file.string() + " exists and is not a regular file");
    if (!force) throw std::runtime_error(file.string() + " already exists (use --force to replace it)");
  }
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
