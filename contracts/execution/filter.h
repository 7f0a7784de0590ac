// The contract filter F of the execution reports and their phase filter.
#pragma once

#include <string>

#include "contracts/execution/options.h"

namespace qomar::contracts {

// " And x1.frp= 1" and the option conditions on the contract `x1`, its
// contact `x2`, department `x5` and employee `x6`; `company` is the region
// and trade condition on `x1`.
std::string execution_contract_filter(const ExecutionOptions& o, bool arp, const std::string& company);

// " FTypeID in (1,3)" of the phases shown (at least one).
std::string execution_phase_filter(const ExecutionOptions& o);

}  // namespace qomar::contracts
