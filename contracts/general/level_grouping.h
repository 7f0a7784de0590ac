// Level grouping of the contract general ledger: every ledger row gets the
// numbers and names of its item's ancestor levels (cut at the dots of its
// number), and roll-up rows per level with their subtotals and a grand total
// are added to the ledger table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contracts/general/options.h"
#include "contracts/general/sql.h"
#include "platform/db/connection.h"

namespace qomar::contracts {

// The statements in the order they run, for the levels of `o`.
std::vector<std::string> level_grouping_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                                            const std::string& subtotal_caption, const std::string& total_caption);

// Runs them on the connection that holds #TTempGenTable.
void apply_level_grouping(db::Connection& cn, const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                          std::string_view language);

}  // namespace qomar::contracts
