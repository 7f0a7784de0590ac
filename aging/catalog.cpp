#include "aging/catalog.h"

namespace qomar::aging {

// The family's methods are not described yet: the catalog test lists them as pending.
std::vector<const frame::ReportDescription*> aging_descriptions() { return {}; }

}  // namespace qomar::aging
