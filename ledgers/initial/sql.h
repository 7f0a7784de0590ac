// The statements shared by the initial-balance ledgers: the initial data of
// t_rp_begdata per document with its four amount columns (the inner select),
// and the filter on it (the outer filter).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ledgers/initial/initial_data.h"
#include "ledgers/initial/options.h"

namespace qomar::ledgers {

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

// The statements of one ledger: the work table's fill, in order, then the
// select of the result; the work table is dropped before and after.
struct InitLdgStatements {
  std::vector<std::string> fill;
  std::string select;
  std::string work_table;
};

// The summary per contact with a grand total (NewLedger.GetGenInitLdg).
InitLdgStatements summary_statements(const InitLdgOptions& o, const InitLdgSqlParts& parts);
// The documents with a subtotal per contact and a grand total (NewLedger.GetSubInitLdg).
InitLdgStatements detail_statements(const InitLdgOptions& o, const InitLdgSqlParts& parts);

}  // namespace qomar::ledgers
