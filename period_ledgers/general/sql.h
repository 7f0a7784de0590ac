// The statements of the period general ledger: the sections it inserts, one
// row per group and period with opening, movement, closing and year-to-date
// amounts, then the rollup rows and their labels in the result table. No
// database access.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/period_index.h"
#include "period_ledgers/general/grouping.h"
#include "period_ledgers/general/options.h"
#include "period_ledgers/sections/section_context.h"

namespace qomar::period_ledgers {

// The sections of the opening and of the range.
struct GenLdgSections {
  std::vector<int> opening;
  std::vector<int> period;
};
GenLdgSections gen_ldg_sections(const GenLdgOptions& options, bool with_settlements);

// What stood before the start, into #TempInitForSubTable.
std::string gen_ldg_opening_insert(const SectionContext& context, const std::vector<int>& sections);
// The movements of the range, into #tempSubTable.
std::string gen_ldg_movement_insert(const SectionContext& context, const std::vector<int>& sections);

struct GroupRange {
  frame::YearPeriod start;
  frame::YearPeriod end;
  int32_t periods_per_year = 12;
};

// The opening row of each group at the start period, its year-to-date before
// the start, and the movement of every period that has some.
std::string group_rows_sql(const GroupingTexts& grouping, const GroupRange& range);

// A zero row for every period of the range that a group lacks, over #Period
// (which the caller drops first).
std::string missing_periods_sql(const GroupingTexts& grouping, const GroupRange& range);

// Running closing balances over the periods of each group, and year-to-date
// sums that restart with each year.
std::string accumulate_balances_sql(const GroupingTexts& grouping, const GroupRange& range);

// The opening of each period (its closing minus its movement), the rows
// without balance dropped when asked, the period text and the names.
std::string finish_group_rows_sql(bool hide_balance_zero);

// The subtotal and total rows by rollup, merged with the group rows into
// #TTempGenTable, with names and labels: the statements in order.
std::vector<std::string> summary_rows_sql(const GroupingTexts& grouping, bool group_by_levels, const GroupRange& range);

// The result rows in display order.
std::string gen_ldg_result_query(const GenLdgOptions& options, const GroupingTexts& grouping);

}  // namespace qomar::period_ledgers
