// The statements that find the documents of each contract line and write
// their quantities (in the line's unit) and amounts into #t_Contract:
// orders drawn from the line, deliveries of such order lines, invoices, and
// the settlements of those invoices.
#pragma once

#include <string>

namespace qomar::analysis {

struct QuantitySourceParts {
  bool arp = true;
  bool include_unchecked = false;  // "FchkCheck"
  std::string filter;              // the screen contract filter F
  std::string caption_order;       // localised phase captions
  std::string caption_in_out;
  std::string caption_ticket;
  std::string caption_settled;
};

std::string quantity_sources_sql(const QuantitySourceParts& parts);

}  // namespace qomar::analysis
