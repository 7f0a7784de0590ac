#include "ledgers/general/result.h"

#include <map>
#include <set>

#include "frame/rowset_columns.h"

namespace qomar::ledgers {

std::vector<GenLdgRow> read_work_rows(const db::Rowset& rowset) {
  frame::RowsetColumns c(rowset);
  std::vector<GenLdgRow> rows;
  rows.reserve(rowset.rows.size());
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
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
    rows.push_back(std::move(r));
  }
  return rows;
}

bool has_two_line_numbers(const std::vector<GenLdgRow>& rows) {
  const std::string* first = nullptr;
  for (const GenLdgRow& row : rows) {
    if (row.number.empty()) continue;
    if (!first) {
      first = &row.number;
    } else if (row.number != *first) {
      return true;
    }
  }
  return false;
}

namespace {

struct PeriodTotal {
  std::string period_text;
  frame::MoneyPair opening;
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
  frame::MoneyPair closing;
  frame::MoneyPair ytd_charges;
  frame::MoneyPair ytd_settlements;
};

}  // namespace

void append_totals(std::vector<GenLdgRow>& rows, const std::string& son_company, const TripleCaptions& captions,
                   const std::string& total_caption) {
  std::map<frame::YearPeriod, PeriodTotal> totals;
  for (std::size_t i = 0; i + 2 < rows.size(); i += 3) {
    const GenLdgRow& opening = rows[i];
    const GenLdgRow& period = rows[i + 1];
    const GenLdgRow& ytd = rows[i + 2];
    PeriodTotal& total = totals[{opening.year, opening.period}];
    total.period_text = opening.period_text;
    total.opening += opening.balance;
    total.charges += period.charges;
    total.settlements += period.settlements;
    total.closing += period.balance;
    total.ytd_charges += ytd.charges;
    total.ytd_settlements += ytd.settlements;
  }
  bool first = true;
  for (const auto& [year_period, total] : totals) {
    GenLdgRow row;
    row.son_company = son_company;
    row.number = "zzzzzzz";
    row.year = year_period.year;
    row.period = year_period.period;
    row.line = 0;

    GenLdgRow opening = row;
    opening.period_text = total.period_text;
    opening.name = first ? total_caption : "";
    opening.explanation = captions.opening;
    opening.balance = total.opening;
    rows.push_back(std::move(opening));

    GenLdgRow period = row;
    period.explanation = captions.period;
    period.charges = total.charges;
    period.settlements = total.settlements;
    period.balance = total.closing;
    rows.push_back(std::move(period));

    GenLdgRow ytd = row;
    ytd.explanation = captions.year_to_date;
    ytd.charges = total.ytd_charges;
    ytd.settlements = total.ytd_settlements;
    rows.push_back(std::move(ytd));
    first = false;
  }
}

void mark_foreign_amounts(std::vector<GenLdgRow>& rows) {
  for (std::size_t i = 0; i + 2 < rows.size(); i += 3) {
    const GenLdgRow& period = rows[i + 1];
    const bool moved = !period.charges.foreign.is_zero() || !period.settlements.foreign.is_zero();
    const Currency settled = period.settlements.foreign;
    const Currency closing = period.balance.foreign;
    for (std::size_t j = i; j < i + 3; ++j) {
      rows[j].disp_rp_amt_for = moved;
      rows[j].disp_amt_for = settled;
      rows[j].disp_end_bal = closing;
    }
  }
}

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
