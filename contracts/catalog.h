// The descriptions of the contract family's methods
// (frame/report_description.h), each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::contracts {

const frame::ReportDescription& contract_gen_ldg_description();
const frame::ReportDescription& contract_sub_ldg_description();
const frame::ReportDescription& contract_exe_detail_description();
const frame::ReportDescription& contract_exe_sum_description();
const frame::ReportDescription& contract_report_description();
const frame::ReportDescription& on_sale_sql_description();
const frame::ReportDescription& access_data_description();
const frame::ReportDescription& comp_contact_description();
const frame::ReportDescription& comp_contact_quantity_description();
const frame::ReportDescription& contract_detail_description();
const frame::ReportDescription& contract_detail_screen_description();
const frame::ReportDescription& comp_contact_screen_description();
const frame::ReportDescription& comp_contact_quantity_screen_description();

// The contract filter every company-contact and contract screen reads.
std::vector<frame::OptionDescription> comp_contact_option_descriptions();

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> contract_descriptions();

}  // namespace qomar::contracts
