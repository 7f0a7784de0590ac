#include "frame/rowset_columns.h"

#include "platform/automation_error.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace qomar::frame {

std::size_t RowsetColumns::index(std::string_view name) const {
  for (std::size_t i = 0; i < rowset_.columns.size(); ++i) {
    if (iequals(rowset_.columns[i].name, name)) return i;
  }
  throw AutomationError(hresult::kInvalidArgument, "qomarLedger",
                        "the query gave no column named " + std::string(name));
}

int32_t RowsetColumns::integer(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  if (db::is_null(v)) return 0;
  return Variant::from_db(v).to_long(name);
}

std::string RowsetColumns::text(std::size_t row, std::string_view name) const {
  const db::Value& v = value(row, name);
  if (db::is_null(v)) return {};
  return Variant::from_db(v).to_string(name);
}

}  // namespace qomar::frame
