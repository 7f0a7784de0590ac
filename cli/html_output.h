// A report as one self-contained HTML page (no script, no style sheet, font
// or image from elsewhere): the report's name and parameters, each table with
// numbers aligned right and subtotal and total rows set apart, and a chart
// drawn as inline SVG where the table has one:
//   - a ledger (columns FLngYear, FLngPeriod, FEndBalance): the end balance of
//     each period, summed over the period total rows, as a line;
//   - an aging (columns FTag and FAge1, FUnAge1 ... buckets): the amount of
//     each age bucket, summed over the untagged (detail) rows, as bars.
// Money shows with the currency's decimals, rounded half away from zero.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "call/call_result.h"
#include "cli/document.h"

namespace qomar::cli {

void write_html(std::ostream& out, const std::vector<call::NamedRowset>& tables, const ReportFacts& facts);

// The charts of one table, as a figure holding an SVG drawing, amounts labelled
// with `decimals` decimals; nullopt when the table has no such chart.
std::optional<std::string> ledger_chart(const db::Rowset& table, int decimals);
std::optional<std::string> aging_chart(const db::Rowset& table, int decimals);

}  // namespace qomar::cli
