// The join and WHERE text of the general ledger over the balance or document
// table under the alias "b": the line's items, the data rights, the side, the
// item class, departments and employees, currency, periods, the contact
// number range and the company scope.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "ledgers/general/options.h"

namespace qomar::ledgers {

// The line's id as a select-list item: " b.FCustomer, ", " b.FDepartment FCustomer, ", ...
std::string line_column_select(LineKind kind);
// The plain line column: " b.FCustomer ", " b.FDepartment " or " b.FEmployee ".
std::string line_column(LineKind kind);

// Which periods a statement reads.
enum class PeriodScope {
  InRange,                   // the report's range
  BeforeStart,               // before the start period
  BeforeStartOrUnvouchered,  // before the start, or still without a voucher (estimates)
};

// Fragments that need the data source (the user's rights and the company
// scope); built once per call by the report.
struct GenLdgFilterParts {
  std::string rights_joins;     // the three join-form rights fragments for alias "b"
  std::string dept_emp_filter;  // the responsible department and employee filter (by manager)
  std::string company_filter;   // region and trade lower bounds
};

class GenLdgFilter {
 public:
  // `start` is the effective start (already raised to the first period of use).
  GenLdgFilter(const GenLdgOptions& options, bool arp, frame::YearPeriod start, int32_t periods_per_year,
               GenLdgFilterParts parts);

  // The joins and the WHERE clause, starting with the joins of the line items.
  std::string sql(PeriodScope scope) const;

 private:
  std::string period_condition(PeriodScope scope) const;

  const GenLdgOptions& options_;
  bool arp_;
  frame::YearPeriod start_;
  int32_t periods_per_year_;
  GenLdgFilterParts parts_;
};

}  // namespace qomar::ledgers
