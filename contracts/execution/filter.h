// The contract filters F of the execution screens: over contact, department
// and employee numbers (the Contract class), or over their ids (NewLedger).
#pragma once

#include <string>

#include "contracts/execution/options.h"
#include "contracts/execution/screen_options.h"

namespace qomar::contracts {

// " And x1.frp= 1" and the option conditions on the contract `x1`, its
// contact `x2`, department `x5` and employee `x6`; `company` is the region
// and trade condition on `x1`.
std::string execution_contract_filter(const ExecutionOptions& o, bool arp, const std::string& company);

// GetContractDetail: " where t1.frp= " and the conditions over the contract
// t1 and its contact t2.
std::string detail_contract_filter(const ContractDetailOptions& o, bool arp, const std::string& company_filter);

// The NewLedger screens: " And x1.frp= " and the conditions over the
// contract x1 and its contact x2, the task, resource and order ids included.
std::string screen_contract_filter(const ContractDetailOptions& o, bool arp, const std::string& company_filter);

}  // namespace qomar::contracts
