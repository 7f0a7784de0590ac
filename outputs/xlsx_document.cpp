/*
 * Writes document tables to an .xlsx workbook through libxlsxwriter. write_xlsx creates the
 * workbook and adds one sheet per table under a sanitized, unique name, filled by write_sheet. It
 * then sets the custom and document properties. A single Formats cache, shared by all sheets,
 * builds each style and weight pair once. write_sheet puts the report facts in rows 0 to 2 and the
 * captions at kHeaderRow, then the data rows as date, number or text cells, then the widths, the
 * autofilter and the print setup. Every library error goes through check, which throws; write_xlsx
 * then closes the workbook and removes the partial file before rethrowing.
 */
#include "outputs/xlsx_document.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "call/output.h"
#include "outputs/cell_text.h"
#include "outputs/row_kinds.h"
#include "outputs/words.h"
#include "platform/text.h"

namespace qomar::outputs {
namespace {

// Row indexes are zero-based, so the captions are on row 4 and the data starts on row 5.
constexpr lxw_row_t kHeaderRow = 4;  // below the title, the parameters, the run time and a blank row
// Excel's fixed row limit per sheet.
constexpr lxw_row_t kMaxRows = 1048576;
constexpr double kMaxColumnWidth = 60;
constexpr uint8_t kPaperA4 = 9;

enum class CellStyle { Text, Number, Money, Percent, Date, DateTime, Header, Title };
enum class Weight { Plain, Bold, Italic };

// The workbook's formats, made once per style and weight.
class Formats {
 public:
  Formats(lxw_workbook* workbook, int money_decimals) : workbook_(workbook), money_decimals_(money_decimals) {}

  lxw_format* get(CellStyle style, Weight weight) {
    // operator[] inserts a null pointer on the first lookup of a pair, so null means "not made
    // yet". The reference stores the new format straight into the map.
    lxw_format*& format = formats_[{style, weight}];
    if (format) return format;
    format = workbook_add_format(workbook_);
    if (weight == Weight::Bold) format_set_bold(format);
    if (weight == Weight::Italic) format_set_italic(format);
    switch (style) {
      case CellStyle::Text:
      case CellStyle::Number: break;
      case CellStyle::Money: {
        // With 2 decimals the code is "#,##0.00"; with 0 (or fewer) it is "#,##0".
        const std::string code = money_decimals_ > 0 ? "#,##0." + std::string(money_decimals_, '0') : "#,##0";
        format_set_num_format(format, code.c_str());
        break;
      }
      // The quoted percent sign is literal text, so Excel shows the value with two decimals and
      // does not multiply it by 100.
      case CellStyle::Percent: format_set_num_format(format, "0.00\"%\""); break;
      case CellStyle::Date: format_set_num_format(format, "yyyy-mm-dd"); break;
      case CellStyle::DateTime: format_set_num_format(format, "yyyy-mm-dd hh:mm:ss"); break;
      case CellStyle::Header:
        format_set_bold(format);
        format_set_bg_color(format, 0xE8EDF3);
        format_set_bottom(format, LXW_BORDER_THIN);
        break;
      case CellStyle::Title:
        format_set_bold(format);
        format_set_font_size(format, 14);
        break;
    }
    return format;
  }

 private:
  lxw_workbook* workbook_;
  int money_decimals_;
  std::map<std::pair<CellStyle, Weight>, lxw_format*> formats_;
};

// A sheet name Excel accepts: at most 31 characters, none of []:*?/\, unique
// within the workbook ignoring letter case.
std::string sheet_name(const std::string& wanted, std::set<std::string>& taken) {
  std::string base;
  for (char c : wanted) base += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
  if (base.empty()) base = "Sheet";
  // cut shortens to a byte count, then drops trailing continuation bytes and a dangling lead byte.
  // For three 3-byte characters cut to 4 bytes, the stray lead byte is dropped and 3 bytes remain.
  auto cut = [](std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    text.resize(bytes);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80)) text.pop_back();  // a cut lead byte
    return text;
  };
  // The limit is counted in bytes, which never exceeds 31 characters.
  std::string name = cut(base, 31);
  // Taken names are compared in lowercase ASCII. A second "Sales" becomes "Sales (2)", a third
  // "Sales (3)". The base is re-cut to leave room for the suffix within 31 bytes.
  for (int n = 2; taken.contains(to_lower_ascii(name)); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    name = cut(base, 31 - suffix.size()) + suffix;
  }
  // Records the name so that later tables with the same caption get a suffix.
  taken.insert(to_lower_ascii(name));
  return name;
}

