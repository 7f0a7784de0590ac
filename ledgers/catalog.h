// The descriptions of the ledger family's methods (frame/report_description.h),
// each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::ledgers {

const frame::ReportDescription& gen_ldg_description();
const frame::ReportDescription& sub_ldg_description();
const frame::ReportDescription& gen_init_ldg_description();
const frame::ReportDescription& sub_init_ldg_description();
const frame::ReportDescription& unchecked_init_description();
const frame::ReportDescription& contract_gen_init_ldg_description();
const frame::ReportDescription& contract_sub_init_ldg_description();
const frame::ReportDescription& contract_unchecked_init_description();
const frame::ReportDescription& adjust_rate_description();

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> ledger_descriptions();

}  // namespace qomar::ledgers
