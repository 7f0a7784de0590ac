// What the contract general ledger shares with the contract subsidiary ledger
// in its description: the period range and the options of the movement
// sources both ledgers fold in.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::contracts {

// The department, employee and account ranges and the source switches
// (chkUnCheck, chkOnSale ...), in the order the ledgers read them.
std::vector<frame::OptionDescription> contract_source_option_descriptions();

}  // namespace qomar::contracts
