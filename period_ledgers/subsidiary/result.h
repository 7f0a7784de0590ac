// The result of the period subsidiary ledger: the opening row of each
// contact, then the documents of each period with the running balance, the
// period total and the year-to-date row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/money_pair.h"
#include "frame/period_running_totals.h"
#include "frame/result_table.h"
#include "platform/date.h"

namespace qomar::period_ledgers {

// Row kinds (FSumSort).
namespace row_kind = frame::period_row;

struct SubLdgRow {
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::optional<std::string> bill_type;
  std::optional<std::string> number;
  std::optional<std::string> sub_bill_type;
  std::optional<std::string> voucher_no;
  std::optional<std::string> account_name;
  std::optional<std::string> explanation;
  std::optional<std::string> contract_no;
  std::optional<int32_t> department;
  std::optional<std::string> dept_name;
  std::optional<int32_t> class_type_id;
  std::optional<int32_t> tran_type;
  std::optional<int32_t> inter_id;
  std::optional<int32_t> imported;
  std::optional<int32_t> employee;
  std::optional<std::string> emp_name;
  frame::MoneyPair charges;      // FMustRPAmount, FMustRPAmountFor
  frame::MoneyPair settlements;  // FRPAmount
  frame::MoneyPair discount;
  int32_t sum_sort = 0;
  frame::MoneyPair balance;  // FEndBalance
  std::optional<int32_t> bill_id;
  std::optional<int32_t> type;
  std::optional<int32_t> pre;
  std::optional<int32_t> year;
  std::optional<int32_t> period;
  std::optional<int32_t> currency_id;
  std::optional<std::string> currency_name;  // the currency id as text
  std::optional<std::string> customer;       // the contact id as text
  int32_t row_num = 0;
  int32_t amount_decimal = 2;

  friend bool operator==(const SubLdgRow&, const SubLdgRow&) = default;
};

const frame::ResultTable<SubLdgRow>& sub_ldg_columns();

}  // namespace qomar::period_ledgers
