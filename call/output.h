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

void write_rowsets(std::ostream& out, const std::vector<const db::Rowset*>& rowsets, OutputFormat format);
// The rowsets among `results`, in order; row counts are not printed.
void write_results(std::ostream& out, const std::vector<db::Result>& results, OutputFormat format);

// The text of one value as CSV and the table show it ("" for NULL).
std::string value_text(const db::Value& value);

// Columns a UTF-8 text takes on a terminal: East Asian wide and fullwidth
// characters count 2, combining marks 0, other characters 1.
int display_width(std::string_view utf8);

}  // namespace qomar::call
