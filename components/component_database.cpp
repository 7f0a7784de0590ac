/*
 * Holds the helpers every component uses: parse the descriptor, open a connection on its connect
 * string, run one statement and keep its first rowset. Database errors raised while opening or
 * querying are rethrown as automation errors. Errors from parsing the descriptor are not caught
 * here.
 */
#include "components/component_database.h"

#include "frame/cparse.h"
#include "platform/automation_error.h"

namespace qomar::components {

std::unique_ptr<db::Connection> open_descriptor_database(const std::string& sdsn) {
  frame::CParse descriptor;
  descriptor.ParseString(sdsn);
  const std::string connect_string = descriptor.ConStr();
  // Only a DbError from opening is translated. Anything thrown by ParseString or ConStr above
  // propagates as it is.
  try {
    return db::open_connection(connect_string);
  } catch (const db::DbError& error) {
    throw AutomationError::from_db_error(error);
  }
}

// The descriptor is parsed afresh on each call, and no connection is opened.
int16_t descriptor_user_id(const std::string& sdsn) {
  frame::CParse descriptor;
  descriptor.ParseString(sdsn);
  return descriptor.UserID();
}

db::Rowset query_rows(db::Connection& connection, std::string_view statement, const std::vector<db::Value>& params) {
  std::vector<db::Result> results;
  try {
    // An empty parameter list selects the execute overload that takes no parameters.
    results = params.empty() ? connection.execute(statement) : connection.execute(statement, params);
  } catch (const db::DbError& error) {
    throw AutomationError::from_db_error(error);
  }
  // Any result sets after the first are dropped.
  return db::first_rowset(std::move(results));
}

int64_t query_count(db::Connection& connection, std::string_view statement, const std::vector<db::Value>& params) {
  const db::Rowset rows = query_rows(connection, statement, params);
  // No row or no column gives 0. An integer cell gives its value, a bool gives 1 or 0, and any
  // other type (NULL, text, a double) gives 0.
  if (rows.rows.empty() || rows.rows.front().empty()) return 0;
  const db::Value& cell = rows.rows.front().front();
  if (const auto* number = std::get_if<int64_t>(&cell)) return *number;
  if (const auto* flag = std::get_if<bool>(&cell)) return *flag ? 1 : 0;
  return 0;
}

}  // namespace qomar::components
