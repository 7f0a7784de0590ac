// Built-ins that test or make values rather than convert them:
//   tsql_try(select, x)    TRY_CAST and TRY_CONVERT: runs `select` (one value
//                          of the parameter ?1) with x bound on the calling
//                          handle; NULL where that fails with an error of
//                          SQL Server's numbers. A select that cannot be
//                          prepared is an error of the engine, raised.
//   tsql_isnumeric(x)      ISNUMERIC of text: 1 when it reads as int, money,
//                          decimal or float (blanks around, a currency sign,
//                          a sign, thousands separators, an exponent of e or
//                          d; a sign, point or currency sign alone), else 0.
//   tsql_concat_ws(sep, ...)   CONCAT_WS: the non-NULL values joined by sep
//                          (NULL as ''); '' when all are NULL.
//   tsql_newid()           NEWID: a random version-4 GUID,
//                          'XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX'.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/db/sqlite/functions_support.h"

namespace qomar::db::sqlite {
namespace {

void finalize_statement(void* statement) { sqlite3_finalize(static_cast<sqlite3_stmt*>(statement)); }

void tsql_try(sqlite3_context* context, int argc, sqlite3_value** argv) {
  sqlite3* handle = sqlite3_context_db_handle(context);
  // The select is the same for every row: prepared once per statement.
  auto* statement = static_cast<sqlite3_stmt*>(sqlite3_get_auxdata(context, 0));
  if (!statement) {
    if (sqlite3_prepare_v2(handle, reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), -1, &statement,
                           nullptr) != SQLITE_OK) {
      return sqlite3_result_error(context, sqlite3_errmsg(handle), -1);
    }
    sqlite3_set_auxdata(context, 0, statement, finalize_statement);
    statement = static_cast<sqlite3_stmt*>(sqlite3_get_auxdata(context, 0));
    if (!statement) return sqlite3_result_error_nomem(context);
  }
  sqlite3_bind_value(statement, 1, argv[1]);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    sqlite3_result_value(context, sqlite3_column_value(statement, 0));
  } else if (rc == SQLITE_NOMEM) {
    sqlite3_result_error_nomem(context);
  } else {
    // A conversion that failed ("[245] ...") gives NULL; anything else is
    // no conversion's failure and passes on.
    const char* message = sqlite3_errmsg(handle);
    if (message[0] == '[') {
      sqlite3_result_null(context);
    } else {
      sqlite3_result_error(context, message, -1);
    }
  }
  sqlite3_reset(statement);
}

bool is_numeral(char c) { return c >= '0' && c <= '9'; }

bool isnumeric_text(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  if (s.empty()) return false;
  size_t i = 0;
  bool currency = false;
  if (s[i] == '$') currency = true, ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (!currency && i < s.size() && s[i] == '$') currency = true, ++i;
  while (i < s.size() && blank(s[i])) ++i;
  bool digits = false, comma = false;
  while (i < s.size() && (is_numeral(s[i]) || s[i] == ',')) {
    digits = digits || is_numeral(s[i]);
    comma = comma || s[i] == ',';
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_numeral(s[i])) digits = true, ++i;
  }
  // A sign, a point or a currency sign alone read as 0 (money).
  if (!digits) return i == s.size() && !comma;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    if (comma || currency) return false;  // float takes neither
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && is_numeral(s[i])) ++i;
  }
  return i == s.size();
}

void tsql_isnumeric(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_NULL) return sqlite3_result_int(context, 0);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_int(context, 1);
  sqlite3_result_int(context, isnumeric_text(value_text(argv[0])) ? 1 : 0);
}

void tsql_concat_ws(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const std::string_view separator = value_text(argv[0]);
  std::string out;
  bool first = true;
  for (int i = 1; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
    if (!first) out += separator;
    out += value_text(argv[i]);
    first = false;
  }
  result_text(context, out);
}

void tsql_newid(sqlite3_context* context, int, sqlite3_value**) {
  unsigned char b[16];
  sqlite3_randomness(sizeof b, b);
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // the RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  result_text(context, text);
}

}  // namespace

int register_try_functions(sqlite3* handle) {
  // tsql_try runs a statement and tsql_newid draws at random: neither is a
  // function of its arguments alone.
  static constexpr FunctionEntry kFunctions[] = {
      {"tsql_try", 2, tsql_try, SQLITE_UTF8},
      {"tsql_isnumeric", 1, tsql_isnumeric},
      {"tsql_concat_ws", -1, tsql_concat_ws},
      {"tsql_newid", 0, tsql_newid, SQLITE_UTF8},
  };
  return register_functions(handle, kFunctions);
}

}  // namespace qomar::db::sqlite
