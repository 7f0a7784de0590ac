// The steps that fill the contract general ledger's book from the database:
// the seed rows of the balance table, the movements of the range it does not
// hold, and the movements before the start folded into the openings.
#pragma once

#include "contracts/general/book.h"
#include "contracts/general/filters.h"
#include "contracts/general/options.h"
#include "contracts/general/sql.h"
#include "platform/db/connection.h"

namespace qomar::contracts {

// The balance rows of the range, or, seeded from earlier, those of the
// latest period before the start.
void seed_book(ContractBook& book, db::Connection& cn, const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
               const GenLdgFilterSet& filters);

// The movements of the range through the movement table #TempGen.
void apply_range_movements(ContractBook& book, db::Connection& cn, const ContractGenLdgOptions& o,
                           const GenLdgSqlParts& p, const GenLdgFilterSet& filters);

// The movements before the start through #TempGen, built anew.
void apply_opening_movements(ContractBook& book, db::Connection& cn, const ContractGenLdgOptions& o,
                             const GenLdgSqlParts& p, const GenLdgFilterSet& filters);

}  // namespace qomar::contracts
