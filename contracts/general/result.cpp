/*
 * Reads the ledger table's rows into ContractGenLdgRow values, derives one total row per period
 * from them, and defines the column table that writes rows into a recordset. output.cpp uses the
 * same column table for both the result recordset and the group table, so its names and widths
 * apply to both.
 */
#include "contracts/general/result.h"

#include <map>
#include <set>

#include "frame/rowset_columns.h"

namespace qomar::contracts {

std::vector<ContractGenLdgRow> read_ledger_rows(const db::Rowset& rowset) {
  frame::RowsetColumns c(rowset);
  std::vector<ContractGenLdgRow> rows;
  rows.reserve(rowset.rows.size());
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    ContractGenLdgRow r;
    r.son_company = c.text(i, "FSonCompany");
    r.year = c.integer(i, "FLngYear");
    r.period = c.integer(i, "FLngPeriod");
    r.item = c.integer(i, "FCustomer");
    r.period_text = c.text(i, "FPeriod");
    r.number = c.text(i, "FNumber");
    r.name = c.text(i, "FName");
    r.explanation = c.text(i, "FExplanation");
    r.opening = c.money_pair(i, "FBegAmount", "FBegAmountFor");
    r.debit = c.money_pair(i, "FMustRPAmount", "FMustRPAmountFor");
    r.credit = c.money_pair(i, "FRPAmount", "FRPAmountFor");
    r.ytd_debit = c.money_pair(i, "FYearMustRPAmount", "FYearMustRPAmountFor");
    r.ytd_credit = c.money_pair(i, "FYearRPAmount", "FYearRPAmountFor");
    r.ending = c.money_pair(i, "FEndBalance", "FEndBalanceFor");
    // write_group_rows in output.cpp clears these three marks again before writing to the group
    // table.
    r.disp_rp_amt_for = true;
    r.disp_amt_for = Currency{};
    r.disp_end_bal = Currency{};
    r.sum_sort = c.integer(i, "FSumSort");
    r.amount_decimal = c.integer(i, "FAmountDecimal");
    rows.push_back(std::move(r));
  }
  return rows;
}

bool has_two_numbers(const std::vector<ContractGenLdgRow>& rows) {
  std::set<std::string> numbers;
  for (const ContractGenLdgRow& r : rows) {
    numbers.insert(r.number);
    // Stops at the second distinct number. For example, numbers A, A, B return true at B, while
    // rows all numbered A, or no rows, return false.
    if (numbers.size() > 1) return true;
  }
  return false;
}

std::vector<ContractGenLdgRow> period_totals(const std::vector<ContractGenLdgRow>& rows, const std::string& son_company,
                                             const std::string& total_caption, int32_t scale) {
  // Keyed by year and period, so 2024.10 sorts after 2024.9.
  std::map<std::pair<int32_t, int32_t>, ContractGenLdgRow> totals;
  for (const ContractGenLdgRow& r : rows) {
    // period_text comes from the last row of the period; item, year and period stay 0 in the total
    // rows.
    ContractGenLdgRow& t = totals[{r.year, r.period}];
    t.period_text = r.period_text;
    t.opening += r.opening;
    t.debit += r.debit;
    t.credit += r.credit;
    t.ytd_debit += r.ytd_debit;
    t.ytd_credit += r.ytd_credit;
    t.ending += r.ending;
  }
  std::vector<ContractGenLdgRow> out;
  for (auto& [period, t] : totals) {
    t.son_company = son_company;
    // Only the earliest period's total gets the caption; later totals get an empty name.
    t.name = out.empty() ? total_caption : "";
    // Total rows get sum_sort 101, while data rows keep the FSumSort they were read with.
    t.sum_sort = 101;
    t.amount_decimal = scale;
    out.push_back(t);
  }
  return out;
}

const frame::ResultTable<ContractGenLdgRow>& contract_gen_ldg_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = ContractGenLdgRow;
  // Built once on the first call as a function-local static. Each money pair gives a local and a
  // foreign column, and the text columns are capped at widths of 255, 7 and 80.
  static const frame::ResultTable<R> table = {
      column("FSonCompany", &R::son_company, 255),
      column("FLngYear", &R::year),
      column("FLngPeriod", &R::period),
      column("FCustomer", &R::item),
      column("FPeriod", &R::period_text, 7),
      column("FNumber", &R::number, 255),
      column("FName", &R::name, 80),
      column("FExplanation", &R::explanation, 255),
      column("FBegAmount", &R::opening, &MoneyPair::local),
      column("FBegAmountFor", &R::opening, &MoneyPair::foreign),
      column("FMustRPAmount", &R::debit, &MoneyPair::local),
      column("FMustRPAmountFor", &R::debit, &MoneyPair::foreign),
      column("FRPAmount", &R::credit, &MoneyPair::local),
      column("FRPAmountFor", &R::credit, &MoneyPair::foreign),
      column("FYearMustRPAmount", &R::ytd_debit, &MoneyPair::local),
      column("FYearMustRPAmountFor", &R::ytd_debit, &MoneyPair::foreign),
      column("FYearRPAmount", &R::ytd_credit, &MoneyPair::local),
      column("FYearRPAmountFor", &R::ytd_credit, &MoneyPair::foreign),
      column("FEndBalance", &R::ending, &MoneyPair::local),
      column("FEndBalanceFor", &R::ending, &MoneyPair::foreign),
      column("FDispRPAmtFor", &R::disp_rp_amt_for),
      column("FDispAmtFor", &R::disp_amt_for),
      column("FDispEndBal", &R::disp_end_bal),
      column("FSumSort", &R::sum_sort),
      column("FAmountDecimal", &R::amount_decimal),
  };
  return table;
}

}  // namespace qomar::contracts
