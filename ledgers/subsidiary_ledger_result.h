// The result of the subsidiary ledger: one row per document, the opening
// row first and the period and year-to-date totals after each period.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ledgers/ledger_money.h"
#include "platform/date.h"
#include "platform/recordset.h"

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
  MoneyPair charges;
  MoneyPair settlements;
  MoneyPair discount;
  std::optional<MoneyPair> balance;  // unset on the period rows between periods
  std::optional<int32_t> bill_id;
  std::optional<int32_t> type;
  std::optional<int32_t> pre;
  std::optional<bool> imported;
  std::optional<std::string> voucher_no;
  std::optional<std::string> currency_name;
};

// The empty result; `with_currency_name` adds FCurrencyName ("CurrencyID" -1).
std::shared_ptr<Recordset> make_sub_ldg_recordset(bool with_currency_name);

void write_sub_ldg_row(Recordset& result, const SubLdgRow& row);

}  // namespace qomar::ledgers
