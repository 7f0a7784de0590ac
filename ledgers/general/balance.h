// The balance rows of the general ledger: closed periods summed per line and
// period from t_RP_ContactBal.
#pragma once

#include <cstddef>
#include <string>

#include "frame/money_pair.h"
#include "frame/period_index.h"
#include "frame/rowset_columns.h"
#include "ledgers/general/options.h"
#include "ledgers/general/work_table.h"

namespace qomar::ledgers {

// The select list and FROM of the balance query; the filter follows it.
std::string balance_select(LineKind kind);
// " group by b.FYear,b.FPeriod,k.FName,k.FNumber," and the plain line column.
std::string balance_group_by(LineKind kind);

// One row of the balance query. NULL amounts count as 0.
struct BalanceRow {
  LedgerLine line;
  frame::YearPeriod period;
  frame::MoneyPair begin_balance;
  frame::MoneyPair debit;
  frame::MoneyPair credit;
  frame::MoneyPair ytd_debit;
  frame::MoneyPair ytd_credit;
  frame::MoneyPair end_balance;

  static BalanceRow read(const frame::RowsetColumns& columns, std::size_t row);
};

}  // namespace qomar::ledgers
