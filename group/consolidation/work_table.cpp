#include "group/consolidation/work_table.h"

#include "platform/automation_error.h"
#include "platform/db/sql_server_errors.h"

namespace qomar::group {

ClaimedWorkTable::ClaimedWorkTable(db::Connection& cn, std::string name, std::string_view create_sql,
                                   std::string_view source, std::string_view refusal)
    : cn_(cn), name_(std::move(name)) {
  try {
    cn_.execute(create_sql);
  } catch (const db::DbError& error) {
    if (error.native_error() != db::kAlreadyExists) throw;
    cn_.clear_errors();
    throw AutomationError(kGroupConsolidationError, std::string(source), std::string(refusal));
  }
  held_ = true;
}

ClaimedWorkTable::~ClaimedWorkTable() {
  if (!held_) return;
  try {
    cn_.execute(" if exists (select * from sysobjects where id = object_id(N'" + name_ +
                "') and OBJECTPROPERTY(id, N'IsUserTable') = 1)  drop table [" + name_ + "] ");
  } catch (...) {
    // The error that ended the run is the one the caller needs.
  }
  cn_.clear_errors();
}

void ClaimedWorkTable::drop() {
  cn_.execute(" drop table " + name_ + " ");
  held_ = false;
}

}  // namespace qomar::group
