// The contract general ledger's result from its ledger table: level-grouped
// as the table holds it, or as rows with total rows per period, written to
// the caller's group table in group mode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "contracts/general/options.h"
#include "contracts/general/sql.h"
#include "platform/db/connection.h"
#include "platform/recordset.h"

namespace qomar::contracts {

// The result; null in group mode, where the rows go to "tmpArGroupGenLdg"
// on the group connection. `scale` is the report currency's.
std::shared_ptr<Recordset> gen_ldg_result(db::Connection& cn, const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                                          const std::string& language, int32_t scale);

}  // namespace qomar::contracts
