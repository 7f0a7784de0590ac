#include "frame/query.h"

namespace qomar::frame {

std::optional<Variant> query_first_value(db::Connection& cn, std::string_view sql,
                                         const std::vector<db::Value>& params) {
  std::vector<db::Result> results = params.empty() ? cn.execute(sql) : cn.execute(sql, params);
  for (const db::Result& result : results) {
    if (!result.is_rowset) continue;
    if (result.rowset.rows.empty() || result.rowset.rows.front().empty()) return std::nullopt;
    return Variant::from_db(result.rowset.rows.front().front());
  }
  return std::nullopt;
}

}  // namespace qomar::frame