// Characters of a UTF-8 text (document properties hold at most 255).
std::size_t utf8_length(const std::string& text) {
  // Counts the bytes that are not continuation bytes (10xxxxxx), one per character start; two
  // 3-byte characters count 2.
  return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// A value at exactly midnight, milliseconds included, is written as a date without a time.
bool has_time(const db::DateTime& t) { return t.hour != 0 || t.minute != 0 || t.second != 0 || t.millisecond != 0; }

// A header or footer text: '&' doubled, at most 255 bytes (whole characters).
std::string header_text(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    escaped += c;
    // A single '&' would start an Excel header or footer control code, so a literal one is
    // doubled.
    if (c == '&') escaped += '&';
  }
  // The text is cut to 200 bytes, whole characters only, which leaves room under 255 for the
  // control codes added around it.
  if (escaped.size() > 200) {
    escaped.resize(200);
    while (!escaped.empty() && (static_cast<unsigned char>(escaped.back()) & 0xC0) == 0x80) escaped.pop_back();
    if (!escaped.empty() && (static_cast<unsigned char>(escaped.back()) & 0x80)) escaped.pop_back();
  }
  return escaped;
}

// "Page %1 of %2" with Excel's page fields.
std::string page_footer(std::string_view language) {
  std::string pattern = header_text(std::string(word(Word::Page, language)));
  // In Excel footers &P is the current page, &N is the page count and &C centres the section.
  pattern.replace(pattern.find("%1"), 2, "&P");
  pattern.replace(pattern.find("%2"), 2, "&N");
  return "&C" + pattern;
}

void check(lxw_error error, const std::string& file) {
  if (error != LXW_NO_ERROR) throw std::runtime_error("--out " + file + ": " + lxw_strerror(error));
}

Weight weight_of(frame::RowKind kind) {
  switch (kind) {
    case frame::RowKind::Subtotal:
    case frame::RowKind::Total: return Weight::Bold;
    case frame::RowKind::Opening:
    case frame::RowKind::YearToDate:
    case frame::RowKind::Share: return Weight::Italic;
    case frame::RowKind::Detail: break;
  }
  return Weight::Plain;
}

// Examples: a DocumentMoney column gives Percent on a Share row and Money on a Detail row; a Text
// column holding a Decimal gives Money; a Number column gives Number.
CellStyle number_style(frame::ColumnKind column, frame::RowKind row, const db::Value& cell) {
  // Money arrives as an exact decimal (a Currency value), in a money column or among other values.
  const bool money = column == frame::ColumnKind::LocalMoney || column == frame::ColumnKind::DocumentMoney ||
                     (column == frame::ColumnKind::Text && std::holds_alternative<db::Decimal>(cell));
  if (column == frame::ColumnKind::Percentage || (money && row == frame::RowKind::Share)) return CellStyle::Percent;
  return money ? CellStyle::Money : CellStyle::Number;
}

void write_facts(lxw_worksheet* sheet, Formats& formats, const ReportFacts& facts, const std::string& file) {
  check(worksheet_write_string(sheet, 0, 0, facts.title.c_str(), formats.get(CellStyle::Title, Weight::Plain)), file);
  std::string parameters;
  for (const auto& [name, value] : facts.parameters) {
    // Parameters are joined as "name: value; name: value" in the order facts.parameters yields
    // them.
    parameters += (parameters.empty() ? "" : "; ") + name + ": " + value;
  }
  check(worksheet_write_string(sheet, 1, 0, parameters.c_str(), nullptr), file);
  // Without a run time, row 2 stays blank.
  if (!facts.run_time.empty()) {
    const std::string run = std::string(word(Word::RunAt, facts.language)) + " " + facts.run_time;
    check(worksheet_write_string(sheet, 2, 0, run.c_str(), nullptr), file);
  }
}

