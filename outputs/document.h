// The documents a person reads, prints and sends (an aligned table, an HTML
// page, a workbook, a PDF), written from a call's
// result tables, the method's description (null when it has none) and the
// facts of the call. Front ends know a report only through its description:
// nothing here is particular to one report.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "call/call_result.h"
#include "frame/report_description.h"
#include "outputs/document_table.h"
#include "outputs/report_facts.h"

namespace qomar::outputs {

enum class DocumentFormat { Text, Html, Xlsx, Pdf };

// "table", "html", "xlsx" or "pdf"; nullopt otherwise.
std::optional<DocumentFormat> parse_document_format(std::string_view name);

// Writes the tables to `out`. An xlsx workbook is written through a
// temporary file next to nothing the caller owns. Throws std::runtime_error
// when the document cannot be written.
void write_document(std::ostream& out, DocumentFormat format, const std::vector<call::NamedRowset>& tables,
                    const frame::ReportDescription* description, const DocumentChoice& choice,
                    const ReportFacts& facts);

// Writes the tables to `file`, replacing it; on failure no partial file stays.
void write_document_file(const std::string& file, DocumentFormat format, const std::vector<call::NamedRowset>& tables,
                         const frame::ReportDescription* description, const DocumentChoice& choice,
                         const ReportFacts& facts);

}  // namespace qomar::outputs
