// The rows of the trend analysis, as the statement gives them: detail rows
// per object and slice, a range-total row per object (year and period -1)
// and a total row per slice (number 'zzzzzzz', item -999).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/result_table.h"
#include "platform/currency.h"
#include "platform/date.h"

namespace qomar::analysis {

struct TrendRow {
  int32_t year = 0;
  int32_t period = 0;
  std::optional<Date> date;
  Currency rp_amount;                 // became receivable (payable)
  std::optional<double> rp_quantity;  // product analysis only: quantity invoiced
  Currency amount;                    // received (paid)
  std::optional<double> quantity;     // product analysis only: quantity settled
  std::string number;
  std::string name;
  int32_t item_id = 0;
  std::string field1;
  std::string field2;
  std::string field3;  // product analysis only

  friend bool operator==(const TrendRow&, const TrendRow&) = default;
};

// The columns; FRPQuantity, FQuantity and FField3 are present only in the
// product analysis.
const frame::ResultTable<TrendRow>& trend_columns();

}  // namespace qomar::analysis
