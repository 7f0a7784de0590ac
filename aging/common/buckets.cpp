/*
 * Sorts open amounts into the aging report's bucket columns. max_days reads each group list's
 * limits for a BucketScheme; column_names fixes the column order, classify returns an index into
 * it, and BucketSums::add puts an amount at that index and in the row total before cells or
 * share_cells make the row's cells.
 */
#include "aging/common/buckets.h"

#include <cassert>

#include "frame/frame_errors.h"
#include "platform/automation_error.h"

namespace qomar::aging {

BucketScheme::BucketScheme(std::vector<int32_t> age_groups, std::vector<int32_t> not_due_groups)
    : age_groups_(std::move(age_groups)), not_due_(std::move(not_due_groups)) {}

// A missing list throws an automation "object required" error naming it; an empty one yields no
// days.
std::vector<int32_t> BucketScheme::max_days(const std::shared_ptr<Recordset>& groups, std::string_view name) {
  if (!groups) {
    throw AutomationError(hresult::kObjectRequired, std::string(frame::kLibrarySource),
                          "object required: the aging group list \"" + std::string(name) + "\" is Nothing");
  }
  std::vector<int32_t> days;
  const int64_t count = groups->record_count();
  for (int64_t position = 1; position <= count; ++position) {
    groups->set_absolute_position(position);
    days.push_back(groups->value("FMaxDay").to_long("FMaxDay"));
  }
  return days;
}

std::vector<std::string> BucketScheme::column_names() const {
  std::vector<std::string> names;
  for (std::size_t n = 2; n <= age_groups_.size(); ++n) names.push_back("FAge" + std::to_string(n));
  for (std::size_t k = 1; k <= not_due_.size(); ++k) names.push_back("FUnAge" + std::to_string(k));
  names.push_back("FAgeToday");
  assert(names.size() == count());
  return names;
}

// Example, age groups {0,30,60} and not-due groups {10,20}: count is 5 (FAge2, FAge3, FUnAge1,
// FUnAge2, FAgeToday); 45 days overdue passes 0 and 30, stops at 60, group 2, index 1 (FAge3); 90
// days passes all and gets nullopt.
std::optional<std::size_t> BucketScheme::classify(const std::optional<Date>& age_date, const Date& report_date) const {
  const int64_t age = age_date ? Date::days_between(age_date->date_only(), report_date) : 0;
  std::size_t group = 0;
  while (group < age_groups_.size() && age_groups_[group] < age) ++group;
  if (group == age_groups_.size()) return std::nullopt;
  if (group >= 1) return group - 1;  // FAge(group+1)

  // Group 0 is split by days to due: due in 15 days passes 10, stops at 20, k 1, index 3
  // (FUnAge2).
  const std::size_t today = count() - 1;
  const int64_t days_to_due = -age;
  if (days_to_due == 0) return today;
  std::size_t k = 0;
  while (k < not_due_.size() && not_due_[k] < days_to_due) ++k;
  if (k == not_due_.size()) {
    // A single not-due group of 0 days takes everything not yet due.
    if (not_due_.size() == 1 && not_due_[0] == 0) return age_groups_.size() - 1;
    return std::nullopt;
  }
  return age_groups_.size() - 1 + k;
}

BucketCells BucketSums::cells() const {
  BucketCells cells;
  cells.reserve(buckets_.size());
  for (const frame::MoneyPair& b : buckets_) cells.push_back({b.local, b.foreign});
  return cells;
}

// Example: 250 of 1000 gives 25; a zero total returns before any division.
std::vector<Currency> shares(const std::vector<Currency>& amounts, Currency total) {
  std::vector<Currency> result(amounts.size());
  if (total.is_zero()) return result;
  for (std::size_t i = 0; i < amounts.size(); ++i) result[i] = amounts[i] * int64_t{100} / total;
  return result;
}

BucketCells share_cells(const BucketSums& grand, bool foreign) {
  std::vector<Currency> amounts;
  for (const frame::MoneyPair& b : grand.buckets()) amounts.push_back(foreign ? b.foreign : b.local);
  const std::vector<Currency> percent = shares(amounts, foreign ? grand.sum().foreign : grand.sum().local);
  BucketCells cells(percent.size());
  for (std::size_t i = 0; i < percent.size(); ++i) {
    if (foreign) {
      cells[i].foreign = percent[i];
    } else {
      cells[i].local = percent[i];
    }
  }
  return cells;
}

}  // namespace qomar::aging
