/*
 * Turns the AmountFrom/AmountTo bounds into an SQL tail. For each non-zero bound it picks one of
 * the caller's eight condition prefixes and appends the bound as a money literal.
 */
#include "statements/common/amount_bounds.h"

#include "frame/sql_literals.h"

namespace qomar::statements {

std::string amount_bound_conditions(Currency from, Currency to, bool billed, bool local, const AmountBoundSql& sql) {
  std::string conditions;
  // A zero bound adds nothing. For example, from=0 and to=500 with billed and local set yields
  // only billed_local_to followed by the literal for 500.
  if (!from.is_zero()) {
    const std::string_view& text = billed ? (local ? sql.billed_local_from : sql.billed_foreign_from)
                                          : (local ? sql.open_local_from : sql.open_foreign_from);
    conditions += std::string(text) + frame::sql_money(from);
  }
  if (!to.is_zero()) {
    const std::string_view& text = billed ? (local ? sql.billed_local_to : sql.billed_foreign_to)
                                          : (local ? sql.open_local_to : sql.open_foreign_to);
    conditions += std::string(text) + frame::sql_money(to);
  }
  return conditions;
}

}  // namespace qomar::statements
