// QomArAdjustRate.clsAdjustRateInfo: whether exchange adjustments are booked
// against accounts: the receivable/payable setting "FAdjustRateByAccount"
// (category "ARP") is "1". A missing setting means no.
#pragma once

#include <string>

#include "frame/suite_components.h"

namespace qomar::components {

class AdjustRateInfo final : public frame::AdjustRateInfo {
 public:
  static const MethodTable<AdjustRateInfo>& method_table();

  std::string type_name() const override { return "QomArAdjustRate.clsAdjustRateInfo"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override;

  bool GetIsCheckAccount(const std::string& sdsn) override;
};

}  // namespace qomar::components
