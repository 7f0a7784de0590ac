/*
 * Gathers the group consolidation family's four report descriptions into one list, in a fixed
 * order, as pointers to the referenced objects.
 */
#include "group/catalog.h"

namespace qomar::group {

std::vector<const frame::ReportDescription*> group_descriptions() {
  return {&new_ledger_group_gen_ldg_description(), &contract_group_gen_ldg_description(),
          &new_ledger_group_contact_age_description(), &bill_aga_ana_group_contact_age_description()};
}

}  // namespace qomar::group
