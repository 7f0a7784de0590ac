// An error found while translating T-SQL, carrying SQL Server's number.
#pragma once

#include <stdexcept>
#include <string>

namespace qomar::db::tsql {

// SQL Server error numbers the translator raises.
enum ErrorNumber : int {
  kSyntaxError = 102,
  kSyntaxErrorNearKeyword = 156,
  kMustDeclareVariable = 137,
  kInvalidColumn = 207,
  kInvalidObject = 208,
  kAmbiguousColumn = 209,
  kInsertColumnMismatch = 213,
  kUnionColumnCount = 205,
  kConversionFailed = 245,
  kAlreadyExists = 2714,
  kCannotDrop = 3701,
  kMultiPartNotBound = 4104,
  kNotInGroupBy = 8120,
  kDuplicateDerivedColumn = 8156,
  kOrderByNotInUnion = 104,
  kVariableAlreadyDeclared = 134,
  kNoColumnName = 1038,
  kIndexExists = 1913,
};

class TsqlError : public std::runtime_error {
 public:
  TsqlError(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace qomar::db::tsql
