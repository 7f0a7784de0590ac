// QOMBase.SecurityInfo: who may run which report.
//
// A user may run an object (type and id) with an access type when the user is
// an administrator (a member of the administrators group), or when the user
// or one of the user's groups holds a grant on that object whose mask has
// every bit of the access type. AccessCheck refuses by raising
// kAccessDenied with a message that names the source, the object and the user.
#pragma once

#include <cstdint>
#include <string>

#include "frame/suite_components.h"

namespace qomar::components {

// The id of the administrators group (a t_User row; membership in t_Group).
inline constexpr int32_t kAdministratorsGroupID = 1000;
// The refusal of AccessCheck.
inline constexpr int32_t kAccessDenied = static_cast<int32_t>(0x80070005);

class SecurityInfo final : public frame::SecurityInfo {
 public:
  static const MethodTable<SecurityInfo>& method_table();

  std::string type_name() const override { return "QOMBase.SecurityInfo"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override;

  // `flag` (the reports pass True) changes nothing: a refusal always raises.
  void AccessCheck(const std::string& sdsn, int32_t& object_type, int32_t& object_id, int32_t& access_type, bool flag,
                   const std::string& source) override;
  int16_t GetCurrentUserID(const std::string& sdsn) override;
  bool IsAdministrator(const std::string& sdsn) override;
};

}  // namespace qomar::components
