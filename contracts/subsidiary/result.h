// The rows of the contract subsidiary ledger: the opening row of each
// contact, its document rows with the running balance, the period total and
// the year-to-date row of each period.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/period_running_totals.h"
#include "frame/result_table.h"
#include "platform/date.h"
#include "platform/db/value.h"

namespace qomar::contracts {

// Row kinds (FSumSort).
namespace sub_row = frame::period_row;

struct ContractSubLdgRow {
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::optional<std::string> bill_type;
  std::optional<std::string> number;
  std::optional<std::string> sub_bill_type;
  std::optional<std::string> voucher_no;
  std::optional<std::string> account_name;
  std::optional<std::string> explanation;
  std::optional<std::string> contract_no;
  std::optional<std::string> dept_name;
  int32_t class_type_id = 0;
  int32_t tran_type = 0;
  int32_t inter_id = 0;
  int32_t imported = 0;
  std::optional<std::string> emp_name;
  frame::MoneyPair due;      // FMustRPAmount
  frame::MoneyPair settled;  // FRPAmount
  frame::MoneyPair discount;
  int32_t sum_sort = 0;
  frame::MoneyPair balance;  // FEndBalance
  int32_t bill_id = 0;
  int32_t type = 0;
  int32_t pre = 0;
  int32_t year = 0;
  int32_t period = 0;
  std::optional<std::string> currency;  // the currency id as text
  std::optional<std::string> customer;  // the contact id as text
  int32_t row_num = 0;
  int32_t amount_decimal = 2;

  friend bool operator==(const ContractSubLdgRow&, const ContractSubLdgRow&) = default;
};

// The rows of the row table in the order read.
std::vector<ContractSubLdgRow> read_sub_rows(const db::Rowset& rowset, int32_t scale);

const frame::ResultTable<ContractSubLdgRow>& contract_sub_ldg_columns();

}  // namespace qomar::contracts
