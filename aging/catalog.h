// The descriptions of the aging family's methods
// (frame/report_description.h), each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::aging {

const frame::ReportDescription& contact_age_description();
const frame::ReportDescription& bill_age_description();

// The age-bucket columns both agings append after their fixed columns: the
// overdue groups 2..G, the not-due groups 1..U and the amounts due on the
// report date, each with its document-currency twin.
std::vector<frame::ColumnDescription> age_bucket_column_descriptions();

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> aging_descriptions();

}  // namespace qomar::aging
