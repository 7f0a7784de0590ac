// The descriptions of the analysis family's methods
// (frame/report_description.h), each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::analysis {

const frame::ReportDescription& trend_list_description();
const frame::ReportDescription& ar_interest_description();
const frame::ReportDescription& report_data_description();
const frame::ReportDescription& report_data_batch_description();
const frame::ReportDescription& comp_contact_description();
const frame::ReportDescription& comp_contact_quantity_description();
const frame::ReportDescription& contract_detail_description();
const frame::ReportDescription& contract_detail_screen_description();
const frame::ReportDescription& comp_contact_screen_description();
const frame::ReportDescription& comp_contact_quantity_screen_description();

// The contract filter every company-contact and contract report reads.
std::vector<frame::OptionDescription> comp_contact_option_descriptions();

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> analysis_descriptions();

}  // namespace qomar::analysis
