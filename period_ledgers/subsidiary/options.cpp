/*
 * Reads the subsidiary ledger's options from the caller's Dictionary into one SubLdgOptions: the
 * required start and end periods, the document kind, the four switches and the sections' filters.
 * The kind is range-checked before the cast, so DocumentKind only holds one of its six declared
 * values.
 */
#include "period_ledgers/subsidiary/options.h"

#include "frame/frame_errors.h"
#include "frame/options.h"
#include "platform/automation_error.h"

namespace qomar::period_ledgers {

SubLdgOptions read_sub_ldg_options(const Dictionary& prop) {
  SubLdgOptions o;
  o.start = {frame::required_option_year(prop, "intStartYear"), frame::required_option_period(prop, "intStartPeriod")};
  o.end = {frame::required_option_year(prop, "intEndYear"), frame::required_option_period(prop, "intEndPeriod")};
  const int32_t kind = frame::option_long(prop, "cmbBillType0");
  if (kind < 0 || kind > 5) {
    throw AutomationError(hresult::kInvalidArgument, std::string(frame::kLibrarySource),
                          "option \"cmbBillType0\": " + std::to_string(kind) +
                              " is not a kind of documents (0 invoices, 1 other bills, 2 receipts and payments, "
                              "3 refunds, 4 advances, 5 all)");
  }
  o.kind = static_cast<DocumentKind>(kind);
  o.stock_unbilled = frame::option_bool(prop, "chkStockUnBill");
  o.expense = frame::option_bool(prop, "chkExpense");
  o.hide_occ_zero = frame::option_bool(prop, "chkHideOccZero");
  o.hide_balance_zero = frame::option_bool(prop, "chkHideBalanceZero");
  o.sections = read_section_options(prop);
  // This must follow read_section_options. It overwrites both contact bounds with the one
  // sItemNoStart number, so they are always equal.
  o.sections.customer_from = o.sections.customer_to = frame::option_text(prop, "sItemNoStart");
  return o;
}

}  // namespace qomar::period_ledgers
