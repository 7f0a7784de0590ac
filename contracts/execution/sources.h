// The statements that write the execution documents of contracts into
// #t_Contract: orders, deliveries (receipts on the payable side), invoicing
// by bills, by invoices and by initial data, receipts (payments) and the
// invoices of goods sent out counted as received, each converted into the
// contract's currency; and the amounts a contract brought along when the
// system took it over.
#pragma once

#include <string>
#include <vector>

#include "contracts/execution/phases.h"

namespace qomar::contracts {

struct ExecutionSourceParts {
  bool receivable = true;
  bool include_undue = false;    // "bIncludeUnDue": unchecked documents too
  std::string contract_filter;   // F: " And x1.frp= 1" and the option conditions
  std::string access_from;       // row access joins, "" when none
  std::string access_where;      // " and (...)", "" when none
  PhaseCaptions captions;        // the fourth phase shows settlements in line mode
  std::string check_no_caption;  // "核销序号"
  bool line_mode = false;        // per contract line: products, quantities, settlements per line
};

// The batch of document statements (one INSERT per source); in line mode
// each row also carries its contract line's product and the phase quantity.
std::string execution_sql(const ExecutionSourceParts& p);

// The amounts invoiced (phase 3) or received (phase 4) before the contract
// was taken over, from its lines.
std::string init_execution_sql(const ExecutionSourceParts& p, int phase);

// The document batch and the two taken-over amounts, in the order they run.
std::vector<std::string> execution_source_statements(const ExecutionSourceParts& p);

}  // namespace qomar::contracts
