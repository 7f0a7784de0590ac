// The statement of the trend analysis: one union of three selects over a
// common body (detail rows per object and slice, a range-total row per
// object, a total row per slice).
#pragma once

#include <cstdint>
#include <string>

#include "analysis/trend/options.h"

namespace qomar::analysis {

// What the statement needs besides the options.
struct TrendSqlParts {
  bool arp = true;
  int32_t periods_per_year = 12;
  std::string row_access_from;
  std::string row_access_where;  // " and (...)" or ""
  std::string caption_other;     // "其它", localised
  std::string caption_total;     // "合计", localised
};

std::string trend_statement(const TrendOptions& o, const TrendSqlParts& parts);

}  // namespace qomar::analysis
