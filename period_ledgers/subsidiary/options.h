// The query options of the period subsidiary ledger, read once from the
// caller's Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "period_ledgers/sections/section_context.h"
#include "platform/dictionary.h"

namespace qomar::period_ledgers {

// "cmbBillType0": the kind of documents the ledger lists.
enum class DocumentKind { Invoices = 0, OtherBills = 1, Receipts = 2, Refunds = 3, Advances = 4, All = 5 };

struct SubLdgOptions {
  frame::YearPeriod start;  // as asked, before the module's first period is applied
  frame::YearPeriod end;
  DocumentKind kind = DocumentKind::Invoices;
  bool stock_unbilled = false;
  bool expense = false;
  bool hide_occ_zero = false;
  bool hide_balance_zero = false;
  // The filters of the sections; "sItemNoStart" gives both contact bounds.
  SectionOptions sections;
};

// Reads every option the ledger and its sections use, each once; a missing
// period key is the invalid-argument error naming it, a "cmbBillType0"
// outside 0 to 5 the invalid-argument error naming the value.
SubLdgOptions read_sub_ldg_options(const Dictionary& prop);

}  // namespace qomar::period_ledgers
