// qomarLedger.clsBillAgaAna: bill aging by contact, also for group consolidation.
#pragma once

#include <string_view>

#include "classes/public_class.h"

namespace qomar::classes {

class clsBillAgaAna : public PublicClass<clsBillAgaAna> {
 public:
  static constexpr std::string_view kClassName = "clsBillAgaAna";
  static constexpr std::string_view kProgId = "qomarLedger.clsBillAgaAna";
  static const MethodTable<clsBillAgaAna>& method_table();
};

}  // namespace qomar::classes
