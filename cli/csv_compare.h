// Compares two outputs of `qledger run --format csv` field by field, by the
// rules of the golden test's comparator (tests/golden/compare.py), so that
// `qledger verify` and the golden test agree on what differs.
//
// The csv keeps every field exactly (money with all its decimals, NULL as an
// empty field, an empty string as ""), so a field is compared as its text and
// whether it was quoted. Rowsets are separated by an empty line; a named
// result is a line "[name]" followed by its rowset, or by its value on one
// line. Recordsets and their rows are numbered from 1, rows below the header.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qomar::cli {

// Differences listed per output; a last line counts the rest.
inline constexpr size_t kMaxReportedDifferences = 10;

struct CsvField {
  std::string text;
  bool quoted = false;
  friend bool operator==(const CsvField&, const CsvField&) = default;
};

// One line of the csv; a line break inside quotes stays in its field.
struct CsvRecord {
  std::vector<CsvField> fields;
  bool crlf = false;  // ended by CRLF (a rowset's lines) rather than LF (a name, a value)
};

// Throws std::invalid_argument when a quoted field never ends.
std::vector<CsvRecord> csv_records(std::string_view text);

struct CsvRowset {
  std::optional<std::string> name;
  std::vector<CsvField> header;
  std::vector<std::vector<CsvField>> rows;
  bool is_value = false;  // a named value printed on one line, not a rowset
};

std::vector<CsvRowset> csv_rowsets(std::string_view text);

// The differences between the recorded output `expected` and `actual`, each
// naming the recordset, the row and the field with both values; empty when
// they are the same.
std::vector<std::string> compare_csv_outputs(std::string_view expected, std::string_view actual);

}  // namespace qomar::cli
