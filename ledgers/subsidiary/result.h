// The result of the subsidiary ledger: one row per document, the opening
// row first and the period and year-to-date totals after each period.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/money_pair.h"
#include "frame/result_table.h"
#include "platform/date.h"

namespace qomar::ledgers {

// One row of the result. Fields left unset stay Null in the recordset.
struct SubLdgRow {
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::optional<std::string> bill_type;  // document kind caption
  std::optional<std::string> number;
  std::optional<std::string> sub_bill_type;
  std::string explanation;
  std::optional<std::string> contract_no;
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
  frame::MoneyPair discount;
  std::optional<frame::MoneyPair> balance;  // unset on the period rows between periods
  std::optional<int32_t> bill_id;
  std::optional<int32_t> type;
  std::optional<int32_t> pre;
  std::optional<bool> imported;
  std::optional<std::string> voucher_no;
  std::optional<std::string> currency_name;  // only with "CurrencyID" -1
  std::optional<std::string> ics;            // never filled

  friend bool operator==(const SubLdgRow&, const SubLdgRow&) = default;
};

// The columns in result order. FCurrencyName is left out of the recordset
// unless "CurrencyID" is -1.
const frame::ResultTable<SubLdgRow>& sub_ldg_columns();

}  // namespace qomar::ledgers
