// The running columns of the period subsidiary ledger, computed over the rows
// in display order: row numbers, the running balance and the year-to-date
// sums.
#pragma once

#include <cstdint>
#include <vector>

#include "period_ledgers/subsidiary/result.h"

namespace qomar::period_ledgers {

// `rows` in display order (period, kind, date, ...). Numbers the rows from 2;
// runs the balance over the opening and document rows (the local column
// only when `local_runs`); runs the year-to-date sums over the opening and
// year-to-date rows from `start_year`, restarting when the year changes; then
// clears the movement of the opening rows, which show only the balance.
void apply_running_totals(std::vector<SubLdgRow>& rows, int32_t start_year, bool local_runs);

// The ledger is emptied when asked: without documents ("chkHideOccZero"), or
// with a zero closing balance on its last document (else its last opening)
// row ("chkHideBalanceZero"; the local column when `local_balance`).
bool hide_ledger(const std::vector<SubLdgRow>& rows, bool hide_occ_zero, bool hide_balance_zero, bool local_balance);

}  // namespace qomar::period_ledgers
