/*
 * Builds the two ends of the balance query over t_RP_ContactBal and turns its rows into BalanceRow
 * values. balance_select gives the summed select list and a FROM with only the alias b. The alias
 * k is not introduced there, so the caller's appended filter must supply it. Callers append the
 * filter and their own conditions, then balance_group_by, as Merger::read_opening does. The select
 * carries k.FNumber, k.FName and the line column unsummed, so balance_group_by must list the same
 * ones.
 */
#include "ledgers/general/balance.h"

#include "ledgers/general/filter.h"

namespace qomar::ledgers {

std::string balance_select(LineKind kind) {
  return " select b.FYear,b.FPeriod," + line_column_select(kind) +
         " sum(b.FBeginBalance) FBeginBalance,"
         " sum(b.FBeginBalanceFor) FBeginBalanceFor,"
         " sum(b.FDebitFor) FDebitFor,sum(b.FDebit) FDebit,"
         " sum(b.FCreditFor) FCreditFor,sum(b.FCredit) FCredit,"
         " sum(b.FYtdDebitFor) FYtdDebitFor,sum(b.FYtdDebit) FYtdDebit,"
         " sum(b.FYtdCreditFor) FYtdCreditFor,sum(b.FYtdCredit) FYtdCredit, "
         " sum(b.FEndBalanceFor) FEndBalanceFor,"
         " sum(b.FEndBalance) FEndBalance,"
         " k.FNumber,k.FName "
         " from "
         " (select *,1 FPos from t_RP_ContactBal "
         ") b ";
}

std::string balance_group_by(LineKind kind) {
  // Every column selected without a sum must appear here, or the database rejects the query.
  return " group by b.FYear,b.FPeriod,k.FName,k.FNumber," + line_column(kind);
}

BalanceRow BalanceRow::read(const frame::RowsetColumns& c, std::size_t row) {
  BalanceRow b;
  // The line id is read from FCustomer for every LineKind, so line_column_select must give the
  // line column that name.
  b.line = {c.integer(row, "FCustomer"), c.text(row, "FNumber"), c.text(row, "FName")};
  b.period = {c.integer(row, "FYear"), c.integer(row, "FPeriod")};
  b.begin_balance = c.money_pair(row, "FBeginBalance", "FBeginBalanceFor");
  b.debit = c.money_pair(row, "FDebit", "FDebitFor");
  b.credit = c.money_pair(row, "FCredit", "FCreditFor");
  b.ytd_debit = c.money_pair(row, "FYtdDebit", "FYtdDebitFor");
  b.ytd_credit = c.money_pair(row, "FYtdCredit", "FYtdCreditFor");
  b.end_balance = c.money_pair(row, "FEndBalance", "FEndBalanceFor");
  return b;
}

}  // namespace qomar::ledgers
