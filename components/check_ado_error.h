// WTErrorHandle.CheckADOError: tells errors from warnings in a connection's
// error collection. An entry whose SQL state is of class "01" (warning, such
// as an informational message of the server) or "00" (success) does not count;
// every other entry, one without a SQL state included, is an error.
#pragma once

#include "frame/suite_components.h"

namespace qomar::components {

class CheckADOError final : public frame::CheckADOError {
 public:
  static const MethodTable<CheckADOError>& method_table();

  std::string type_name() const override { return "WTErrorHandle.CheckADOError"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override;

  bool IsError(db::ErrorInfo& error) override;
};

}  // namespace qomar::components
