// The two layouts of the bill aging: one row per customer, one row per
// document. Row kinds are coded in FSumSort.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "aging/common/buckets.h"
#include "frame/money_pair.h"
#include "frame/result_table.h"
#include "platform/date.h"

namespace qomar::aging {

// FSumSort of the row kinds.
namespace bill_row {
inline constexpr int32_t kDetail = 0;  // customer or document
inline constexpr int32_t kTotal = 101;
inline constexpr int32_t kCustomerSubtotal = 102;  // document layout
inline constexpr int32_t kShare = 103;
inline constexpr int32_t kGroupSubtotalOfCustomers = 102;  // customer layout
inline constexpr int32_t kGroupSubtotalOfDocuments = 104;  // document layout
}  // namespace bill_row

struct BillCustomerRow {
  std::string customer_name;
  std::string customer_number;
  std::optional<int32_t> credit_days;
  std::optional<Currency> credit_limit;
  std::optional<Currency> credit_limit_for;
  frame::MoneyPair end_balance;
  frame::MoneyPair sum;
  int32_t customer_id = 0;
  std::string tag;
  int32_t sum_sort = 0;
  int32_t amount_decimal = 0;
  BucketCells buckets;

  friend bool operator==(const BillCustomerRow&, const BillCustomerRow&) = default;
};

// The current-balance layout; the balance-at-date one has FCustID after FAmountDecimal.
const frame::ResultTable<BillCustomerRow>& bill_customer_columns(bool at_date);

struct BillDocumentRow {
  std::optional<Date> date;
  std::optional<Date> finc_date;
  std::string name;  // document kind caption
  std::string number;
  std::string customer_name;
  std::string customer_number;
  std::string department_name;
  std::string department_number;
  std::string employee_name;
  std::string employee_number;
  std::string contract_no;
  std::string explanation;
  frame::MoneyPair end_balance;
  frame::MoneyPair sum;
  int32_t sum_sort = 0;
  std::string tag;
  int32_t class_type_id = 0;
  int32_t tran_type = 0;  // current-balance layout only
  int32_t inter_id = 0;
  int32_t amount_decimal = 0;
  BucketCells buckets;

  friend bool operator==(const BillDocumentRow&, const BillDocumentRow&) = default;
};

// The current-balance layout, or the balance-at-date one (other order, no FTranType).
const frame::ResultTable<BillDocumentRow>& bill_document_columns(bool at_date);

}  // namespace qomar::aging
