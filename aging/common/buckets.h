// The age buckets of an aging report and the classification of an open amount
// into one of them.
//
// A scheme has G age groups (the first takes what is not overdue, group n the
// amounts overdue by more days than group n-1 allows and at most its own
// FMaxDay) and U not-due groups (days left until due). The result columns, in
// this order, are FAge2..FAgeG, FUnAge1..FUnAgeU and FAgeToday, each followed
// by its "For" twin; a bucket index below counts them in that order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "platform/currency.h"
#include "platform/date.h"
#include "platform/recordset.h"

namespace qomar::aging {

class BucketScheme {
 public:
  BucketScheme(std::vector<int32_t> age_groups, std::vector<int32_t> not_due_groups);

  // The FMaxDay of every row, by absolute position 1..count. `name` names the
  // list in the error when a recordset is Nothing.
  static std::vector<int32_t> max_days(const std::shared_ptr<Recordset>& groups, std::string_view name);

  std::size_t age_group_count() const { return age_groups_.size(); }
  std::size_t not_due_count() const { return not_due_.size(); }
  std::size_t count() const { return age_groups_.size() - (age_groups_.empty() ? 0 : 1) + not_due_.size() + 1; }
  // The local column names in result order (the foreign twin adds "For").
  std::vector<std::string> column_names() const;

  // The bucket of an amount aged from `age_date` (null: due on the report
  // date) to `report_date`; nullopt when it belongs to no bucket (older than
  // the last age group, or not yet due beyond the last not-due group).
  std::optional<std::size_t> classify(const std::optional<Date>& age_date, const Date& report_date) const;

 private:
  std::vector<int32_t> age_groups_;
  std::vector<int32_t> not_due_;
};

// One bucket of a result row; a side left unset is Null (the share row fills
// one side only).
struct BucketCell {
  std::optional<Currency> local;
  std::optional<Currency> foreign;
  friend bool operator==(const BucketCell&, const BucketCell&) = default;
};
using BucketCells = std::vector<BucketCell>;

// Amounts per bucket and their sum, local and foreign.
class BucketSums {
 public:
  explicit BucketSums(std::size_t count) : buckets_(count) {}

  void add(std::size_t bucket, frame::MoneyPair amount) {
    buckets_.at(bucket) += amount;
    sum_ += amount;
  }
  void clear() { *this = BucketSums(buckets_.size()); }
  const frame::MoneyPair& sum() const { return sum_; }
  const std::vector<frame::MoneyPair>& buckets() const { return buckets_; }
  // Every bucket with both sides written.
  BucketCells cells() const;

 private:
  std::vector<frame::MoneyPair> buckets_;
  frame::MoneyPair sum_;
};

// Each bucket's share of `total` in percent, exact to four decimals; 0 for
// every bucket when `total` is 0.
std::vector<Currency> shares(const std::vector<Currency>& amounts, Currency total);

// The share cells of the contact aging: from the foreign amounts into the
// foreign side when `foreign`, else from the local amounts into the local
// side; the other side stays Null.
BucketCells share_cells(const BucketSums& grand, bool foreign);

}  // namespace qomar::aging
