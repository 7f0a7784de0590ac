// libqomarsql: the TSQL_CI collation and the SQL Server functions as an SQLite
// loadable extension, so that the sqlite3 shell, Python's sqlite3 module and
// GUI tools can read and query a database the engine wrote:
//
//   sqlite3 demo.db -cmd '.load /usr/local/lib/libqomarsql'
//
// The functions are the engine's own sources compiled against the host's
// routine table (platform/db/sqlite/sqlite_api.h). Money columns hold whole
// ten-thousandths; money_text(FAmount) shows one as a decimal ('1234.5600'),
// money_text(FAmount, 2) rounded half away from zero to two decimals.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <optional>
#include <string>

#include "platform/db/decimal_text.h"
#include "platform/db/sqlite/functions.h"

namespace {

constexpr int kMoneyScale = 4;

void money_text(sqlite3_context* context, int argc, sqlite3_value** argv) {
  sqlite3_value* amount = argv[0];
  if (sqlite3_value_type(amount) == SQLITE_NULL) return sqlite3_result_null(context);
  int64_t units = 0;
  if (sqlite3_value_type(amount) == SQLITE_INTEGER) {
    units = sqlite3_value_int64(amount);
  } else {
    const std::string text = reinterpret_cast<const char*>(sqlite3_value_text(amount));
    return sqlite3_result_error(
        context, ("money_text: '" + text + "' is not money (whole ten-thousandths, an integer)").c_str(), -1);
  }
  int decimals = kMoneyScale;
  if (argc == 2) {
    if (sqlite3_value_type(argv[1]) != SQLITE_INTEGER || sqlite3_value_int64(argv[1]) < 0 ||
        sqlite3_value_int64(argv[1]) > kMoneyScale) {
      return sqlite3_result_error(context, "money_text: the decimals must be a whole number from 0 to 4", -1);
    }
    decimals = static_cast<int>(sqlite3_value_int64(argv[1]));
  }
  std::string text = qomar::db::decimal_to_string(qomar::db::Decimal{units, kMoneyScale});
  if (decimals != kMoneyScale) {
    if (std::optional<qomar::db::Decimal> rounded = qomar::db::parse_decimal(text, decimals)) {
      text = qomar::db::decimal_to_string(*rounded);
    }
  }
  sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int register_money_text(sqlite3* handle) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  int rc = sqlite3_create_function(handle, "money_text", 1, flags, nullptr, money_text, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(handle, "money_text", 2, flags, nullptr, money_text, nullptr, nullptr);
  return rc;
}

}  // namespace

// The entry point SQLite looks for first when none is named.
extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* handle, char** error,
                                                                             const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  qomar::db::sqlite::disable_bloom_filters(handle);
  int rc = qomar::db::sqlite::register_tsql_functions(handle);
  if (rc == SQLITE_OK) rc = register_money_text(handle);
  if (rc != SQLITE_OK && error != nullptr) {
    *error = sqlite3_mprintf("libqomarsql: cannot register the TSQL_CI collation and the SQL Server functions: %s",
                             sqlite3_errmsg(handle));
  }
  return rc;
}
