// The result of a report call as a file to download (?format=...).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "call/call_arguments.h"
#include "call/call_result.h"
#include "frame/report_description.h"
#include "outputs/document_table.h"
#include "outputs/report_facts.h"

namespace qomar::server {

// A download's description and, for the documents for people, what they show
// besides the tables.
struct DownloadCall {
  const frame::ReportDescription* description = nullptr;  // null for a method without one
  outputs::ReportFacts facts;
  outputs::DocumentChoice choice;
};

// Taken before the call runs, so that a document shows the parameters as
// given, not as the method may have written back into its options. Reads the
// books of `inputs` (the currency's name and decimals, the aging scheme) only
// for a document format, or for JSON of a method with a chart.
DownloadCall download_call(std::string_view format, const frame::ReportDescription* description,
                           const std::string& method, const call::CallInputs& inputs, const std::string& language,
                           const std::string& unage, const std::vector<std::pair<std::string, std::string>>& arguments);

struct Download {
  std::string content_type;
  std::string extension;  // of the file name, without the dot
  std::string body;
  std::string name = {};  // the file name without its extension; empty: the method's
};

// "json" (or no format) is answered as the API's JSON; "csv" and the
// document formats here.
bool is_download_format(std::string_view format);

// The file of `tables` in `format`: csv with the rowsets one after another
// as `qledger sql --format csv` prints them (field names, for programs);
// html, xlsx and pdf as `qledger run` writes them, by the document writers.
Download write_download(std::string_view format, const std::vector<call::NamedRowset>& tables,
                        const DownloadCall& call);

// Each table's chart as the HTML document draws it (SVG), empty for a table
// without one.
std::vector<std::string> table_charts(const std::vector<call::NamedRowset>& tables, const DownloadCall& call);

// The statement of the contact whose id is `contact_id` as the PDF sent to
// it (outputs/contact_statement.h). `inputs` holds the options as given.
// Throws ApiError 400 when the method is no statement sent per contact, 404
// when the statement has no such contact.
Download write_contact_download(const std::vector<call::NamedRowset>& tables, const DownloadCall& call,
                                const call::CallInputs& inputs, std::string_view contact_id);

}  // namespace qomar::server
