// The work table of a consolidation in the group database (tmpArGroupGenLdg,
// tmpArGroupAgeLdg). The branch reports append their rows to it by name, so
// the name is fixed, and its existence is the lock that keeps two
// consolidations of one kind apart: creating the table claims the lock. A
// create that fails because the table exists means another consolidation is
// running (or one died and left the table behind): the run is refused and the
// table left as it is. Only the run that created the table drops it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace qomar::group {

// The number of a consolidation's own errors: missing branches, and the
// refusal while the work table exists.
inline constexpr int32_t kGroupConsolidationError = static_cast<int32_t>(0x800440BE);

class ClaimedWorkTable {
 public:
  // Runs `create_sql`, which creates the table `name` on `cn`. When the table
  // exists already, raises kGroupConsolidationError with `source` and
  // `refusal` as its description; any other failure passes unchanged. Either
  // way nothing was claimed.
  ClaimedWorkTable(db::Connection& cn, std::string name, std::string_view create_sql, std::string_view source,
                   std::string_view refusal);
  // A table still held (the run failed) is dropped; a failure of this drop is
  // ignored so that the error that ended the run passes on.
  ~ClaimedWorkTable();
  ClaimedWorkTable(const ClaimedWorkTable&) = delete;
  ClaimedWorkTable& operator=(const ClaimedWorkTable&) = delete;

  const std::string& name() const { return name_; }
  // Drops the table at the end of a successful run; errors pass on.
  void drop();

 private:
  db::Connection& cn_;
  std::string name_;
  bool held_ = false;
};

}  // namespace qomar::group
