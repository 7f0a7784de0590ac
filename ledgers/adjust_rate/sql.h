// The statement of the exchange-adjustment list.
#pragma once

#include <cstdint>
#include <string>

#include "ledgers/adjust_rate/options.h"

namespace qomar::ledgers {

// The statement of the list for the side `arp` and the current year.
std::string adjust_rate_sql(const AdjustRateOptions& options, bool arp, int32_t current_year);

}  // namespace qomar::ledgers
