// The SQL of the initial-balance ledger in the Contract class's form. D
// selects the initial documents (t_rp_begdata) of the side with the four
// amounts of each; the ledger sums or lists D filtered by W into a `#` work
// table and adds total rows.
#pragma once

#include <string>

#include "ledgers/initial/contract_options.h"
#include "ledgers/initial/initial_data.h"
#include "ledgers/initial/sql.h"

namespace qomar::ledgers {

struct InitialSqlParts {
  bool arp = true;
  std::string language;
  std::string total_caption;  // "合计(综合本位币)" over all currencies, "合计" for one
  std::string access_from;    // row access of the subsidiary ledger, "" when none
  std::string access_where;   // " and (...)" or ""
};

// D: one row per initial document of the side, amounts in the chosen
// currency (rounded to its scale) or converted into the local currency.
std::string initial_documents_sql(InitLdgKind kind, const InitialOptions& o, const InitialSqlParts& parts);
// W: the option conditions on D's alias `k`.
std::string initial_filter_sql(const InitialOptions& o);

// The summary per contact with one total row, or the documents with a total
// row per contact.
InitLdgStatements contract_statements(InitLdgKind kind, const InitialOptions& o, const InitialSqlParts& parts);

}  // namespace qomar::ledgers
