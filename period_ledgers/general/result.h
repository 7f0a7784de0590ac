// The result of the period general ledger: one row per group and period,
// the subtotal and total rows after them. The number-level columns
// ("FNumber1", "FName1" ...) come with "chkGroupBy" and are not in the row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/money_pair.h"
#include "frame/result_table.h"

namespace qomar::period_ledgers {

struct GenLdgRow {
  std::optional<std::string> son_company;
  std::optional<int32_t> year;    // FLngYear; Null on rollup rows
  std::optional<int32_t> period;  // FLngPeriod
  std::optional<int32_t> customer;
  std::optional<int32_t> currency_id;
  std::optional<std::string> period_text;  // FPeriod, "2024.3"
  std::optional<std::string> number;
  std::optional<std::string> name;
  std::optional<int32_t> department;
  std::optional<std::string> dept_number;
  std::optional<std::string> dept_name;
  std::optional<int32_t> employee;
  std::optional<std::string> emp_number;
  std::optional<std::string> emp_name;
  std::optional<std::string> explanation;
  int32_t level_id = 0;
  frame::MoneyPair opening;      // FBegAmount, FBegAmountFor
  frame::MoneyPair charges;      // FMustRPAmount
  frame::MoneyPair settlements;  // FRPAmount
  frame::MoneyPair closing;      // FEndBalance
  frame::MoneyPair ytd_settlements;
  frame::MoneyPair ytd_charges;
  std::optional<bool> disp_rp_amt_for;
  Currency disp_amt_for;
  Currency disp_end_bal;
  std::optional<int32_t> type;
  std::optional<int32_t> is_new_year;
  int32_t sum_sort = 0;
  int32_t is_occ = 0;
  int32_t sort = 0;
  int32_t amount_decimal = 2;

  friend bool operator==(const GenLdgRow&, const GenLdgRow&) = default;
};

const frame::ResultTable<GenLdgRow>& gen_ldg_columns();

}  // namespace qomar::period_ledgers
