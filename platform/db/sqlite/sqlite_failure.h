// Failures of the embedded backend in SQL Server's terms: the error number and
// message a statement fails with, and the error a client sees for it.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace qomar::db::sqlite {

// The source of every error the embedded backend reports.
inline constexpr const char* kErrorSource = "qomarLedger SQLite";

// An SQLite failure while running a translated statement.
struct SqliteFailure {
  int number;
  std::string message;
};

// A statement stopped by the connection's progress handler: its command
// timeout expired. Not an SqliteFailure, so that it ends the whole batch.
struct Interrupted {};

// The error collection's entry of a command stopped by its timeout.
ErrorInfo timeout_error_info();

// "[8134] Divide by zero ..." (as the T-SQL functions raise it) -> 8134 and the
// message; SQLite's own constraint messages in SQL Server's words; anything
// else as a user error (50000).
SqliteFailure failure_from_message(const std::string& raw);

// The error collection's entry for SQL Server error `number`: the error in the
// command, with the SQL state of that number.
ErrorInfo error_info(int number, std::string description);

}  // namespace qomar::db::sqlite
