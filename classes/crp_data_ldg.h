// qomarLedger.CRPDataLdg: the period ledgers, computed from documents period by period.
#pragma once

#include <string_view>

#include "classes/public_class.h"

namespace qomar::classes {

class CRPDataLdg : public PublicClass<CRPDataLdg> {
 public:
  static constexpr std::string_view kClassName = "CRPDataLdg";
  static constexpr std::string_view kProgId = "qomarLedger.CRPDataLdg";
  static const MethodTable<CRPDataLdg>& method_table();
};

}  // namespace qomar::classes
