// Which right a report method checks before it runs: the security object
// (type by side, id) and the source text handed to the security component.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qomar::frame {

// The access type every report checks.
inline constexpr int32_t kReportAccessType = 0x100000;

struct AccessRule {
  int32_t receivable_object_type;  // arp True
  int32_t payable_object_type;     // arp False
  int32_t object_id;
  std::string_view source;  // the text handed to AccessCheck

  int32_t object_type(bool arp) const { return arp ? receivable_object_type : payable_object_type; }
};

// The rule of "Class.Method" ("NewLedger.GetGenLdg"), letter case counting;
// nullopt for the methods that make no access check (group ledgers,
// GetUnCkeckInit, GetOnSaleForGenLdg, AccessData, clsStmt.GetCur).
std::optional<AccessRule> find_access_rule(std::string_view class_method);

}  // namespace qomar::frame
