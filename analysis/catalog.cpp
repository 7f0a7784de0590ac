#include "analysis/catalog.h"

namespace qomar::analysis {

// The family's methods are not described yet: the catalog test lists them as pending.
std::vector<const frame::ReportDescription*> analysis_descriptions() { return {}; }

}  // namespace qomar::analysis
