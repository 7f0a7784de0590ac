// QomPeriod.clsPeriodInfo: the accounting period of a date, from the calendar
// t_PeriodDate (the period whose start and end dates enclose the day). A date
// outside the calendar raises.
#pragma once

#include <string>

#include "frame/suite_components.h"

namespace qomar::components {

class PeriodInfo final : public frame::PeriodInfo {
 public:
  static const MethodTable<PeriodInfo>& method_table();

  std::string type_name() const override { return "QomPeriod.clsPeriodInfo"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override;

  int32_t GetPeriod(const std::string& sdsn, Date& date, int32_t& period) override;
};

}  // namespace qomar::components
