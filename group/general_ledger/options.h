// The options of the group general ledger, read once from the caller's
// Dictionary. Every other option travels on to the branch ledgers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dictionary.h"

namespace qomar::group {

struct GroupGenLdgOptions {
  std::string branch_info;    // "SonCompanyInfo"
  int32_t item_class_id = 1;  // "FItemClassID"; 10: one line per branch
  static constexpr int32_t kBranchLines = 10;
};

GroupGenLdgOptions read_group_gen_ldg_options(const Dictionary& prop);

}  // namespace qomar::group
