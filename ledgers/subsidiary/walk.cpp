/*
 * Turns the documents already read into the ledger recordset. It writes the opening row, then each
 * document from start.first_listed on with its running balance. A period total and a year-to-date
 * row are written whenever the period changes, and once more at the end. The year-to-date totals
 * start from start.ytd and are cleared when the year changes. In the bills mode, each advance or
 * refund first has its applied amounts queried through the connection in `context`. Those amounts
 * decide whether it is listed and are then used by document_row.
 */
#include "ledgers/subsidiary/walk.h"

#include <optional>

#include "ledgers/subsidiary/result.h"
#include "schema/vocabulary.h"

namespace qomar::ledgers {

namespace doc_kind = schema::doc_kind;
namespace pre = schema::pre;

namespace {

using frame::YearPeriod;

// Discount is summed only for the period rows; the year-to-date rows are always written with an
// empty discount.
struct Totals {
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
  frame::MoneyPair discount;
};

// The text and id fields are set explicitly to empty or zero, whereas total_row leaves them unset.
// Dates and amounts keep their defaults.
SubLdgRow opening_row(const std::string& caption, frame::MoneyPair balance) {
  SubLdgRow row;
  row.bill_type = "";
  row.number = "";
  row.contract_no = "";
  row.explanation = caption;
  row.balance = balance;
  row.bill_id = 0;
  row.type = 0;
  row.pre = 0;
  row.imported = false;
  row.voucher_no = "";
  row.currency_name = "";
  return row;
}

// With std::nullopt the row carries no balance. Only the last period total gets one.
SubLdgRow total_row(const std::string& caption, const Totals& totals, std::optional<frame::MoneyPair> balance) {
  SubLdgRow row;
  row.explanation = caption;
  row.charges = totals.charges;
  row.settlements = totals.settlements;
  row.discount = totals.discount;
  row.balance = balance;
  return row;
}

// An advance is listed with "BillType" 1 only when some of it was applied, a
// refund only when not all of it was.
bool listed_with_applications(const SubLdgDocument& d, const frame::MoneyPair& applied) {
  // Both currencies must pass the test. A refund of 100/100 with -100/-100 applied fails in local
  // currency and is skipped. An advance with 30 local but 0 foreign applied is skipped too.
  if (d.pre == pre::kRefund) return d.amount.local != -applied.local && d.amount.foreign != -applied.foreign;
  return !applied.local.is_zero() && !applied.foreign.is_zero();
}

}  // namespace

std::shared_ptr<Recordset> write_ledger(const SubLdgSql& sql, const SubLdgOptions& o, const SubLdgSettings& s,
                                        const SubLdgCaptions& captions, DocumentRowContext context,
                                        const std::vector<SubLdgDocument>& documents, const LedgerStart& start) {
  const frame::ResultTable<SubLdgRow>& columns = sub_ldg_columns();
  std::shared_ptr<Recordset> result =
      o.with_currency_name() ? columns.make_recordset() : columns.make_recordset({"FCurrencyName"});
  columns.write(*result, opening_row(captions.opening, start.opening));

  frame::MoneyPair balance = start.opening;
  Totals period_totals;
  Totals ytd_totals{start.ytd.charges, start.ytd.settlements, {}};
  std::optional<YearPeriod> previous;
  for (std::size_t next = start.first_listed; next < documents.size(); ++next) {
    const SubLdgDocument& d = documents[next];
    // Cleared for every document so that one advance's applications never carry over to the next
    // document.
    context.applied = {};
    if (o.bill_type == kBillTypeBills && (d.pre == pre::kAdvance || d.pre == pre::kRefund)) {
      context.applied =
          query_money_pair(*context.cn, sql.applications_sql(d.id, d.pre == pre::kRefund), "FCheckAmt", "FCheckAmtFor");
      if (!listed_with_applications(d, context.applied)) continue;
    }
    // A document dated after the range is left out; later ones may still fall in it.
    if (o.by_date && d.date && o.date_to < *d.date) continue;

    // Totals are written only for periods that had a listed document, since skipped documents
    // never set `previous`.
    if (previous && d.period != *previous) {
      columns.write(*result, total_row(captions.period, period_totals, std::nullopt));
      columns.write(*result,
                    total_row(captions.year_to_date, {ytd_totals.charges, ytd_totals.settlements, {}}, std::nullopt));
      period_totals = {};
      if (d.period.year != previous->year) ytd_totals = {};
    }

    SubLdgRow row = document_row(d, context);
    period_totals.charges += row.charges;
    period_totals.settlements += row.settlements;
    period_totals.discount += row.discount;
    // The balance rows of the use period already hold its checked documents.
    const bool in_use_period_balance = d.checked() && d.period == s.use && d.type != doc_kind::kEstimate;
    // Such documents still count in the period totals and in the running balance below.
    if (!in_use_period_balance) {
      ytd_totals.charges += row.charges;
      ytd_totals.settlements += row.settlements;
    }
    // Example: opening 500, charge 200, settlement 50 gives a balance of 650.
    balance += row.charges - row.settlements;
    row.balance = balance;
    columns.write(*result, row);
    previous = d.period;
  }

  // The last period total carries the closing balance. With no document listed, its sums are zero
  // and the balance is the opening one.
  columns.write(*result, total_row(captions.period, period_totals, balance));
  columns.write(*result,
                total_row(captions.year_to_date, {ytd_totals.charges, ytd_totals.settlements, {}}, std::nullopt));
  // Rewound so the caller reads from the opening row.
  result->move_first();
  return result;
}

}  // namespace qomar::ledgers
