/*
 * Gathers the ledger family's nine report descriptions by address into one list, in a fixed order
 * ending with the exchange adjustments.
 */
#include "ledgers/catalog.h"

namespace qomar::ledgers {

std::vector<const frame::ReportDescription*> ledger_descriptions() {
  return {&gen_ldg_description(),
          &sub_ldg_description(),
          &gen_init_ldg_description(),
          &sub_init_ldg_description(),
          &unchecked_init_description(),
          &contract_gen_init_ldg_description(),
          &contract_sub_init_ldg_description(),
          &contract_unchecked_init_description(),
          &adjust_rate_description()};
}

}  // namespace qomar::ledgers
