/*
 * Reads the initial-ledger options from the report's property dictionary into one InitialOptions
 * value: contact, department, employee and account ranges, the currency, the amount bounds and the
 * bill-amount switch. It also turns the numeric SortBy choice into the column the ledger sorts on.
 */
#include "contracts/initial/options.h"

#include "frame/options.h"

namespace qomar::contracts {

namespace {

// SortBy 0 to 5 pick the number, the name or one of the four amount columns; any other value gives
// an empty string. For example, 3 gives FMustReceiveAmountFor.
std::string sort_column_of(int32_t sort_by) {
  switch (sort_by) {
    case 0: return "FNumber";
    case 1: return "ItemName";
    case 2: return "FOccAmountFor";
    case 3: return "FMustReceiveAmountFor";
    case 4: return "FReceiveAmountFor";
    case 5: return "FInitAmountFor";
    default: return {};
  }
}

}  // namespace

InitialOptions read_initial_options(const Dictionary& prop) {
  using frame::option_long;
  InitialOptions o;
  o.item_class_id = option_long(prop, "ItemClassID");
  o.contact_from = option_long(prop, "ItemNoStart");
  o.contact_to = option_long(prop, "ItemNoEnd");
  o.department_from = option_long(prop, "DeptNoStart");
  o.department_to = option_long(prop, "DeptNoEnd");
  o.employee_from = option_long(prop, "EmpNoStart");
  o.employee_to = option_long(prop, "EmpNoEnd");
  o.account_from = option_long(prop, "AccountStart");
  o.account_to = option_long(prop, "AccountEnd");
  o.currency_id = option_long(prop, "CurrencyID");
  // This is the only option read here with an explicit third argument, true.
  o.bound_bill_amount = frame::option_bool(prop, "bBillAmt", true);
  o.amount_max = frame::option_currency(prop, "AmtMax");
  o.amount_min = frame::option_currency(prop, "AmtMin");
  o.sort_column = sort_column_of(option_long(prop, "SortBy"));
  return o;
}

}  // namespace qomar::contracts
