// The rows of the subsidiary ledger: the opening row, each listed document
// with its running balance, and the period and year-to-date totals after
// each period.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ledgers/subsidiary/documents.h"
#include "ledgers/subsidiary/opening.h"
#include "platform/recordset.h"

namespace qomar::ledgers {

// The localised captions of the opening, period total and year-to-date rows.
struct SubLdgCaptions {
  std::string opening;
  std::string period;
  std::string year_to_date;
};

// `context` gives the side, the kind of documents, the language and the
// connection; the walk sets the applied amounts of each document.
std::shared_ptr<Recordset> write_ledger(const SubLdgSql& sql, const SubLdgOptions& options,
                                        const SubLdgSettings& settings, const SubLdgCaptions& captions,
                                        DocumentRowContext context, const std::vector<SubLdgDocument>& documents,
                                        const LedgerStart& start);

}  // namespace qomar::ledgers
