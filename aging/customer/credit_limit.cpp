/*
 * Expresses a customer's credit limit in local currency and in the report currency. It reads the
 * limit's currency from t_credit and rates from t_currency. rate_of supplies a rate and its
 * operator, and to_local and from_local apply them in opposite directions. Conversions between two
 * foreign currencies pass through local.
 */
#include "aging/customer/credit_limit.h"

#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"
#include "schema/vocabulary.h"

namespace qomar::aging {

namespace {

struct Rate {
  Currency rate;
  std::string op;
};

Rate rate_of(db::Connection& cn, int32_t currency) {
  const db::Rowset rows = frame::query_rows(
      cn, "select FExchangeRate,FOperator from t_currency where FCurrencyID=" + frame::sql_int(currency));
  // An unknown currency id falls back to rate 1 with "*", so the amount passes through unchanged.
  if (rows.rows.empty()) return {Currency::from_integer(1), "*"};
  const frame::RowsetColumns c(rows);
  return {c.money(0, "FExchangeRate"), c.text(0, "FOperator")};
}

// Example: with rate 7 and "*", 100 foreign becomes 700 local, and from_local turns 700 back into
// 100. With "/", the two directions swap.
Currency to_local(Currency amount, const Rate& r) { return r.op == "*" ? amount * r.rate : amount / r.rate; }
Currency from_local(Currency amount, const Rate& r) { return r.op == "*" ? amount / r.rate : amount * r.rate; }

}  // namespace

CreditLimit credit_limit(db::Connection& cn, int32_t customer, Currency limit, int32_t report_currency,
                         const RowCurrency& row) {
  // With no t_credit row or a null currency, the id stays 0 and the limit counts as local.
  int32_t credit_currency = 0;
  if (auto value =
          frame::query_first_value(cn, "select FCurrencyID from t_credit where FItemID=" + frame::sql_int(customer))) {
    if (!value->is_null()) credit_currency = value->to_long("FCurrencyID");
  }
  const bool local_credit = credit_currency == 0 || credit_currency == schema::kLocalCurrency;
  // When the report currency is 0 or local, the second field is the local figure too.
  if (report_currency <= schema::kLocalCurrency) {
    if (local_credit) return {limit, limit};
    return {to_local(limit, rate_of(cn, credit_currency)), limit};
  }
  // A local limit in a foreign report is converted with the rate and operator of the row's first
  // document, not with the t_currency rate of the report currency.
  if (local_credit) return {limit, from_local(limit, {row.exchange_rate, row.op})};
  const Currency local = to_local(limit, rate_of(cn, credit_currency));
  // A foreign limit in a foreign report needs two lookups: to local at its own rate, then out at
  // the report currency's rate.
  return {local, from_local(local, rate_of(cn, report_currency))};
}

}  // namespace qomar::aging
