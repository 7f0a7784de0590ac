// The descriptions of the contract family's methods
// (frame/report_description.h), each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::contracts {

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> contract_descriptions();

}  // namespace qomar::contracts
