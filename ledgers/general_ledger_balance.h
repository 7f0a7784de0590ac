// The balance rows of the general ledger: closed periods summed per line and
// period from t_RP_ContactBal.
#pragma once

#include <cstddef>
#include <string>

#include "frame/period_index.h"
#include "ledgers/general_ledger_options.h"
#include "ledgers/general_ledger_work_table.h"
#include "ledgers/ledger_money.h"
#include "ledgers/ledger_rowset.h"

namespace qomar::ledgers {

// The select list and FROM of the balance query; the filter follows it.
std::string balance_select(LineKind kind);
// " group by b.FYear,b.FPeriod,k.FName,k.FNumber," and the plain line column.
std::string balance_group_by(LineKind kind);

// One row of the balance query. NULL amounts count as 0.
struct BalanceRow {
  LedgerLine line;
  frame::YearPeriod period;
  MoneyPair begin_balance;
  MoneyPair debit;
  MoneyPair credit;
  MoneyPair ytd_debit;
  MoneyPair ytd_credit;
  MoneyPair end_balance;

  static BalanceRow read(const RowsetColumns& columns, std::size_t row);
};

}  // namespace qomar::ledgers
