// The result of the contact statement: per contact an opening row, the
// document rows, contract and contact subtotals, and a grand total.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/money_pair.h"
#include "frame/result_table.h"
#include "platform/currency.h"
#include "platform/date.h"

namespace qomar::statements {

// One row of the result. Fields left unset stay Null in the recordset.
struct ContactStmtRow {
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::string customer_number;
  std::string name;
  std::optional<std::string> bill_type;  // unset for a receipt of an unknown kind
  int32_t is_init = 0;
  std::string number;
  frame::MoneyPair debit;
  frame::MoneyPair credit;
  Currency bad_amount;
  std::optional<frame::MoneyPair> discount;  // set on receipts and payments and on total rows
  frame::MoneyPair balance;
  std::string status;
  int32_t bill_id = 0;
  int32_t type = 0;
  int32_t pre = 0;
  bool imported = false;
  int32_t group_id = 0;
  int32_t voucher_number = 0;
  std::string explanation;
  std::string contract_no;
  std::string item_name;
  std::string model;
  std::string unit_name;
  double price = 0;
  double quantity = 0;
  double remain_quantity = 0;
  std::optional<int32_t> currency_id;  // unset on total rows
  std::optional<double> rp_qty;        // never filled
  int32_t customer = 0;

  friend bool operator==(const ContactStmtRow&, const ContactStmtRow&) = default;
};

// The columns in result order. The legacy statement leaves out FIsInit and
// FBadAmount.
const frame::ResultTable<ContactStmtRow>& contact_stmt_columns();

}  // namespace qomar::statements
