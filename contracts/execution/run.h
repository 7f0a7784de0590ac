// The one run of every contract execution screen. A screen is its shape:
// the work tables it fills (#t_Contract and its fold tables, #t_Phase), the
// statements that fill and fold them, the select of its rows in its order,
// and how those rows become the result. The run creates the tables, runs the
// statements in order, reads the rows and drops the tables again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/data_source.h"
#include "frame/result_table.h"
#include "platform/db/value.h"
#include "platform/recordset.h"

namespace qomar::contracts {

struct WorkTable {
  const char* name;
  std::string create;
};

struct ExecutionScreen {
  std::vector<WorkTable> tables;        // created in order; each dropped first and last
  std::vector<std::string> statements;  // each run on its own, in order
  std::string select;                   // the rows of the result, in the screen's order
  std::function<std::shared_ptr<Recordset>(db::Rowset)> result;
};

// Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> run_execution_screen(const frame::CDataSource& ds, const ExecutionScreen& screen);

// The rows as a recordset whose amount columns (decimal(28,10) in the work
// tables) hold money: every decimal column whose name is not one of
// `not_money` (rates, shares, quantities) is rounded to four decimals.
std::shared_ptr<Recordset> money_result(db::Rowset rows, const std::vector<std::string>& not_money);

}  // namespace qomar::contracts
