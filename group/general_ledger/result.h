// The result of the group general ledger, as callers read it: the rows of the
// work table, or with item class 10 one line per branch and period row.
#pragma once

#include <cstdint>
#include <string>

#include "frame/money_pair.h"
#include "frame/result_table.h"

namespace qomar::group {

// A row as a branch ledger wrote it into tmpArGroupGenLdg.
struct GroupGenLdgRow {
  std::string son_company;
  int32_t year = 0;
  int32_t period = 0;
  int32_t line = 0;  // FCustomer: contact, department or employee id
  std::string period_text;
  std::string number;
  std::string name;
  std::string explanation;
  frame::MoneyPair charges;      // FMustRPAmount
  frame::MoneyPair settlements;  // FRPAmount
  frame::MoneyPair balance;      // FEndBalance

  friend bool operator==(const GroupGenLdgRow&, const GroupGenLdgRow&) = default;
};

const frame::ResultTable<GroupGenLdgRow>& group_gen_ldg_columns();

// Item class 10: a period row of one branch, summed over its contacts.
struct GroupBranchLine {
  std::string son_company;
  std::string period_text;  // on the opening row only
  std::string explanation;
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
  frame::MoneyPair balance;

  friend bool operator==(const GroupBranchLine&, const GroupBranchLine&) = default;
};

const frame::ResultTable<GroupBranchLine>& group_branch_line_columns();

}  // namespace qomar::group
