// The results of the contract initial ledgers: per contact (general) or per
// document (subsidiary), each followed by total rows (FSumSort 101).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/result_table.h"
#include "platform/currency.h"
#include "platform/date.h"

namespace qomar::ledgers {

struct GenInitRow {
  std::optional<std::string> number;
  std::optional<std::string> item_name;      // the caption on the total row
  std::optional<std::string> currency_name;  // only with one currency
  std::optional<int32_t> currency_id;        // only with one currency
  std::optional<int32_t> item_class_id;
  std::optional<int32_t> com_id;
  std::optional<int32_t> sum_sort;
  std::optional<Currency> occurred, due, settled, initial;
  friend bool operator==(const GenInitRow&, const GenInitRow&) = default;
};

struct SubInitRow {
  std::optional<int32_t> inter_id;
  std::optional<int32_t> class_type_id;
  std::optional<std::string> number;
  std::optional<std::string> item_name;
  std::optional<std::string> dept_number, dept_name, emp_number, emp_name;
  std::optional<std::string> bill_type;  // the caption on the total rows
  std::optional<std::string> bill_no;
  std::optional<Date> date, finc_date;
  std::optional<std::string> account_number, account_name, explanation;
  std::optional<int32_t> com_id;
  std::optional<int32_t> sum_sort;
  std::optional<std::string> currency_name;
  std::optional<int32_t> currency_id;
  std::optional<int32_t> scale;
  std::optional<Currency> occurred, due, settled, initial;
  friend bool operator==(const SubInitRow&, const SubInitRow&) = default;
};

// FCurrencyName and FCurrencyID are left out of the general result unless
// one currency is chosen.
const frame::ResultTable<GenInitRow>& gen_init_columns();
const frame::ResultTable<SubInitRow>& sub_init_columns();

}  // namespace qomar::ledgers
