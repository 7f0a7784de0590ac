// The walk over the bill statement's row stream that builds the result rows:
// captions, debit, credit, discount, balance and status per row, the
// per-currency columns, the contact subtotals and the grand total, and the
// removal of contacts without documents or with a zero closing balance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statements/bill/options.h"
#include "statements/bill/result.h"
#include "statements/bill/stream.h"

namespace qomar::statements {

struct BillWalk {
  bool arp = true;
  std::string language;
  int32_t scale = 2;                // FAmountDecimal
  std::vector<int32_t> currencies;  // with every currency: the currency list
};

std::vector<BillStmtRow> build_bill_statement(const std::vector<BillLine>& lines, const BillStmtOptions& options,
                                              const BillWalk& walk);

}  // namespace qomar::statements
