#include "group/catalog.h"

namespace qomar::group {

// The family's methods are not described yet: the catalog test lists them as pending.
std::vector<const frame::ReportDescription*> group_descriptions() { return {}; }

}  // namespace qomar::group
