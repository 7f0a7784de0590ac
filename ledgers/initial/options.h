// The options of the initial-balance ledgers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "platform/dictionary.h"

namespace qomar::ledgers {

struct InitLdgOptions {
  int32_t item_class_id = 0;
  std::string item_from, item_to;
  std::string department_from, department_to;
  std::string employee_from, employee_to;
  std::string account_from, account_to;
  int32_t currency_id = 0;  // one currency when above 0, amounts in it; else local amounts
  int32_t sort_by = 0;      // 0 number, 1 name, 2 to 5 an amount column; others no order
  bool bill_amount = true;  // "bBillAmt": the range applies to the occurred amount
  Currency amount_max;
  Currency amount_min;
  bool no_account = false;  // "chkNoAcct"
  bool query_by_amount = true;

  bool currency_selected() const { return currency_id > 0; }
};

// `summary` gives "QueryByAmt" its default: True for the summary, False for the detail.
InitLdgOptions read_init_ldg_options(const Dictionary& prop, bool summary);

}  // namespace qomar::ledgers
