/*
 * Reads every company-contact option from the property dictionary in one pass, using the frame
 * reader that matches each option's type.
 */
#include "contracts/company_contact/options.h"

#include "frame/choice_option.h"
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
  static constexpr ContactSort kSorts[] = {ContactSort::kNone, ContactSort::kNumber, ContactSort::kName,
                                           ContactSort::kContract};
  // option_choice yields the value's index in its list, and that index selects from kSorts
  // directly, so both lists must keep one length and order: Name gives 2 and so kName.
  o.sort = kSorts[frame::option_choice(prop, "SortKey", {"", "Number", "Name", "Contract"})];
  // Only Down, index 2, sorts descending; blank and Up both ascend.
  o.descending = frame::option_choice(prop, "SortOrder", {"", "Up", "Down"}) == 2;
  return o;
}

}  // namespace qomar::contracts
