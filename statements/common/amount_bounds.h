// The AmountFrom/AmountTo conditions of the statements. Each statement tests
// the document's amount or what remains open of it, in local currency when
// no one currency is chosen and in the document's currency otherwise; only
// the expressions differ, since each reads its amounts from other tables.
#pragma once

#include <string>
#include <string_view>

#include "platform/currency.h"

namespace qomar::statements {

// Each text is a whole condition up to its bound: " and c.FAmount>=".
struct AmountBoundSql {
  std::string_view billed_local_from, billed_local_to;
  std::string_view billed_foreign_from, billed_foreign_to;
  std::string_view open_local_from, open_local_to;
  std::string_view open_foreign_from, open_foreign_to;
};

// The conditions for the bounds that are not zero; `billed` tests the
// document's amount, else its open amount; `local` the local currency.
std::string amount_bound_conditions(Currency from, Currency to, bool billed, bool local, const AmountBoundSql& sql);

}  // namespace qomar::statements
