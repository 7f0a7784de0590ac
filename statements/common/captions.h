// The captions the statements write in their document-type, settlement-state
// and total columns, looked up once per call in the caller's language.
#pragma once

#include <string>

namespace qomar::statements {

struct StatementCaptions {
  // `arp` picks the receivable names (sales invoice, receipt...) over the
  // payable ones (purchase invoice, payment...).
  StatementCaptions(bool arp, const std::string& language);

  // Document types.
  std::string opening, earlier, bill, other_bill, invoice, refund, receipt, advance;
  std::string bad_debt, offset, transfer, secondary, adjustment;
  // Settlement states. The bill statement says "fully settled" where the
  // contact statements say "settled".
  std::string none, settled, fully_settled, unsettled, partly;
  // Totals.
  std::string subtotal, total, grand_total;
};

}  // namespace qomar::statements
