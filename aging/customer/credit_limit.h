// The credit-limit columns of a receivable customer row.
#pragma once

#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "platform/db/connection.h"

namespace qomar::aging {

struct CreditLimit {
  Currency local;      // FCreditLimit
  Currency in_report;  // FCreditLimitFor: in the report currency
};

// The document a customer row starts with: its currency's rate and operator.
struct RowCurrency {
  Currency exchange_rate;
  std::string op;  // "*": local = foreign x rate; "/": local = foreign / rate
};

// The customer's limit (`limit`, held in the currency of its t_credit row,
// local without one) in local currency and in the report currency
// `report_currency` (0 and 1: local).
CreditLimit credit_limit(db::Connection& cn, int32_t customer, Currency limit, int32_t report_currency,
                         const RowCurrency& row);

}  // namespace qomar::aging
