// What the period ledgers read beside the register of documents: offsets of a
// contact's receivables against a supplier's payables, goods delivered to
// customers and not yet invoiced (part of one delivery hooked to an invoice),
// and goods and outsourced processing received from suppliers, valued by
// estimate vouchers of which one is reversed in the next period.
#pragma once

#include "platform/db/connection.h"
#include "schema/demo/demo_data.h"

namespace qomar::schema::demo {

// Adds the offsets to the documents; run before the balances are computed,
// so that the closed periods hold them.
void add_offsets(DemoData& data);

// Writes the stock bills, their hooks and estimate vouchers after the other
// stock bills of the demo (their ids follow the largest one written).
void write_stock_estimates(db::Connection& connection, const DemoData& data);

}  // namespace qomar::schema::demo
