/*
 * Turns the caller's option dictionary into a typed SectionOptions, reading each key once through
 * the frame option readers. The period and date switches are read first, because whether the two
 * dates are required and read at all depends on them.
 */
#include "period_ledgers/sections/section_context.h"

#include "frame/options.h"

namespace qomar::period_ledgers {

SectionOptions read_section_options(const Dictionary& prop) {
  SectionOptions c;
  c.customer_from = frame::option_text(prop, "CustomerNumberFrom");
  c.customer_to = frame::option_text(prop, "CustomerNumberTo");
  c.department_from = frame::option_text(prop, "sDeptNoStart");
  c.department_to = frame::option_text(prop, "sDeptNoEnd");
  c.employee_from = frame::option_text(prop, "sEmpNoStart");
  c.employee_to = frame::option_text(prop, "sEmpNoEnd");
  c.region_from = frame::option_text(prop, "txtDistrinct0");
  c.region_to = frame::option_text(prop, "txtDistrinct1");
  c.trade_from = frame::option_text(prop, "txtTrade0");
  c.trade_to = frame::option_text(prop, "txtTrade1");
  c.currency_id = frame::option_long(prop, "CurrencyID");
  c.item_class_id = frame::option_long(prop, "FItemClassID");
  c.by_manager = frame::option_bool(prop, "chkManager");
  c.account_from = frame::option_text(prop, "sAcctFrom");
  c.account_to = frame::option_text(prop, "sAcctTo");
  // Read so that it fits the 255-character item name column that the contact join matches it
  // against.
  c.item_name = frame::option_ntext_fitting(prop, "FItemName", 255);  // t_Item.FName nvarchar(255)
  c.by_period = frame::option_bool(prop, "optPeriod", true);
  c.by_date = frame::option_bool(prop, "optDate");
  c.by_finc_date = frame::option_bool(prop, "optFincDate");
  // This must follow the three switches, since uses_dates() tests them. With "optPeriod" left out
  // and "optDate" and "optFincDate" false, no dates are read; with "optPeriod" false, both become
  // required.
  if (c.uses_dates()) {
    // Both keys are checked before either is read, so a missing date fails naming its key rather
    // than failing a conversion.
    frame::require_options(prop, {"DateFrom", "DateTo"});
    c.date_from = frame::required_option_date(prop, "DateFrom");
    c.date_to = frame::required_option_date(prop, "DateTo");
  }
  c.unchecked = frame::option_bool(prop, "chkUnCheck");
  c.on_sale = frame::option_bool(prop, "chkOnSale");
  c.sub_bill_type = frame::option_long(prop, "SubBillType");
  return c;
}

}  // namespace qomar::period_ledgers
