/*
 * Writes a report's tables to an xlsx workbook through libxlsxwriter. write_xlsx adds one sheet
 * per table, named through sheet_name, and write_table fills that sheet cell by cell. For each
 * value it picks a CellStyle and tracks the column's widest shown text, and sets the column widths
 * once every row is written. One Formats cache serves all the sheets, so each style and weight
 * combination becomes a single workbook format. On any failure the workbook is closed and the
 * partial file removed before the error is rethrown.
 */
#include "cli/xlsx_output.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "call/output.h"
#include "call/row_kind.h"
#include "platform/text.h"

namespace qomar::cli {
namespace {

constexpr lxw_row_t kMaxRows = 1048576;  // rows of a sheet, the header included
// The widest a column may be set, in character units, so one long text cannot stretch its column
// without limit.
constexpr double kMaxColumnWidth = 60;

enum class CellStyle { Text, Number, Money, Date, DateTime };

// The workbook's formats, made once per style and weight.
class Formats {
 public:
  Formats(lxw_workbook* workbook, int money_decimals) : workbook_(workbook), money_decimals_(money_decimals) {}

  lxw_format* get(CellStyle style, bool bold) {
    // operator[] inserts a null pointer the first time a key is used. The reference is then filled
    // in, so later calls return the cached format.
    lxw_format*& format = formats_[{style, bold}];
    if (format) return format;
    format = workbook_add_format(workbook_);
    if (bold) format_set_bold(format);
    switch (style) {
      case CellStyle::Text:
      case CellStyle::Number: break;
      case CellStyle::Money: {
        // With 2 decimals the code is "#,##0.00"; with 0 decimals it is "#,##0".
        const std::string code = money_decimals_ > 0 ? "#,##0." + std::string(money_decimals_, '0') : "#,##0";
        format_set_num_format(format, code.c_str());
        break;
      }
      case CellStyle::Date: format_set_num_format(format, "yyyy-mm-dd"); break;
      case CellStyle::DateTime: format_set_num_format(format, "yyyy-mm-dd hh:mm:ss"); break;
    }
    return format;
  }

 private:
  lxw_workbook* workbook_;
  int money_decimals_;
  std::map<std::pair<CellStyle, bool>, lxw_format*> formats_;
};

// A sheet name Excel accepts: at most 31 characters, none of []:*?/\, unique
// within the workbook ignoring letter case.
std::string sheet_name(const std::string& wanted, std::set<std::string>& taken) {
  std::string base;
  // Each forbidden character is replaced by '_'; for example, "AR/AP" becomes "AR_AP".
  for (char c : wanted) base += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
  if (base.empty()) base = "Sheet";
  // Cuts to at most `bytes` bytes, then drops trailing continuation bytes and a trailing lead
  // byte, so the name never ends in part of a character.
  auto cut = [](std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    text.resize(bytes);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80)) text.pop_back();  // a cut lead byte
    return text;
  };
  std::string name = cut(base, 31);
  // Names are compared in lower case, so a second "Sales" or "sales" becomes "sales (2)". Room for
  // the suffix is taken from the base, so the result stays within 31 bytes.
  for (int n = 2; taken.contains(to_lower_ascii(name)); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    name = cut(base, 31 - suffix.size()) + suffix;
  }
  taken.insert(to_lower_ascii(name));
  return name;
}

