// The age buckets of an aging table (FAge2.., FUnAge1.., FAgeToday, each with
// its "For" twin in document currency) in days, for captions and charts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qomar::outputs {

struct AgeBucket {
  std::string field;  // the local column: "FAge2", "FUnAge1", "FAgeToday"
  std::string caption;
  std::string days;      // "31-60 days"; empty for due today, and for a single not-due group
  bool not_due = false;  // not due yet, or due on the report date
  bool today = false;
  int order = 0;  // day order: not due farthest first, due today, then overdue by age
};

// The buckets of the age groups `age_days` (each group's most days overdue;
// the first takes what is not overdue) and the not-due groups `not_due_days`
// (most days left until due), captioned in `language`.
std::vector<AgeBucket> age_buckets(const std::vector<int32_t>& age_days, const std::vector<int32_t>& not_due_days,
                                   std::string_view language);

// Captions for every bucket column, the "For" twins included, by field name in lower case.
std::map<std::string, std::string> age_bucket_captions(const std::vector<AgeBucket>& buckets,
                                                       std::string_view language);

// The bucket of a local column name, or null (letter case ignored).
const AgeBucket* find_bucket(const std::vector<AgeBucket>& buckets, std::string_view field);

// The most days of each age group of the default scheme of the books of `sdsn`.
std::vector<int32_t> age_group_days(const std::string& sdsn);

}  // namespace qomar::outputs
