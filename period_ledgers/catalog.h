// The descriptions of the period ledger family's methods
// (frame/report_description.h), each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::period_ledgers {

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> period_ledger_descriptions();

}  // namespace qomar::period_ledgers
