// qomarAna.RPAgeGroup: aging schemes (t_RPAgeScheme, t_RPAgeGroup).
//
// GetList2 answers the groups of a scheme as a recordset of FIndex, FName and
// FMaxDay, in the order they are tried. With the descriptor alone it answers
// the age groups of the default scheme; with a kind (0 age groups, 1 not-due
// groups) and a scheme name, that list of the named scheme. An unknown scheme,
// a missing default scheme or another kind raises.
#pragma once

#include <memory>
#include <string>

#include "frame/suite_components.h"

namespace qomar::components {

class AgeGroup final : public frame::AgeGroup {
 public:
  static const MethodTable<AgeGroup>& method_table();

  std::string type_name() const override { return "qomarAna.RPAgeGroup"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override;

  std::shared_ptr<Recordset> GetList2(std::string& sdsn) override;
  std::shared_ptr<Recordset> GetList2(const std::string& sdsn, int16_t kind, const std::string& scheme) override;
};

}  // namespace qomar::components
