// What the execution screens splice for one call: the contract filter F over
// the options with the region and trade condition, and for the Contract
// class's screens the row access on the contract x1 and the captions.
#pragma once

#include "contracts/execution/amount_sources.h"
#include "contracts/execution/options.h"
#include "contracts/execution/screen_options.h"
#include "contracts/execution/sources.h"
#include "frame/report_call.h"

namespace qomar::contracts {

ExecutionSourceParts execution_source_parts(const frame::ReportCall& call, bool arp, const ExecutionOptions& o);

// The NewLedger screens: F alone, and the parts of the amount sources.
std::string screen_filter(const frame::ReportCall& call, bool arp, const ContractDetailOptions& o);
AmountSourceParts amount_source_parts(const frame::ReportCall& call, bool arp, const ContractDetailOptions& o,
                                      bool with_phase);

}  // namespace qomar::contracts
