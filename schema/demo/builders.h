// The steps of build_demo_data, each filling its part of the books.
#pragma once

#include "schema/demo/demo_data.h"
#include "schema/demo/random.h"

namespace qomar::schema::demo {

// The index of a period counted from the module's first period (0).
inline int period_index(const DemoData& data, int year, int period) {
  return (year * 12 + period) - (data.first_year * 12 + data.first_period);
}

// Calendar, settings, currencies, accounts, codes, departments, employees,
// products, customers and suppliers.
void add_master_data(DemoData& data, Random& random, int contacts);

// Initial data, documents, settlements, payment plans, bad debts, exchange
// adjustments and vouchers, period by period.
void add_documents(DemoData& data, Random& random);

// t_RP_ContactBal rows from the checked documents up to the current period.
std::vector<Balance> compute_balances(const DemoData& data);

}  // namespace qomar::schema::demo
