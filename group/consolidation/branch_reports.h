// The branch reports of a consolidation: for every branch a new
// qomarLedger.NewLedger, created through the object context as the middle
// tier creates it, and its report method called by name with the branch's
// descriptor. A branch's error passes unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "group/consolidation/branches.h"
#include "group/consolidation/group_options.h"
#include "platform/variant.h"

namespace qomar::group {

// NewLedger.<method>(args...); by-reference arguments are written back into `args`.
void run_branch_report(std::string_view method, std::vector<Variant>& args);

// For every entry in order: the branch's name into "SonCompanyName", then
// `run(branch)`. An entry without a descriptor fails when it is reached.
template <class Run>
void for_each_branch(const std::vector<std::string>& entries, GroupModeOptions& keys, std::string_view source,
                     Run run) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Branch branch = parse_branch(entries[i], i + 1, source);
    keys.set_branch_name(branch.name);
    run(branch);
  }
}

}  // namespace qomar::group
