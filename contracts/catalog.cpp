/*
 * Collects the thirteen contract report descriptions into one list of pointers in a fixed order;
 * each pointer is taken from the reference its description function returns, so it lives as long
 * as that object.
 */
#include "contracts/catalog.h"

namespace qomar::contracts {

std::vector<const frame::ReportDescription*> contract_descriptions() {
  return {&contract_gen_ldg_description(),
          &contract_sub_ldg_description(),
          &contract_exe_detail_description(),
          &contract_exe_sum_description(),
          &contract_report_description(),
          &on_sale_sql_description(),
          &access_data_description(),
          &comp_contact_description(),
          &comp_contact_quantity_description(),
          &contract_detail_description(),
          &contract_detail_screen_description(),
          &comp_contact_screen_description(),
          &comp_contact_quantity_screen_description()};
}

}  // namespace qomar::contracts
