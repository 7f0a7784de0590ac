// Batched INSERT statements for the demo writer.
//
// Rows are collected as SQL literals and sent as multi-row
// `insert into T (cols) values (...),(...)` statements (valid T-SQL up to 1000
// rows), so that writing the demo costs one round trip per batch. Every value
// goes through a typed formatter: text is quoted with its apostrophes doubled,
// money is written exactly from cents, dates as 'yyyy-mm-dd'.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "schema/demo/demo_data.h"

namespace qomar::schema::demo {

// SQL literals.
std::string text_literal(std::string_view text);  // 'O''Neill', N'...' when not plain ASCII
std::string money_literal(Cents cents);           // -1234.50
std::string rate_literal(Rate rate);              // 7.1200
std::string date_literal(const Date& date);       // '2025-01-31'

class TableWriter {
 public:
  // `written` is told the number of rows each time a batch has been sent.
  TableWriter(db::Connection& connection, std::string_view table, std::vector<std::string_view> columns,
              std::function<void(int64_t)> written = {});

  TableWriter& integer(int64_t value);
  TableWriter& money(Cents value);
  TableWriter& rate(Rate value);
  TableWriter& text(std::string_view value);
  TableWriter& date(const Date& value);  // a zero date is written as NULL
  TableWriter& null();

  // Ends the current row; throws std::logic_error when it has the wrong number of values.
  void end_row();
  // Sends the rows not yet sent. Must be called after the last row.
  void flush();

  int64_t rows() const { return rows_; }

 private:
  TableWriter& value(const std::string& literal);

  db::Connection& connection_;
  std::string table_;
  std::string prefix_;  // insert into T (cols) values
  size_t column_count_;
  int rows_per_batch_;
  std::function<void(int64_t)> written_;
  std::string batch_;
  std::string row_;
  size_t values_in_row_ = 0;
  int rows_in_batch_ = 0;
  int64_t rows_ = 0;
};

}  // namespace qomar::schema::demo
