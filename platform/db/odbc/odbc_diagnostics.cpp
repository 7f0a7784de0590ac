/*
 * Turns the diagnostic records of an ODBC handle into ErrorInfo entries. For records 1, 2, and so
 * on it reads the state, native code and message, enlarging the buffer when the message was cut.
 * It then splits off the bracketed prefix as the source, scrubs the description and assigns the
 * entry's number.
 */
#include "platform/db/odbc/odbc_diagnostics.h"

#include <sqlext.h>

#include <string>

#include "platform/db/connection_string.h"

namespace qomar::db::odbc {
namespace {

std::string scrub(std::string text, std::string_view secret) {
  text = redact_connection_string(text);
  if (secret.empty()) return text;
  // Searching resumes past the inserted "***", so replaced text is not scanned again: secret "pw"
  // in "pw pw" gives "*** ***".
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
    text.replace(at, secret.size(), "***");
  return text;
}

}  // namespace

std::vector<ErrorInfo> read_diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle, std::string_view secret) {
  std::vector<ErrorInfo> out;
  // Record numbers start at 1; the loop ends when SQLGetDiagRec returns anything but success,
  // normally SQL_NO_DATA after the last record.
  for (SQLSMALLINT record = 1;; ++record) {
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    std::string message(512, '\0');
    SQLSMALLINT length = 0;
    SQLRETURN rc =
        SQLGetDiagRec(handle_type, handle, record, state, &native, reinterpret_cast<SQLCHAR*>(message.data()),
                      static_cast<SQLSMALLINT>(message.size()), &length);
    if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
      message.assign(static_cast<size_t>(length) + 1, '\0');
      rc = SQLGetDiagRec(handle_type, handle, record, state, &native, reinterpret_cast<SQLCHAR*>(message.data()),
                         static_cast<SQLSMALLINT>(message.size()), &length);
    }
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
    message.resize(std::min<size_t>(static_cast<size_t>(length), message.size()));

    ErrorInfo info;
    info.sql_state = reinterpret_cast<const char*>(state);
    info.native_error = native;
    size_t prefix_end = 0;
    // "[unixODBC][FreeTDS][SQL Server]Invalid object" gives the source "[unixODBC][FreeTDS][SQL
    // Server]" and the description "Invalid object".
    while (prefix_end < message.size() && message[prefix_end] == '[') {
      size_t close = message.find(']', prefix_end);
      if (close == std::string::npos) break;
      prefix_end = close + 1;
    }
    info.source = message.substr(0, prefix_end);
    info.description = scrub(message.substr(prefix_end), secret);
    // HYT00 is ODBC's timeout state and maps to kQueryTimeoutExpired.
    info.number = is_informational(info) ? 0 : info.sql_state == "HYT00" ? kQueryTimeoutExpired : kErrorInCommand;
    out.push_back(std::move(info));
  }
  return out;
}

}  // namespace qomar::db::odbc
