// The demo company's contracts and the documents executed against them:
// sales and purchase contracts with an order, a delivery (goods received)
// hooked to the invoice made from it and a receipt (payment) carrying the
// contract number, every second sales contract with the rest of its lines
// delivered in the current period and not yet invoiced, one contract of each
// side without documents; and the annual interest rates of some invoices and
// bills.
#pragma once

#include "platform/db/connection.h"
#include "schema/demo/demo_data.h"

namespace qomar::schema::demo {

// Writes after the books: it links documents write_demo_data wrote.
void write_contract_demo(db::Connection& connection, const DemoData& data);

}  // namespace qomar::schema::demo
