// The options every group consolidation reads besides those of its branch
// report: the branches, and the keys it hands each branch run.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::group {

// SonCompanyInfo, first of the options.
frame::OptionDescription branch_info_option_description();

// sDsn: looked at (and put back afterwards) around the branch runs; the
// aging branch reads it as well.
frame::OptionDescription group_descriptor_option_description();

}  // namespace qomar::group
