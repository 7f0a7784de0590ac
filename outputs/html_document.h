// A report as one self-contained HTML page (no script, no style sheet, font
// or image from elsewhere), in the call's language: the title, the
// parameters in words and the time of the run on top; each table with its
// captions, numbers aligned right and money grouped with the currency's
// decimals, its rows classed by kind (opening, subtotal, year-to-date,
// total, share) and its chart drawn as inline SVG.
//
// Printed, the page is A4 landscape: every chosen column on the page (the
// table scaled to the width, cells wrapping), the header row repeated on
// every page, the title at the top and "page n of m" at the foot of each.
#pragma once

#include <ostream>
#include <vector>

#include "outputs/document_table.h"
#include "outputs/report_facts.h"

namespace qomar::outputs {

void write_html(std::ostream& out, const std::vector<DocumentTable>& tables, const ReportFacts& facts);

// The CSS class of a row of `kind` ("" for a detail row).
std::string_view row_class(frame::RowKind kind);

}  // namespace qomar::outputs