void write_sheet(lxw_worksheet* sheet, Formats& formats, const DocumentTable& table, const ReportFacts& facts,
                 const std::string& file) {
  const db::Rowset& rowset = *table.rowset;
  // The last data row lands at index kHeaderRow + rows, so at most 1048576 − 4 − 1 = 1048571 rows
  // fit.
  if (kHeaderRow + rowset.rows.size() + 1 > kMaxRows) {
    throw std::runtime_error("--out " + file + ": " + std::to_string(rowset.rows.size()) +
                             " rows do not fit a sheet (at most " + std::to_string(kMaxRows - kHeaderRow - 1) + ")");
  }
  write_facts(sheet, formats, facts, file);
  const auto column_count = static_cast<lxw_col_t>(table.columns.size());
  std::vector<double> widths(table.columns.size(), 0);
  for (lxw_col_t c = 0; c < column_count; ++c) {
    check(worksheet_write_string(sheet, kHeaderRow, c, table.columns[c].caption.c_str(),
                                 formats.get(CellStyle::Header, Weight::Bold)),
          file);
    // The extra 2 leaves room for the autofilter's drop-down button.
    widths[c] = call::display_width(table.columns[c].caption) + 2;  // the filter's button
  }
  // Everything above the first data row stays visible while scrolling: the title, the facts and
  // the captions.
  worksheet_freeze_panes(sheet, kHeaderRow + 1, 0);
  // Outline levels are set only when some row is a subtotal or total; a flat table gets no
  // grouping.
  const bool nested = std::any_of(table.row_kinds.begin(), table.row_kinds.end(), is_summary);
  for (std::size_t r = 0; r < rowset.rows.size(); ++r) {
    const std::vector<db::Value>& row = rowset.rows[r];
    const frame::RowKind kind = table.row_kinds[r];
    const Weight weight = weight_of(kind);
    const auto at = static_cast<lxw_row_t>(kHeaderRow + 1 + r);
    if (nested) {
      // The fields are hidden, level and collapsed: the row stays visible and expanded at
      // outline_levels[r], which is indexed in step with the rows.
      lxw_row_col_options outline{0, static_cast<uint8_t>(table.outline_levels[r]), 0};
      check(worksheet_set_row_opt(sheet, at, LXW_DEF_ROW_HEIGHT, nullptr, &outline), file);
    }
    for (lxw_col_t c = 0; c < column_count; ++c) {
      const DocumentColumn& column = table.columns[c];
      const db::Value& cell = row[column.field];
      lxw_error written = LXW_NO_ERROR;
      // shown is both what the string branch writes and what the width calculation measures.
      std::string shown = cell_text(cell, column.kind, kind, facts.money_decimals, facts.language);
      if (db::is_null(cell)) {
        // A null cell in a plain row is left untouched; in a bold or italic row it is written
        // blank with that weight, so the row's style covers empty cells too.
        if (weight != Weight::Plain)
          written = worksheet_write_blank(sheet, at, c, formats.get(CellStyle::Text, weight));
      } else if (const auto* date = std::get_if<db::DateTime>(&cell)) {
        const CellStyle style = has_time(*date) ? CellStyle::DateTime : CellStyle::Date;
        // The width of a date cell is measured on its number format pattern, which is as long as
        // the date it displays.
        shown = style == CellStyle::Date ? "yyyy-mm-dd" : "yyyy-mm-dd hh:mm:ss";
        lxw_datetime when{date->year, date->month,  date->day,
                          date->hour, date->minute, date->second + date->millisecond / 1000.0};
        written = worksheet_write_datetime(sheet, at, c, &when, formats.get(style, weight));
      } else if (amount_of(cell) && column.kind != frame::ColumnKind::Flag &&
                 (column.kind != frame::ColumnKind::Text || std::holds_alternative<db::Decimal>(cell))) {
        // A spreadsheet number is a binary floating-point number: money is
        // converted from its exact decimal text only here, at the file.
        written = worksheet_write_number(sheet, at, c, std::strtod(call::value_text(cell).c_str(), nullptr),
                                         formats.get(number_style(column.kind, kind, cell), weight));
      } else {
        // Flag columns, Text columns holding anything but a Decimal, and values for which
        // amount_of is false are written as their cell_text.
        written = worksheet_write_string(sheet, at, c, shown.c_str(), formats.get(CellStyle::Text, weight));
      }
      check(written, file);
      // Each column grows to its longest shown text across all rows.
      widths[c] = std::max(widths[c], static_cast<double>(call::display_width(shown)));
    }
  }
  for (lxw_col_t c = 0; c < column_count; ++c) {
    // Two characters of padding, capped at 60: a widest text of 10 gives 12, and one of 70 gives
    // 60.
    check(worksheet_set_column(sheet, c, c, std::min(widths[c] + 2, kMaxColumnWidth), nullptr), file);
  }
  if (column_count > 0) {
    // The filter spans the header through the last data row; with no rows it covers the header
    // alone. It is skipped when there are no columns, since column_count - 1 would wrap.
    check(worksheet_autofilter(sheet, kHeaderRow, 0, static_cast<lxw_row_t>(kHeaderRow + rowset.rows.size()),
                               column_count - 1),
          file);
  }
  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, kPaperA4);
  // Fitted one page wide and as many pages tall as needed.
  worksheet_fit_to_pages(sheet, 1, 0);
  check(worksheet_repeat_rows(sheet, kHeaderRow, kHeaderRow), file);
  // &C centres the title and &"-,Bold" sets it bold in the default font.
  check(worksheet_set_header(sheet, ("&C&\"-,Bold\"" + header_text(facts.title)).c_str()), file);
  check(worksheet_set_footer(sheet, page_footer(facts.language).c_str()), file);
}

}  // namespace

