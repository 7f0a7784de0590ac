/*
 * Runs one contract execution screen on a single connection. It drops and creates the work tables,
 * executes the statements in order, reads the select, drops the tables again and passes the rows
 * to the screen's result function. money_result is one such result function; it turns decimal
 * columns into four-decimal money.
 */
#include "contracts/execution/run.h"

#include <algorithm>
#include <cassert>

#include "frame/query.h"
#include "frame/temp_table.h"
#include "platform/text.h"

namespace qomar::contracts {

namespace {

// `value` rounded half to even to four decimals.
db::Decimal to_money_scale(const db::Decimal& value) {
  // Values with four decimals or fewer pass unchanged. Otherwise the units are divided by 10 to
  // the power scale-4. For example, 1.234550 (units 1234550, scale 6) gives 12345 with remainder
  // 50, a tie with an odd quotient, so the result is 1.2346.
  if (value.scale <= 4) return value;
  __int128 divisor = 1;
  for (int i = 4; i < value.scale; ++i) divisor *= 10;
  __int128 quotient = value.units / divisor;
  __int128 remainder = value.units % divisor;
  // Integer division truncates toward zero, so the remainder's magnitude decides, and a negative
  // value is rounded away from zero.
  if (remainder < 0) remainder = -remainder;
  if (remainder * 2 > divisor || (remainder * 2 == divisor && quotient % 2 != 0)) {
    quotient += value.units < 0 ? -1 : 1;
  }
  return {quotient, 4};
}

void drop_tables(db::Connection& cn, const std::vector<WorkTable>& tables) {
  for (const WorkTable& table : tables) frame::DropTempTable(cn, table.name);
}

}  // namespace

std::shared_ptr<Recordset> run_execution_screen(const frame::CDataSource& ds, const ExecutionScreen& screen) {
  assert(!screen.tables.empty() && !screen.select.empty() && screen.result);
  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  drop_tables(*cn, screen.tables);
  for (const WorkTable& table : screen.tables) cn->execute(table.create);
  for (const std::string& statement : screen.statements) cn->execute(statement);
  db::Rowset rows = frame::query_rows(*cn, screen.select);
  drop_tables(*cn, screen.tables);
  cn->close();
  return screen.result(std::move(rows));
}

std::shared_ptr<Recordset> money_result(db::Rowset rows, const std::vector<std::string>& not_money) {
  for (std::size_t c = 0; c < rows.columns.size(); ++c) {
    db::Column& column = rows.columns[c];
    const bool excluded = std::any_of(not_money.begin(), not_money.end(),
                                      [&](const std::string& name) { return iequals(name, column.name); });
    // Column names are compared case-insensitively. Cells in a converted column that do not hold a
    // Decimal are left as they are.
    if (column.type != db::SqlType::Decimal || excluded) continue;
    column.type = db::SqlType::Money;
    column.precision = 19;
    column.scale = 4;
    for (std::vector<db::Value>& row : rows.rows) {
      if (auto* value = std::get_if<db::Decimal>(&row[c])) *value = to_money_scale(*value);
    }
  }
  return Recordset::from_rowset(rows);
}

}  // namespace qomar::contracts
