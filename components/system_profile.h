// qomarSystem.SystemProfile: the suite settings.
//
// GetList reads the receivable/payable settings (t_RP_SystemProfile) as a
// recordset of FCategory, FKey and FValue, ordered by key. Its filter is a
// condition on the key, and only the forms the reports use are accepted:
// "FKey like '<pattern>'" and "FKey = '<key>'" (blanks around are ignored, ''
// stands for a quote), or an empty filter for every row. Any other text
// raises, so that no caller text becomes SQL.
//
// GetSysProfile reads one value: category "ARP" (any letter case) from
// t_RP_SystemProfile, every other category from t_SystemProfile; a missing
// setting is the empty text.
#pragma once

#include <memory>
#include <string>

#include "frame/suite_components.h"

namespace qomar::components {

class SystemProfile final : public frame::SystemProfile {
 public:
  static const MethodTable<SystemProfile>& method_table();

  std::string type_name() const override { return "qomarSystem.SystemProfile"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override;

  std::shared_ptr<Recordset> GetList(const std::string& sdsn, const std::string& filter) override;
  // `flag` (the reports pass 0) changes nothing.
  std::string GetSysProfile(const std::string& sdsn, const std::string& category, const std::string& key,
                            int32_t flag) override;
};

}  // namespace qomar::components
