// The rows of the contract execution detail: one per contract, phase and
// document, a subtotal row per contract (FTypeID 5) and the grand total.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/result_table.h"
#include "platform/currency.h"
#include "platform/date.h"

namespace qomar::contracts {

// One row of the execution detail result, filled through exe_detail_columns. Columns that can be
// NULL are std::optional. The four int32_t fields start at 0 in a default-constructed row.
struct ExeDetailRow {
  // Read from FNumber; `name` next to it comes from FName.
  std::optional<std::string> number;  // the contact
  std::optional<std::string> name;
  std::optional<std::string> contract_type;
  std::optional<std::string> contract_name;
  std::optional<std::string> contract_no;
  std::optional<Date> bill_date;
  std::optional<std::string> dept_no;
  std::optional<std::string> dept_name;
  std::optional<std::string> emp_no;
  std::optional<std::string> emp_name;
  std::optional<std::string> currency_name;
  // Read from FTotalAmountFor, the contract total as Currency; amount_decimal below carries its
  // number of decimal places (FAmountDecimal).
  std::optional<Currency> total;
  int32_t amount_decimal = 0;
  std::optional<std::string> phase_name;
  std::optional<std::string> bill_number;
  std::optional<std::string> explanation;
  std::optional<Date> date;
  std::optional<Currency> ordered;
  // Each open_* field reads the FN... twin of the amount above it, for example FNAmountOrder for
  // ordered.
  std::optional<Currency> open_ordered;
  std::optional<Currency> delivered;
  std::optional<Currency> open_delivered;
  std::optional<Currency> invoiced;
  std::optional<Currency> open_invoiced;
  std::optional<Currency> received;
  std::optional<Currency> open_received;
  // FTypeID holds the phase number 1 to 4, or 5 on subtotal rows. sum_type_id and sum_sort come
  // from FSumTypeID and FSumSort.
  int32_t type_id = 0;
  int32_t sum_type_id = 0;
  int32_t sum_sort = 0;

  // The defaulted equality compares every field in declaration order. Two optionals compare equal
  // only if both are empty or both hold equal values.
  friend bool operator==(const ExeDetailRow&, const ExeDetailRow&) = default;
};

// Returns the shared static table defined in detail_result.cpp.
const frame::ResultTable<ExeDetailRow>& exe_detail_columns();

}  // namespace qomar::contracts
