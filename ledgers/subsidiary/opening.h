// Where the ledger starts: the documents dated before the date range (they
// are not listed; those of the start period or later correct the opening),
// the opening balance and the year-to-date amounts before the first listed
// document.
#pragma once

#include <cstddef>
#include <vector>

#include "frame/money_pair.h"
#include "ledgers/subsidiary/documents.h"
#include "ledgers/subsidiary/settings.h"
#include "platform/db/connection.h"

namespace qomar::ledgers {

struct LedgerStart {
  std::size_t first_listed = 0;  // the index of the first document listed
  frame::MoneyPair opening;
  ChargesAndSettlements ytd;
};

LedgerStart ledger_start(db::Connection& cn, const SubLdgSql& sql, const SubLdgOptions& options,
                         const SubLdgSettings& settings, const std::vector<SubLdgDocument>& documents);

// A pair of sums read back from a query; NULL counts as 0.
frame::MoneyPair query_money_pair(db::Connection& cn, const std::string& sql, std::string_view local,
                                  std::string_view foreign);

}  // namespace qomar::ledgers
