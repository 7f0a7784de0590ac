// Automation errors: the one exception type every failure of the engine and its
// components travels as. A caller sees the number (an HRESULT), the source and
// the description; "raise the same error again" means rethrowing the object
// unchanged (`throw;`).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace qomar {

namespace db {
class DbError;
}

// Error numbers the platform objects raise. Run-time errors carry the
// facility 0x800A prefix followed by the run-time error number.
namespace hresult {
inline constexpr int32_t kInvalidProcedureCall = static_cast<int32_t>(0x800A0005);  // run-time 5
inline constexpr int32_t kOverflow = static_cast<int32_t>(0x800A0006);              // run-time 6
inline constexpr int32_t kSubscriptOutOfRange = static_cast<int32_t>(0x800A0009);   // run-time 9
inline constexpr int32_t kDivisionByZero = static_cast<int32_t>(0x800A000B);        // run-time 11
inline constexpr int32_t kTypeMismatch = static_cast<int32_t>(0x800A000D);          // run-time 13
inline constexpr int32_t kObjectRequired = static_cast<int32_t>(0x800A01A8);        // run-time 424
inline constexpr int32_t kDuplicateKey = static_cast<int32_t>(0x800A01C9);          // run-time 457
// The platform's invalid-argument error: a key or name that is not there.
inline constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057);
// A failure with no number of its own.
inline constexpr int32_t kUnspecifiedFailure = static_cast<int32_t>(0x80004005);
// Creating an object by a ProgID that nobody registered.
inline constexpr int32_t kInvalidClassString = static_cast<int32_t>(0x800401F3);
// Late-bound calls.
inline constexpr int32_t kUnknownName = static_cast<int32_t>(0x80020006);
inline constexpr int32_t kBadParamCount = static_cast<int32_t>(0x8002000E);
inline constexpr int32_t kParamNotOptional = static_cast<int32_t>(0x8002000F);
// Recordsets, with the numbers of the database client.
inline constexpr int32_t kRecordsetArgument = static_cast<int32_t>(0x800A0BB9);  // 3001: bad Filter, Sort, position
inline constexpr int32_t kNoCurrentRecord = static_cast<int32_t>(0x800A0BCD);    // 3021: BOF or EOF, or row deleted
inline constexpr int32_t kNotSupported = static_cast<int32_t>(0x800A0CB3);       // 3251
inline constexpr int32_t kFieldNotFound = static_cast<int32_t>(0x800A0CC1);      // 3265
inline constexpr int32_t kObjectClosed = static_cast<int32_t>(0x800A0E78);       // 3704
inline constexpr int32_t kObjectOpen = static_cast<int32_t>(0x800A0E79);         // 3705
inline constexpr int32_t kFieldValue = static_cast<int32_t>(0x80040E21);         // a value a field cannot take
}  // namespace hresult

class AutomationError : public std::exception {
 public:
  AutomationError(int32_t number, std::string source, std::string description, std::string help_file = {},
                  int32_t help_context = 0);

  // The first error of a failed database batch, as the database client raises
  // it: its number, source and description.
  static AutomationError from_db_error(const db::DbError& error);

  int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }
  const std::string& help_file() const { return help_file_; }
  int32_t help_context() const { return help_context_; }

  // "error 0x80044044 (ParseString): <description>"
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
  std::string help_file_;
  int32_t help_context_;
  std::string what_;
};

// "0x800A000D": eight upper-case hex digits.
std::string format_hresult(int32_t number);

}  // namespace qomar
