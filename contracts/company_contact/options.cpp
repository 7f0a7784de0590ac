#include "contracts/company_contact/options.h"

#include "frame/options.h"

namespace qomar::contracts {

CompContactOptions read_comp_contact_options(const Dictionary& prop) {
  CompContactOptions o;
  o.customer_from = frame::option_text(prop, "CustomerNumberFrom");
  o.customer_to = frame::option_text(prop, "CustomerNumberTo");
  o.department_id = frame::option_long(prop, "DepartmentID");
  o.employee_id = frame::option_long(prop, "EmployeeID");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.contract_from = frame::option_text(prop, "FContractNoFrom");
  o.contract_to = frame::option_text(prop, "FContractNoTo");
  o.contract_name = frame::option_text(prop, "FContractName");
  o.item_class_id = frame::option_long(prop, "FItemClassID");
  o.region = frame::option_text(prop, "FtxtDistrinct");
  o.trade = frame::option_text(prop, "FtxtTrade");
  o.include_unchecked = frame::option_bool(prop, "FchkCheck");
  const std::string sort_key = frame::option_text(prop, "SortKey");
  if (sort_key == "Number") o.sort = ContactSort::kNumber;
  if (sort_key == "Name") o.sort = ContactSort::kName;
  if (sort_key == "Contract") o.sort = ContactSort::kContract;
  o.descending = frame::option_text(prop, "SortOrder") == "Down";
  return o;
}

}  // namespace qomar::contracts
