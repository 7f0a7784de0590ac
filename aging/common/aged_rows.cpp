#include "aging/common/aged_rows.h"

#include "platform/variant.h"
#include "schema/vocabulary.h"

namespace qomar::aging {

std::optional<Date> optional_date(const frame::RowsetColumns& c, std::size_t row, std::string_view name) {
  const db::Value& v = c.value(row, name);
  if (db::is_null(v)) return std::nullopt;
  return Variant::from_db(v).to_date(name);
}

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
