// A report as an Excel workbook, in the call's language: one sheet per
// table, the title, the parameters in words and the time of the run on top,
// then the captions as a bold header row that stays frozen and carries an
// autofilter; money as numbers grouped with the currency's decimals,
// percentages (and the share row's amounts) as percentages, dates as dates;
// subtotal and total rows bold, opening and year-to-date rows italic, and
// the rows that nest grouped in outline levels. Columns are as wide as their
// widest text (Chinese counted at its display width). Printed: A4 landscape,
// fitted to the page width, the header row repeated, the title at the top
// and "page n of m" at the foot. The document properties hold the title and
// the parameters (comments, and one custom property each).
#pragma once

#include <string>
#include <vector>

#include "outputs/document_table.h"
#include "outputs/report_facts.h"

namespace qomar::outputs {

// Writes `file`; throws std::runtime_error naming the file and the cause when
// it cannot be written or a table has more rows than a sheet holds.
void write_xlsx(const std::string& file, const std::vector<DocumentTable>& tables, const ReportFacts& facts);

}  // namespace qomar::outputs
