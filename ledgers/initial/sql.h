// The statements shared by the initial-balance ledgers: the initial data of
// t_rp_begdata per document with its four amount columns (the inner select),
// and the filter on it (the outer filter).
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

enum class InitLdgKind { Summary, Detail };

struct InitLdgSqlParts {
  bool arp = true;
  int32_t local_scale = 2;  // decimal places of the local currency
  std::string row_access_from;
  std::string row_access_where;  // " and (" ... ")" or ""
  std::string language;
};

// The inner select, one row per initial document.
std::string init_inner_select(InitLdgKind kind, const InitLdgOptions& o, const InitLdgSqlParts& parts);
// The conditions on the inner select's rows (alias k), each starting " And ".
std::string init_outer_filter(InitLdgKind kind, const InitLdgOptions& o, bool arp);

}  // namespace qomar::ledgers
