#include "ledgers/subsidiary/balance.h"

#include <algorithm>
#include <string>

#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"
#include "ledgers/subsidiary/sql.h"
#include "schema/vocabulary.h"

namespace qomar::ledgers {

namespace doc_kind = schema::doc_kind;
namespace pre = schema::pre;

namespace {

using frame::sql_int;

using frame::query_rows;

// " where FCustomer=" ... " and FRP=": the balance rows of the contact.
std::string balance_condition(const ContactScope& scope) {
  std::string sql = " where FCustomer=" + sql_int(scope.customer_id);
  sql += dept_emp_condition(scope.dept_emp);
  if (scope.currency_id > 0) sql += " and FCurrencyID=" + sql_int(scope.currency_id);
  sql += " and FRP=";
  sql += scope.arp ? "1" : "0";
  return sql;
}

constexpr const char* kBalanceSums =
    " select isnull(sum(FBeginBalance),0) FBeginBalance,"
    " isnull(sum(FBeginBalanceFor),0) FBeginBalanceFor, "
    " isnull(sum(FYtdDebitFor),0) FYtdDebitFor,"
    " isnull(sum(FYtdDebit),0) FYtdDebit,"
    " isnull(sum(FYtdCreditFor),0) FYtdCreditFor ,"
    " isnull(sum(FYtdCredit),0) FYtdCredit, "
    " isnull(sum(FEndBalance),0) FEndBalance ,"
    " isnull(sum(FEndBalanceFor),0) FEndBalanceFor "
    " from t_RP_ContactBal ";

// An integer read back from a query; NULL (and no row) gives `if_null`.
int32_t integer_or(db::Connection& cn, const std::string& sql, int32_t if_null) {
  const std::optional<Variant> value = frame::query_first_value(cn, sql);
  if (!value || value->is_null() || value->is_empty()) return if_null;
  return value->to_long();
}

}  // namespace

namespace {

// The charges and settlements of the contact's documents that `condition`
// (periods and status) selects.
ChargesAndSettlements sum_documents(db::Connection& cn, const ContactScope& scope, const std::string& condition) {
  std::string sql = " select FAmount,FAmountFor, FRemainAmount, FRemainAmountFor,FType ";
  sql += " from t_rp_contact ";
  sql += " where FCustomer=" + sql_int(scope.customer_id);
  sql += dept_emp_condition(scope.dept_emp);
  if (scope.currency_id > 0) sql += " and FCurrencyID=" + sql_int(scope.currency_id);
  sql += condition;
  sql += " and FRP=";
  sql += scope.arp ? "1" : "0";

  const db::Rowset rows = query_rows(cn, sql);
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
  const std::string index = frame::period_index_sql("FYear", "FPeriod", scope.periods_per_year);
  const frame::YearPeriod after = std::max(last, scope.current);
  std::string condition = " and " + index + ">" +
                          sql_int(frame::period_index(after.year, after.period, scope.periods_per_year)) + " and " +
                          index + (through_included ? "<=" : "<") +
                          sql_int(frame::period_index(through.year, through.period, scope.periods_per_year));
  if (same_year) condition += " and FYear=" + sql_int(through.year);
  condition += " and ( FStatus & 1 )=1 and FIsInit=0";
  return sum_documents(cn, scope, condition);
}

// The contact's last balance period up to and including `at`; year 0 when it has none.
frame::YearPeriod last_balance_period(db::Connection& cn, const ContactScope& scope, frame::YearPeriod at) {
  const std::string index = frame::period_index_sql("FYear", "FPeriod", scope.periods_per_year);
  const int64_t at_index = frame::period_index(at.year, at.period, scope.periods_per_year);
  const db::Rowset rows =
      query_rows(cn, " select FYear,FPeriod from t_RP_ContactBal " + balance_condition(scope) + " and " + index +
                         "<=" + sql_int(at_index) + " order by FYear desc,FPeriod desc");
  if (rows.rows.empty()) return {0, 0};
  frame::RowsetColumns c(rows);
  return {c.integer(0, "FYear"), c.integer(0, "FPeriod")};
}

}  // namespace

ChargesAndSettlements sum_unchecked(db::Connection& cn, const ContactScope& scope, int32_t year, int32_t period,
                                    bool all_years) {
  std::string condition;
  if (all_years) {
    condition =
        " and (FYear<" + sql_int(year) + " or (FYear=" + sql_int(year) + " and FPeriod<" + sql_int(period) + " ))";
  } else {
    condition = " and FYear=" + sql_int(year) + " and FPeriod<" + sql_int(period);
  }
  condition += "  and ( FStatus & 16 )=0  and ( FStatus & 1 )<>1";
  return sum_documents(cn, scope, condition);
}

frame::MoneyPair opening_balance(db::Connection& cn, const ContactScope& scope, frame::YearPeriod at,
                                 bool include_unchecked) {
  const std::string condition = balance_condition(scope);
  const int32_t last_year = integer_or(cn, " select Max(FYear) FYear from t_RP_ContactBal " + condition, 0);
  const int32_t last_period = integer_or(
      cn, " select Max(FPeriod) FPeriod from t_RP_ContactBal " + condition + "  and FYear=" + sql_int(last_year),
      at.period);
  const frame::YearPeriod last{last_year, last_period};

  const std::string at_period = " and FYear=" + sql_int(at.year) + " and FPeriod=" + sql_int(at.period);
  const bool rows_at_period = !query_rows(cn, " select * from t_RP_ContactBal " + condition + at_period).rows.empty();
  const int64_t at_index = frame::period_index(at.year, at.period, scope.periods_per_year);
  const int64_t last_index = frame::period_index(last.year, last.period, scope.periods_per_year);
  frame::MoneyPair opening;
  if (rows_at_period || at_index < last_index) {
    const db::Rowset sums = query_rows(cn, kBalanceSums + condition + at_period);
    opening = frame::RowsetColumns(sums).money_pair(0, "FBeginBalance", "FBeginBalanceFor");
  } else {
    // After the last balance period: its closing balance and the checked
    // documents from then on, which the balance table does not hold yet.
    const db::Rowset sums = query_rows(
        cn, kBalanceSums + condition + " and FYear=" + sql_int(last.year) + " and FPeriod=" + sql_int(last.period));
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
  std::string sql = kBalanceSums;
  sql += " where FCustomer=" + sql_int(scope.customer_id);
  sql += dept_emp_condition(scope.dept_emp);
  if (scope.currency_id > 0) sql += " and FCurrencyID=" + sql_int(scope.currency_id);
  sql += " and FYear=" + sql_int(at.year) + " and FPeriod=" + sql_int(at.period);
  sql += " and FRP=";
  sql += scope.arp ? "1" : "0";
  ChargesAndSettlements ytd;
  const frame::YearPeriod last = last_balance_period(cn, scope, at);
  if (last == at) {
    const db::Rowset sums = query_rows(cn, sql);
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
