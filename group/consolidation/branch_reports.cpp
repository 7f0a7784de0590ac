/*
 * Runs one branch report: a NewLedger is created through the current object context and the named
 * method is invoked, its errors passing unchanged.
 */
#include "group/consolidation/branch_reports.h"

#include "platform/object_context.h"

namespace qomar::group {

void run_branch_report(std::string_view method, std::vector<Variant>& args) {
  std::shared_ptr<AutomationObject> ledger = ObjectContext::current().create_instance("qomarLedger.NewLedger");
  ledger->invoke(method, args);
}

}  // namespace qomar::group
