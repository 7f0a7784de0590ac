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

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> analysis_descriptions();

}  // namespace qomar::analysis
