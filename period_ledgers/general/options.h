// The query options of the period general ledger, read once from the
// caller's Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/period_index.h"
#include "period_ledgers/sections/section_context.h"
#include "platform/dictionary.h"

namespace qomar::period_ledgers {

// A grouping column of "GroupByClass".
enum class GroupColumn { Contact = 0, Department = 2, Employee = 3 };

// Whose number the number levels cut ("cmbGroupBy").
enum class LevelNumber { Contact, Department, Employee };

struct GenLdgOptions {
  frame::YearPeriod start;  // as asked, before the module's first period is applied
  frame::YearPeriod end;
  bool stock_unbilled = false;  // "chkStockUnBill"
  bool hide_occ_zero = false;
  bool hide_balance_zero = false;
  bool expense = false;  // "chkExpense"
  bool show_sum_only = false;
  bool group_by_levels = false;  // "chkGroupBy"
  LevelNumber level_number = LevelNumber::Contact;
  int32_t level_from = 0;                  // "Level0", read with "chkGroupBy"
  int32_t level_to = 0;                    // "Level1"
  std::vector<GroupColumn> group_columns;  // "GroupByClass", in the caller's order
  // The filters of the sections; an account bound enables the settlement lines.
  SectionOptions sections;
};

// Reads every option the ledger and its sections use, each once; a missing
// period key is the invalid-argument error naming it, a value that does not
// convert the type-mismatch error. A "GroupByClass" entry other than 0, 2 or
// 3, or one given twice, fails.
GenLdgOptions read_gen_ldg_options(const Dictionary& prop);

// The entries of a "GroupByClass" text ("0|2"); an empty text gives none.
std::vector<GroupColumn> parse_group_columns(const std::string& text);

}  // namespace qomar::period_ledgers
