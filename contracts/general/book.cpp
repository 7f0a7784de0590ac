/*
 * Keeps one row per ledger item and period in a map of per-item maps, ordered by period, and folds
 * balance rows and then movements into them. seed lays down the balance rows and carries each
 * item's last ending forward to the end period. apply_in_range and apply_before_start turn a
 * movement into debit, credit, balance and year-to-date changes through kind_effect. They add
 * these to the movement's own row, or create it, and then shift the opening and ending of every
 * later row of the item by the balance change. fill_after creates the later rows an item lacks
 * from a pattern. rows() flattens everything by item id and then period.
 */
#include "contracts/general/book.h"

#include <cassert>
#include <iterator>
#include <utility>

#include "schema/vocabulary.h"

namespace qomar::contracts {

namespace {

using frame::MoneyPair;

// Groups document kinds by how they move a row: a plain debit, a debit with its sign flipped, a
// credit, a debit and credit that cancel, settlement lines with their own due and settled parts,
// or no effect.
enum class KindClass { kDebit, kNegativeDebit, kCredit, kBoth, kSettlementLines, kNone };

// The bill-or-invoice and settlement tests run before the switch, so they win over any case label.
// Kinds that nothing matches fall to kNone, and kind_effect turns that into an all-zero effect.
KindClass kind_class(int32_t kind) {
  using namespace schema::doc_kind;
  if (is_bill_or_invoice(kind)) return KindClass::kDebit;
  if (is_settlement(kind)) return KindClass::kCredit;
  switch (kind) {
    case kCharge:
    case kEstimate:
    case kEstimateBeforeStart:
    case kChargeOther:
    case kOtherDebit: return KindClass::kDebit;
    case kBadDebtLoss:
    case kTransfer: return KindClass::kNegativeDebit;
    case kOffset: return KindClass::kCredit;
    case kSentOut:
    case kInvoicedSentOut: return KindClass::kBoth;
    case kSettlementLines: return KindClass::kSettlementLines;
    default: return KindClass::kNone;
  }
}

}  // namespace

// Example with an amount of 100: a credit kind gives credit 100, balance -100 and ytd_credit 100.
// A negative debit gives debit -100, balance -100 and ytd_debit -100.
KindEffect kind_effect(const Movement& m) {
  const MoneyPair a = m.amount;
  KindEffect e;
  switch (kind_class(m.kind)) {
    case KindClass::kDebit:
      e.debit = a;
      e.balance = a;
      e.ytd_debit = a;
      break;
    case KindClass::kNegativeDebit:
      e.debit = -a;
      e.balance = -a;
      e.ytd_debit = -a;
      break;
    case KindClass::kCredit:
      e.credit = a;
      e.balance = -a;
      e.ytd_credit = a;
      break;
    // Debit and credit are equal and the balance stays zero, so the ending is unchanged.
    case KindClass::kBoth:
      e.debit = a;
      e.credit = a;
      e.ytd_debit = a;
      e.ytd_credit = a;
      break;
    // The debit and credit come from the due and settled parts, while the balance comes from the
    // movement's own amount rather than their difference.
    case KindClass::kSettlementLines:
      e.debit = m.must_rp;
      e.credit = m.rp;
      e.balance = a;
      e.ytd_debit = m.must_rp;
      e.ytd_credit = m.rp;
      break;
    case KindClass::kNone: break;
  }
  return e;
}

ContractBook::ContractBook(frame::YearPeriod end, int32_t period_count, std::string opening_caption)
    : end_(end), period_count_(period_count), opening_caption_(std::move(opening_caption)) {
  // next() rolls the year over at period_count, so it must be positive.
  assert(period_count_ >= 1);
}

// With 12 periods, {Y,12} becomes {Y+1,1} and {Y,5} becomes {Y,6}. Because the test is >=, any
// period at or above the count rolls over.
frame::YearPeriod ContractBook::next(frame::YearPeriod p) const {
  return p.period >= period_count_ ? frame::YearPeriod{p.year + 1, 1} : frame::YearPeriod{p.year, p.period + 1};
}

// Overwrites any row already held for this item and period. The row keeps its own item and period,
// so rows() can read them without the map keys.
BookRow& ContractBook::insert(const LedgerItem& item, frame::YearPeriod period, BookRow row) {
  row.item = item;
  row.period = period;
  return items_[item.id][period] = std::move(row);
}

void ContractBook::seed(const std::vector<SeedRow>& rows, bool keep_item_zero) {
  int32_t last_year = 0;
  bool first = true;
  // The year state is shared across items for the whole call. An item's first row is therefore
  // flagged only when its year differs from the row inserted just before it, which may be another
  // item's carried row.
  auto new_year = [&](int32_t year) {
    const int32_t flag = (first || year != last_year) ? 1 : 0;
    first = false;
    last_year = year;
    return flag;
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SeedRow& s = rows[i];
    // Skipped rows never reach new_year, so they leave the year state untouched.
    if (s.item.id == 0 && !keep_item_zero) continue;
    BookRow row;
    row.explanation = opening_caption_;
    row.opening = s.opening;
    row.debit = s.debit;
    row.credit = s.credit;
    row.ytd_debit = s.ytd_debit;
    row.ytd_credit = s.ytd_credit;
    row.ending = s.ending;
    row.type = kSeedRow;
    row.is_new_year = new_year(s.period.year);
    insert(s.item, s.period, row);

    // The input must come grouped by item in period order, because the carry runs only after a row
    // whose successor has another number or id.
    const bool last_of_item =
        i + 1 == rows.size() || rows[i + 1].item.number != s.item.number || rows[i + 1].item.id != s.item.id;
    if (!last_of_item) continue;
    // Carried rows have no debit or credit and repeat the last ending. Year-to-date values are
    // kept only in the last seed row's year. Example: last row {Y,10}, 12 periods, end {Y+1,2}:
    // {Y,11} and {Y,12} keep them, while {Y+1,1} and {Y+1,2} start at zero.
    for (frame::YearPeriod p = next(s.period); p <= end_; p = next(p)) {
      BookRow carried;
      carried.opening = s.ending;
      carried.ending = s.ending;
      if (p.year == s.period.year) {
        carried.ytd_debit = s.ytd_debit;
        carried.ytd_credit = s.ytd_credit;
      }
      carried.type = kCarriedSeedRow;
      carried.is_new_year = new_year(p.year);
      insert(s.item, p, carried);
    }
  }
}

// Moves opening and ending by the same amount and leaves debit, credit and year-to-date values
// alone. With inclusive set, the row at `after` moves too.
void ContractBook::shift_after(ItemRows& rows, frame::YearPeriod after, MoneyPair balance, bool inclusive) {
  for (auto it = inclusive ? rows.lower_bound(after) : rows.upper_bound(after); it != rows.end(); ++it) {
    it->second.opening += balance;
    it->second.ending += balance;
  }
}

void ContractBook::fill_after(const LedgerItem& item, frame::YearPeriod from, const BookRow& pattern,
                              bool carry_ytd_in_year) {
  ItemRows& rows = items_[item.id];
  for (frame::YearPeriod p = next(from); p <= end_; p = next(p)) {
    // Rows that already exist are kept as they are; only gaps are filled.
    if (rows.count(p) != 0) continue;
    BookRow row = pattern;
    if (!carry_ytd_in_year || p.year != from.year) {
      row.ytd_debit = {};
      row.ytd_credit = {};
    }
    row.is_new_year = p.period == 1 ? 1 : 0;
    insert(item, p, row);
  }
}

void ContractBook::apply_in_range(const Movement& m,
                                  const std::function<std::optional<FoundBalance>(const Movement&)>& earlier) {
  const KindEffect e = kind_effect(m);
  ItemRows& rows = items_[m.item.id];
  auto present = rows.find(m.period);
  // Example: the existing row {Y,3} ends at 500, and a debit of 100 arrives. It now ends at 600.
  // Every later row's opening and ending rise by 100. ytd_debit rises by 100 for {Y,3} and the
  // later rows of year Y only.
  if (present != rows.end()) {
    BookRow& row = present->second;
    row.debit += e.debit;
    row.credit += e.credit;
    row.ending += e.balance;
    // Exclusive, because this row's opening is unchanged; only its ending moved.
    shift_after(rows, m.period, e.balance, false);
    for (auto it = rows.lower_bound(m.period); it != rows.end() && it->first.year == m.period.year; ++it) {
      it->second.ytd_debit += e.ytd_debit;
      it->second.ytd_credit += e.ytd_credit;
    }
    return;
  }

  // The last row of the same year before the period, else the balance found before it.
  FoundBalance found;
  bool same_year_row = false;
  auto before = rows.lower_bound(m.period);
  if (before != rows.begin() && std::prev(before)->first.year == m.period.year) {
    const BookRow& last = std::prev(before)->second;
    found = {last.ending, last.ytd_debit, last.ytd_credit, true};
    same_year_row = true;
  } else if (std::optional<FoundBalance> f = earlier(m)) {
    found = *f;
  }
  // Year-to-date values from another year, or from no balance at all, would leak into the new
  // year, so they start from zero.
  if (!found.ytd_of_row_year) {
    found.ytd_debit = {};
    found.ytd_credit = {};
  }

  BookRow row;
  row.explanation = opening_caption_;
  row.opening = found.ending;
  row.debit = e.debit;
  row.credit = e.credit;
  row.ytd_debit = found.ytd_debit + e.ytd_debit;
  row.ytd_credit = found.ytd_credit + e.ytd_credit;
  row.ending = found.ending + e.balance;
  row.type = kSeedRow;
  // The row starts a year only when no earlier row of its year exists.
  row.is_new_year = same_year_row ? 0 : 1;
  insert(m.item, m.period, row);

  // Carried rows keep the year-to-date values of their year; later years start from 0.
  BookRow carried;
  // The pattern holds the balance from before the movement. The shift below then adds the movement
  // to both new and old later rows, so fill_after has to run before shift_after.
  carried.opening = found.ending;
  carried.ending = found.ending;
  carried.ytd_debit = found.ytd_debit;
  carried.ytd_credit = found.ytd_credit;
  carried.type = kCarriedRow;
  fill_after(m.item, m.period, carried, true);
  shift_after(rows, m.period, e.balance, false);
  // upper_bound, because the new row already includes the movement in its year-to-date values.
  for (auto it = rows.upper_bound(m.period); it != rows.end() && it->first.year == m.period.year; ++it) {
    it->second.ytd_debit += e.ytd_debit;
    it->second.ytd_credit += e.ytd_credit;
  }
}

void ContractBook::apply_before_start(const Movement& m, frame::YearPeriod start,
                                      const std::function<std::optional<FoundBalance>(int32_t item)>& at_current) {
  const KindEffect e = kind_effect(m);
  ItemRows& rows = items_[m.item.id];
  // Adds to every row of the movement's year from `from` on, whatever their period relative to the
  // start.
  auto add_ytd = [&rows, &m](MoneyPair debit, MoneyPair credit, frame::YearPeriod from) {
    for (auto& [period, row] : rows) {
      if (period.year != m.period.year || period < from) continue;
      row.ytd_debit += debit;
      row.ytd_credit += credit;
    }
  };

  // The start row exists, so it and all later rows shift (inclusive), and every row of the
  // movement's year gains the year-to-date values.
  if (rows.count(start) != 0) {
    shift_after(rows, start, e.balance, true);
    add_ytd(e.ytd_debit, e.ytd_credit, {m.period.year, 0});
    return;
  }

  FoundBalance found;
  if (std::optional<FoundBalance> f = at_current(m.item.id)) found = *f;
  if (!found.ytd_of_row_year) {
    found.ytd_debit = {};
    found.ytd_credit = {};
  }
  // The start row has no debit or credit: the earlier balance plus the movement becomes both its
  // opening and its ending.
  const MoneyPair opening = found.ending + e.balance;
  BookRow row;
  row.explanation = opening_caption_;
  row.opening = opening;
  row.ending = opening;
  row.type = kCarriedSeedRow;
  row.is_new_year = 1;
  insert(m.item, start, row);

  BookRow zero;
  zero.type = kCarriedRow;
  // The zero pattern has no balance. The shift by the opening then gives the new rows, and any
  // later rows already held, the start row's balance.
  fill_after(m.item, start, zero, false);
  shift_after(rows, start, opening, false);
  // The found year-to-date values are added here, not into the start row's pattern, so they reach
  // the rows of the movement's year from the movement's period on.
  add_ytd(e.ytd_debit + found.ytd_debit, e.ytd_credit + found.ytd_credit, m.period);
}

// Both map levels are ordered, so the rows come out by item id and then by period.
std::vector<BookRow> ContractBook::rows() const {
  std::vector<BookRow> all;
  for (const auto& [id, rows] : items_) {
    for (const auto& [period, row] : rows) all.push_back(row);
  }
  return all;
}

}  // namespace qomar::contracts
