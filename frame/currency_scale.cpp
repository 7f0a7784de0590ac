/*
 * Reads a currency's decimal places with one query on the caller's connection.
 */
#include "frame/currency_scale.h"

#include "frame/query.h"
#include "frame/sql_literals.h"

namespace qomar::frame {

std::optional<int32_t> currency_scale(db::Connection& cn, int32_t currency_id, int32_t when_null) {
  // An id of 0 or below, -3 say, is read as 1.
  const int32_t id = currency_id < 1 ? 1 : currency_id;
  const std::optional<Variant> scale =
      query_first_value(cn, "select FScale from t_Currency where FCurrencyID=" + sql_int(id));
  // No row at all gives empty, which differs from a row whose FScale is NULL.
  if (!scale) return std::nullopt;
  return scale->is_null() ? when_null : scale->to_long("FScale");
}

}  // namespace qomar::frame
