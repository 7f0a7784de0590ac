// The statements that find the documents of each contract line and write
// their quantities (in the line's unit) and amounts into #t_Contract:
// orders drawn from the line, deliveries of such order lines, invoices, and
// the settlements of those invoices.
#pragma once

#include <string>

#include "contracts/execution/phases.h"

namespace qomar::contracts {

struct QuantitySourceParts {
  bool arp = true;
  bool include_unchecked = false;  // "FchkCheck"
  std::string filter;              // the screen contract filter F
  PhaseCaptions captions;          // the fourth phase shows settlements
};

std::string quantity_sources_sql(const QuantitySourceParts& parts);

}  // namespace qomar::contracts
