// A report as an Excel workbook: one sheet per table, a bold header row that
// stays frozen, money as numbers with the currency's decimals, dates as
// dates, subtotal and total rows in bold, columns as wide as their widest
// text (Chinese counted at its display width), and the report's name and
// parameters in the document properties (title; comments and one custom
// property per parameter).
#pragma once

#include <string>
#include <vector>

#include "call/call_result.h"
#include "cli/document.h"

namespace qomar::cli {

// Writes `file`; throws std::runtime_error naming the file and the cause when
// it cannot be written or a table has more rows than a sheet holds.
void write_xlsx(const std::string& file, const std::vector<call::NamedRowset>& tables, const ReportFacts& facts);

}  // namespace qomar::cli
