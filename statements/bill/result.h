// The result of the bill statement: one row per stream row (opening rows of
// several currencies merged), a subtotal per contact and a grand total; with
// every currency, each amount group also spread into one pair of columns per
// currency ("FMustRPAmount3", "FMustRPAmountFor3" for currency 3).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/result_table.h"
#include "platform/date.h"
#include "platform/recordset.h"

namespace qomar::statements {

// FSumSort: the kind of a result row.
inline constexpr int32_t kSumSortDetail = 0;
inline constexpr int32_t kSumSortOpening = 100;
inline constexpr int32_t kSumSortContact = 101;
inline constexpr int32_t kSumSortTotal = 103;
inline constexpr int32_t kSumSortEarlier = 104;
// FCustomer1 of the grand total.
inline constexpr int32_t kGrandTotalCustomer = -999;

// The per-currency columns of one currency; a group left unset stays Null.
struct CurrencyColumns {
  std::optional<frame::MoneyPair> debit;
  std::optional<frame::MoneyPair> credit;
  std::optional<frame::MoneyPair> discount;
  std::optional<frame::MoneyPair> balance;
  friend bool operator==(const CurrencyColumns&, const CurrencyColumns&) = default;
};

struct BillStmtRow {
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::optional<Date> rp_date;
  std::optional<std::string> customer_number;
  std::optional<std::string> name;
  std::optional<std::string> department_number;
  std::optional<std::string> department_name;
  std::optional<std::string> employee_number;
  std::optional<std::string> employee_name;
  std::optional<std::string> bill_type;
  std::optional<int32_t> is_init;
  std::optional<int32_t> class_type_id;
  std::optional<std::string> number;
  std::optional<int32_t> customer_id;  // FCustID
  int32_t sum_sort = kSumSortDetail;
  std::optional<int32_t> amount_decimal;
  std::optional<int32_t> qty_decimal;
  std::optional<int32_t> price_decimal;
  std::optional<frame::MoneyPair> debit;
  std::optional<frame::MoneyPair> credit;
  std::optional<Currency> bad_amount;
  std::optional<frame::MoneyPair> discount;
  std::optional<frame::MoneyPair> balance;
  std::optional<std::string> status;
  std::optional<int32_t> inter_id;
  std::optional<int32_t> type;
  std::optional<int32_t> pre;
  std::optional<bool> imported;
  std::optional<int32_t> group_id;
  std::optional<std::string> voucher_number;
  std::optional<std::string> explanation;
  std::optional<std::string> contract_no;
  std::optional<std::string> item_name;
  std::optional<std::string> model;
  std::optional<std::string> aux_name;
  std::optional<std::string> unit_name;
  std::optional<double> price;
  std::optional<double> quantity;
  std::optional<double> remain_quantity;
  std::optional<int32_t> currency_id;  // never filled
  std::optional<double> rp_qty;        // never filled
  std::optional<int32_t> customer;
  std::optional<int32_t> customer1;
  std::map<int32_t, CurrencyColumns> by_currency;  // with every currency only

  friend bool operator==(const BillStmtRow&, const BillStmtRow&) = default;
};

// The fixed columns in result order (the per-currency columns are not among them).
const frame::ResultTable<BillStmtRow>& bill_stmt_columns();

// The empty recordset: the fixed columns, with one pair of columns per
// currency of `currencies` before each amount group but FBadAmount.
std::shared_ptr<Recordset> make_bill_stmt_recordset(const std::vector<int32_t>& currencies);
void write_bill_stmt_row(Recordset& rs, const BillStmtRow& row, const std::vector<int32_t>& currencies);
// The rows of `rs`, the per-currency columns of `currencies` included.
std::vector<BillStmtRow> read_bill_stmt_rows(Recordset& rs, const std::vector<int32_t>& currencies);

}  // namespace qomar::statements
