/*
 * Reads the general ledger's options from the dictionary into GenLdgOptions. Values the grouping
 * SQL cannot use are rejected with invalid-argument errors. The period range is required, the
 * level range is checked only when grouping by levels, and GroupByClass becomes an ordered list of
 * group columns.
 */
#include "period_ledgers/general/options.h"

#include <algorithm>

#include "frame/frame_errors.h"
#include "frame/options.h"
#include "frame/sql_literals.h"
#include "platform/automation_error.h"
#include "platform/text.h"

namespace qomar::period_ledgers {

// Entries split on '|' keep their order, so "2|0" gives department then contact, and the
// department comes first in the rollup columns and takes the total label. Blank text gives an
// empty list. "0|0", "1" or a non-number fail, with the whole text in the message.
std::vector<GroupColumn> parse_group_columns(const std::string& text) {
  std::vector<GroupColumn> columns;
  if (trim(text).empty()) return columns;
  std::size_t begin = 0;
  while (true) {
    const std::size_t bar = text.find('|', begin);
    const std::string entry = text.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin);
    const std::optional<int32_t> code = frame::parse_int32(entry);
    const bool known = code && (*code == 0 || *code == 2 || *code == 3);
    // The || stops before *code is read when the entry is not a known number, so an empty optional
    // is never dereferenced.
    if (!known || std::find(columns.begin(), columns.end(), static_cast<GroupColumn>(*code)) != columns.end()) {
      throw AutomationError(hresult::kInvalidArgument, std::string(frame::kLibrarySource),
                            "option \"GroupByClass\": \"" + text +
                                "\" must list the codes 0 (contact), 2 (department) and 3 (employee) at most once "
                                "each, separated by '|'");
    }
    columns.push_back(static_cast<GroupColumn>(*code));
    if (bar == std::string::npos) break;
    begin = bar + 1;
  }
  return columns;
}

GenLdgOptions read_gen_ldg_options(const Dictionary& prop) {
  GenLdgOptions o;
  o.start = {frame::required_option_year(prop, "intStartYear"), frame::required_option_period(prop, "intStartPeriod")};
  o.end = {frame::required_option_year(prop, "intEndYear"), frame::required_option_period(prop, "intEndPeriod")};
  o.stock_unbilled = frame::option_bool(prop, "chkStockUnBill");
  o.hide_occ_zero = frame::option_bool(prop, "chkHideOccZero");
  o.hide_balance_zero = frame::option_bool(prop, "chkHideBalanceZero");
  o.expense = frame::option_bool(prop, "chkExpense");
  o.show_sum_only = frame::option_bool(prop, "chkShowSumOnly");
  o.group_by_levels = frame::option_bool(prop, "chkGroupBy");
  // 0 and 1 both cut the contact number.
  switch (frame::option_long_in(prop, "cmbGroupBy", 0, 3, 1)) {
    case 2: o.level_number = LevelNumber::Department; break;
    case 3: o.level_number = LevelNumber::Employee; break;
    default: o.level_number = LevelNumber::Contact; break;
  }
  if (o.group_by_levels) {
    o.level_from = frame::option_long(prop, "Level0");
    o.level_to = frame::option_long(prop, "Level1");
    // For example, Level0 0 fails, and so does Level0 3 with Level1 2. Without chkGroupBy the
    // levels are never read and keep their defaults.
    if (o.level_from < 1 || o.level_to < o.level_from) {
      throw AutomationError(hresult::kInvalidArgument, std::string(frame::kLibrarySource),
                            "options \"Level0\" and \"Level1\": " + std::to_string(o.level_from) + " to " +
                                std::to_string(o.level_to) + " is not a range of number levels from 1");
    }
  }
  o.group_columns = parse_group_columns(frame::option_text(prop, "GroupByClass"));
  o.sections = read_section_options(prop);
  return o;
}

}  // namespace qomar::period_ledgers