void write_xlsx(const std::string& file, const std::vector<DocumentTable>& tables, const ReportFacts& facts) {
  lxw_workbook* workbook = workbook_new(file.c_str());
  // workbook_new returns null when the workbook cannot be created.
  if (!workbook) throw std::runtime_error("--out " + file + ": cannot create the workbook");
  try {
    Formats formats(workbook, facts.money_decimals);
    std::set<std::string> taken;
    for (const DocumentTable& table : tables) {
      lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheet_name(table.caption, taken).c_str());
      if (!sheet) throw std::runtime_error("--out " + file + ": cannot add a sheet for " + table.caption);
      write_sheet(sheet, formats, table, facts, file);
    }
    // With no tables, an unnamed sheet is added and gets the library's default name.
    if (tables.empty()) workbook_add_worksheet(workbook, nullptr);  // a workbook holds at least one sheet
    std::string comments;
    for (const auto& [name, value] : facts.parameters) {
      comments += (comments.empty() ? "" : "; ") + name + ": " + value;
      // A parameter too long for a custom property (a list of branches) is in the comments only.
      if (!value.empty() && utf8_length(name) <= 255 && utf8_length(value) <= 255) {
        check(workbook_set_custom_property_string(workbook, name.c_str(), value.c_str()), file);
      }
    }
    lxw_doc_properties properties{};
    // The property fields are non-const char pointers; facts and comments outlive the
    // workbook_set_properties call.
    properties.title = const_cast<char*>(facts.title.c_str());
    properties.subject = const_cast<char*>(facts.method.c_str());
    properties.comments = const_cast<char*>(comments.c_str());
    check(workbook_set_properties(workbook, &properties), file);
  } catch (...) {
    // The workbook is closed before its file is removed, ignoring any error from close, and then
    // the original exception is rethrown.
    workbook_close(workbook);
    std::remove(file.c_str());
    throw;
  }
  // Closing is where the file is written out, so its error is checked too.
  check(workbook_close(workbook), file);
}

}  // namespace qomar::outputs
