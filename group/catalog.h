// The descriptions of the group consolidation family's methods
// (frame/report_description.h), each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::group {

const frame::ReportDescription& new_ledger_group_gen_ldg_description();
const frame::ReportDescription& contract_group_gen_ldg_description();
const frame::ReportDescription& new_ledger_group_contact_age_description();
const frame::ReportDescription& bill_aga_ana_group_contact_age_description();

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> group_descriptions();

}  // namespace qomar::group
