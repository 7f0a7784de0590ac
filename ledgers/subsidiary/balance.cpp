#include "ledgers/subsidiary/balance.h"

#include <algorithm>
#include <string>

#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "ledgers/subsidiary/sql.h"
#include "schema/vocabulary.h"

namespace qomar::ledgers {

namespace doc_kind = schema::doc_kind;
namespace pre = schema::pre;

namespace {

using frame::query_rows;

// An integer read back from a query; NULL (and no row) gives `if_null`.
int32_t integer_or(db::Connection& cn, const std::string& sql, int32_t if_null) {
  const std::optional<Variant> value = frame::query_first_value(cn, sql);
  if (!value || value->is_null() || value->is_empty()) return if_null;
  return value->to_long();
}

// The charges and settlements of the contact's documents that `condition`
// (periods and status) selects.
ChargesAndSettlements sum_documents(db::Connection& cn, const ContactScope& scope, const std::string& condition) {
  const db::Rowset rows = query_rows(cn, contact_documents_sql(scope, condition));
  frame::RowsetColumns c(rows);
  ChargesAndSettlements sums;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    const frame::MoneyPair amount = c.money_pair(i, "FAmount", "FAmountFor");
    switch (c.integer(i, "FType")) {
      case doc_kind::kOtherReceivable:
      case doc_kind::kOtherPayable:
      case doc_kind::kSalesInvoice:
      case doc_kind::kPurchaseInvoice:
      case doc_kind::kEstimate: sums.charges += amount; break;
      case doc_kind::kReceipt:
      case doc_kind::kPayment:
        sums.settlements +=
            scope.bill_type == kBillTypeBills ? amount - c.money_pair(i, "FRemainAmount", "FRemainAmountFor") : amount;
        break;
      case doc_kind::kBadDebtLoss:
      case doc_kind::kTransfer: sums.charges -= amount; break;
      case doc_kind::kOffset: sums.settlements += amount; break;
      default: break;
    }
  }
  return sums;
}

// The checked documents the balance table does not hold yet: after the
// contact's last balance period `last` and the current period, up to `through` (both included
// when `through_included`, else up to the period before it). With
// `same_year`, only those of `through`'s year.
ChargesAndSettlements sum_checked_after(db::Connection& cn, const ContactScope& scope, frame::YearPeriod last,
                                        frame::YearPeriod through, bool through_included, bool same_year) {
  const frame::YearPeriod after = std::max(last, scope.current);
  const std::string condition = checked_after_condition(scope, after, through, through_included, same_year);
  return sum_documents(cn, scope, condition);
}

// The contact's last balance period up to and including `at`; year 0 when it has none.
frame::YearPeriod last_balance_period(db::Connection& cn, const ContactScope& scope, frame::YearPeriod at) {
  const db::Rowset rows = query_rows(cn, balance_periods_through_sql(scope, at));
  if (rows.rows.empty()) return {0, 0};
  frame::RowsetColumns c(rows);
  return {c.integer(0, "FYear"), c.integer(0, "FPeriod")};
}

}  // namespace

ChargesAndSettlements sum_unchecked(db::Connection& cn, const ContactScope& scope, int32_t year, int32_t period,
                                    bool all_years) {
  const std::string condition = unchecked_before_condition(year, period, all_years);
  return sum_documents(cn, scope, condition);
}

frame::MoneyPair opening_balance(db::Connection& cn, const ContactScope& scope, frame::YearPeriod at,
                                 bool include_unchecked) {
  const std::string condition = balance_condition(scope);
  const int32_t last_year = integer_or(cn, last_balance_year_sql(condition), 0);
  const int32_t last_period = integer_or(cn, last_balance_period_in_year_sql(condition, last_year), at.period);
  const frame::YearPeriod last{last_year, last_period};

  const bool rows_at_period = !query_rows(cn, balance_rows_sql(condition, at)).rows.empty();
  const int64_t at_index = frame::period_index(at.year, at.period, scope.periods_per_year);
  const int64_t last_index = frame::period_index(last.year, last.period, scope.periods_per_year);
  frame::MoneyPair opening;
  if (rows_at_period || at_index < last_index) {
    const db::Rowset sums = query_rows(cn, balance_sums_sql(condition + at_period_condition(at)));
    opening = frame::RowsetColumns(sums).money_pair(0, "FBeginBalance", "FBeginBalanceFor");
  } else {
    // After the last balance period: its closing balance and the checked
    // documents from then on, which the balance table does not hold yet.
    const db::Rowset sums = query_rows(cn, balance_sums_sql(condition + at_period_condition(last)));
    opening = frame::RowsetColumns(sums).money_pair(0, "FEndBalance", "FEndBalanceFor");
    const ChargesAndSettlements later = sum_checked_after(cn, scope, last, at, false, false);
    opening += later.charges - later.settlements;
  }
  if (include_unchecked) {
    const ChargesAndSettlements unchecked = sum_unchecked(cn, scope, at.year, at.period, true);
    opening += unchecked.charges - unchecked.settlements;
  }
  return opening;
}

ChargesAndSettlements year_to_date(db::Connection& cn, const ContactScope& scope, frame::YearPeriod at,
                                   bool include_unchecked, bool this_period) {
  ChargesAndSettlements ytd;
  const frame::YearPeriod last = last_balance_period(cn, scope, at);
  if (last == at) {
    const db::Rowset sums = query_rows(cn, year_to_date_sums_sql(scope, at));
    frame::RowsetColumns c(sums);
    ytd.charges = c.money_pair(0, "FYtdDebit", "FYtdDebitFor");
    ytd.settlements = c.money_pair(0, "FYtdCredit", "FYtdCreditFor");
  } else {
    // No balance rows at `at`: those of the last earlier period of the same
    // year, and the checked documents of the year from then on through `at`.
    if (last.year == at.year) ytd = year_to_date(cn, scope, last, false, false);
    const ChargesAndSettlements later = sum_checked_after(cn, scope, last, at, true, true);
    ytd.charges += later.charges;
    ytd.settlements += later.settlements;
  }
  if (include_unchecked) {
    const ChargesAndSettlements unchecked =
        sum_unchecked(cn, scope, at.year, this_period ? at.period : at.period + 1, false);
    ytd.charges += unchecked.charges;
    ytd.settlements += unchecked.settlements;
  }
  return ytd;
}

}  // namespace qomar::ledgers
