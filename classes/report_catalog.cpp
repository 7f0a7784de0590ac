/*
 * Gathers every family's report descriptions, plus the one for the access check, into a single
 * list sorted by lower-cased method name and built once on first use. Lookup ignores letter case
 * and the library prefix. Sorting on lower-cased names puts any two descriptions of the same
 * method side by side, which is what lets the debug assertion detect duplicates.
 */
#include "classes/report_catalog.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "aging/catalog.h"
#include "analysis/catalog.h"
#include "contracts/catalog.h"
#include "group/catalog.h"
#include "ledgers/catalog.h"
#include "period_ledgers/catalog.h"
#include "platform/text.h"
#include "statements/catalog.h"

namespace qomar::classes {
namespace {

// NewLedger.ChkArapRight belongs to no report family: it only asks the
// security component.
const frame::ReportDescription& access_check_description() {
  static const frame::ReportDescription description = {
      .method = "NewLedger.ChkArapRight",
      .title = {"往来权限检查", "往來權限檢查", "Access check"},
      .options = {},
      .rowsets = {},
  };
  return description;
}

std::string lowered_without_prefix(std::string_view class_method) {
  std::string lowered = to_lower_ascii(class_method);
  constexpr std::string_view kPrefix = "qomarledger.";
  // The prefix is matched only after lowering, so "qomarLedger.NewLedger.GetGenLdg" becomes
  // "newledger.getgenldg", while a name without the prefix keeps its class part unchanged.
  if (lowered.starts_with(kPrefix)) lowered.erase(0, kPrefix.size());
  return lowered;
}

}  // namespace

const std::vector<const frame::ReportDescription*>& report_catalog() {
  static const std::vector<const frame::ReportDescription*> catalog = [] {
    // The access check's description is listed first only for convenience; the sort below decides
    // its final place.
    std::vector<const frame::ReportDescription*> all = {&access_check_description()};
    for (const auto& family :
         {ledgers::ledger_descriptions(), statements::statement_descriptions(), aging::aging_descriptions(),
          contracts::contract_descriptions(), analysis::analysis_descriptions(),
          period_ledgers::period_ledger_descriptions(), group::group_descriptions()}) {
      all.insert(all.end(), family.begin(), family.end());
    }
    std::sort(all.begin(), all.end(), [](const frame::ReportDescription* a, const frame::ReportDescription* b) {
      return to_lower_ascii(a->method) < to_lower_ascii(b->method);
    });
    // One description per method: a second one would hide the first.
    assert(std::adjacent_find(all.begin(), all.end(),
                              [](const auto* a, const auto* b) { return iequals(a->method, b->method); }) == all.end());
    return all;
  }();
  return catalog;
}

const frame::ReportDescription* find_report_description(std::string_view class_method) {
  const std::string wanted = lowered_without_prefix(class_method);
  for (const frame::ReportDescription* description : report_catalog()) {
    // This is a linear scan comparing lower-cased names, so the sort order plays no part in
    // lookup; when no method matches, null is returned.
    if (to_lower_ascii(description->method) == wanted) return description;
  }
  return nullptr;
}

}  // namespace qomar::classes