// Characters of a UTF-8 text (document properties hold at most 255).
std::size_t utf8_length(const std::string& text) {
  // Counts every byte that is not a continuation byte, which is one per character.
  return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// A value whose time parts are all zero gets the date-only format.
bool has_time(const db::DateTime& t) { return t.hour != 0 || t.minute != 0 || t.second != 0 || t.millisecond != 0; }

// The columns a value takes as the sheet shows it.
double shown_width(const db::Value& cell, CellStyle style, int money_decimals) {
  if (db::is_null(cell)) return 0;
  if (style == CellStyle::Date) return 10;
  if (style == CellStyle::DateTime) return 19;
  const std::string text = call::value_text(cell);
  if (style != CellStyle::Money) return call::display_width(text);
  // Grouped, with the currency's decimals: digits, separators, the point and the sign.
  const std::size_t point = text.find('.');
  // For example, "-1234567.5" with 2 decimals gives 7 digits and (7-1)/3 = 2 separators, plus 3
  // for the point and decimals and 1 for the sign: 13, the length of "-1,234,567.50".
  const std::size_t digits = (point == std::string::npos ? text.size() : point) - (text[0] == '-' ? 1 : 0);
  const std::size_t separators = (digits - 1) / 3;
  return static_cast<double>(digits + separators + (money_decimals > 0 ? money_decimals + 1 : 0) +
                             (text[0] == '-' ? 1 : 0));
}

void check(lxw_error error, const std::string& file) {
  if (error != LXW_NO_ERROR) throw std::runtime_error("--out " + file + ": " + lxw_strerror(error));
}

void write_table(lxw_worksheet* sheet, Formats& formats, const db::Rowset& table, int money_decimals,
                 const std::string& file) {
  // The +1 is the header row, so a sheet holds at most 1048575 data rows.
  if (table.rows.size() + 1 > kMaxRows) {
    throw std::runtime_error("--out " + file + ": " + std::to_string(table.rows.size()) +
                             " rows do not fit a sheet (at most " + std::to_string(kMaxRows - 1) + ")");
  }
  std::vector<double> widths(table.columns.size(), 0);
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    check(worksheet_write_string(sheet, 0, c, table.columns[c].name.c_str(), formats.get(CellStyle::Text, true)), file);
    widths[c] = call::display_width(table.columns[c].name);
  }
  // Freezes the first row, so the header stays in view while scrolling.
  worksheet_freeze_panes(sheet, 1, 0);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<db::Value>& row = table.rows[r];
    // Every row that row_kind does not class as a detail row, such as a subtotal or total row, is
    // written in bold.
    const bool bold = call::row_kind(row) != call::RowKind::Detail;
    const auto at = static_cast<lxw_row_t>(r + 1);
    for (std::size_t c = 0; c < row.size(); ++c) {
      const db::Value& cell = row[c];
      CellStyle style = CellStyle::Text;
      lxw_error written = LXW_NO_ERROR;
      if (db::is_null(cell)) {
        // A null in a bold row is written as a formatted blank cell, so the bold style covers the
        // whole row; a null in a detail row is left unwritten.
        if (bold) written = worksheet_write_blank(sheet, at, c, formats.get(style, bold));
      } else if (const auto* text = std::get_if<std::string>(&cell)) {
        written = worksheet_write_string(sheet, at, c, text->c_str(), formats.get(style, bold));
      } else if (const auto* flag = std::get_if<bool>(&cell)) {
        written = worksheet_write_boolean(sheet, at, c, *flag, formats.get(style, bold));
      } else if (const auto* date = std::get_if<db::DateTime>(&cell)) {
        style = has_time(*date) ? CellStyle::DateTime : CellStyle::Date;
        // lxw_datetime takes seconds as a double, so the milliseconds are folded into the
        // fraction: 5 s and 250 ms become 5.25.
        lxw_datetime when{date->year, date->month,  date->day,
                          date->hour, date->minute, date->second + date->millisecond / 1000.0};
        written = worksheet_write_datetime(sheet, at, c, &when, formats.get(style, bold));
      } else {
        // A spreadsheet number is a binary floating-point number: money is
        // converted from its exact decimal text only here, at the file.
        // Money arrives as an exact decimal (a Currency value), in a money column or among other values.
        const bool money = std::holds_alternative<db::Decimal>(cell) || table.columns[c].type == db::SqlType::Money ||
                           table.columns[c].type == db::SqlType::SmallMoney;
        style = money ? CellStyle::Money : CellStyle::Number;
        // The number is parsed from the value's text.
        written = worksheet_write_number(sheet, at, c, std::strtod(call::value_text(cell).c_str(), nullptr),
                                         formats.get(style, bold));
      }
      check(written, file);
      // The width is measured in the style the cell was actually written with, so dates count
      // their formatted length.
      widths[c] = std::max(widths[c], shown_width(cell, style, money_decimals));
    }
  }
  for (std::size_t c = 0; c < widths.size(); ++c) {
    // Two columns of padding are added, and the width is capped at kMaxColumnWidth.
    check(worksheet_set_column(sheet, c, c, std::min(widths[c] + 2, kMaxColumnWidth), nullptr), file);
  }
}

}  // namespace

void write_xlsx(const std::string& file, const std::vector<call::NamedRowset>& tables, const ReportFacts& facts) {
  lxw_workbook* workbook = workbook_new(file.c_str());
  if (!workbook) throw std::runtime_error("--out " + file + ": cannot create the workbook");
  try {
    Formats formats(workbook, facts.money_decimals);
    std::set<std::string> taken;
    for (const call::NamedRowset& table : tables) {
      lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheet_name(table.name, taken).c_str());
      if (!sheet) throw std::runtime_error("--out " + file + ": cannot add a sheet for " + table.name);
      write_table(sheet, formats, table.rowset, facts.money_decimals, file);
    }
    if (tables.empty()) workbook_add_worksheet(workbook, nullptr);  // a workbook holds at least one sheet
    std::string comments;
    for (const auto& [name, value] : facts.parameters) {
      // Every parameter goes into the comments, joined as "a=1; b=2".
      comments += (comments.empty() ? "" : "; ") + name + "=" + value;
      // A parameter too long for a custom property (a list of branches) is in the comments only.
      if (!value.empty() && utf8_length(name) <= 255 && utf8_length(value) <= 255) {
        // A parameter with an empty value is kept out of the custom properties.
        check(workbook_set_custom_property_string(workbook, name.c_str(), value.c_str()), file);
      }
    }
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(facts.title.c_str());
    properties.comments = const_cast<char*>(comments.c_str());
    check(workbook_set_properties(workbook, &properties), file);
  } catch (...) {
    // Closing frees the workbook even on failure, and the file is then removed, so no half-written
    // workbook is left behind.
    workbook_close(workbook);
    std::remove(file.c_str());
    throw;
  }
  // The file is written when the workbook is closed, so a write error shows up here.
  check(workbook_close(workbook), file);
}

}  // namespace qomar::cli
