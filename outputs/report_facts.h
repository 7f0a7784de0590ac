// What a report document shows besides its tables: the report's title, the
// parameters it ran with in words, when it ran, and how money is shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "call/call_arguments.h"
#include "frame/report_description.h"

namespace qomar::outputs {

struct ReportFacts {
  std::string title;                                            // in the call's language; the method without one
  std::string method;                                           // "NewLedger.GetGenLdg"
  std::string language = "chs";                                 // the captions' language: chs, cht or en
  std::vector<std::pair<std::string, std::string>> parameters;  // caption and value, in words
  std::string run_time;                                         // "2026-12-14 14:20"
  int money_decimals = 2;                                       // the decimals of the report's currency
};

// The facts of a call of `method` (description null when it has none) with
// `inputs`, before the method runs: each option under its caption, a range's
// two ends on one line, flags as yes or no, the currency by name; the side,
// the not-due groups and the other arguments. Connection strings among the
// values (a consolidation's branches) lose their passwords. The currency's
// decimals and name come from the database of `inputs.sdsn`.
ReportFacts report_facts(const frame::ReportDescription* description, const std::string& method,
                         const call::CallInputs& inputs, const std::string& language, const std::string& unage,
                         const std::vector<std::pair<std::string, std::string>>& args, const std::string& run_time);

}  // namespace qomar::outputs
