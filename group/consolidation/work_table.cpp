#include "group/consolidation/work_table.h"

#include "frame/query.h"
#include "platform/automation_error.h"
#include "platform/db/sql_server_errors.h"

namespace qomar::group {

namespace {

// The lock another run holds was not granted in time: SQL Server's lock
// timeout (where the session set LOCK_TIMEOUT) or the busy timeout of the
// embedded database.
bool lock_not_granted(const db::DbError& error) {
  return error.native_error() == db::kLockRequestTimeout ||
         (!error.errors().empty() && error.errors().front().description.starts_with("database is locked"));
}

}  // namespace

ClaimedWorkTable::ClaimedWorkTable(db::Connection& cn, std::string name, std::string_view create_sql,
                                   std::string_view source, std::string_view refusal)
    : cn_(cn), name_(std::move(name)) {
  try {
    in_callers_transaction_ = frame::query_first_value(cn_, "select @@TRANCOUNT")->to_long() > 0;
    // The savepoint is named after the table, which is unique per kind of run.
    cn_.execute(in_callers_transaction_ ? " save transaction " + name_ + " " : std::string(" begin transaction "));
    held_ = true;
    create(create_sql);
  } catch (const db::DbError& error) {
    roll_back();
    if (!lock_not_granted(error)) throw;
    throw AutomationError(kGroupConsolidationError, std::string(source), std::string(refusal));
  } catch (...) {
    roll_back();
    throw;
  }
}

ClaimedWorkTable::~ClaimedWorkTable() { roll_back(); }

void ClaimedWorkTable::create(std::string_view create_sql) {
  try {
    cn_.execute(create_sql);
  } catch (const db::DbError& error) {
    if (error.native_error() != db::kAlreadyExists) throw;
    cn_.clear_errors();
    // Committed before this transaction began, so no running consolidation holds it.
    cn_.execute(" drop table " + name_ + " ");
    cn_.execute(create_sql);
  }
}

void ClaimedWorkTable::finish() {
  cn_.execute(" drop table " + name_ + " ");
  if (!in_callers_transaction_) cn_.execute(" commit transaction ");
  held_ = false;
}

void ClaimedWorkTable::roll_back() noexcept {
  if (!held_) return;
  held_ = false;
  try {
    cn_.execute(in_callers_transaction_ ? " rollback transaction " + name_ + " "
                                        : std::string(" rollback transaction "));
  } catch (...) {
    // The error that ended the run is the one the caller needs.
  }
  cn_.clear_errors();
}

}  // namespace qomar::group
