#include "tests/support/test_database.h"

#include <stdlib.h>

#include <mutex>
#include <stdexcept>

#include "platform/db/connection_string.h"
#include "schema/accounting_schema.h"

namespace qomar::testing {
namespace {

namespace fs = std::filesystem;

fs::path make_temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "qomar-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory from " + pattern);
  return pattern;
}

// A database with the accounting schema, made once per process; every test
// database starts as a copy of it, which is much faster than running the DDL.
class SchemaTemplate {
 public:
  ~SchemaTemplate() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  const fs::path& file() {
    std::call_once(made_, [this] {
      dir_ = make_temp_dir();
      file_ = dir_ / "accounting.db";
      auto cn = db::open_connection(db::sqlite_connection_string(file_.string()), db::OpenMode::Create);
      schema::create_accounting_schema(*cn);
      cn->close();  // the last close folds the write-ahead log into the file
    });
    return file_;
  }

 private:
  std::once_flag made_;
  fs::path dir_;
  fs::path file_;
};

SchemaTemplate& schema_template() {
  static SchemaTemplate instance;
  return instance;
}

}  // namespace

TestDatabase::TestDatabase(Schema schema) {
  dir_ = make_temp_dir();
  path_ = dir_ / "test.db";
  connection_string_ = db::sqlite_connection_string(path_.string());
  if (schema == Schema::Accounting) fs::copy_file(schema_template().file(), path_);
}

TestDatabase::~TestDatabase() {
  connection_.reset();
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

std::unique_ptr<db::Connection> TestDatabase::connect() const {
  // An empty test database is made by its first connection, as a new database is.
  return db::open_connection(connection_string_, fs::exists(path_) ? db::OpenMode::Existing : db::OpenMode::Create);
}

db::Connection& TestDatabase::connection() {
  if (!connection_) connection_ = connect();
  return *connection_;
}

}  // namespace qomar::testing
