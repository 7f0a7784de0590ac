// The statements that write the execution documents of contracts into
// #t_Contract: orders, deliveries (receipts on the payable side), invoicing
// by bills, by invoices and by initial data, receipts (payments) and the
// invoices of goods sent out counted as received, each converted into the
// contract's currency; and the amounts a contract brought along when the
// system took it over.
#pragma once

#include <string>

namespace qomar::contracts {

struct ExecutionSourceParts {
  bool receivable = true;
  bool include_undue = false;   // "bIncludeUnDue": unchecked documents too
  std::string contract_filter;  // F: " And x1.frp= 1" and the option conditions
  std::string access_from;      // row access joins, "" when none
  std::string access_where;     // " and (...)", "" when none
  // Localised phase captions.
  std::string order_caption;     // "订单"
  std::string delivery_caption;  // "出库" / "入库"
  std::string invoice_caption;   // "开票"
  std::string receipt_caption;   // "收款" / "付款"
  std::string check_no_caption;  // "核销序号"
  bool line_mode = false;        // per contract line: products, quantities, settlements per line
  std::string settle_caption;    // "核销": the receipts phase in line mode
};

// The batch of document statements (one INSERT per source); in line mode
// each row also carries its contract line's product and the phase quantity.
std::string execution_sql(const ExecutionSourceParts& p);

// The amounts invoiced (phase 3) or received (phase 4) before the contract
// was taken over, from its lines.
std::string init_execution_sql(const ExecutionSourceParts& p, int phase);

}  // namespace qomar::contracts
