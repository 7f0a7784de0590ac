// The statement of NewLedger.GetContractDetail.
#pragma once

#include <string>

#include "contracts/execution/screen_options.h"

namespace qomar::contracts {

// Every contract of the side `arp` passing `filter` (a " where ..." text from
// detail_contract_filter), joined to the register's documents that carry its
// number, summed per document: invoiced and received in document currency,
// ordered by contract and date.
std::string contract_detail_query(const ContractDetailOptions& o, bool arp, const std::string& filter);

}  // namespace qomar::contracts
