// The document layout of the contact aging: one row per open document (its
// plan lines merged), a subtotal after each customer, the region or trade
// subtotals, the total and the share row.
#pragma once

#include <optional>
#include <string>

#include "aging/common/buckets.h"
#include "frame/money_pair.h"
#include "frame/result_table.h"
#include "platform/date.h"

namespace qomar::aging {

struct DocumentAgeRow {
  std::optional<Date> date;   // Null on subtotal, total and share rows
  std::string name;           // document kind caption
  std::string number;         // "" for initial-balance entries
  std::string customer_name;  // or the caption of a subtotal, total or share row
  std::string contract_no;
  std::string explanation;
  frame::MoneyPair end_balance;  // 100 on the share row
  frame::MoneyPair sum;
  std::string tag;
  BucketCells buckets;

  friend bool operator==(const DocumentAgeRow&, const DocumentAgeRow&) = default;
};

const frame::ResultTable<DocumentAgeRow>& document_age_columns();

}  // namespace qomar::aging
