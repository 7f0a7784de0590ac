// The options of the exchange-adjustment list.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dictionary.h"

namespace qomar::ledgers {

// The options of the list; each restricts only when it is not 0 (numbers)
// or not blank (the contact number bounds).
struct AdjustRateOptions {
  int32_t period_from = 0;  // "PeriodFrom"
  int32_t period_to = 0;    // "Periodto"
  int32_t department_id = 0;
  int32_t employee_id = 0;
  int32_t currency_id = 0;
  int32_t item_class_id = 0;
  std::string customer_number_from;
  std::string customer_number_to;
};

AdjustRateOptions read_adjust_rate_options(const Dictionary& prop);

}  // namespace qomar::ledgers
