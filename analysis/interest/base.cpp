/*
 * Computes the amount-days products that interest is charged on, and the exact interest of such a
 * product. GetDocIntBase walks a document's settlements in date order and accrues the running
 * balance between them. GetPlanCheckBase gives the amount-days that settled plan amounts no longer
 * earn; GetARInt subtracts it from the full plan base. All day counts end at the options' end
 * date.
 */
#include "analysis/interest/base.h"

#include "analysis/interest/sql.h"
#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "platform/variant.h"

namespace qomar::analysis {

namespace {

// The time part is dropped so that day counts run between calendar dates.
Date date_at(const db::Rowset& rows, std::size_t row, std::string_view column) {
  return Variant::from_db(frame::RowsetColumns(rows).value(row, column)).to_date(column).date_only();
}

// n of zero or less gives 1.
__int128 power_of_ten(int n) {
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// numerator / denominator rounded half to even (denominator > 0).
int64_t divide_half_even(__int128 numerator, __int128 denominator) {
  __int128 quotient = numerator / denominator;
  __int128 remainder = numerator % denominator;
  if (remainder < 0) {
    remainder = -remainder;
  }
  const __int128 twice = remainder * 2;
  // Example: 7/2 gives quotient 3 and remainder 1; twice the remainder equals 2 and 3 is odd, so
  // the result is 4. 5/2 stays 2, and -7/2 gives -4. The result is narrowed to 64 bits.
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += numerator < 0 ? -1 : 1;
  return static_cast<int64_t>(quotient);
}

}  // namespace

frame::MoneyPair GetDocIntBase(db::Connection& cn, const DocumentForBase& document, const InterestOptions& o) {
  Date start = o.start_of(document.date);
  frame::MoneyPair balance = document.amount;
  frame::MoneyPair product;
  // Equal full and open foreign amounts mean nothing was settled, so the query is skipped.
  if (document.amount.foreign != document.open_foreign) {
    const db::Rowset rows = frame::query_rows(cn, document_settlements_sql(document.id, o.date_to));
    const frame::RowsetColumns columns(rows);
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
      const Date checked = date_at(rows, i, "FCheckDate");
      // Only a later settlement closes a period. Example: 1000 from day 0, 400 settled on day 10,
      // end day 30 gives 1000*10 + 600*20 = 22000.
      if (start < checked) {
        const int64_t days = Date::days_between(start, checked);
        product += frame::MoneyPair{balance.local * days, balance.foreign * days};
        start = checked;
      }
      // The balance falls even when nothing was accrued, so earlier settlements lower it from the
      // start on.
      balance -= columns.money_pair(i, "FCheckAmount", "FCheckAmountFor");
    }
  }
  const int64_t days = Date::days_between(start, o.date_to);
  product += frame::MoneyPair{balance.local * days, balance.foreign * days};
  return product;
}

frame::MoneyPair GetPlanCheckBase(db::Connection& cn, int32_t document_id, const InterestOptions& o) {
  const db::Rowset rows = frame::query_rows(cn, plan_settlements_sql(document_id, o.date_to));
  const frame::RowsetColumns columns(rows);
  frame::MoneyPair product;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    const Date planned = o.start_of(date_at(rows, i, "FARDate"));
    const Date checked = date_at(rows, i, "FCheckDate");
    // counted is the later of the plan start and the settlement date.
    const Date counted = planned < checked ? checked : planned;
    // The settled amount is the row's beginning amount less its remaining amount. With 400 settled
    // on day 10 and an end on day 30, 400*20 = 8000 is returned, and the caller subtracts it from
    // the plan base.
    const frame::MoneyPair settled = columns.money_pair(i, "FBegAmount", "FBegAmountFor") -
                                     columns.money_pair(i, "FRemainAmount", "FRemainAmountFor");
    const int64_t days = Date::days_between(counted, o.date_to);
    product += frame::MoneyPair{settled.local * days, settled.foreign * days};
  }
  return product;
}

Currency interest_of(Currency base, const db::Decimal& annual_rate) {
  // The product is formed in 128 bits so that base units times rate units cannot overflow before
  // the division.
  const __int128 numerator = static_cast<__int128>(base.units()) * annual_rate.units;
  // The divisor is 10^scale * 36000 (per cent over a 360-day year). Example: rate units 72 at
  // scale 1 (7.2) and base units 1000000 give 72000000 / 360000 = 200 units.
  return Currency::from_units(divide_half_even(numerator, power_of_ten(annual_rate.scale) * 36000));
}

}  // namespace qomar::analysis
