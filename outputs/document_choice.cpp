/*
 * Builds the DocumentChoice that every front end uses. Age buckets are computed only when some
 * rowset of the description charts aging buckets. They come from the books' age-group days joined
 * with the not-due days parsed from unage, and books without an aging scheme leave them empty.
 */
#include "outputs/document_choice.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "call/call_arguments.h"
#include "outputs/age_buckets.h"
#include "platform/automation_error.h"
#include "platform/recordset.h"

namespace qomar::outputs {
namespace {

std::vector<int32_t> not_due_days(const std::string& unage) {
  std::vector<int32_t> days;
  const std::shared_ptr<Recordset> groups = call::unage_groups(unage);
  // Recordset positions are 1-based; one FMaxDay is read per not-due group, in record order.
  for (int64_t position = 1; position <= groups->record_count(); ++position) {
    groups->set_absolute_position(position);
    days.push_back(groups->value("FMaxDay").to_long("--unage"));
  }
  return days;
}

}  // namespace

DocumentChoice document_choice(const frame::ReportDescription* description, const std::string& sdsn,
                               const Dictionary* options, const std::string& language, const std::string& unage,
                               bool all_columns) {
  DocumentChoice choice;
  choice.language = language;
  choice.all_columns = all_columns;
  // The options are copied, so the choice does not depend on the caller's dictionary living on.
  if (options) choice.options = std::make_shared<const Dictionary>(*options);
  const bool aging = description && std::any_of(description->rowsets.begin(), description->rowsets.end(),
                                                [](const frame::RowsetDescription& rowset) {
                                                  return rowset.chart == frame::Chart::AgingBucketsBar;
                                                });
  if (aging) {
    // The failure is caught only for the buckets; the rest of the choice is still returned.
    try {
      choice.age_buckets = age_buckets(age_group_days(sdsn), not_due_days(unage), language);
    } catch (const AutomationError&) {
      // Books without an aging scheme: the buckets keep their numbered captions.
    }
  }
  return choice;
}

std::string run_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct rather than shared static storage.
  localtime_r(&now, &local);
  char text[32];
  // Year to minute takes 16 characters, which fits the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace qomar::outputs
