/*
 * Describes the two options every consolidation reads besides its branch report's: the required
 * branch list, and the group descriptor, which is marked internal.
 */
#include "group/consolidation/catalog.h"

namespace qomar::group {

// The three captions are simplified Chinese, traditional Chinese and English, in that order.
frame::OptionDescription branch_info_option_description() {
  return {
      .key = "SonCompanyInfo",
      .required = true,
      .caption = {"分支机构账套", "分支機構賬套", "Branches"},
      .meaning = "the branches: entries joined by \"&&\", each a branch name, \"||\" and its connection descriptor"};
}

frame::OptionDescription group_descriptor_option_description() {
  return {.key = "sDsn",
          .caption = {"集团账套", "集團賬套", "Group data source"},
          .meaning = "the group database's descriptor, handed to the branch runs",
          .internal = true};
}

}  // namespace qomar::group
