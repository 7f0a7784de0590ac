// Rows of one table for the demo writer.
//
// Rows are sent through the connection's row inserter (one prepared INSERT),
// each value typed as its column stores it: money exactly from cents, rates
// from units of 10^-4, dates as dates, a zero date as NULL.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "schema/demo/demo_data.h"

namespace qomar::schema::demo {

class TableWriter {
 public:
  // `written` is told the number of rows sent, every so many rows and at flush().
  TableWriter(db::Connection& connection, std::string_view table, const std::vector<std::string_view>& columns,
              std::function<void(int64_t)> written = {});

  TableWriter& integer(int64_t value);
  TableWriter& money(Cents value);
  TableWriter& rate(Rate value);
  TableWriter& text(std::string_view value);
  TableWriter& date(const Date& value);  // a zero date is written as NULL
  TableWriter& null();

  // Sends the row; throws std::logic_error when it has the wrong number of values.
  void end_row();
  // Sends the rows held back and reports the rows sent since the last report.
  // Must be called after the last row.
  void flush();

  int64_t rows() const { return rows_; }

 private:
  TableWriter& value(db::Value value);

  std::string table_;
  size_t column_count_;
  std::unique_ptr<db::RowInserter> inserter_;
  std::function<void(int64_t)> written_;
  std::vector<db::Value> row_;
  int64_t rows_ = 0;
  int64_t unreported_ = 0;
};

}  // namespace qomar::schema::demo
