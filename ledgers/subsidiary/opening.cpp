/*
 * Works out where the ledger starts for one query: which document is listed first, the opening
 * balance, and the year-to-date amounts before that document. ledger_start first skips the leading
 * documents dated before DateFrom, summing the pre-date amounts of those in the start period or
 * later. It then reads the opening either from the balance functions (bill types bills and all) or
 * from the remaining advances (bill type advances). Finally it adds the opening of the
 * goods-received estimates and the pre-date correction.
 */
#include "ledgers/subsidiary/opening.h"

#include <optional>

#include "frame/query.h"
#include "frame/rowset_columns.h"

namespace qomar::ledgers {

namespace {

using frame::YearPeriod;

// Only the period is decremented, so period 1 would give 0. Each caller checks that the period is
// above 1 first.
YearPeriod previous_period(YearPeriod p) { return {p.year, p.period - 1}; }

// The year-to-date amounts before the first listed period (or before the
// start, when nothing is listed).
ChargesAndSettlements ytd_before(db::Connection& cn, const ContactScope& scope, const std::optional<YearPeriod>& first,
                                 YearPeriod start, YearPeriod use, bool include_unchecked) {
  // With nothing listed the totals come from the module's first period when it is not before the
  // start, otherwise from the period before the start. A start in period 1 has no earlier period
  // that year, so the totals are empty.
  if (!first) {
    if (use >= start) return year_to_date(cn, scope, use, include_unchecked, false);
    if (start.period > 1) return year_to_date(cn, scope, previous_period(start), include_unchecked, false);
    return {};
  }
  // The walk adds the period's unchecked documents itself.
  if (*first <= use) return year_to_date(cn, scope, *first, include_unchecked, true);
  // Everything up to and including the period before the first listed one.
  if (first->period >= 2) return year_to_date(cn, scope, previous_period(*first), include_unchecked, false);
  // A first listed period of 1 before the module's first period has nothing earlier in its year,
  // so the totals are zero.
  return {};
}

}  // namespace

// Only the first row is read. A query returning no rows gives a zero pair.
frame::MoneyPair query_money_pair(db::Connection& cn, const std::string& sql, std::string_view local,
                                  std::string_view foreign) {
  const db::Rowset rows = frame::query_rows(cn, sql);
  if (rows.rows.empty()) return {};
  return frame::RowsetColumns(rows).money_pair(0, local, foreign);
}

LedgerStart ledger_start(db::Connection& cn, const SubLdgSql& sql, const SubLdgOptions& o, const SubLdgSettings& s,
                         const std::vector<SubLdgDocument>& documents) {
  LedgerStart ls;
  PreDateAmounts pre_date;
  if (o.by_date) {
    // The walk stops at the first document that is undated or dated on or after DateFrom, so only
    // a leading run is skipped. first_listed ends at that document's index, or at the size of the
    // vector when every document is skipped.
    for (; ls.first_listed < documents.size(); ++ls.first_listed) {
      const SubLdgDocument& d = documents[ls.first_listed];
      if (!d.date || !(*d.date < o.date_from)) break;
      // Documents of periods before the start are still skipped from the listing, but they add
      // nothing. Their amounts are in the balance already read.
      if (sql.index_of(d.period) < sql.start_index()) continue;
      const PreDateAmounts a = pre_date_amounts(d, o.bill_type);
      pre_date.charges += a.charges;
      pre_date.settlements += a.settlements;
    }
  }
  const std::optional<YearPeriod> first =
      ls.first_listed < documents.size() ? std::optional<YearPeriod>(documents[ls.first_listed].period) : std::nullopt;

  if (o.bill_type == kBillTypeBills || o.bill_type == kBillTypeAll) {
    // Opens at the first listed document's period, or at the configured start when nothing is
    // listed. The period is then clamped against the module's first period.
    const YearPeriod at = frame::clamp_start_period(first.value_or(s.parts.start), s.use);
    ls.opening = opening_balance(cn, s.scope, at, o.include_not_check);
    if (o.bill_type == kBillTypeBills) {
      // With bill type bills, the advances still open before the start are added to the balance.
      ls.opening += query_money_pair(cn, sql.remaining_advances_sql(true, 0), "FAmount", "FAmountFor");
    }
    ls.ytd = ytd_before(cn, s.scope, first, s.parts.start, s.use, o.include_not_check);
  } else {
    // For advances the opening is the negated sum of advances still open before the start. The
    // year-to-date settlements are the same sum limited to the current year, which settings fill
    // for this bill type.
    ls.opening = -query_money_pair(cn, sql.remaining_advances_sql(false, 0), "FAmount", "FAmountFor");
    ls.ytd.settlements =
        query_money_pair(cn, sql.remaining_advances_sql(false, s.current_year), "FAmount", "FAmountFor");
  }
  if (sql.estimates_included()) {
    // The estimates query returns one local sum, used for both the local and the foreign amount.
    const Currency estimates = query_money_pair(cn, sql.estimate_opening_sql(), "FAmt", "FAmt").local;
    ls.opening += frame::MoneyPair{estimates, estimates};
  }
  // The skipped documents move the opening by charges minus settlements: 500 charged and 200
  // settled before DateFrom add 300.
  if (o.by_date) ls.opening += pre_date.charges - pre_date.settlements;
  return ls;
}

}  // namespace qomar::ledgers
