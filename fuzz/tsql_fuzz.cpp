// T-SQL batches: the lexer, the parser and the translation to SQLite take any
// text and answer with the translation or a DbError (a syntax error, error
// 191 for nesting too deep), never a crash, and in bounded time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/db/tsql/errors.h"
#include "schema/accounting_schema.h"

namespace {

// A database with the accounting schema, so that names in the batch resolve
// to tables and columns as they do in a report.
qomar::db::Connection& connection() {
  static std::unique_ptr<qomar::db::Connection> cn = [] {
    char pattern[] = "/tmp/qomar-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    const std::string file = std::string(pattern) + "/books.db";
    auto opened = qomar::db::sqlite::open_sqlite(file, qomar::db::OpenMode::Create);
    qomar::schema::create_accounting_schema(*opened);
    return opened;
  }();
  return *cn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view batch(reinterpret_cast<const char*>(data), size);
  try {
    (void)qomar::db::sqlite::translate_batch(connection(), batch);
  } catch (const qomar::db::DbError&) {
  } catch (const qomar::db::tsql::TsqlError&) {
  }
  return 0;
}
