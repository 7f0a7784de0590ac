/*
 * Prepares and writes the files a report call can be downloaded as. download_call runs before the
 * method and captures the description, the report facts and the document choice; write_download,
 * table_charts and write_contact_download read that DownloadCall after the call together with the
 * result tables. CSV uses only the tables, while html, xlsx and pdf go through the document
 * writers, and a contact statement is picked out of the tables by contact id.
 */
#include "server/document_output.h"

#include <algorithm>
#include <cassert>
#include <sstream>

#include "call/output.h"
#include "outputs/charts.h"
#include "outputs/contact_statement.h"
#include "outputs/document.h"
#include "outputs/document_choice.h"
#include "server/api_error.h"

namespace qomar::server {

bool is_download_format(std::string_view format) {
  return format == "csv" || format == "html" || format == "xlsx" || format == "pdf";
}

DownloadCall download_call(std::string_view format, const frame::ReportDescription* description,
                           const std::string& method, const call::CallInputs& inputs, const std::string& language,
                           const std::string& unage,
                           const std::vector<std::pair<std::string, std::string>>& arguments) {
  DownloadCall call;
  call.description = description;
  // False for a null description or when every rowset's chart is None.
  const bool charted = description && std::any_of(description->rowsets.begin(), description->rowsets.end(),
                                                  [](const frame::RowsetDescription& rowset) {
                                                    return rowset.chart != frame::Chart::None;
                                                  });
  // Facts and choice stay default for csv and for JSON of an uncharted method; JSON of a charted
  // method still needs them, as table_charts reads money_decimals and the language.
  if (format == "csv" || (!outputs::parse_document_format(format) && !charted)) return call;
  call.facts = outputs::report_facts(description, method, inputs, language, unage, arguments, outputs::run_time_now());
  call.choice = outputs::document_choice(description, inputs.sdsn, inputs.prop.get(), language, unage, false);
  return call;
}

Download write_download(std::string_view format, const std::vector<call::NamedRowset>& tables,
                        const DownloadCall& call) {
  // Callers check is_download_format first; "json" and "text" are no downloads.
  assert(is_download_format(format));
  std::ostringstream out;
  if (format == "csv") {
    std::vector<const db::Rowset*> rowsets;
    rowsets.reserve(tables.size());
    // The rowsets are pointers into `tables`, which must outlive the writing.
    for (const call::NamedRowset& table : tables) rowsets.push_back(&table.rowset);
    call::write_rowsets(out, rowsets, call::OutputFormat::Csv);
    return Download{"text/csv; charset=utf-8", "csv", out.str()};
  }
  const outputs::DocumentFormat document = *outputs::parse_document_format(format);
  outputs::write_document(out, document, tables, call.description, call.choice, call.facts);
  switch (document) {
    case outputs::DocumentFormat::Html: return Download{"text/html; charset=utf-8", "html", out.str()};
    case outputs::DocumentFormat::Xlsx:
      return Download{"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx", out.str()};
    case outputs::DocumentFormat::Pdf: return Download{"application/pdf", "pdf", out.str()};
    // Text is a document format but never a download, so it falls to the assert.
    case outputs::DocumentFormat::Text: break;
  }
  assert(false && "a download format is csv or a document for people");
  return {};
}

std::vector<std::string> table_charts(const std::vector<call::NamedRowset>& tables, const DownloadCall& call) {
  std::vector<std::string> charts;
  // Without a description the vector is empty even when there are tables.
  if (!call.description) return charts;
  for (const outputs::DocumentTable& table : outputs::document_tables(tables, call.description, call.choice)) {
    // One string per document table, empty where a table has no chart, so positions match the
    // tables.
    charts.push_back(outputs::table_chart(table, call.facts.money_decimals, call.choice.language).value_or(""));
  }
  return charts;
}

Download write_contact_download(const std::vector<call::NamedRowset>& tables, const DownloadCall& call,
                                const call::CallInputs& inputs, std::string_view contact_id) {
  // Only a method whose description has a statement rowset can be sent per contact.
  if (!outputs::statement_rowset(call.description)) {
    throw ApiError(400, "request", "?contact: the method is no statement sent per contact");
  }
  for (const outputs::ContactTables& contact : outputs::split_by_contact(tables, call.description)) {
    // Ids are compared as text; the first contact with a matching id is the one written.
    if (contact.id != contact_id) continue;
    std::ostringstream out;
    outputs::write_contact_statement(out, contact, {call.description, call.choice, call.facts, inputs});
    // The contact's number becomes the download's name, giving "Method-Number.pdf".
    return Download{"application/pdf", "pdf", out.str(), contact.number};
  }
  throw ApiError(404, "request", "?contact: the statement has no contact with the id " + std::string(contact_id));
}

}  // namespace qomar::server
