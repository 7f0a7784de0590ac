// The options of the initial-balance ledger in the Contract class's form, read once with their types.
// The bounds are item, department, employee and account ids, not numbers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "platform/dictionary.h"

namespace qomar::ledgers {

struct InitialOptions {
  int32_t item_class_id = 0;  // "ItemClassID"
  int32_t contact_from = 0;   // "ItemNoStart", "ItemNoEnd"
  int32_t contact_to = 0;
  int32_t department_from = 0;  // "DeptNoStart", "DeptNoEnd"
  int32_t department_to = 0;
  int32_t employee_from = 0;  // "EmpNoStart", "EmpNoEnd"
  int32_t employee_to = 0;
  int32_t account_from = 0;  // "AccountStart", "AccountEnd"
  int32_t account_to = 0;
  int32_t currency_id = 0;        // above 0: amounts stay in that currency
  bool bound_bill_amount = true;  // "bBillAmt": bound the document amount, else the amount due
  Currency amount_max;            // "AmtMax", "AmtMin": applied when above 0
  Currency amount_min;
  // "SortBy" 0..5 as the result column to order by; "" for any other value.
  std::string sort_column;

  bool currency_selected() const { return currency_id > 0; }
};

InitialOptions read_initial_options(const Dictionary& prop);

}  // namespace qomar::ledgers
