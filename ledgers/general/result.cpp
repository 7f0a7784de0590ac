/*
 * Turns the work table's rows into result rows and passes them on in groups of three: opening,
 * period totals, year-to-date. GenLdgRowStream::take collects each triple. When all three rows
 * count toward the totals, it adds them to a per-year/period total; when foreign marking is on, it
 * sets the display fields. Each complete triple then goes to the write callback. add_totals moves
 * out the totals and feeds one unsummed triple per period back through take. finish flushes any
 * incomplete triple, and gen_ldg_columns maps the row fields onto the result columns.
 */
#include "ledgers/general/result.h"

#include <utility>

namespace qomar::ledgers {

GenLdgRow read_work_row(const frame::RowsetColumns& c, std::size_t i) {
  GenLdgRow r;
  r.son_company = c.text(i, "FSonCompany");
  r.year = c.integer(i, "FLngYear");
  r.period = c.integer(i, "FLngPeriod");
  r.line = c.integer(i, "FCustomer");
  r.period_text = c.text(i, "FPeriod");
  r.number = c.text(i, "FNumber");
  r.name = c.text(i, "FName");
  r.explanation = c.text(i, "FExplanation");
  r.charges = c.money_pair(i, "FMustRPAmount", "FMustRPAmountFor");
  r.settlements = c.money_pair(i, "FRPAmount", "FRPAmountFor");
  r.balance = c.money_pair(i, "FEndBalance", "FEndBalanceFor");
  return r;
}

// Only summed rows with a number count toward two_numbers_. It turns true at the first number that
// differs from the first one seen.
void GenLdgRowStream::take(GenLdgRow row, bool summed) {
  if (summed && !row.number.empty()) {
    if (first_number_.empty()) {
      first_number_ = row.number;
    } else if (row.number != first_number_) {
      two_numbers_ = true;
    }
  }
  triple_.push_back(std::move(row));
  if (summed) ++summed_in_triple_;
  // Expects rows in opening, period, year-to-date order. A triple is summed only if all three rows
  // were summed, so a mixed triple is written but left out of the totals.
  if (triple_.size() < 3) return;
  if (summed_in_triple_ == 3) sum_triple();
  if (mark_foreign_) mark_triple();
  for (const GenLdgRow& r : triple_) write_(r);
  triple_.clear();
  summed_in_triple_ = 0;
}

// The opening comes from the first row, charges, settlements and closing from the second, and the
// year-to-date sums from the third. Two lines in 2024/3 with openings 100 and 50 give a total
// opening of 150.
void GenLdgRowStream::sum_triple() {
  const GenLdgRow& opening = triple_[0];
  const GenLdgRow& period = triple_[1];
  const GenLdgRow& ytd = triple_[2];
  PeriodTotal& total = totals_[{opening.year, opening.period}];
  total.period_text = opening.period_text;
  total.opening += opening.balance;
  total.charges += period.charges;
  total.settlements += period.settlements;
  total.closing += period.balance;
  total.ytd_charges += ytd.charges;
  total.ytd_settlements += ytd.settlements;
}

// Uses only the period row's foreign amounts and copies them to all three rows, so a filter on the
// display columns keeps or drops whole triples. Foreign charges 0 and settlements 20 set the moved
// flag true.
void GenLdgRowStream::mark_triple() {
  const GenLdgRow& period = triple_[1];
  const bool moved = !period.charges.foreign.is_zero() || !period.settlements.foreign.is_zero();
  const Currency settled = period.settlements.foreign;
  const Currency closing = period.balance.foreign;
  for (GenLdgRow& row : triple_) {
    row.disp_rp_amt_for = moved;
    row.disp_amt_for = settled;
    row.disp_end_bal = closing;
  }
}

void GenLdgRowStream::add_totals(const std::string& son_company, const TripleCaptions& captions,
                                 const std::string& total_caption) {
  // The totals of the rows added so far; the rows added now do not count in them.
  const std::map<frame::YearPeriod, PeriodTotal> totals = std::move(totals_);
  totals_.clear();
  bool first = true;
  for (const auto& [year_period, total] : totals) {
    GenLdgRow row;
    row.son_company = son_company;
    // Total rows are taken with summed false, so this fixed number does not affect the two-number
    // check.
    row.number = "zzzzzzz";
    row.year = year_period.year;
    row.period = year_period.period;
    row.line = 0;

    GenLdgRow opening = row;
    opening.period_text = total.period_text;
    // Only the first period's opening row carries the total caption as its name.
    opening.name = first ? total_caption : "";
    opening.explanation = captions.opening;
    opening.balance = total.opening;
    take(std::move(opening), false);

    GenLdgRow period = row;
    period.explanation = captions.period;
    period.charges = total.charges;
    period.settlements = total.settlements;
    period.balance = total.closing;
    take(std::move(period), false);

    GenLdgRow ytd = row;
    ytd.explanation = captions.year_to_date;
    ytd.charges = total.ytd_charges;
    ytd.settlements = total.ytd_settlements;
    take(std::move(ytd), false);
    first = false;
  }
}

// A leftover partial triple is written as it is, without summing or marking.
void GenLdgRowStream::finish() {
  for (const GenLdgRow& r : triple_) write_(r);
  triple_.clear();
  summed_in_triple_ = 0;
}

// With both flags set, a row must pass both conditions.
std::string foreign_amount_filter(bool chk_amt, bool chk_ramt) {
  if (chk_amt && chk_ramt) return " FDispEndBal<>0 and FDispRPAmtFor=true ";
  if (chk_amt) return " FDispRPAmtFor=true ";
  if (chk_ramt) return " FDispEndBal<>0 ";
  return {};
}

const frame::ResultTable<GenLdgRow>& gen_ldg_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = GenLdgRow;
  // Built once on first use. The trailing 7 and 80 are the widths given to FPeriod and FName.
  static const frame::ResultTable<GenLdgRow> table = {
      column("FSonCompany", &R::son_company),
      column("FLngYear", &R::year),
      column("FLngPeriod", &R::period),
      column("FCustomer", &R::line),
      column("FPeriod", &R::period_text, 7),
      column("FNumber", &R::number),
      column("FName", &R::name, 80),
      column("FExplanation", &R::explanation),
      column("FMustRPAmount", &R::charges, &MoneyPair::local),
      column("FMustRPAmountFor", &R::charges, &MoneyPair::foreign),
      column("FRPAmount", &R::settlements, &MoneyPair::local),
      column("FRPAmountFor", &R::settlements, &MoneyPair::foreign),
      column("FEndBalance", &R::balance, &MoneyPair::local),
      column("FEndBalanceFor", &R::balance, &MoneyPair::foreign),
      column("FDispRPAmtFor", &R::disp_rp_amt_for),
      column("FDispAmtFor", &R::disp_amt_for),
      column("FDispEndBal", &R::disp_end_bal),
  };
  return table;
}

}  // namespace qomar::ledgers
