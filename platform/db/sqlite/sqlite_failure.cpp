/*
 * Turns SQLite error text into SQL Server error numbers and messages, and builds the error entries
 * a client sees. failure_from_message reads a "[number] message" prefix, rewrites SQLite's NOT
 * NULL and UNIQUE constraint messages and its nesting limits, and keeps any other text as a user
 * error. error_info pairs a number with the SQL state that sql_state_for picks for it.
 */
#include "platform/db/sqlite/sqlite_failure.h"

#include <cstdlib>

#include "platform/db/sql_server_errors.h"

namespace qomar::db::sqlite {
namespace {

// Any number not listed gets the general state "42000".
std::string sql_state_for(int number) {
  switch (number) {
    case kInvalidColumn: return "42S22";
    case kInvalidObject:
    case kCannotDrop: return "42S02";
    case kAlreadyExists: return "42S01";
    case kDivideByZero: return "22012";
    case kStringTruncated: return "22001";
    case kDateConversion:
    case kDateOutOfRange: return "22007";
    case kConversionFailed:
    case kNumericConversion:
    case kMoneyConversion: return "22018";
    case kArithmeticOverflow: return "22003";
    case kNullNotAllowed:
    case kDuplicateKey: return "23000";
    default: return "42000";
  }
}

}  // namespace

SqliteFailure failure_from_message(const std::string& raw) {
  if (raw.size() > 2 && raw[0] == '[') {
    const size_t close = raw.find(']');
    if (close != std::string::npos) {
      // atoi stops at the ']', so "[8134] Divide by zero" gives 8134. A prefix that is not a
      // positive number gives 0 or less and falls through to the checks below.
      const int number = std::atoi(raw.c_str() + 1);
      std::string message = raw.substr(close + 1);
      if (!message.empty() && message[0] == ' ') message.erase(0, 1);
      if (number > 0) return {number, message};
    }
  }
  if (raw.starts_with("NOT NULL constraint failed: ")) {
    // 28 is the length of the prefix "NOT NULL constraint failed: ".
    std::string target = raw.substr(28);
    const size_t dot = target.find('.');
    const std::string table = target.substr(0, dot);
    // With no dot, the whole target is used as both the table and the column name.
    const std::string column = dot == std::string::npos ? target : target.substr(dot + 1);
    return {kNullNotAllowed, "Cannot insert the value NULL into column '" + column + "', table '" + table +
                                 "'; column does not allow nulls. INSERT fails."};
  }
  if (raw.starts_with("UNIQUE constraint failed")) {
    return {kDuplicateKey,
            "Violation of PRIMARY KEY or UNIQUE KEY constraint. Cannot insert duplicate key (" + raw + ")."};
  }
  // SQLite's own bounds on nesting, met by translations of statements that
  // stay within the translator's: SQL Server's answer to such a statement.
  if (raw == "parser stack overflow" || raw.starts_with("Expression tree is too large") ||
      raw.starts_with("too many FROM clause terms")) {
    return {kNestedTooDeeply, nested_too_deeply_message()};
  }
  return {kUserError, raw};
}

ErrorInfo timeout_error_info() {
  return ErrorInfo{kQueryTimeoutExpired, kErrorSource, "Query timeout expired", 0, "HYT00"};
}

ErrorInfo error_info(int number, std::string description) {
  // The SQL Server number goes in the fourth field, while the first field is always
  // kErrorInCommand.
  return ErrorInfo{kErrorInCommand, kErrorSource, std::move(description), number, sql_state_for(number)};
}

}  // namespace qomar::db::sqlite
