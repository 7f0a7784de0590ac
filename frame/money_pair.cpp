/*
 * Reads a database amount as a Currency, with NULL read as zero.
 */
#include "frame/money_pair.h"

#include "platform/variant.h"

namespace qomar::frame {

Currency money_or_zero(const db::Value& value) {
  if (db::is_null(value)) return Currency{};
  return Variant::from_db(value).to_currency();
}

}  // namespace qomar::frame
