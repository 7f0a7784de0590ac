/*
 * Reads BillAgeOptions from the caller's Dictionary in one pass. The three dates and OptFincDate
 * are required and throw when absent; everything else falls back to a default. A group run also
 * requires sDsn and cnn. Some fields are derived from others: current_balance also depends on
 * MultiRpt, and sum_group is mapped from the cmbSum number.
 */
#include "aging/bill/options.h"

#include "frame/frame_errors.h"
#include "frame/options.h"
#include "platform/automation_error.h"

namespace qomar::aging {

namespace {

// Unlike option_bool with a default, a missing key throws kInvalidArgument with a message naming
// the key.
bool required_option_bool(const Dictionary& prop, std::string_view key) {
  if (!prop.exists(key)) {
    throw AutomationError(hresult::kInvalidArgument, std::string(frame::kLibrarySource),
                          "option \"" + std::string(key) + "\" is required and missing");
  }
  return frame::option_bool(prop, key);
}

}  // namespace

BillAgeOptions read_bill_age_options(const Dictionary& prop) {
  BillAgeOptions o;
  o.date_from = frame::required_option_date(prop, "DateFrom");
  o.date_to = frame::required_option_date(prop, "DateTo");
  o.date_aga = frame::required_option_date(prop, "DateAga");
  o.by_finc_date = required_option_bool(prop, "OptFincDate");
  o.item_from = frame::option_text(prop, "ItemNoStart");
  o.item_to = frame::option_text(prop, "ItemNoEnd");
  o.dept_from = frame::option_text(prop, "DeptNoStart");
  o.dept_to = frame::option_text(prop, "DeptNoEnd");
  o.emp_from = frame::option_text(prop, "EmpNoStart");
  o.emp_to = frame::option_text(prop, "EmpNoEnd");
  o.region = frame::option_text(prop, "DistinctNo");
  o.trade = frame::option_text(prop, "TradeNo");
  o.currency_id = frame::option_long(prop, "CurrencyID");
  o.by_customer = frame::option_bool(prop, "OptItem", true);
  // Ages by the plan lines' due dates (the default) unless the voucher date
  // or, failing that, the document date is asked for: OptRPDate set beside
  // one of them does not override it.
  if (frame::option_bool(prop, "OptVchDate")) {
    o.date_mode = AgeDateMode::Voucher;
  } else if (frame::option_bool(prop, "OptBillDate")) {
    o.date_mode = AgeDateMode::Document;
  }
  o.item_class_id = frame::option_long(prop, "ItemClassID");
  o.kinds.rp_bills = frame::option_bool(prop, "chkRPBill", true);
  o.kinds.invoices = frame::option_bool(prop, "chkInvoice", true);
  o.kinds.stock = frame::option_bool(prop, "chkStock");
  o.kinds.refunds = frame::option_bool(prop, "chkBackBill", true);
  o.kinds.receipts = frame::option_bool(prop, "chkReceiveBill", true);
  o.kinds.advances = frame::option_bool(prop, "chkPreBill", true);
  o.multi_rpt = frame::option_long(prop, "MultiRpt");
  // A MultiRpt of 3 forces the at-date mode whatever chkNewCheck says.
  o.current_balance = frame::option_bool(prop, "chkNewCheck", true) && o.multi_rpt != 3;
  o.include_not_audit = frame::option_bool(prop, "ChkCheck");
  o.by_manager = frame::option_bool(prop, "chkManger");
  const int32_t sum = frame::option_long(prop, "cmbSum");
  // Any cmbSum value other than 1 or 2 maps to None.
  o.sum_group = sum == 1 ? SumGroup::Region : sum == 2 ? SumGroup::Trade : SumGroup::None;
  o.group_mode = frame::option_bool(prop, "bGetGroupLdg");
  if (o.group_mode) {
    o.son_company_name = frame::option_text(prop, "SonCompanyName");
    // sDsn and cnn must both be present before they are converted; each conversion is labelled
    // with its own key.
    frame::require_options(prop, {"sDsn", "cnn"});
    o.group_dsn = prop.get("sDsn").to_string("sDsn");
    o.group_connection = prop.get("cnn").to_connection("cnn");
  }
  o.sort_by_name = frame::option_bool(prop, "SortByName");
  // The default scheme name matches the struct's default, so both paths name the same scheme.
  o.scheme = frame::option_text(prop, "ProjectName", "默认方案");
  return o;
}

}  // namespace qomar::aging
