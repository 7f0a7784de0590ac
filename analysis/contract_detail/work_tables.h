// The connection-local work tables of the contract screens and how their
// rows come back to the caller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/recordset.h"

namespace qomar::analysis {

// Drops each table (errors ignored) and creates it from its statement, in order.
struct WorkTable {
  const char* name;
  std::string create;
};
void create_work_tables(db::Connection& cn, const std::vector<WorkTable>& tables);
void drop_work_tables(db::Connection& cn, const std::vector<WorkTable>& tables);

// The rows of `sql` as a recordset whose amount columns (decimal(28,10) in
// the work tables) hold money: every decimal column whose name is not one
// of `not_money` (rates, per cents, quantities) is rounded to four decimals.
std::shared_ptr<Recordset> money_result(db::Connection& cn, const std::string& sql,
                                        const std::vector<std::string>& not_money);

}  // namespace qomar::analysis
