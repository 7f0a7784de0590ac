#include "contracts/catalog.h"

namespace qomar::contracts {

// The family's methods are not described yet: the catalog test lists them as pending.
std::vector<const frame::ReportDescription*> contract_descriptions() { return {}; }

}  // namespace qomar::contracts
