// The bill statement's row stream, read once into typed lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "platform/date.h"
#include "platform/db/value.h"

namespace qomar::statements {

// Kinds of stream rows the statement makes itself (FType).
inline constexpr int32_t kBillOpeningRow = -1;
inline constexpr int32_t kBillEarlierSettlementRow = -2;
// FClassTypeID of an exchange-adjustment row.
inline constexpr int32_t kAdjustmentClass = -1000;

struct BillLine {
  int32_t currency_id = 0;
  int32_t invoice_type = 0;
  int32_t is_bad = 0;
  int32_t pre = 0;
  int32_t type = 0;
  int32_t is_init = 0;
  int32_t ic_import = 0;
  int32_t invoice_id = 0;
  int32_t rp_bill_id = 0;
  int32_t bill_id = 0;
  int32_t beg_id = 0;
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::optional<Date> rp_date;
  std::string number;
  int32_t customer = 0;
  std::string customer_number;
  std::string customer_name;
  std::optional<std::string> department_number;
  std::optional<std::string> department_name;
  std::optional<std::string> contract_no;
  std::optional<std::string> employee_name;
  std::optional<std::string> employee_number;
  std::string voucher_number;  // "" when none
  std::string voucher_group;
  frame::MoneyPair amount;
  frame::MoneyPair remain;
  frame::MoneyPair discount;
  // Item columns (with item lines only); unset when Null.
  std::optional<Currency> item_amount;
  std::optional<Currency> item_amount_for;
  std::optional<Currency> item_remain;
  std::optional<Currency> item_remain_for;
  std::optional<std::string> item_name;
  std::optional<std::string> model;
  std::optional<std::string> unit_name;
  std::optional<std::string> aux_name;
  double price = 0;
  double quantity = 0;
  int32_t price_scale = 0;
  int32_t qty_scale = 0;
  double remain_quantity = 0;
  bool settlement_line = false;  // FBillType 1
  std::optional<std::string> explanation;
  int32_t class_type_id = 0;  // Null read as 0
};

std::vector<BillLine> read_bill_lines(const db::Rowset& rowset, bool with_items);

}  // namespace qomar::statements
