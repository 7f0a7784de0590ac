/*
 * Builds AutomationError values and their what() text, converting database errors and formatting
 * HRESULT numbers as hex.
 */
#include "platform/automation_error.h"

#include <cstdio>

#include "platform/db/connection.h"

namespace qomar {

AutomationError::AutomationError(int32_t number, std::string source, std::string description, std::string help_file,
                                 int32_t help_context)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      help_file_(std::move(help_file)),
      help_context_(help_context) {
  // Built once here, so what() returns a pointer that lives as long as the object, e.g. "error
  // 0x800A000D (Currency): ...".
  what_ = "error " + format_hresult(number_) + " (" + source_ + "): " + description_;
}

AutomationError AutomationError::from_db_error(const db::DbError& error) {
  // A batch that failed without error records gets the generic command error and the exception's
  // own text. Otherwise only the first record is kept and later ones are dropped.
  if (error.errors().empty()) return AutomationError(db::kErrorInCommand, "", error.what());
  const db::ErrorInfo& first = error.errors().front();
  return AutomationError(first.number, first.source, first.description);
}

std::string format_hresult(int32_t number) {
  char text[16];
  // The unsigned cast prints negative HRESULTs as eight hex digits rather than with a sign; the 11
  // characters fit the buffer.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(number));
  return text;
}

}  // namespace qomar
