// The result of the interest report: one row per document, a subtotal per
// customer and a total row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/money_pair.h"
#include "frame/result_table.h"
#include "platform/date.h"

namespace qomar::analysis {

struct InterestRow {
  std::string number;  // the customer's number on its first row
  std::string name;    // the customer's name on its first row; "小计", "合计"
  std::string bill_type;
  std::string bill_number;
  std::string currency;
  std::optional<Date> start_date;
  std::optional<Date> end_date;
  int32_t days = 0;
  frame::MoneyPair base;  // amount-days, local and foreign
  double daily_rate = 0;  // the annual rate / 100 / 360
  frame::MoneyPair interest;
  std::string employee_number;
  std::string employee_name;

  friend bool operator==(const InterestRow&, const InterestRow&) = default;
};

const frame::ResultTable<InterestRow>& interest_columns();

}  // namespace qomar::analysis
