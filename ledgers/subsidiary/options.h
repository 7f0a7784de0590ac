// The query options of the subsidiary ledger, read once from the caller's
// Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::ledgers {

// "BillType": which documents the ledger lists.
inline constexpr int16_t kBillTypeAdvances = 0;  // advances and their applications
inline constexpr int16_t kBillTypeBills = 1;     // bills, invoices, receipts and payments
inline constexpr int16_t kBillTypeAll = 2;

// The department and employee of the documents (and balance rows) counted.
struct DeptEmpScope {
  int32_t department_id = 0;      // through the by-manager filter only
  std::string department_prefix;  // "DepartmentNumber"
  int32_t employee_id = 0;
  bool query_by_manager = false;
};

struct SubLdgOptions {
  frame::YearPeriod start;
  frame::YearPeriod end;
  int32_t customer_id = 0;
  DeptEmpScope scope;
  int32_t currency_id = 0;  // one currency when 1 or more; -1 adds the currency name
  bool include_not_check = false;
  bool include_est = false;
  std::string account_from;
  std::string account_to;
  int16_t bill_type = kBillTypeAll;
  int32_t money_type = 0;
  bool by_date = false;       // "bDate"
  bool by_finc_date = false;  // "bFincDate"
  Date date_from;             // read only with "bDate" or "bFincDate"
  Date date_to;
  int32_t item_class_id = 0;

  bool with_currency_name() const { return currency_id == -1; }
  bool has_account_bound() const;
};

// Reads every option; a missing period key is the invalid-argument error
// naming it, a value that does not convert the type-mismatch error.
SubLdgOptions read_sub_ldg_options(const Dictionary& prop);

}  // namespace qomar::ledgers
