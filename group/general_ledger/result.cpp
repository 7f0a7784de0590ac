/*
 * Defines the two column tables through which callers read the group ledger's result. The first
 * maps every column of the work table onto a GroupGenLdgRow. The second maps the summed
 * branch-line columns onto a GroupBranchLine. Each table is a function-local static, built on the
 * first call and returned by reference after that. A money column names the local or the foreign
 * half of a MoneyPair, so each pair of amounts takes two columns.
 */
#include "group/general_ledger/result.h"

namespace qomar::group {

const frame::ResultTable<GroupGenLdgRow>& group_gen_ldg_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = GroupGenLdgRow;
  // The columns follow the order of the work table's create statement; the 7 and 80 passed for
  // FPeriod and FName equal those columns' varchar widths there.
  static const frame::ResultTable<GroupGenLdgRow> table = {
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
  };
  return table;
}

const frame::ResultTable<GroupBranchLine>& group_branch_line_columns() {
  using frame::column;
  using frame::MoneyPair;
  using R = GroupBranchLine;
  // Follows the select list of group_gen_ldg_branch_lines, foreign amount before local; FLngYear
  // and FLngPeriod are only grouped and sorted on there, not selected, so they have no column.
  static const frame::ResultTable<GroupBranchLine> table = {
      column("FSonCompany", &R::son_company),
      column("FPeriod", &R::period_text, 7),
      column("FExplanation", &R::explanation),
      column("FMustRPAmountFor", &R::charges, &MoneyPair::foreign),
      column("FMustRPAmount", &R::charges, &MoneyPair::local),
      column("FRPAmountFor", &R::settlements, &MoneyPair::foreign),
      column("FRPAmount", &R::settlements, &MoneyPair::local),
      column("FEndBalanceFor", &R::balance, &MoneyPair::foreign),
      column("FEndBalance", &R::balance, &MoneyPair::local),
  };
  return table;
}

}  // namespace qomar::group
