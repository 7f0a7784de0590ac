// The demo database: the books of a small trading company.
//
// `generate_demo` fills a database that already holds the accounting schema
// with customers and suppliers, departments and employees, three currencies,
// a calendar of two years, the module's settings, two years of invoices,
// bills, receipts and payments with their settlements and payment plans, a few
// bad debts and exchange adjustments, initial data, and the closed-period
// balances of t_RP_ContactBal up to the current period. The same options give
// the same database on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "schema/demo/demo_data.h"

namespace qomar::schema::demo {

struct DemoOptions {
  // Size: 1 gives about 200 contacts and 20,000 documents; everything grows
  // linearly with it.
  double scale = 1.0;
  uint64_t seed = 20250101;
  // When above 0, the number of contacts (customers and suppliers), overriding
  // the scale; tests use it to stay small.
  int contacts = 0;
};

// Called as rows are written: what is being written, how many rows are done
// and how many there are in all.
using ProgressFn = std::function<void(std::string_view stage, int64_t done, int64_t total)>;

// Facts about a generated database that scripts and tests can query with.
struct DemoSummary {
  int customers = 0, suppliers = 0;
  int64_t documents = 0;    // t_RP_Contact rows
  int64_t settlements = 0;  // t_rp_newcheckinfo rows
  int64_t balances = 0;     // t_RP_ContactBal rows
  int first_year = 0, first_period = 0;
  int current_year = 0, current_period = 0;
  int last_year = 0, last_period = 0;
  // The customer and the supplier with the most documents.
  int busiest_customer_id = 0;
  std::string busiest_customer_number, busiest_customer_name;
  int64_t busiest_customer_documents = 0;
  int busiest_supplier_id = 0;
  std::string busiest_supplier_number, busiest_supplier_name;
  int64_t busiest_supplier_documents = 0;
};

// The number of contacts the options ask for (at least 4: two of each side).
int contact_count(const DemoOptions& options);

// Builds the books in memory. Deterministic for the options.
DemoData build_demo_data(const DemoOptions& options);

// Writes the books into a database that holds the accounting schema, empty or
// with the initial rows of a new database (whose settings, calendar and
// currencies the demo's replace).
void write_demo_data(db::Connection& connection, const DemoData& data, const ProgressFn& progress = {});
// A second aging scheme beside the default one of the initial data.
void write_aging_schemes(db::Connection& connection);

DemoSummary summarize(const DemoData& data);

// build_demo_data, then write_demo_data.
DemoSummary generate_demo(db::Connection& connection, const DemoOptions& options, const ProgressFn& progress = {});

}  // namespace qomar::schema::demo
