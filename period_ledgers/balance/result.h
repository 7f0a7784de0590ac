// The result of the contact balance query: the closing balance per contact
// and currency.
#pragma once

#include <optional>
#include <string>

#include "frame/result_table.h"
#include "platform/currency.h"

namespace qomar::period_ledgers {

struct SmsBalanceRow {
  std::optional<std::string> item_number;
  std::optional<std::string> item_name;
  std::optional<std::string> currency_name;
  Currency balance_for;

  friend bool operator==(const SmsBalanceRow&, const SmsBalanceRow&) = default;
};

const frame::ResultTable<SmsBalanceRow>& sms_balance_columns();

}  // namespace qomar::period_ledgers
