/*
 * Turns one row of an aging statement into what the report adds up: the open amount pair, negated
 * for settlement kinds when asked, and the subtotal tag with "*" swapped for the caller's caption.
 */
#include "aging/common/aged_rows.h"

#include "schema/vocabulary.h"

namespace qomar::aging {

frame::MoneyPair signed_amount(const frame::RowsetColumns& c, std::size_t row, bool negate_settlements) {
  const frame::MoneyPair amount = c.money_pair(row, "FRemainAmount", "FRemainAmountFor");
  if (negate_settlements && schema::doc_kind::is_settlement(c.integer(row, "FType"))) return -amount;
  return amount;
}

std::string sum_tag(const frame::RowsetColumns& c, std::size_t row, std::string_view other) {
  std::string tag = c.text(row, "FSumTag");
  return tag == "*" ? std::string(other) : tag;
}

}  // namespace qomar::aging
