/*
 * Turns the ledger's rows, in their final order, into the shown figures, and decides whether the
 * ledger is shown at all. apply_running_totals numbers the rows and runs the balance down every
 * row except the period total and year-to-date rows. It then runs charges and settlements through
 * the opening and year-to-date rows within each year, and clears the openings' charges and
 * settlements. The local halves run only with local_runs. hide_ledger reads the finished rows for
 * the two hide switches.
 */
#include "period_ledgers/subsidiary/running_totals.h"

namespace qomar::period_ledgers {

namespace {

// One year-to-date column: the sum runs within a year and restarts with the
// row's own value in a new year.
class YearToDate {
 public:
  explicit YearToDate(int32_t start_year) : year_(start_year) {}
  Currency next(int32_t year, Currency value) {
    // E.g. values 5 and then 3 in year Y give 5 and 8; a value of 2 in year Y+1 then gives 2.
    sum_ = year == year_ ? sum_ + value : value;
    year_ = year;
    return sum_;
  }

 private:
  int32_t year_;
  Currency sum_;
};

}  // namespace

void apply_running_totals(std::vector<SubLdgRow>& rows, int32_t start_year, bool local_runs) {
  int32_t number = 1;
  // Pre-increment from 1 numbers the first row 2, the next 3, and so on.
  for (SubLdgRow& row : rows) row.row_num = ++number;

  frame::MoneyPair balance;
  for (SubLdgRow& row : rows) {
    // Every other row adds its own balance to the running pair and then shows the sum. Without
    // local_runs, its local balance stays its own.
    if (row.sum_sort == row_kind::kPeriodTotal || row.sum_sort == row_kind::kYearToDate) continue;
    balance += row.balance;
    row.balance.foreign = balance.foreign;
    if (local_runs) row.balance.local = balance.local;
  }

  YearToDate charges_for(start_year), charges(start_year), settlements_for(start_year), settlements(start_year);
  for (SubLdgRow& row : rows) {
    // Only openings and year-to-date rows take part, so each year-to-date row adds onto the
    // earlier openings and year-to-date rows of its year.
    if (row.sum_sort != row_kind::kOpening && row.sum_sort != row_kind::kYearToDate) continue;
    const int32_t year = row.year.value_or(0);
    row.charges.foreign = charges_for.next(year, row.charges.foreign);
    row.settlements.foreign = settlements_for.next(year, row.settlements.foreign);
    if (local_runs) {
      row.charges.local = charges.next(year, row.charges.local);
      row.settlements.local = settlements.next(year, row.settlements.local);
    }
  }

  // This runs after the sums, which have already taken in the openings' charges and settlements.
  for (SubLdgRow& row : rows) {
    if (row.sum_sort != row_kind::kOpening) continue;
    row.charges = {};
    row.settlements = {};
  }
}

bool hide_ledger(const std::vector<SubLdgRow>& rows, bool hide_occ_zero, bool hide_balance_zero, bool local_balance) {
  const auto last_of = [&](int32_t kind) -> const SubLdgRow* {
    const SubLdgRow* last = nullptr;
    for (const SubLdgRow& row : rows) {
      if (row.sum_sort == kind) last = &row;
    }
    return last;
  };
  if (hide_occ_zero && last_of(row_kind::kDocument) == nullptr) return true;
  if (!hide_balance_zero) return false;
  // When period totals are present, the last document row decides; when there are none, the last
  // opening row decides. With period totals but no document, nothing is hidden.
  const SubLdgRow* last =
      last_of(row_kind::kPeriodTotal) == nullptr ? last_of(row_kind::kOpening) : last_of(row_kind::kDocument);
  if (last == nullptr) return false;
  return (local_balance ? last->balance.local : last->balance.foreign).is_zero();
}

}  // namespace qomar::period_ledgers
