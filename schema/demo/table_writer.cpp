#include "schema/demo/table_writer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/civil_date.h"

namespace qomar::schema::demo {
namespace {

// Values per statement. The T-SQL limit is 1000 rows; the embedded backend
// binds every literal as a parameter and SQLite finds each parameter's name
// by a linear search, so a statement costs time quadratic in its values,
// while each statement has a fixed cost of its own. About 60 values per
// statement was the fastest (scale 2: 3.7-4.5 s, against 4.3-5.1 s at 100 and
// 8.7-11 s at 200).
constexpr size_t kValuesPerBatch = 60;

std::string fixed_point(int64_t units, int decimals) {
  const bool negative = units < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
  uint64_t divisor = 1;
  for (int i = 0; i < decimals; ++i) divisor *= 10;
  std::string fraction = std::to_string(magnitude % divisor);
  fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
  return (negative ? "-" : "") + std::to_string(magnitude / divisor) + "." + fraction;
}

}  // namespace

std::string text_literal(std::string_view text) {
  bool ascii = true;
  std::string quoted;
  quoted.reserve(text.size() + 3);
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return (ascii ? "'" : "N'") + quoted + "'";
}

std::string money_literal(Cents cents) { return fixed_point(cents, 2); }

std::string rate_literal(Rate rate) { return fixed_point(rate, 4); }

std::string date_literal(const Date& date) { return "'" + db::date_text(date.year, date.month, date.day) + "'"; }

TableWriter::TableWriter(db::Connection& connection, std::string_view table, std::vector<std::string_view> columns,
                         std::function<void(int64_t)> written)
    : connection_(connection),
      table_(table),
      column_count_(columns.size()),
      rows_per_batch_(static_cast<int>(std::max<size_t>(1, kValuesPerBatch / std::max<size_t>(1, columns.size())))),
      written_(std::move(written)) {
  prefix_ = "insert into " + table_ + " (";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) prefix_ += ",";
    prefix_ += columns[i];
  }
  prefix_ += ") values ";
}

TableWriter& TableWriter::value(const std::string& literal) {
  row_ += values_in_row_++ == 0 ? "(" : ",";
  row_ += literal;
  return *this;
}

TableWriter& TableWriter::integer(int64_t value) { return this->value(std::to_string(value)); }
TableWriter& TableWriter::money(Cents value) { return this->value(money_literal(value)); }
TableWriter& TableWriter::rate(Rate value) { return this->value(rate_literal(value)); }
TableWriter& TableWriter::text(std::string_view value) { return this->value(text_literal(value)); }
TableWriter& TableWriter::date(const Date& value) {
  return value.year == 0 ? null() : this->value(date_literal(value));
}
TableWriter& TableWriter::null() { return this->value("NULL"); }

void TableWriter::end_row() {
  if (values_in_row_ != column_count_) {
    throw std::logic_error("demo row for " + table_ + " has " + std::to_string(values_in_row_) + " values, expected " +
                           std::to_string(column_count_));
  }
  batch_ += rows_in_batch_ == 0 ? prefix_ : ",";
  batch_ += row_;
  batch_ += ")";
  row_.clear();
  values_in_row_ = 0;
  ++rows_;
  if (++rows_in_batch_ == rows_per_batch_) flush();
}

void TableWriter::flush() {
  if (rows_in_batch_ == 0) return;
  connection_.execute(batch_);
  const int sent = rows_in_batch_;
  batch_.clear();
  rows_in_batch_ = 0;
  if (written_) written_(sent);
}

}  // namespace qomar::schema::demo
