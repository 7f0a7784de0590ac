// The SQL of the contract initial ledgers. D selects the initial documents
// (t_rp_begdata) of the side with the four amounts of each; the reports sum
// or list D filtered by W into a `#` work table and add total rows.
#pragma once

#include <string>

#include "contracts/initial/options.h"

namespace qomar::contracts {

enum class InitialKind { kGeneral, kSubsidiary };

struct InitialSqlParts {
  bool arp = true;
  std::string total_caption;  // "合计(综合本位币)" over all currencies, "合计" for one
  // Document-kind captions of the subsidiary ledger.
  std::string sales_invoice, sales_vat_invoice, purchase_invoice, purchase_vat_invoice;
  std::string advance_received, advance_paid, other_receivable, other_payable;
  std::string access_from;   // row access of the subsidiary ledger, "" when none
  std::string access_where;  // " and (...)" or ""
};

// D: one row per initial document of the side, amounts in the chosen
// currency (rounded to its scale) or converted into the local currency.
std::string initial_documents_sql(InitialKind kind, const InitialOptions& o, const InitialSqlParts& parts);
// W: the option conditions on D's alias `k`.
std::string initial_filter_sql(const InitialOptions& o);

std::string general_table_sql(const InitialOptions& o, const InitialSqlParts& parts);
std::string general_total_sql(const InitialOptions& o, const InitialSqlParts& parts);
std::string general_result_sql(const InitialOptions& o);

std::string subsidiary_table_sql(const InitialOptions& o, const InitialSqlParts& parts);
std::string subsidiary_totals_sql(const InitialOptions& o, const InitialSqlParts& parts);
std::string subsidiary_result_sql(const InitialOptions& o);

}  // namespace qomar::contracts
