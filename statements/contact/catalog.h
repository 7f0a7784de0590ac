// What the contact statement shares with the legacy statement in its
// description: the options, the columns and how rows are told apart.
#pragma once

#include <string_view>
#include <vector>

#include "frame/report_description.h"

namespace qomar::statements {

// `by_date_default`: the default of "bFDate" ("True" or "False").
std::vector<frame::OptionDescription> contact_stmt_option_descriptions(std::string_view by_date_default);

// The columns in result order; the legacy statement has no FIsInit and FBadAmount.
std::vector<frame::ColumnDescription> contact_stmt_column_descriptions(bool with_init_and_bad_debt);

std::vector<frame::RowMarker> contact_stmt_row_markers();

// The aging of a contact's open amount at the statement's end date, for the
// statement sent to the contact: one line for the contact's number.
frame::Drill contact_stmt_aging();

}  // namespace qomar::statements
