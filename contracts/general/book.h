// The contract general ledger's rows, kept in memory while the movements are
// folded in: one row per ledger item (contact, or the grouped department or
// employee) and period, each with its opening, debit (amount due), credit
// (amount settled), ending and year-to-date values.
//
// The rows are seeded from the balance table, then every movement that the
// balance table does not hold moves its period and carries its balance
// effect into all later periods of the item. Folding in memory keeps the
// running balances in period order whatever order the database would update
// rows in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/period_index.h"

namespace qomar::contracts {

struct LedgerItem {
  int32_t id = 0;
  std::string number;
  std::string name;

  friend bool operator==(const LedgerItem&, const LedgerItem&) = default;
};

// Row kinds of the ledger (FType).
inline constexpr int32_t kSeedRow = 0;
inline constexpr int32_t kCarriedSeedRow =
    -1;                                    // after the last balance row; also a start row opened by earlier movements
inline constexpr int32_t kCarriedRow = 1;  // after a row opened by a movement

struct BookRow {
  frame::YearPeriod period;
  LedgerItem item;
  std::string explanation;
  frame::MoneyPair opening;
  frame::MoneyPair debit;
  frame::MoneyPair credit;
  frame::MoneyPair ending;
  frame::MoneyPair ytd_debit;
  frame::MoneyPair ytd_credit;
  int32_t type = kSeedRow;
  int32_t is_new_year = 0;

  friend bool operator==(const BookRow&, const BookRow&) = default;
};

// A balance row of the seed query.
struct SeedRow {
  LedgerItem item;
  frame::YearPeriod period;
  frame::MoneyPair opening;
  frame::MoneyPair debit;
  frame::MoneyPair credit;
  frame::MoneyPair ytd_debit;
  frame::MoneyPair ytd_credit;
  frame::MoneyPair ending;
};

// A movement summed per item, period and kind.
struct Movement {
  LedgerItem item;
  frame::YearPeriod period;
  int32_t kind = 0;
  frame::MoneyPair amount;   // FAmount: the balance effect of settlement lines (kind 9998)
  frame::MoneyPair must_rp;  // kind 9998: the due part
  frame::MoneyPair rp;       // kind 9998: the settled part
};

// What a movement of a kind does to its row.
struct KindEffect {
  frame::MoneyPair debit;
  frame::MoneyPair credit;
  frame::MoneyPair balance;
  frame::MoneyPair ytd_debit;
  frame::MoneyPair ytd_credit;
};
KindEffect kind_effect(const Movement& m);

// An opening balance and its year-to-date values found for an item.
struct FoundBalance {
  frame::MoneyPair ending;
  frame::MoneyPair ytd_debit;
  frame::MoneyPair ytd_credit;
  bool ytd_of_row_year = false;  // the year-to-date values belong to the year of the movement
};

class ContractBook {
 public:
  // `period_count` periods per year for rolling from one period to the next.
  ContractBook(frame::YearPeriod end, int32_t period_count, std::string opening_caption);

  // The seed rows in item order; after the last row of an item, carried rows
  // up to the end. Rows of item 0 are skipped unless `keep_item_zero`.
  void seed(const std::vector<SeedRow>& rows, bool keep_item_zero);

  // A movement of the range. When the item has no row in the movement's
  // period nor an earlier one of its year, `earlier` gives its last balance
  // before the movement (nullopt: none).
  void apply_in_range(const Movement& m, const std::function<std::optional<FoundBalance>(const Movement&)>& earlier);

  // A movement before the start, folded into the opening of the start
  // period. When the item has no start row, `at_current` gives its balance
  // in the module's current period (nullopt: none).
  void apply_before_start(const Movement& m, frame::YearPeriod start,
                          const std::function<std::optional<FoundBalance>(int32_t item)>& at_current);

  // Every row, by item id and period.
  std::vector<BookRow> rows() const;

 private:
  using ItemRows = std::map<frame::YearPeriod, BookRow>;

  frame::YearPeriod next(frame::YearPeriod p) const;
  BookRow& insert(const LedgerItem& item, frame::YearPeriod period, BookRow row);
  // Rows for every period after `from` up to the end that the item lacks.
  void fill_after(const LedgerItem& item, frame::YearPeriod from, const BookRow& pattern, bool carry_ytd_in_year);
  void shift_after(ItemRows& rows, frame::YearPeriod after, frame::MoneyPair balance, bool inclusive);

  frame::YearPeriod end_;
  int32_t period_count_;
  std::string opening_caption_;
  std::map<int32_t, ItemRows> items_;
};

}  // namespace qomar::contracts
