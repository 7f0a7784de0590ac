/*
 * Runs one statement on a given connection and returns either its first rowset or that rowset's
 * first cell. Parameters are bound only when some are given.
 */
#include "frame/query.h"

namespace qomar::frame {

db::Rowset query_rows(db::Connection& cn, std::string_view sql, const std::vector<db::Value>& params) {
  return db::first_rowset(params.empty() ? cn.execute(sql) : cn.execute(sql, params));
}

std::optional<Variant> query_first_value(db::Connection& cn, std::string_view sql,
                                         const std::vector<db::Value>& params) {
  const db::Rowset rows = query_rows(cn, sql, params);
  if (rows.rows.empty() || rows.rows.front().empty()) return std::nullopt;
  return Variant::from_db(rows.rows.front().front());
}

}  // namespace qomar::frame
