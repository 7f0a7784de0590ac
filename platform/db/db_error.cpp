/*
 * Builds the exception for a failed database call: its message is the first error record's
 * description, prefixed with the native error number when that is nonzero.
 */
#include "platform/db/connection.h"

namespace qomar::db {
namespace {

std::string describe(const std::vector<ErrorInfo>& errors) {
  if (errors.empty()) return "database error";
  const ErrorInfo& first = errors.front();
  std::string text = first.description;
  // Native error 208 with description "Invalid object name" gives "error 208: Invalid object
  // name".
  if (first.native_error != 0) text = "error " + std::to_string(first.native_error) + ": " + text;
  return text;
}

}  // namespace

DbError::DbError(std::vector<ErrorInfo> errors, std::vector<Result> results)
    : std::runtime_error(describe(errors)), errors_(std::move(errors)), results_(std::move(results)) {}

}  // namespace qomar::db
