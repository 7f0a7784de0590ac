#include "cli/database_file.h"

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

}  // namespace

void create_database(const fs::path& file, bool force, int year, const std::function<void(db::Connection&)>& fill) {
  if (fs::exists(file)) {
    if (!force) throw std::runtime_error(file.string() + " already exists (use --force to replace it)");
    for (const char* suffix : kDatabaseFileSuffixes) fs::remove(file.string() + suffix);
  }
  try {
    auto cn = db::open_connection(db::sqlite_connection_string(file.string()), db::OpenMode::Create);
    schema::create_accounting_schema(*cn);
    schema::create_initial_data(*cn, year);
    fill(*cn);
    cn->close();
  } catch (...) {
    std::error_code ignored;
    for (const char* suffix : kDatabaseFileSuffixes) fs::remove(file.string() + suffix, ignored);
    throw;
  }
}

}  // namespace qomar::cli
