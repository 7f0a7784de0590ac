// An error found while translating T-SQL, carrying SQL Server's number.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/db/sql_server_errors.h"

namespace qomar::db::tsql {

class TsqlError : public std::runtime_error {
 public:
  TsqlError(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace qomar::db::tsql
