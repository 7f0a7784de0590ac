// The options of clsBillAgaAna.GetContactAge, read once from the caller's
// Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "aging/contact_age/options.h"
#include "platform/date.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"

namespace qomar::aging {

// The document kinds chosen one by one.
struct BillKinds {
  bool rp_bills = true;  // "chkRPBill": other receivable/payable bills
  bool invoices = true;  // "chkInvoice"
  bool stock = false;    // "chkStock": stock bills not yet invoiced (kind 80)
  bool refunds = true;   // "chkBackBill"
  bool receipts = true;  // "chkReceiveBill"
  bool advances = true;  // "chkPreBill"
};

struct BillAgeOptions {
  Date date_from;
  Date date_to;               // end of the window and balance cut-off
  Date date_aga;              // ages are counted to this date
  bool by_finc_date = false;  // "OptFincDate": the window by accounting date
  std::string item_from, item_to;
  std::string dept_from, dept_to;
  std::string emp_from, emp_to;
  std::string region;  // "DistinctNo"
  std::string trade;   // "TradeNo"
  int32_t currency_id = 0;
  bool by_customer = true;  // "OptItem"
  // Due date unless "OptBillDate" or "OptVchDate" is the one set; with several
  // set the due date wins over the voucher date, the voucher date over the
  // document date.
  AgeDateMode date_mode = AgeDateMode::Due;
  int32_t item_class_id = 0;
  BillKinds kinds;
  bool current_balance = true;          // "chkNewCheck"; "MultiRpt" 3 turns it off
  bool include_not_audit = false;       // "ChkCheck"
  bool by_manager = false;              // "chkManger"
  SumGroup sum_group = SumGroup::None;  // "cmbSum"
  bool group_mode = false;
  std::string son_company_name;
  std::string group_dsn;
  std::shared_ptr<db::Connection> group_connection;
  bool sort_by_name = false;
  std::string scheme = "默认方案";  // "ProjectName"
  int32_t multi_rpt = 0;

  bool totals() const { return !(group_mode && item_class_id == ContactAgeOptions::kGroupItemClass); }
};

BillAgeOptions read_bill_age_options(const Dictionary& prop);

}  // namespace qomar::aging
