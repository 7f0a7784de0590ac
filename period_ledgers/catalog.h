// The descriptions of the period ledger family's methods
// (frame/report_description.h), each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::period_ledgers {

const frame::ReportDescription& period_gen_ldg_description();
const frame::ReportDescription& sms_gen_ldg_description();
const frame::ReportDescription& period_sub_ldg_description();

// The filter and range options every period ledger reads for its sections.
std::vector<frame::OptionDescription> section_option_descriptions();

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> period_ledger_descriptions();

}  // namespace qomar::period_ledgers
