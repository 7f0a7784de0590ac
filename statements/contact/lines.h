// The rows of the statement query, read once into typed lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "platform/date.h"
#include "platform/db/value.h"

namespace qomar::statements {

struct StatementLine {
  frame::MoneyPair amount;
  frame::MoneyPair remain;
  frame::MoneyPair initial;
  frame::MoneyPair discount;
  Currency bad_amount;
  int32_t is_bad = 0;
  int32_t currency_id = 0;
  int32_t type = 0;
  int32_t pre = 0;
  int32_t is_init = 0;
  int32_t ic_import = 0;
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::string number;
  std::string customer_number;
  std::string name;
  int32_t customer = 0;
  int32_t invoice_id = 0;
  int32_t rp_bill_id = 0;
  int32_t bill_id = 0;
  int32_t beg_id = 0;
  std::optional<std::string> contract_no;
  std::optional<std::string> explanation;
  int32_t voucher_number = 0;
  int32_t group_id = 0;
  // Item line columns, read only when the statement splits invoices.
  std::optional<frame::MoneyPair> item_amount;  // FAmountIC / FAmountForIC, unset when Null
  std::optional<Currency> item_remain;          // FRemainAmountIC
  std::optional<Currency> item_remain_for;      // FRemainAmountForIC
  std::optional<std::string> item_name;
  std::optional<std::string> model;
  std::optional<std::string> unit_name;
  double price = 0;
  double quantity = 0;
  double remain_quantity = 0;
};

// `with_items`: the query carries the item columns.
std::vector<StatementLine> read_statement_lines(const db::Rowset& rowset, bool with_items);

}  // namespace qomar::statements
