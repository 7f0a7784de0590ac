// The statements of the group general ledger: its work table in the group
// database and the read of the consolidated rows.
#pragma once

#include <string>
#include <string_view>

namespace qomar::group {

inline constexpr std::string_view kGroupGenLdgTable = "tmpArGroupGenLdg";

// The work table: the columns of the general ledger's result that the
// branch ledgers append in group mode.
std::string_view create_group_gen_ldg_table();

// The captions of the three rows of a ledger line and period, in the
// language the branch ledgers wrote them in.
struct RowCaptions {
  std::string opening;
  std::string period;
  std::string year_to_date;
};

// Every row of the work table as the branches wrote it.
std::string_view group_gen_ldg_rows();

// One line per branch and period row: the contact rows summed per branch,
// year, period and caption, in the order opening, period, year to date.
std::string group_gen_ldg_branch_lines(const RowCaptions& captions);

}  // namespace qomar::group
