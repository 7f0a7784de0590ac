/*
 * Builds the bucket list of an aging table in day order: the not-due groups (FUnAge1..), then
 * FAgeToday, then the overdue groups (FAge2..), each captioned from localised words with "%1"
 * filled in by a day range. The `order` values let a chart sort the buckets: not-due buckets are
 * negative, today is zero and overdue buckets are positive. age_bucket_captions and find_bucket
 * work over that list. age_group_days reads the group limits (FMaxDay) that age_buckets takes as
 * `age_days`.
 */
#include "outputs/age_buckets.h"

#include "frame/cparse.h"
#include "frame/suite_components.h"
#include "outputs/words.h"
#include "platform/text.h"

namespace qomar::outputs {
namespace {

// A last overdue group whose limit reaches this is captioned as "N days or more" from the limit
// before it.
constexpr int32_t kOpenEnded = 3650;  // ten years and more: no upper bound worth saying

// Only the first "%1" is replaced; a text without one comes back unchanged.
std::string replaced(std::string_view text, const std::string& value) {
  std::string result(text);
  if (const std::size_t at = result.find("%1"); at != std::string::npos) result.replace(at, 2, value);
  return result;
}

// A one-day range shows a single number: 5..5 gives "5", 31..60 gives "31-60".
std::string day_range(int32_t from, int32_t to, std::string_view language) {
  return replaced(word(Word::Days, language),
                  from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to));
}

}  // namespace

std::vector<AgeBucket> age_buckets(const std::vector<int32_t>& age_days, const std::vector<int32_t>& not_due_days,
                                   std::string_view language) {
  std::vector<AgeBucket> buckets;
  const std::string not_due(word(Word::NotDue, language));
  // A single not-due group with limit 0 is captioned just "not due", with no days.
  const bool all_not_due = not_due_days.size() == 1 && not_due_days.front() == 0;
  for (std::size_t k = 0; k < not_due_days.size(); ++k) {
    // Each group starts the day after the previous limit: limits {30, 60} give 1-30 and 31-60.
    const int32_t from = k == 0 ? 1 : not_due_days[k - 1] + 1;
    // k = 0 gives order -2 and k = 1 gives -3, so later (farther) groups sort earlier, all before
    // today's 0.
    AgeBucket bucket{"FUnAge" + std::to_string(k + 1), not_due, "", true, false,
                     -static_cast<int>(k) - 2};  // the farthest first
    if (!all_not_due) {
      bucket.days = day_range(from, not_due_days[k], language);
      bucket.caption += " " + bucket.days;
    }
    buckets.push_back(bucket);
  }
  buckets.push_back({"FAgeToday", std::string(word(Word::DueToday, language)), "", true, true, 0});
  // age_days[0] is only the lower bound of FAge2, so no FAge1 is made: {0, 30, 60, 36500} gives
  // FAge2 "1-30", FAge3 "31-60" and FAge4 from "60" with the days-or-more wording.
  for (std::size_t n = 1; n < age_days.size(); ++n) {
    // The last group usually takes every older amount ("36500 days").
    const bool open_ended = n + 1 == age_days.size() && age_days[n] >= kOpenEnded;
    const std::string days = open_ended ? replaced(word(Word::DaysOrMore, language), std::to_string(age_days[n - 1]))
                                        : day_range(age_days[n - 1] + 1, age_days[n], language);
    buckets.push_back({"FAge" + std::to_string(n + 1), days, days, false, false, static_cast<int>(n)});
  }
  return buckets;
}

std::map<std::string, std::string> age_bucket_captions(const std::vector<AgeBucket>& buckets,
                                                       std::string_view language) {
  std::map<std::string, std::string> captions;
  // "en" and "cht" are matched ignoring case; any other language gets the last suffix.
  const std::string_view foreign = iequals(language, "en")    ? " (document currency)"
                                   : iequals(language, "cht") ? "(原幣)"
                                                              : "(原币)";
  for (const AgeBucket& bucket : buckets) {
    // Keys are lower case; a field that repeats overwrites the earlier caption.
    captions[to_lower_ascii(bucket.field)] = bucket.caption;
    captions[to_lower_ascii(bucket.field + "For")] = bucket.caption + std::string(foreign);
  }
  return captions;
}

const AgeBucket* find_bucket(const std::vector<AgeBucket>& buckets, std::string_view field) {
  for (const AgeBucket& bucket : buckets) {
    if (iequals(bucket.field, field)) return &bucket;
  }
  return nullptr;
}

std::vector<int32_t> age_group_days(const std::string& sdsn) {
  frame::CParse descriptor;
  descriptor.ParseString(sdsn);
  std::string props = descriptor.PropsString();
  std::shared_ptr<Recordset> groups = frame::create_component<frame::AgeGroup>()->GetList2(props);
  std::vector<int32_t> days;
  // With no recordset the list is empty, which leaves age_buckets with no overdue buckets.
  if (!groups) return days;
  const int64_t count = groups->record_count();
  // Recordset positions are 1-based, so this visits each record once in recordset order.
  for (int64_t position = 1; position <= count; ++position) {
    groups->set_absolute_position(position);
    days.push_back(groups->value("FMaxDay").to_long("FMaxDay"));
  }
  return days;
}

}  // namespace qomar::outputs
