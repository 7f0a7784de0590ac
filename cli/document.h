// What a report document (xlsx, html) shows besides its tables: the report's
// name, the parameters it ran with, and how money is shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qomar::cli {

struct ReportFacts {
  std::string title;                                            // "NewLedger.GetGenLdg"
  std::vector<std::pair<std::string, std::string>> parameters;  // options and arguments, as given
  int money_decimals = 2;                                       // the decimals of the report's currency
};

}  // namespace qomar::cli
