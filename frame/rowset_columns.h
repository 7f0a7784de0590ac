// Reading the rows of a query by column name.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/money_pair.h"
#include "platform/date.h"
#include "platform/db/value.h"
#include "platform/name_index.h"

namespace qomar::frame {

// Column positions of a rowset, found by name (ASCII letter case ignored).
class RowsetColumns {
 public:
  explicit RowsetColumns(const db::Rowset& rowset) : rowset_(rowset) {}

  // The position of the first column of that name; the invalid-argument error
  // naming the column when there is none.
  std::size_t index(std::string_view name) const;

  const db::Value& value(std::size_t row, std::string_view name) const {
    assert(row < rowset_.rows.size());
    return rowset_.rows[row][index(name)];
  }
  Currency money(std::size_t row, std::string_view name) const { return money_or_zero(value(row, name)); }
  MoneyPair money_pair(std::size_t row, std::string_view local_name, std::string_view foreign_name) const {
    return {money(row, local_name), money(row, foreign_name)};
  }
  // NULL counts as 0.
  int32_t integer(std::size_t row, std::string_view name) const;
  // As integer(), and the empty text counts as 0 too: made rows of a union
  // write '' where documents have a number, and SQL Server reads '' as 0 in a
  // number column.
  int32_t integer_blank_as_zero(std::size_t row, std::string_view name) const;
  // Quantities and prices, never money; NULL counts as 0.
  double number(std::size_t row, std::string_view name) const;
  // NULL counts as the empty text.
  std::string text(std::size_t row, std::string_view name) const;

  // NULL stays apart from a value.
  std::optional<std::string> optional_text(std::size_t row, std::string_view name) const;
  std::optional<Date> optional_date(std::size_t row, std::string_view name) const;
  std::optional<Currency> optional_money(std::size_t row, std::string_view name) const;

 private:
  const db::Rowset& rowset_;
  // Built once as many names have been looked up as the rowset has columns:
  // a rowset read row by row is then read without scanning its names, and one
  // read for a value or two never pays for the index.
  mutable NameIndex positions_;
  mutable std::size_t scans_ = 0;
};

}  // namespace qomar::frame
