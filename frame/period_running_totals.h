// The running columns of a subsidiary ledger whose rows are grouped by
// period: an opening row per contact, its document rows, and per period a
// total row and a year-to-date row. The contract and the period subsidiary
// ledgers share them; their rows differ, so the functions take the row type.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/money_pair.h"
#include "platform/currency.h"

namespace qomar::frame {

// Row kinds (FSumSort).
namespace period_row {
inline constexpr int32_t kDocument = 0;
inline constexpr int32_t kOpening = 100;
inline constexpr int32_t kPeriodTotal = 101;
inline constexpr int32_t kYearToDate = 103;
}  // namespace period_row

namespace running_detail {

// One year-to-date column: the sum runs within a year and restarts with the
// row's own value in a new year.
class YearToDate {
 public:
  explicit YearToDate(int32_t start_year) : year_(start_year) {}
  Currency next(int32_t year, Currency value) {
    sum_ = year == year_ ? sum_ + value : value;
    year_ = year;
    return sum_;
  }

 private:
  int32_t year_;
  Currency sum_;
};

inline int32_t year_of(int32_t year) { return year; }
inline int32_t year_of(const std::optional<int32_t>& year) { return year.value_or(0); }

}  // namespace running_detail

// `rows` in display order. Numbers the rows from 2; runs the balance over the
// opening and document rows (the local column only when `local_runs`); runs
// the year-to-date sums of `charges` and `settlements` over the opening and
// year-to-date rows from `start_year`, restarting when the year changes; then
// clears the movement of the opening rows, which show only the balance.
// Row has row_num, sum_sort, balance and year (an int or an optional int).
template <class Row>
void apply_period_running_totals(std::vector<Row>& rows, int32_t start_year, bool local_runs, MoneyPair Row::*charges,
                                 MoneyPair Row::*settlements) {
  int32_t number = 1;
  for (Row& row : rows) row.row_num = ++number;

  MoneyPair balance;
  for (Row& row : rows) {
    if (row.sum_sort == period_row::kPeriodTotal || row.sum_sort == period_row::kYearToDate) continue;
    balance += row.balance;
    row.balance.foreign = balance.foreign;
    if (local_runs) row.balance.local = balance.local;
  }

  using running_detail::YearToDate;
  YearToDate charges_for(start_year), charges_local(start_year);
  YearToDate settlements_for(start_year), settlements_local(start_year);
  for (Row& row : rows) {
    if (row.sum_sort != period_row::kOpening && row.sum_sort != period_row::kYearToDate) continue;
    const int32_t year = running_detail::year_of(row.year);
    (row.*charges).foreign = charges_for.next(year, (row.*charges).foreign);
    (row.*settlements).foreign = settlements_for.next(year, (row.*settlements).foreign);
    if (local_runs) {
      (row.*charges).local = charges_local.next(year, (row.*charges).local);
      (row.*settlements).local = settlements_local.next(year, (row.*settlements).local);
    }
  }

  for (Row& row : rows) {
    if (row.sum_sort != period_row::kOpening) continue;
    row.*charges = {};
    row.*settlements = {};
  }
}

// Whether the hide options empty the ledger: no document row
// ("chkHideOccZero"), or a zero balance on the last document row, or on the
// last opening row when there is no period ("chkHideBalanceZero"; the local
// column when `local_balance`).
template <class Row>
bool hide_period_ledger(const std::vector<Row>& rows, bool hide_occ_zero, bool hide_balance_zero, bool local_balance) {
  const auto last_of = [&](int32_t kind) -> const Row* {
    const Row* last = nullptr;
    for (const Row& row : rows) {
      if (row.sum_sort == kind) last = &row;
    }
    return last;
  };
  if (hide_occ_zero && last_of(period_row::kDocument) == nullptr) return true;
  if (!hide_balance_zero) return false;
  const Row* last =
      last_of(period_row::kPeriodTotal) == nullptr ? last_of(period_row::kOpening) : last_of(period_row::kDocument);
  if (last == nullptr) return false;
  return (local_balance ? last->balance.local : last->balance.foreign).is_zero();
}

}  // namespace qomar::frame
