#include "platform/db/connection.h"

namespace qomar::db {
namespace {

// Sends `insert into T (cols) values (?,...)` with each row as its parameters.
class ParameterizedInserter : public RowInserter {
 public:
  ParameterizedInserter(Connection& connection, std::string_view table, const std::vector<std::string>& columns)
      : connection_(connection), column_count_(columns.size()) {
    statement_ = "insert into " + std::string(table) + " (";
    for (size_t i = 0; i < columns.size(); ++i) statement_ += (i ? "," : "") + columns[i];
    statement_ += ") values (";
    for (size_t i = 0; i < columns.size(); ++i) statement_ += i ? ",?" : "?";
    statement_ += ")";
  }

  void insert(const std::vector<Value>& row) override {
    if (row.size() != column_count_) {
      throw std::invalid_argument("a row of " + std::to_string(row.size()) + " values for " +
                                  std::to_string(column_count_) + " columns: " + statement_);
    }
    connection_.execute(statement_, row);
  }

 private:
  Connection& connection_;
  size_t column_count_;
  std::string statement_;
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
