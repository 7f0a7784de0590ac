// The general ledger's document merge: documents that the balance table does
// not hold yet (checked documents after the module's current period,
// unchecked documents and goods-received estimates on request) are merged
// into the work table triple by triple, keeping the opening balances, period
// totals, year-to-date totals and every later balance consistent.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "ledgers/general/filter.h"
#include "ledgers/general/options.h"
#include "ledgers/general/work_table.h"

namespace qomar::ledgers {

// How a document type acts on a ledger line.
enum class DocumentClass {
  Charge,           // adds to the charges and to the balance
  ReversingCharge,  // subtracts from the charges and from the balance
  Settlement,       // adds to the settlements and subtracts from the balance
  Unknown,          // not a receivable/payable movement; left out of the merge
};

// Types 80 and -80 are goods-received estimates with and without a voucher.
DocumentClass classify_document(int32_t type);

struct MergeScope {
  const GenLdgOptions& options;
  const GenLdgFilter& filter;
  bool arp = true;
  frame::YearPeriod start;  // the effective start of the report
  frame::YearPeriod end;
  frame::YearPeriod current;      // the module's current (open) period
  int32_t period_count = 12;      // periods per year of the fill ("PeriodCount")
  int32_t periods_per_year = 12;  // the period index base
};

// The statement that reads the documents inside the report range.
std::string in_range_document_query(const MergeScope& scope);
// The statement that reads the documents before the start period, or "" when
// neither unchecked documents nor estimates are asked for.
std::string before_start_document_query(const MergeScope& scope);

// Merges the documents inside the report range.
void merge_documents_in_range(GenLdgWorkTable& work, const MergeScope& scope);
// Merges the documents before the start period into the start period's
// balances and every later one.
void merge_documents_before_start(GenLdgWorkTable& work, const MergeScope& scope);

// The statement that reads the checked documents after the module's current
// period and before the start: for a range that starts after the current
// period, what the balance table does not hold yet of the opening balance.
std::string checked_before_start_document_query(const MergeScope& scope);
// Merges them as merge_documents_before_start does.
void merge_checked_documents_before_start(GenLdgWorkTable& work, const MergeScope& scope);

}  // namespace qomar::ledgers
