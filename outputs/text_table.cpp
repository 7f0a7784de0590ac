/*
 * Renders document tables as aligned plain text. write_text_table first builds every cell string:
 * the header comes from the captions, and each body cell comes from cell_text with its row's kind,
 * the money decimals and the language. All of them are flattened to one line. It then measures
 * each column's display width and writes the header, a dash rule and the rows, padded to those
 * widths. write_text_tables calls it once per table, puts a blank line between tables and adds a
 * bracketed caption only when there are several.
 */
#include "outputs/text_table.h"

#include <algorithm>

#include "call/output.h"
#include "outputs/cell_text.h"

namespace qomar::outputs {
namespace {

// Newlines, carriage returns and tabs become spaces, so a cell never breaks the one-line-per-row
// layout or shifts the columns after it.
std::string flat(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  return text;
}

void write_text_table(std::ostream& out, const DocumentTable& table, const ReportFacts& facts) {
  const std::size_t n = table.columns.size();
  std::vector<std::vector<std::string>> cells;
  cells.reserve(table.rowset->rows.size() + 1);
  std::vector<std::string> header;
  for (const DocumentColumn& column : table.columns) header.push_back(flat(column.caption));
  cells.push_back(std::move(header));
  for (std::size_t r = 0; r < table.rowset->rows.size(); ++r) {
    std::vector<std::string> line;
    for (const DocumentColumn& column : table.columns) {
      // row_kinds is indexed in step with the rowset's rows, so it must hold an entry for every
      // row.
      line.push_back(flat(cell_text(table.rowset->rows[r][column.field], column.kind, table.row_kinds[r],
                                    facts.money_decimals, facts.language)));
    }
    cells.push_back(std::move(line));
  }
  std::vector<int> width(n, 0);
  for (const auto& line : cells) {
    // Widths are measured with call::display_width rather than byte size, over the header and
    // every body line.
    for (std::size_t c = 0; c < n; ++c) width[c] = std::max(width[c], call::display_width(line[c]));
  }
  auto write_line = [&](const std::vector<std::string>& line) {
    std::string text;
    for (std::size_t c = 0; c < n; ++c) {
      // width[c] is the maximum over every line, this one included, so the difference is never
      // negative before the cast.
      const auto gap = static_cast<std::size_t>(width[c] - call::display_width(line[c]));
      if (c > 0) text += "  ";
      // Right-aligned kinds take their padding on the left; all other kinds take it on the right.
      if (aligns_right(table.columns[c].kind)) text.append(gap, ' ');
      text += line[c];
      if (!aligns_right(table.columns[c].kind)) text.append(gap, ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << "\n";
  };
  write_line(cells.front());
  std::vector<std::string> rule;
  // The rule is a run of dashes as wide as each column, written through write_line so it gets the
  // same two-space gaps.
  for (std::size_t c = 0; c < n; ++c) rule.emplace_back(static_cast<std::size_t>(width[c]), '-');
  write_line(rule);
  for (std::size_t r = 1; r < cells.size(); ++r) write_line(cells[r]);
  const std::size_t rows = table.rowset->rows.size();
  // Only data rows are counted: 1 gives "(1 row)" and 3 gives "(3 rows)".
  out << "(" << rows << (rows == 1 ? " row)\n" : " rows)\n");
}

}  // namespace

void write_text_tables(std::ostream& out, const std::vector<DocumentTable>& tables, const ReportFacts& facts) {
  for (std::size_t t = 0; t < tables.size(); ++t) {
    if (t > 0) out << "\n";
    if (tables.size() > 1) out << "[" << tables[t].caption << "]\n";
    write_text_table(out, tables[t], facts);
  }
}

}  // namespace qomar::outputs
