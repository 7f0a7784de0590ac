// qomarLedger.Contract: contract ledgers and execution reports.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "classes/public_class.h"

namespace qomar::classes {

class Contract : public PublicClass<Contract> {
 public:
  static constexpr std::string_view kClassName = "Contract";
  static constexpr std::string_view kProgId = "qomarLedger.Contract";
  static const MethodTable<Contract>& method_table();

  // The row access of the standard links over `strAlias`, with the data
  // source of this object's last report call, written into
  // `dictRightAccess` ("NeedAccess", "From", "Where"). Raises when the object
  // has made no report call yet.
  void AccessData(const std::string& strAlias, std::shared_ptr<Dictionary>& dictRightAccess);
};

}  // namespace qomar::classes
