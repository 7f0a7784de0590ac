// The statements that find the documents of each contract and write their
// lines into #t_Contract: orders through the order's contract id, deliveries
// (goods received) through the stock-bill chains back to such an order,
// invoices by the contract number, through the order or through the
// delivered stock bill, and receipts (payments) by the contract number on
// the register. Then the conversion of every amount into the contract's
// currency.
//
// The contract execution detail lists each document with its phase and
// date; the execution summary (GetCompContactForGUI) folds them per
// contract and needs neither.
#pragma once

#include <string>

#include "contracts/execution/phases.h"

namespace qomar::contracts {

struct AmountSourceParts {
  bool arp = true;
  bool include_unchecked = false;  // "FchkCheck"
  std::string filter;              // the screen contract filter F
  bool with_phase = true;          // FPhaseName and FDate columns (the detail)
  PhaseCaptions captions;          // spliced only with_phase
};

// The columns of #t_Contract from the contract's contact to the phases.
std::string contract_work_table_sql(bool with_phase);

// The whole source batch of the side, one text.
std::string amount_sources_sql(const AmountSourceParts& parts);

// Every amount into the contract's currency, rounded to its decimals.
std::string amount_conversion_sql();

}  // namespace qomar::contracts
