// What the Contract class's execution screens splice for one call: the
// contract filter F over the options with the region and trade condition,
// the row access on the contract x1, and the localised captions.
#pragma once

#include "contracts/execution/options.h"
#include "contracts/execution/sources.h"
#include "frame/report_call.h"

namespace qomar::contracts {

ExecutionSourceParts execution_source_parts(const frame::ReportCall& call, bool arp, const ExecutionOptions& o);

}  // namespace qomar::contracts
