/*
 * Manages the connection-local work tables of the contract screens and reads their final rows
 * back. Each table is dropped and then created in list order. money_result reads a query, retypes
 * its decimal amount columns to money (precision 19, scale 4) and rounds their values to four
 * decimals.
 */
#include "analysis/contract_detail/work_tables.h"

#include <algorithm>

#include "frame/query.h"
#include "frame/temp_table.h"
#include "platform/text.h"

namespace qomar::analysis {

namespace {

// `value` rounded half to even to four decimals.
db::Decimal to_money_scale(const db::Decimal& value) {
  // Values with four decimals or fewer are returned unchanged, keeping their own scale.
  if (value.scale <= 4) return value;
  __int128 divisor = 1;
  for (int i = 4; i < value.scale; ++i) divisor *= 10;
  __int128 quotient = value.units / divisor;
  __int128 remainder = value.units % divisor;
  if (remainder < 0) remainder = -remainder;
  // Rounding is half to even on the dropped digits. For units 1234550 at scale 6, the divisor is
  // 100, the quotient 12345 and the remainder 50; 50*2 equals 100 and 12345 is odd, so the result
  // is 12346 at scale 4. Negative values mirror this, because the remainder's sign is removed and
  // the step goes away from zero.
  if (remainder * 2 > divisor || (remainder * 2 == divisor && quotient % 2 != 0)) {
    quotient += value.units < 0 ? -1 : 1;
  }
  return {quotient, 4};
}

}  // namespace

// Dropping first lets a table left on the connection by an earlier call be created again without a
// name clash.
void create_work_tables(db::Connection& cn, const std::vector<WorkTable>& tables) {
  for (const WorkTable& table : tables) {
    frame::DropTempTable(cn, table.name);
    cn.execute(table.create);
  }
}

void drop_work_tables(db::Connection& cn, const std::vector<WorkTable>& tables) {
  for (const WorkTable& table : tables) frame::DropTempTable(cn, table.name);
}

std::shared_ptr<Recordset> money_result(db::Connection& cn, const std::string& sql,
                                        const std::vector<std::string>& not_money) {
  db::Rowset rows = frame::query_rows(cn, sql);
  for (std::size_t c = 0; c < rows.columns.size(); ++c) {
    db::Column& column = rows.columns[c];
    // Names are compared without regard to case.
    const bool excluded = std::any_of(not_money.begin(), not_money.end(),
                                      [&](const std::string& name) { return iequals(name, column.name); });
    // Only decimal columns are retyped; other columns keep their type and values.
    if (column.type != db::SqlType::Decimal || excluded) continue;
    column.type = db::SqlType::Money;
    column.precision = 19;
    column.scale = 4;
    for (std::vector<db::Value>& row : rows.rows) {
      // Cells that do not hold a decimal, such as nulls, are left as they are.
      if (auto* value = std::get_if<db::Decimal>(&row[c])) *value = to_money_scale(*value);
    }
  }
  return Recordset::from_rowset(rows);
}

}  // namespace qomar::analysis
