/*
 * Reads a rowset's cells by column name. Each accessor maps NULL to 0, to empty text or to an
 * unset optional as it chooses, and converts other values through Variant. Column lookup starts as
 * a linear scan that ignores letter case and switches to a name index once lookups outnumber the
 * columns.
 */
#include "frame/rowset_columns.h"

#include "platform/automation_error.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace qomar::frame {

std::size_t RowsetColumns::index(std::string_view name) const {
  const std::vector<db::Column>& columns = rowset_.columns;
  // ++scans_ runs only while no index exists. With 3 columns, the 4th lookup builds the index and
  // every later lookup uses it. With no columns nothing is added, so the scan path stays and each
  // lookup throws.
  if (positions_.empty() && ++scans_ > columns.size()) {
    for (std::size_t i = 0; i < columns.size(); ++i) positions_.add(columns[i].name, i);
  }
  if (!positions_.empty()) {
    if (const int i = positions_.find(name); i >= 0) return static_cast<std::size_t>(i);
  } else {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (iequals(columns[i].name, name)) return i;
    }
  }
  throw AutomationError(hresult::kInvalidArgument, "qomarLedger",
                        "the query gave no column named " + std::string(name));
}

int32_t RowsetColumns::integer(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  if (db::is_null(v)) return 0;
  return Variant::from_db(v).to_long(name);
}

int32_t RowsetColumns::integer_blank_as_zero(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  // Only exactly empty text becomes 0 here; NULL and any other text go through integer().
  if (const auto* text = std::get_if<std::string>(&v); text && text->empty()) return 0;
  return integer(row, name);
}

double RowsetColumns::number(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  if (db::is_null(v)) return 0;
  return Variant::from_db(v).to_double(name);
}

std::string RowsetColumns::text(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  if (db::is_null(v)) return {};
  return Variant::from_db(v).to_string(name);
}

std::optional<std::string> RowsetColumns::optional_text(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  if (db::is_null(v)) return std::nullopt;
  return Variant::from_db(v).to_string(name);
}

std::optional<Date> RowsetColumns::optional_date(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  if (db::is_null(v)) return std::nullopt;
  return Variant::from_db(v).to_date(name);
}

std::optional<Currency> RowsetColumns::optional_money(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  if (db::is_null(v)) return std::nullopt;
  // NULL is filtered out first, so money_or_zero only sees a present value.
  return money_or_zero(v);
}

}  // namespace qomar::frame
