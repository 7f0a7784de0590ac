// A report as a PDF (cairo and pango), laid out as the printed HTML page: A4
// landscape; the title at the top and "page n of m" at the foot of every
// page; the parameters in words and the time of the run on the first; each
// table under its caption with every chosen column on the page (the type
// made smaller, then cells wrapped, never a column cut), the header row
// repeated on every page, numbers aligned right, subtotal and total rows
// bold on grey, opening, year-to-date and share rows in italics; a table's
// chart (outputs/charts.h) under its caption, as the HTML page has it. Chinese
// text is set in Noto Sans CJK.
#pragma once

#include <ostream>
#include <vector>

#include "outputs/document_table.h"
#include "outputs/report_facts.h"

namespace qomar::outputs {

// Throws std::runtime_error when cairo cannot make or write the document.
void write_pdf(std::ostream& out, const std::vector<DocumentTable>& tables, const ReportFacts& facts);

}  // namespace qomar::outputs
