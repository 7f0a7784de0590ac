/*
 * Renders a call's tables, converted once by document_tables, in the chosen format. Text, HTML and
 * PDF go straight to the stream. The xlsx writer needs a path, so a workbook for a stream is
 * written to a mkstemp file, copied into the stream and removed by a guard on every exit.
 * write_document_file writes xlsx straight to its path; it streams the other formats into a
 * truncated file and deletes that file on failure.
 */
#include "outputs/document.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>
#include <unistd.h>

#include "outputs/html_document.h"
#include "outputs/pdf_document.h"
#include "outputs/text_table.h"
#include "outputs/xlsx_document.h"

namespace qomar::outputs {
namespace {

// A file name of our own for a workbook that goes to a stream.
std::filesystem::path temporary_workbook() {
  std::filesystem::path directory = std::filesystem::temp_directory_path();
  std::string pattern = (directory / "qomar-workbook-XXXXXX").string();
  // mkstemp replaces the XXXXXX in place and creates the file exclusively, so no other run gets
  // the same name.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("cannot create a temporary file in " + directory.string());
  // Only the name is needed; write_xlsx reopens the file by its path.
  close(fd);
  return pattern;
}

}  // namespace

std::optional<DocumentFormat> parse_document_format(std::string_view name) {
  if (name == "table") return DocumentFormat::Text;
  if (name == "html") return DocumentFormat::Html;
  if (name == "xlsx") return DocumentFormat::Xlsx;
  if (name == "pdf") return DocumentFormat::Pdf;
  return std::nullopt;
}

void write_document(std::ostream& out, DocumentFormat format, const std::vector<call::NamedRowset>& tables,
                    const frame::ReportDescription* description, const DocumentChoice& choice,
                    const ReportFacts& facts) {
  const std::vector<DocumentTable> shown = document_tables(tables, description, choice);
  switch (format) {
    case DocumentFormat::Text: write_text_tables(out, shown, facts); return;
    case DocumentFormat::Html: write_html(out, shown, facts); return;
    case DocumentFormat::Pdf: write_pdf(out, shown, facts); return;
    case DocumentFormat::Xlsx: {
      const std::filesystem::path file = temporary_workbook();
      // The guard's destructor removes the file both on return and when write_xlsx or the copy
      // throws, ignoring removal errors.
      struct Remove {
        std::filesystem::path path;
        ~Remove() {
          std::error_code ignored;
          std::filesystem::remove(path, ignored);
        }
      } remove{file};
      write_xlsx(file.string(), shown, facts);
      std::ifstream in(file, std::ios::binary);
      // The whole file is copied through its buffer; both streams are checked afterwards, since
      // either side can fail.
      out << in.rdbuf();
      if (!in || !out) throw std::runtime_error("cannot copy the workbook " + file.string());
      return;
    }
  }
}

void write_document_file(const std::string& file, DocumentFormat format, const std::vector<call::NamedRowset>& tables,
                         const frame::ReportDescription* description, const DocumentChoice& choice,
                         const ReportFacts& facts) {
  // A file target needs no temporary: the workbook is written directly to its path.
  if (format == DocumentFormat::Xlsx) {
    write_xlsx(file, document_tables(tables, description, choice), facts);
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("--out: cannot write " + file);
  try {
    write_document(out, format, tables, description, choice, facts);
    if (!out.flush()) throw std::runtime_error("--out: cannot write " + file);
  } catch (...) {
    out.close();
    // The partial file is removed; a failure to remove it is ignored, so the original error is the
    // one rethrown.
    std::remove(file.c_str());
    throw;
  }
}

}  // namespace qomar::outputs
