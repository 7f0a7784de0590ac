#include "period_ledgers/catalog.h"

namespace qomar::period_ledgers {

// The family's methods are not described yet: the catalog test lists them as pending.
std::vector<const frame::ReportDescription*> period_ledger_descriptions() { return {}; }

}  // namespace qomar::period_ledgers
