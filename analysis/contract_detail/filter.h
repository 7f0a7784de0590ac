// The contract filter of the contract detail and its screens.
#pragma once

#include <string>

#include "analysis/contract_detail/options.h"

namespace qomar::analysis {

// GetContractDetail: " where t1.frp= " and the conditions over the contract
// t1 and its contact t2.
std::string detail_contract_filter(const ContractDetailOptions& o, bool arp, const std::string& company_filter);

// The screens: " And x1.frp= " and the conditions over the contract x1 and
// its contact x2, the task, resource and order ids included.
std::string screen_contract_filter(const ContractDetailOptions& o, bool arp, const std::string& company_filter);

}  // namespace qomar::analysis
