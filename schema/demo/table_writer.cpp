/*
 * Builds each row value by value in a buffer, checks its width against the column list and hands
 * it to a row inserter created once in the constructor. After every 1000 rows, and whenever
 * flush() is called, the inserter is flushed and the optional callback learns how many rows went
 * out since the last report. A row is sent only at end_row(), so values added after the last
 * end_row() are never written.
 */
#include "schema/demo/table_writer.h"

#include <stdexcept>

namespace qomar::schema::demo {
namespace {

// Rows between two progress reports: often enough for a progress bar, rarely
// enough to cost nothing.
constexpr int64_t kRowsPerReport = 1000;

// Copies the column views into owned strings for insert_rows.
std::vector<std::string> column_names(const std::vector<std::string_view>& columns) {
  return {columns.begin(), columns.end()};
}

}  // namespace

TableWriter::TableWriter(db::Connection& connection, std::string_view table,
                         const std::vector<std::string_view>& columns, std::function<void(int64_t)> written)
    : table_(table),
      column_count_(columns.size()),
      inserter_(connection.insert_rows(table, column_names(columns))),
      written_(std::move(written)) {
  // The buffer is cleared, not shrunk, after each row, so this capacity serves every row.
  row_.reserve(column_count_);
}

TableWriter& TableWriter::value(db::Value value) {
  row_.push_back(std::move(value));
  return *this;
}

TableWriter& TableWriter::integer(int64_t value) { return this->value(value); }
TableWriter& TableWriter::money(Cents value) { return this->value(db::Decimal{value, 2}); }
TableWriter& TableWriter::rate(Rate value) { return this->value(db::Decimal{value, 4}); }
TableWriter& TableWriter::text(std::string_view value) { return this->value(std::string(value)); }
TableWriter& TableWriter::date(const Date& value) {
  // A year of 0 marks an empty date, which becomes NULL.
  return value.year == 0 ? null() : this->value(db::DateTime{value.year, value.month, value.day});
}
TableWriter& TableWriter::null() { return this->value(db::Null{}); }

void TableWriter::end_row() {
  // The width is checked before anything reaches the inserter, so a short or long row is never
  // sent.
  if (row_.size() != column_count_) {
    throw std::logic_error("demo row for " + table_ + " has " + std::to_string(row_.size()) + " values, expected " +
                           std::to_string(column_count_));
  }
  inserter_->insert(row_);
  row_.clear();
  ++rows_;
  // At the 1000th row since the last report unreported_ hits 1000, flush() reports 1000 and resets
  // it to 0.
  if (++unreported_ == kRowsPerReport) flush();
}

void TableWriter::flush() {
  // With nothing pending, neither the inserter nor the callback is called, so a repeated flush()
  // does nothing.
  if (unreported_ == 0) return;
  inserter_->flush();
  if (written_) written_(unreported_);
  unreported_ = 0;
}

}  // namespace qomar::schema::demo
