// The query options of the period subsidiary ledger, read once from the
// caller's Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "platform/dictionary.h"

namespace qomar::period_ledgers {

// "cmbBillType0": the kind of documents the ledger lists.
enum class DocumentKind { Invoices = 0, OtherBills = 1, Receipts = 2, Refunds = 3, Advances = 4, All = 5 };

struct SubLdgOptions {
  frame::YearPeriod start;  // as asked, before the module's first period is applied
  frame::YearPeriod end;
  DocumentKind kind = DocumentKind::Invoices;
  std::string contact_number;  // "sItemNoStart": both contact bounds
  bool stock_unbilled = false;
  bool expense = false;
  bool on_sale = false;
  bool hide_occ_zero = false;
  bool hide_balance_zero = false;
  int32_t currency_id = 0;
  bool by_period = false;  // "optPeriod", for the settlement lines
  std::string account_from;
  std::string account_to;

  bool has_account_bound() const { return !account_from.empty() || !account_to.empty(); }
};

// Reads every option; a missing period key is the invalid-argument error
// naming it, a "cmbBillType0" outside 0 to 5 the invalid-argument error
// naming the value.
SubLdgOptions read_sub_ldg_options(const Dictionary& prop);

}  // namespace qomar::period_ledgers
