#include "server/document_output.h"

#include <sstream>

#include "call/output.h"

namespace qomar::server {

bool is_download_format(std::string_view format) {
  return format == "csv" || format == "html" || format == "xlsx" || format == "pdf";
}

std::optional<Download> write_download(std::string_view format, const std::vector<call::NamedRowset>& tables,
                                       const DownloadFacts& facts) {
  if (format == "csv") {
    std::vector<const db::Rowset*> rowsets;
    rowsets.reserve(tables.size());
    for (const call::NamedRowset& table : tables) rowsets.push_back(&table.rowset);
    std::ostringstream out;
    call::write_rowsets(out, rowsets, call::OutputFormat::Csv);
    return Download{"text/csv; charset=utf-8", "csv", out.str()};
  }
  // The html, xlsx and pdf writers join here.
  return std::nullopt;
}

}  // namespace qomar::server
