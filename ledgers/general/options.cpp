/*
 * Reads the ledger's options from the caller's Dictionary into GenLdgOptions. Keys read with
 * required_* raise an error when missing; the others fall back to defaults. Read errors are raised
 * in reading order, so a bad earlier key is reported before the GroupOption check at the end.
 */
#include "ledgers/general/options.h"

#include "frame/options.h"
#include "frame/sql_literals.h"
#include "platform/automation_error.h"

namespace qomar::ledgers {

// The match is exact and case-sensitive, so "customer" is rejected.
LineKind parse_line_kind(std::string_view group_option) {
  if (group_option == "Customer") return LineKind::Customer;
  if (group_option == "Department") return LineKind::Department;
  if (group_option == "Employee") return LineKind::Employee;
  throw AutomationError(
      hresult::kInvalidArgument, "NewLedger.GetGenLdg",
      "GroupOption must be Customer, Department or Employee, not '" + std::string(group_option) + "'");
}

GenLdgOptions read_gen_ldg_options(const Dictionary& prop) {
  GenLdgOptions o;
  o.start = {frame::required_option_year(prop, "iStartYear"), frame::required_option_period(prop, "iStartPeriod")};
  o.end = {frame::required_option_year(prop, "iEndYear"), frame::required_option_period(prop, "iEndPeriod")};
  o.customer_number_from = frame::option_text(prop, "CustomerNumberFrom");
  o.customer_number_to = frame::option_text(prop, "CustomerNumberTo");
  // A single DepartmentNumber wins over the From/To pair. It fills the prefix and both bounds, so
  // the filter's prefix LIKE and the exact number bounds both apply.
  if (prop.exists("DepartmentNumber")) {
    o.department_prefix = frame::option_text(prop, "DepartmentNumber");
    o.department_from = o.department_prefix;
    o.department_to = o.department_prefix;
  } else {
    o.department_from = frame::option_text(prop, "DepartmentNumberFrom");
    o.department_to = frame::option_text(prop, "DepartmentNumberTo");
  }
  // A single EmployeeNumber sets both bounds, so it selects one employee number exactly; there is
  // no employee prefix.
  if (prop.exists("EmployeeNumber")) {
    o.employee_from = frame::option_text(prop, "EmployeeNumber");
    o.employee_to = o.employee_from;
  } else {
    o.employee_from = frame::option_text(prop, "EmployeeNumberFrom");
    o.employee_to = frame::option_text(prop, "EmployeeNumberTo");
  }
  o.department_id = frame::option_long(prop, "DepartmentID");
  o.employee_id = frame::option_long(prop, "EmployeeID");
  o.region = frame::option_text(prop, "Region");
  o.trade = frame::option_text(prop, "Trade");
  o.currency_id = frame::required_option_long(prop, "CurrencyID");
  o.sort_by_number = frame::option_bool(prop, "bSortByNumber", true);
  o.item_class_id = frame::required_option_long(prop, "FItemClassID");
  o.include_not_check = frame::option_bool(prop, "bIncludeNotCheck");
  o.include_est = frame::option_bool(prop, "bIncludeEst");
  o.chk_amt = frame::option_bool(prop, "bChkAmt");
  o.chk_ramt = frame::option_bool(prop, "bChkRAmt");
  o.query_by_manager = frame::option_bool(prop, "bQueryByManager");
  o.group_mode = frame::option_bool(prop, "bGetGroupLdg");
  // Written into the work table's FSonCompany varchar(255).
  o.son_company_name = frame::option_text_fitting(prop, "SonCompanyName", 255);
  // The connection is read only in group mode, so "cnn" need not be present otherwise.
  if (o.group_mode) o.group_connection = prop.get("cnn").to_connection("cnn");
  // A missing GroupOption means Customer.
  o.line_kind = parse_line_kind(frame::option_text(prop, "GroupOption", "Customer"));
  return o;
}

}  // namespace qomar::ledgers
