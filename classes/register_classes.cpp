/*
 * Registers each public class under its ProgId, together with a factory that makes a fresh object
 * and the method list from its static table. register_all also registers the suite's components on
 * the process-wide registry.
 */
#include "classes/register_classes.h"

#include <memory>

#include "classes/cls_bill_aga_ana.h"
#include "classes/cls_stmt.h"
#include "classes/contract.h"
#include "classes/crp_data_ldg.h"
#include "classes/new_ledger.h"
#include "components/register_components.h"

namespace qomar::classes {
namespace {

template <class Class>
void register_public_class(Registry& registry) {
  // Each factory call yields a new object, so the descriptor and data source one report call
  // leaves behind belong to that object alone.
  registry.register_class(
      Class::kProgId, [] { return std::make_shared<Class>(); }, Class::method_table().methods());
}

}  // namespace

void register_classes(Registry& registry) {
  register_public_class<NewLedger>(registry);
  register_public_class<Contract>(registry);
  register_public_class<clsBillAgaAna>(registry);
  register_public_class<clsStmt>(registry);
  register_public_class<CRPDataLdg>(registry);
}

void register_all() {
  register_classes(Registry::instance());
  components::register_components(Registry::instance());
}

}  // namespace qomar::classes
