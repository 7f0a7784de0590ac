// The customer layout of the contact aging: one row per customer, then the
// region or trade subtotals, the total and the share row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "aging/common/buckets.h"
#include "frame/money_pair.h"
#include "frame/result_table.h"

namespace qomar::aging {

struct CustomerAgeRow {
  std::string name;    // customer name or the caption of a subtotal, total or share row
  std::string number;  // customer number, "" on the other rows
  std::optional<int32_t> credit_days;
  std::optional<Currency> credit_limit;      // local currency, receivables only
  std::optional<Currency> credit_limit_for;  // report currency, receivables only
  frame::MoneyPair end_balance;              // 100 on the share row
  frame::MoneyPair sum;
  std::string tag;  // "" on customer rows
  BucketCells buckets;

  friend bool operator==(const CustomerAgeRow&, const CustomerAgeRow&) = default;
};

// The fixed columns; the bucket columns follow them.
const frame::ResultTable<CustomerAgeRow>& customer_age_columns();

}  // namespace qomar::aging
