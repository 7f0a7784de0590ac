// The suite settings the contract ledgers read through the system-profile
// component: how estimated receipts are vouchered and reversed, and whether
// prepayments need a voucher.
#pragma once

#include "frame/report_call.h"

namespace qomar::contracts {

struct LedgerSettings {
  bool is_com = false;             // "IC" "MakeZanGuVoucher" is "0"
  bool roll_back_by_bill = false;  // "IC" "ZanGuDiffMethod" is "1"
  bool pre_need_voucher = false;   // "ARP" "FARPreNeedVoucher"/"FAPPreNeedVoucher" is "1"
};

LedgerSettings read_ledger_settings(const frame::ReportCall& call, bool arp);

}  // namespace qomar::contracts
