#include "platform/db/connection.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace qomar::db {
namespace {

// SQL Server takes at most 2,100 parameters in a request and 1,000 rows in a
// VALUES list.
constexpr size_t kMaxParameters = 2000;
constexpr size_t kMaxValuesRows = 1000;

// Sends `insert into T (cols) values (?,...),(?,...)` with the rows of a group
// as its parameters: a round trip per group, not per row.
class ParameterizedInserter : public RowInserter {
 public:
  ParameterizedInserter(Connection& connection, std::string_view table, const std::vector<std::string>& columns)
      : connection_(connection),
        column_count_(columns.size()),
        rows_per_group_(std::clamp<size_t>(kMaxParameters / columns.size(), 1, kMaxValuesRows)) {
    head_ = "insert into " + std::string(table) + " (";
    for (size_t i = 0; i < columns.size(); ++i) head_ += (i ? "," : "") + columns[i];
    head_ += ") values ";
    row_markers_ = "(";
    for (size_t i = 0; i < columns.size(); ++i) row_markers_ += i ? ",?" : "?";
    row_markers_ += ")";
    held_.reserve(rows_per_group_ * column_count_);
  }

  ~ParameterizedInserter() override {
    // Rows are lost unless flush() sent them (a destructor cannot report a refusal).
    assert(held_.empty() || std::uncaught_exceptions() > 0);
  }

  void insert(const std::vector<Value>& row) override {
    if (row.size() != column_count_) {
      throw std::invalid_argument("a row of " + std::to_string(row.size()) + " values for " +
                                  std::to_string(column_count_) + " columns: " + head_ + row_markers_);
    }
    held_.insert(held_.end(), row.begin(), row.end());
    if (held_.size() == rows_per_group_ * column_count_) flush();
  }

  void flush() override {
    if (held_.empty()) return;
    const size_t rows = held_.size() / column_count_;
    std::vector<Value> group;
    group.swap(held_);
    held_.reserve(rows_per_group_ * column_count_);
    connection_.execute(statement_for(rows), group);
  }

 private:
  const std::string& statement_for(size_t rows) {
    if (rows != statement_rows_) {
      statement_ = head_;
      for (size_t i = 0; i < rows; ++i) statement_ += (i ? "," : "") + row_markers_;
      statement_rows_ = rows;
    }
    return statement_;
  }

  Connection& connection_;
  size_t column_count_;
  size_t rows_per_group_;
  std::string head_;         // "insert into T (a,b) values "
  std::string row_markers_;  // "(?,?)"
  std::string statement_;    // the statement of the last group sent, of statement_rows_ rows
  size_t statement_rows_ = 0;
  std::vector<Value> held_;  // the values of the rows not sent yet, row after row
};

}  // namespace

void Connection::query_chunks(std::string_view batch, const std::function<void(const Rowset& chunk)>& take) {
  take(first_rowset(execute(batch)));
}

std::unique_ptr<RowInserter> Connection::insert_rows(std::string_view table, const std::vector<std::string>& columns) {
  if (columns.empty()) throw std::invalid_argument("insert_rows into " + std::string(table) + " names no column");
  return std::make_unique<ParameterizedInserter>(*this, table, columns);
}

}  // namespace qomar::db
