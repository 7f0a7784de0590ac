// The work table of a consolidation in the group database (tmpArGroupGenLdg,
// tmpArGroupAgeLdg). The branch reports append their rows to it by name over
// the group connection, so the name is fixed. A run holds the table only
// inside a transaction on that connection (a savepoint, when the caller holds
// a transaction there already): it creates the table, the branches write, the
// result is read, the table is dropped and the transaction committed. Nothing
// is committed before that, so a run that fails, or dies (the database rolls
// its open transaction back), leaves no table and no rows behind.
//
// Creating the table is the lock that keeps two consolidations apart: another
// run's create waits for this run's transaction, on the embedded database for
// its write lock (up to the busy timeout; the lock covers the whole file, so
// any two consolidations on it wait for each other), on SQL Server for the
// lock on the table's name. A claim that does not get its lock in time is
// refused. A table that exists, committed, when the create runs belongs to no
// running consolidation (one that died before runs held the table in a
// transaction left it): it is dropped and created again in the transaction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace qomar::group {

// The number of a consolidation's own errors: missing branches, and the
// refusal while another consolidation holds the lock.
inline constexpr int32_t kGroupConsolidationError = static_cast<int32_t>(0x800440BE);

class ClaimedWorkTable {
 public:
  // Begins the transaction (or sets the savepoint) on `cn` and runs
  // `create_sql`, which creates the table `name`. A lock not granted in time
  // raises kGroupConsolidationError with `source` and `refusal` as its
  // description; any other failure passes unchanged. Either way what was
  // begun is rolled back and nothing is claimed.
  ClaimedWorkTable(db::Connection& cn, std::string name, std::string_view create_sql, std::string_view source,
                   std::string_view refusal);
  // A run that did not finish (it failed) is rolled back; a failure of the
  // rollback is ignored so that the error that ended the run passes on.
  ~ClaimedWorkTable();
  ClaimedWorkTable(const ClaimedWorkTable&) = delete;
  ClaimedWorkTable& operator=(const ClaimedWorkTable&) = delete;

  // Ends a successful run: drops the table and commits (in the caller's
  // transaction the commit is the caller's); errors pass on.
  void finish();

 private:
  void create(std::string_view create_sql);
  void roll_back() noexcept;

  db::Connection& cn_;
  std::string name_;
  bool in_callers_transaction_ = false;
  bool held_ = false;  // a transaction or savepoint of this run is open
};

}  // namespace qomar::group
