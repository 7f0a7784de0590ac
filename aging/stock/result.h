// The product layout of the contact aging: one row per product and customer
// (the product's name and number on its first row only), the total and the
// share row.
#pragma once

#include <optional>
#include <string>

#include "aging/common/buckets.h"
#include "frame/money_pair.h"
#include "frame/result_table.h"

namespace qomar::aging {

struct StockAgeRow {
  std::string name;    // product name on a product's first row, or a caption
  std::string number;  // product number on a product's first row
  std::string customer_name;
  std::string customer_number;
  frame::MoneyPair end_balance;         // 100 on the share row
  std::optional<frame::MoneyPair> sum;  // Null on a last row whose sums are both 0
  BucketCells buckets;

  friend bool operator==(const StockAgeRow&, const StockAgeRow&) = default;
};

const frame::ResultTable<StockAgeRow>& stock_age_columns();

}  // namespace qomar::aging
