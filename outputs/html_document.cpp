/*
 * Writes the document tables as one HTML page. It emits a style sheet with paged-media headers
 * (the title) and footers (page counters), then the title and a facts block with the parameters
 * and run time. Each table follows with its optional chart and a grid whose row classes come from
 * row_class. Text is markup-escaped in the body and CSS-quoted inside the sheet. Print styles
 * shrink wide tables so that every column stays on the page.
 */
#include "outputs/html_document.h"

#include <optional>

#include "outputs/cell_text.h"
#include "outputs/charts.h"
#include "outputs/markup.h"
#include "outputs/words.h"

namespace qomar::outputs {
namespace {

// A CSS string: quotes and backslashes escaped, line breaks as spaces.
std::string css_string(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // A quote or backslash would end or break the CSS string, so it is escaped with a backslash.
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n' || c == '\r') {
      // A raw line break is not allowed inside a CSS string, so it becomes a space.
      quoted += ' ';
    } else if (c == '<') {
      quoted += "\\3c ";  // never "</style>" inside the sheet
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// "Page %1 of %2" as CSS content with the page counters.
std::string page_content(std::string_view language) {
  // The word must hold "%1" before "%2". For "Page %1 of %2", first=5 and second=11, giving "Page
  // " counter(page) " of " counter(pages) "".
  const std::string_view pattern = word(Word::Page, language);
  const std::size_t first = pattern.find("%1");
  const std::size_t second = pattern.find("%2");
  return css_string(pattern.substr(0, first)) + " counter(page) " +
         css_string(pattern.substr(first + 2, second - first - 2)) + " counter(pages) " +
         css_string(pattern.substr(second + 2));
}

// The @page boxes take the title and the page counter, so printed pages repeat the header and
// footer; the title goes through css_string because it sits inside CSS content.
void write_style(std::ostream& out, const ReportFacts& facts) {
  out << "<style>\n"
      << "body { font-family: \"Noto Sans CJK SC\", \"Noto Sans\", sans-serif; margin: 1.5em; color: #222; }\n"
      << "h1 { font-size: 1.4em; margin: 0 0 0.3em; }\n"
      << "h2 { font-size: 1.1em; margin: 1em 0 0.4em; }\n"
      << ".facts { margin-bottom: 1em; font-size: 0.9em; }\n"
      << "table.parameters td { border: none; padding: 0 12px 0 0; }\n"
      << "table.parameters td:first-child { color: #555; }\n"
      << ".run-time { color: #555; }\n"
      << "table.report { border-collapse: collapse; margin-bottom: 1.5em; }\n"
      << "table.report th, table.report td { border: 1px solid #bbb; padding: 2px 8px; white-space: nowrap; }\n"
      << "table.report th { background: #e8edf3; position: sticky; top: 0; }\n"
      << "td.number { text-align: right; font-variant-numeric: tabular-nums; }\n"
      << "tr.opening td, tr.year-to-date td { font-style: italic; color: #444; }\n"
      << "tr.subtotal td { font-weight: bold; background: #f3f3f3; }\n"
      << "tr.total td { font-weight: bold; background: #e4e4e4; border-top: 2px solid #555; }\n"
      << "tr.share td { font-style: italic; background: #f3f3f3; }\n"
      << "figure.chart { margin: 0 0 1em; }\n"
      << "figure.chart svg { max-width: 100%; height: auto; }\n"
      << "figcaption { font-size: 0.85em; color: #555; }\n"
      << "svg .grid { stroke: #ddd; } svg .line { fill: none; stroke: #1f77b4; stroke-width: 2; }\n"
      << "svg .point { fill: #1f77b4; } svg text { font-size: 11px; fill: #333; }\n"
      << "svg .bar.overdue { fill: #d9642b; } svg .bar.not-due { fill: #3a9a4a; } svg .bar.today { fill: #1f77b4; }\n"
      << "svg .tick { text-anchor: end; } svg .label, svg .value { text-anchor: middle; }\n"
      << "svg .axis-title { font-weight: bold; text-anchor: middle; }\n"
      << "@page { size: A4 landscape; margin: 14mm 10mm 14mm 10mm;\n"
      << "  @top-center { content: " << css_string(facts.title) << "; font-size: 9pt; }\n"
      << "  @bottom-center { content: " << page_content(facts.language) << "; font-size: 9pt; } }\n"
      << "@media print {\n"
      << "  body { margin: 0; font-size: 8pt; }\n"
      << "  table.report { width: 100%; table-layout: auto; }\n"
      << "  table.report th, table.report td { white-space: normal; overflow-wrap: anywhere; padding: 1px 3px; }\n"
      << "  table.report td.number, table.report td.date { white-space: nowrap; overflow-wrap: normal; }\n"
      << "  table.report th { position: static; }\n"
      << "  table.wide { font-size: 6.5pt; } table.wider { font-size: 5pt; } table.widest { font-size: 4pt; }\n"
      << "  thead { display: table-header-group; }\n"
      << "  tr { break-inside: avoid; }\n"
      << "  figure.chart { break-inside: avoid; }\n"
      << "}\n"
      << "</style>\n";
}

void write_html_table(std::ostream& out, const DocumentTable& table, const ReportFacts& facts) {
  // Printed, a wide table takes smaller type, so that every column stays on the page.
  const std::size_t count = table.columns.size();
  // Over 30 columns is widest (4pt), 21 to 30 wider (5pt), 13 to 20 wide (6.5pt); for example, 25
  // columns gives " wider".
  const char* width = count > 30 ? " widest" : count > 20 ? " wider" : count > 12 ? " wide" : "";
  out << "<table class=\"report" << width << "\">\n<thead><tr>";
  for (const DocumentColumn& column : table.columns) {
    // Number headers take the number class so their alignment matches the cells below.
    out << (aligns_right(column.kind) ? "<th class=\"number\">" : "<th>") << markup_escape(column.caption) << "</th>";
  }
  out << "</tr></thead>\n<tbody>\n";
  // row_kinds is indexed in step with the rowset's rows.
  for (std::size_t r = 0; r < table.rowset->rows.size(); ++r) {
    const std::vector<db::Value>& row = table.rowset->rows[r];
    const frame::RowKind kind = table.row_kinds[r];
    const std::string_view css = row_class(kind);
    // Detail rows have an empty class and are written as a bare tr.
    out << (css.empty() ? "<tr>" : "<tr class=\"" + std::string(css) + "\">");
    for (const DocumentColumn& column : table.columns) {
      // Each cell is formatted by its column kind and its row kind, with the facts' money decimals
      // and language.
      const std::string text = cell_text(row[column.field], column.kind, kind, facts.money_decimals, facts.language);
      // Date cells get their own class so that print styles keep them on one line.
      out << (aligns_right(column.kind)                ? "<td class=\"number\">"
              : column.kind == frame::ColumnKind::Date ? "<td class=\"date\">"
                                                       : "<td>")
          << markup_escape(text) << "</td>";
    }
    out << "</tr>\n";
  }
  out << "</tbody>\n</table>\n";
}

}  // namespace

// The class names match the tr rules written by write_style.
std::string_view row_class(frame::RowKind kind) {
  switch (kind) {
    case frame::RowKind::Detail: return "";
    case frame::RowKind::Opening: return "opening";
    case frame::RowKind::Subtotal: return "subtotal";
    case frame::RowKind::YearToDate: return "year-to-date";
    case frame::RowKind::Total: return "total";
    case frame::RowKind::Share: return "share";
  }
  // Reached only for a value outside the listed kinds.
  return "";
}

void write_html(std::ostream& out, const std::vector<DocumentTable>& tables, const ReportFacts& facts) {
  // "en" maps to en and "cht" to zh-Hant; any other language is declared zh-Hans.
  out << "<!DOCTYPE html>\n<html lang=\""
      << (facts.language == "en"    ? "en"
          : facts.language == "cht" ? "zh-Hant"
                                    : "zh-Hans")
      << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << markup_escape(facts.title) << "</title>\n";
  write_style(out, facts);
  out << "</head>\n<body>\n<h1>" << markup_escape(facts.title) << "</h1>\n<div class=\"facts\">\n";
  // The parameter table is left out entirely when there are no parameters.
  if (!facts.parameters.empty()) {
    out << "<table class=\"parameters\">\n";
    for (const auto& [name, value] : facts.parameters) {
      out << "<tr><td>" << markup_escape(name) << "</td><td>" << markup_escape(value) << "</td></tr>\n";
    }
    out << "</table>\n";
  }
  // No run-time line is written when the facts carry no time.
  if (!facts.run_time.empty()) {
    out << "<p class=\"run-time\">" << markup_escape(word(Word::RunAt, facts.language)) << " "
        << markup_escape(facts.run_time) << "</p>\n";
  }
  out << "</div>\n";
  for (const DocumentTable& table : tables) {
    out << "<h2>" << markup_escape(table.caption) << "</h2>\n";
    // A chart, when table_chart yields one, is written between the caption and the grid.
    if (std::optional<std::string> chart = table_chart(table, facts.money_decimals, facts.language)) out << *chart;
    write_html_table(out, table, facts);
  }
  out << "</body>\n</html>\n";
}

}  // namespace qomar::outputs
