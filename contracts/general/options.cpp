/*
 * Reads the options of Contract.GetGenLdg from the property dictionary into one
 * ContractGenLdgOptions and checks the required values as it reads them. Options that depend on
 * another option are read only when their switch is on and keep their defaults otherwise. These
 * are the group connection, the level range and the sum-only flag.
 */
#include "contracts/general/options.h"

#include "frame/options.h"
#include "platform/automation_error.h"

namespace qomar::contracts {

ContractGenLdgOptions read_contract_gen_ldg_options(const Dictionary& prop) {
  ContractGenLdgOptions o;
  o.start = {frame::required_option_year(prop, "intStartYear"), frame::required_option_period(prop, "intStartPeriod")};
  o.end = {frame::required_option_year(prop, "intEndYear"), frame::required_option_period(prop, "intEndPeriod")};
  o.contact_from = frame::option_text(prop, "CustomerNumberFrom");
  o.contact_to = frame::option_text(prop, "CustomerNumberTo");
  o.department_from = frame::option_text(prop, "sDeptNoStart");
  o.department_to = frame::option_text(prop, "sDeptNoEnd");
  o.employee_from = frame::option_text(prop, "sEmpNoStart");
  o.employee_to = frame::option_text(prop, "sEmpNoEnd");
  o.trade_from = frame::option_text(prop, "txtTrade0");
  o.trade_to = frame::option_text(prop, "txtTrade1");
  o.region_from = frame::option_text(prop, "txtDistrinct0");
  o.region_to = frame::option_text(prop, "txtDistrinct1");
  o.currency_id = frame::required_option_long(prop, "CurrencyID");
  o.item_class = frame::required_option_long(prop, "FItemClassID");
  o.include_unchecked = frame::option_bool(prop, "chkUnCheck");
  o.stock_unbilled = frame::option_bool(prop, "chkStockUnBill");
  o.hide_occ_zero = frame::option_bool(prop, "chkHideOccZero");
  o.hide_balance_zero = frame::option_bool(prop, "chkHideBalanceZero");
  o.by_manager = frame::option_bool(prop, "bQueryByManager");
  o.group_mode = frame::option_bool(prop, "bGetGroupLdg");
  // The connection is read only in group mode, where the rows are written to the caller's group
  // table.
  if (o.group_mode) o.group_connection = prop.get("cnn").to_connection("cnn");
  // Capped at 255 characters so it fits the FSonCompany column.
  o.son_company = frame::option_text_fitting(prop, "SonCompanyName", 255);  // FSonCompany VarChar(255)
  o.account_from = frame::option_text(prop, "sAcctFrom");
  o.account_to = frame::option_text(prop, "sAcctTo");
  o.on_sale = frame::option_bool(prop, "chkOnSale");
  o.expense = frame::option_bool(prop, "chkExpense");
  o.grouped = frame::option_bool(prop, "chkGroupBy");
  // The grouping choice depends on chkGroupBy; cmbGroupBy defaults to 1 when it is absent.
  o.group_by = group_by_option(o.grouped, frame::option_long(prop, "cmbGroupBy", 1));
  if (o.grouped) {
    o.level_from = frame::required_option_long(prop, "Level0");
    o.level_to = frame::required_option_long(prop, "Level1");
    // Example: Level0 2 with Level1 1, or Level0 0, throws an invalid-argument error that names
    // both values. Equal levels such as 3 and 3 pass.
    if (o.level_from < 1 || o.level_to < o.level_from) {
      throw AutomationError(hresult::kInvalidArgument, "Contract.GetGenLdg",
                            "Level0 and Level1 must be levels from 1 with Level0 <= Level1, not " +
                                std::to_string(o.level_from) + " and " + std::to_string(o.level_to));
    }
    o.show_sum_only = frame::option_bool(prop, "chkShowSumOnly");
  }
  return o;
}

}  // namespace qomar::contracts
