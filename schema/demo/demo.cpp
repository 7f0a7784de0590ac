/*
 * Builds the demo books in memory from the options and writes them to a database. The same options
 * give the same books because every random choice comes from one Random seeded with options.seed.
 * The build runs in a fixed order: the contact count, then master data, documents, offsets and
 * finally balances, each step reading what the earlier ones added to the shared DemoData.
 * generate_demo writes the books, then the contracts and stock estimates, all inside one
 * transaction that is rolled back on any error. It then returns a summary computed from the
 * in-memory books.
 */
#include "schema/demo/demo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "schema/demo/builders.h"
#include "schema/demo/contracts_demo.h"
#include "schema/demo/period_ledger_demo.h"

namespace qomar::schema::demo {

// Item ids are 1-based and dense, so id n lives at items[n - 1]; any id outside 1..size throws
// instead of reading past the vector.
const Item& DemoData::item(int id) const {
  if (id < 1 || id > static_cast<int>(items.size())) throw std::out_of_range("no demo item " + std::to_string(id));
  return items[id - 1];
}

int contact_count(const DemoOptions& options) {
  // An explicit count overrides the scale but still gets the floor of 4, so contacts = 2 gives 4.
  if (options.contacts > 0) return std::max(4, options.contacts);
  // The negated comparison also rejects NaN, since NaN > 0 is false.
  if (!(options.scale > 0) || options.scale > 1000) {
    throw std::invalid_argument("demo scale must be above 0 and at most 1000, not " + std::to_string(options.scale));
  }
  // The scale is a size knob, read once; rounding it to whole contacts keeps
  // everything after it in integers.
  return std::max(4, static_cast<int>(std::lround(200 * options.scale)));
}

DemoData build_demo_data(const DemoOptions& options) {
  const int contacts = contact_count(options);
  DemoData data;
  Random random(options.seed);
  // Each step reads what the previous ones added, so the order of these calls matters.
  add_master_data(data, random, contacts);
  add_documents(data, random);
  add_offsets(data);
  // Balances come last so that they include every document and offset added before.
  data.balances = compute_balances(data);
  return data;
}

DemoSummary summarize(const DemoData& data) {
  DemoSummary summary;
  // The ternary picks which counter to increment, so every contact counts exactly once, on its
  // side.
  for (const Contact& c : data.contacts) ++(c.customer ? summary.customers : summary.suppliers);
  summary.documents = static_cast<int64_t>(data.documents.size());
  summary.settlements = static_cast<int64_t>(data.checks.size());
  summary.balances = static_cast<int64_t>(data.balances.size());
  summary.first_year = data.first_year;
  summary.first_period = data.first_period;
  summary.current_year = data.current_year;
  summary.current_period = data.current_period;
  summary.last_year = data.last_year;
  summary.last_period = data.last_period;
  std::map<int, int64_t> per_contact;
  // Both sides' documents key on the customer field, which holds the contact's item id; the lookup
  // by c.item_id below relies on that.
  for (const Document& d : data.documents) ++per_contact[d.customer];
  for (const Contact& c : data.contacts) {
    // operator[] yields 0 for a contact without documents. Such a contact is never chosen, so a
    // side with no documents keeps id 0.
    const int64_t count = per_contact[c.item_id];
    const Item& item = data.item(c.item_id);
    // The strict > keeps the first contact in vector order when counts tie.
    if (c.customer && count > summary.busiest_customer_documents) {
      summary.busiest_customer_id = c.item_id;
      summary.busiest_customer_number = item.number;
      summary.busiest_customer_name = item.name;
      summary.busiest_customer_documents = count;
    } else if (!c.customer && count > summary.busiest_supplier_documents) {
      summary.busiest_supplier_id = c.item_id;
      summary.busiest_supplier_number = item.number;
      summary.busiest_supplier_name = item.name;
      summary.busiest_supplier_documents = count;
    }
  }
  return summary;
}

DemoSummary generate_demo(db::Connection& connection, const DemoOptions& options, const ProgressFn& progress) {
  // The books are built before the transaction opens, so a generation error leaves no transaction
  // open.
  const DemoData data = build_demo_data(options);
  // One transaction: a file database would otherwise sync after every batch.
  connection.execute("begin transaction");
  try {
    write_demo_data(connection, data, progress);
    write_contract_demo(connection, data);
    write_stock_estimates(connection, data);
    connection.execute("commit transaction");
  } catch (...) {
    try {
      connection.execute("rollback transaction");
    } catch (const db::DbError&) {
      // The first error is the one to report.
    }
    // Rethrows the original exception after the rollback attempt.
    throw;
  }
  // The summary comes from the in-memory books, not from querying what was written.
  return summarize(data);
}

}  // namespace qomar::schema::demo
