// The steps of the period general ledger after the sections: one row per
// group and period with opening, movement, closing and year-to-date amounts,
// then the rollup rows and their labels in the result table.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "period_ledgers/general/grouping.h"
#include "platform/db/connection.h"

namespace qomar::period_ledgers {

struct GroupRange {
  frame::YearPeriod start;
  frame::YearPeriod end;
  int32_t periods_per_year = 12;
};

// The opening row of each group at the start period, its year-to-date before
// the start, and the movement of every period that has some.
void insert_group_rows(db::Connection& cn, const GroupingTexts& grouping, const GroupRange& range);

// A zero row for every period of the range that a group lacks.
void fill_missing_periods(db::Connection& cn, const GroupingTexts& grouping, const GroupRange& range);

// Running closing balances over the periods of each group, and year-to-date
// sums that restart with each year.
void accumulate_balances(db::Connection& cn, const GroupingTexts& grouping, const GroupRange& range);

// The opening of each period (its closing minus its movement), the rows
// without balance dropped when asked, the period text and the names.
void finish_group_rows(db::Connection& cn, bool hide_balance_zero);

// The subtotal and total rows by rollup, merged with the group rows into
// #TTempGenTable, with names and labels.
void build_summary_rows(db::Connection& cn, const GroupingTexts& grouping, bool group_by_levels,
                        const GroupRange& range);

}  // namespace qomar::period_ledgers
