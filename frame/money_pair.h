// Money pairs of the ledgers: every amount is kept twice, in local currency
// (`FAmount`, `FDebit`, ... ) and in the transaction currency (`FAmountFor`,
// `FDebitFor`, ...).
#pragma once

#include "platform/currency.h"
#include "platform/db/value.h"

namespace qomar::frame {

struct MoneyPair {
  Currency local;
  Currency foreign;

  MoneyPair operator-() const { return {-local, -foreign}; }
  MoneyPair& operator+=(MoneyPair other) {
    local += other.local;
    foreign += other.foreign;
    return *this;
  }
  MoneyPair& operator-=(MoneyPair other) {
    local -= other.local;
    foreign -= other.foreign;
    return *this;
  }
  friend MoneyPair operator+(MoneyPair a, MoneyPair b) { return a += b; }
  friend MoneyPair operator-(MoneyPair a, MoneyPair b) { return a -= b; }
  friend bool operator==(const MoneyPair&, const MoneyPair&) = default;
};

// An amount read from the database; NULL counts as 0 (a balance column left
// empty must not break the statement the amount is spliced into).
Currency money_or_zero(const db::Value& value);

}  // namespace qomar::frame
