// The execution phases a contract screen shows: the phase filter and the
// #t_Phase table of their captions.
#pragma once

#include <string>
#include <vector>

#include "analysis/contract_detail/options.h"

namespace qomar::analysis {

// Raises the invalid-argument error when no phase is selected: the screens
// have nothing to list then.
void require_phase(const ContractDetailOptions& o, const std::string& language);

// " FTypeID in (1,3)" of the selected phases; `alias` ("t1.") qualifies the column.
std::string phase_filter(const ContractDetailOptions& o, const std::string& alias = "");

// The batch that creates #t_Phase and writes one row per selected phase with
// its caption; `settlement` names phase 4 "核销" instead of receipts.
std::string phase_table_sql(const ContractDetailOptions& o, bool arp, bool settlement, const std::string& language);

// The localised caption of a phase.
std::string phase_caption(int32_t phase, bool arp, bool settlement, const std::string& language);

}  // namespace qomar::analysis
