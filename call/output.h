// Printing rowsets: CSV, JSON or an aligned table.
//
//   csv    RFC 4180 (CRLF line ends), a header row of column names, one empty
//          line between rowsets. NULL is an empty field, the empty string "".
//   json   an array of rowsets, each an array of objects {column: value}:
//          numbers as JSON numbers (money and decimals written exactly, with
//          their scale), bit as true/false, dates as strings, NULL as null.
//   table  aligned columns for people; numbers to the right, NULL shown as
//          NULL, Chinese and other wide characters counted two columns wide.
//
// Values print the same way in every format: numbers in plain decimal text
// ('.' separator, no exponent, no grouping); money and decimals with all the
// decimals of their scale, as SQL Server shows them (money 1.5 is 1.5000);
// dates 'yyyy-mm-dd' at midnight, else 'yyyy-mm-dd hh:mm:ss' (and '.fff' when
// there are milliseconds); bit as 0/1 outside JSON; text in UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qomar::call {

enum class OutputFormat { Csv, Json, Table };

// "csv", "json" or "table"; nullopt otherwise.
std::optional<OutputFormat> parse_output_format(std::string_view name);

// Rows a writer reads in order, once for CSV and JSON and twice for the
// table (first to size its columns, then to print them), so that what it
// prints never has to be copied whole first.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual const std::vector<db::Column>& columns() const = 0;
  // Moves before the first row.
  virtual void rewind() = 0;
  // The next row, valid until the next call; nullptr after the last.
  virtual const std::vector<db::Value>* next() = 0;
};

// The rows of a rowset, as they are.
class RowsetSource final : public RowSource {
 public:
  explicit RowsetSource(const db::Rowset& rowset) : rowset_(rowset) {}
  const std::vector<db::Column>& columns() const override { return rowset_.columns; }
  void rewind() override { next_ = 0; }
  const std::vector<db::Value>* next() override {
    return next_ < rowset_.rows.size() ? &rowset_.rows[next_++] : nullptr;
  }

 private:
  const db::Rowset& rowset_;
  std::size_t next_ = 0;
};

void write_sources(std::ostream& out, const std::vector<RowSource*>& sources, OutputFormat format);
void write_rowsets(std::ostream& out, const std::vector<const db::Rowset*>& rowsets, OutputFormat format);
// The rowsets among `results`, in order; row counts are not printed.
void write_results(std::ostream& out, const std::vector<db::Result>& results, OutputFormat format);

// The text of one value as CSV and the table show it ("" for NULL).
std::string value_text(const db::Value& value);

// Columns a UTF-8 text takes on a terminal: East Asian wide and fullwidth
// characters count 2, combining marks 0, other characters 1.
int display_width(std::string_view utf8);

}  // namespace qomar::call
