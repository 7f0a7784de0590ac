/*
 * Writes rowsets as CSV, JSON or an aligned table, all through RowSource. write_results keeps the
 * rowsets, write_rowsets wraps each one in a RowsetSource, and write_sources dispatches on the
 * format. Each writer rewinds a source before reading it. The table reads each source twice, first
 * to measure widths and find numeric columns, then to print. CSV and the table share value_text
 * for a cell's text, JSON formats each type itself, and display_width decodes UTF-8 to size table
 * cells.
 */
#include "call/output.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/db/civil_date.h"
#include "platform/db/decimal_text.h"

namespace qomar::call {
namespace {

std::string double_text(double value) {
  char buffer[512];
  // Shortest text that reads back as the same double, without an exponent.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // On failure it falls back to std::to_string, which always prints six decimals.
  if (ec != std::errc()) return std::to_string(value);
  return std::string(buffer, end);
}

// bool counts as a number, so a bit column is right-aligned in the table.
bool is_number(const db::Value& v) {
  return std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v) ||
         std::holds_alternative<db::Decimal>(v) || std::holds_alternative<bool>(v);
}

// ---- CSV -------------------------------------------------------------------

void write_csv_field(std::ostream& out, std::string_view text, bool quote_empty) {
  // Example: say "hi" is written as "say ""hi""", quoted and with each quote doubled.
  const bool quote = (quote_empty && text.empty()) || text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) {
    out << text;
    return;
  }
  out << '"';
  for (char c : text) {
    if (c == '"') out << '"';
    out << c;
  }
  out << '"';
}

void write_csv(std::ostream& out, const std::vector<RowSource*>& sources) {
  for (size_t r = 0; r < sources.size(); ++r) {
    RowSource& source = *sources[r];
    const std::vector<db::Column>& columns = source.columns();
    // The previous rowset ended with CRLF, so this CRLF leaves one empty line between rowsets.
    if (r > 0) out << "\r\n";
    for (size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) out << ',';
      write_csv_field(out, columns[c].name, false);
    }
    out << "\r\n";
    source.rewind();
    // The header row is written even when the rowset has no rows.
    while (const std::vector<db::Value>* row = source.next()) {
      for (size_t c = 0; c < row->size(); ++c) {
        if (c > 0) out << ',';
        // An empty string is "" so that it differs from NULL, an empty field.
        write_csv_field(out, value_text((*row)[c]), std::holds_alternative<std::string>((*row)[c]));
      }
      out << "\r\n";
    }
  }
}

// ---- JSON ------------------------------------------------------------------

std::string json_string(std::string_view text) {
  // Non-ASCII is kept as UTF-8, and invalid bytes become U+FFFD instead of making dump throw.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string json_value(const db::Value& v) {
  if (db::is_null(v)) return "null";
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  // NaN and infinities are not JSON numbers, so they print as null.
  if (auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? double_text(*d) : "null";
  if (auto* s = std::get_if<std::string>(&v)) return json_string(*s);
  if (auto* dt = std::get_if<db::DateTime>(&v)) return json_string(db::datetime_text(*dt));
  // Only int64 and Decimal remain here.
  return value_text(v);  // integers and exact decimals: their plain text is a JSON number
}

void write_json(std::ostream& out, const std::vector<RowSource*>& sources) {
  out << "[";
  for (size_t r = 0; r < sources.size(); ++r) {
    RowSource& source = *sources[r];
    out << (r > 0 ? ",\n  [" : "\n  [");
    std::vector<std::string> keys;
    for (const auto& column : source.columns()) keys.push_back(json_string(column.name));
    bool any_row = false;
    source.rewind();
    while (const std::vector<db::Value>* row = source.next()) {
      out << (any_row ? ",\n    {" : "\n    {");
      for (size_t c = 0; c < row->size(); ++c) {
        out << (c > 0 ? ", " : "") << keys[c] << ": " << json_value((*row)[c]);
      }
      out << "}";
      any_row = true;
    }
    // An empty rowset closes on its own line as "[]".
    out << (any_row ? "\n  ]" : "]");
  }
  // No rowsets at all gives "[]".
  out << (sources.empty() ? "]\n" : "\n]\n");
}

// ---- table -----------------------------------------------------------------

std::string table_cell(const db::Value& v) {
  // NULL is spelled out so it differs from an empty string, which shows as blank.
  if (db::is_null(v)) return "NULL";
  std::string text = value_text(v);
  // Line breaks and tabs would break the alignment.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  return text;
}

void write_table(std::ostream& out, const std::vector<RowSource*>& sources) {
  for (size_t r = 0; r < sources.size(); ++r) {
    RowSource& source = *sources[r];
    const std::vector<db::Column>& columns = source.columns();
    if (r > 0) out << "\n";
    const size_t n = columns.size();
    std::vector<int> width(n, 0);
    // A column is right-aligned when it holds numbers and nothing else.
    std::vector<bool> numbers(n, false), others(n, false);
    // Widths start at the header so a short column still fits its name.
    for (size_t c = 0; c < n; ++c) width[c] = display_width(columns[c].name);
    // The first pass sizes the columns; the second prints the cells again.
    size_t row_count = 0;
    source.rewind();
    while (const std::vector<db::Value>* row = source.next()) {
      for (size_t c = 0; c < n; ++c) {
        const db::Value& value = (*row)[c];
        // Nulls affect neither side, so numbers mixed with nulls still align right, while an
        // all-null column aligns left.
        if (!db::is_null(value)) (is_number(value) ? numbers : others)[c] = true;
        width[c] = std::max(width[c], display_width(table_cell(value)));
      }
      ++row_count;
    }
    std::string text;
    auto write_cell = [&](size_t c, std::string_view cell) {
      // Never negative, because width[c] is the largest cell in the column: width 7 with "12.50"
      // (5) gives a gap of 2.
      const auto gap = static_cast<size_t>(width[c] - display_width(cell));
      const bool right = numbers[c] && !others[c];
      if (c > 0) text += "  ";
      if (right) text.append(gap, ' ');
      text += cell;
      if (!right) text.append(gap, ' ');
    };
    // Trailing spaces are dropped, so a left-aligned last column is not padded.
    auto end_line = [&] {
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out << text << "\n";
      text.clear();
    };
    for (size_t c = 0; c < n; ++c) write_cell(c, columns[c].name);
    end_line();
    for (size_t c = 0; c < n; ++c) write_cell(c, std::string(static_cast<size_t>(width[c]), '-'));
    end_line();
    source.rewind();
    while (const std::vector<db::Value>* row = source.next()) {
      for (size_t c = 0; c < n; ++c) write_cell(c, table_cell((*row)[c]));
      end_line();
    }
    // Example: "(1 row)", "(0 rows)".
    out << "(" << row_count << (row_count == 1 ? " row)\n" : " rows)\n");
  }
}

// Decodes one UTF-8 sequence at `s[i]`; a malformed byte reads as itself.
char32_t next_code_point(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The length comes from the lead byte's high bits: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
  // 11110xxx is 4. A continuation or invalid lead gives 0.
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  // A bad lead or a sequence cut off at the end uses one byte, whose value is returned as the code
  // point.
  if (length == 0 || i + length > s.size()) {
    ++i;
    return b0;
  }
  // The mask keeps the lead's payload bits: for length 2 it is 0x1F, so C3 A9 gives 0x03, then
  // (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    // A bad continuation uses only the lead; the following bytes are read again on their own.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += length;
  return cp;
}

struct Range {
  char32_t first, last;
};

// A linear scan; the tables are short.
bool in(const Range* begin, const Range* end, char32_t cp) {
  return std::any_of(begin, end, [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

int code_point_width(char32_t cp) {
  static const Range kZero[] = {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x1AB0, 0x1AFF},
                                {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064},
                                {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}};
  // East Asian Wide (W) and Fullwidth (F) blocks.
  static const Range kWide[] = {{0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},  {0x2E80, 0x303E},
                                {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},  {0xA000, 0xA4CF},
                                {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},  {0xFE10, 0xFE19},
                                {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},  {0x1F300, 0x1F64F},
                                {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};
  // Zero width is tested first, then wide; every other code point is one column.
  if (in(std::begin(kZero), std::end(kZero), cp)) return 0;
  if (in(std::begin(kWide), std::end(kWide), cp)) return 2;
  return 1;
}

}  // namespace

// Matching is exact, so "CSV" is rejected.
std::optional<OutputFormat> parse_output_format(std::string_view name) {
  if (name == "csv") return OutputFormat::Csv;
  if (name == "json") return OutputFormat::Json;
  if (name == "table") return OutputFormat::Table;
  return std::nullopt;
}

std::string value_text(const db::Value& v) {
  if (db::is_null(v)) return "";
  if (auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  // A bit prints as 1/0 here; JSON writes true/false itself.
  if (auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
  if (auto* d = std::get_if<double>(&v)) return double_text(*d);
  if (auto* dec = std::get_if<db::Decimal>(&v)) return db::decimal_to_string(*dec);
  if (auto* dt = std::get_if<db::DateTime>(&v)) return db::datetime_text(*dt);
  // Only the string alternative remains; std::get throws bad_variant_access for any other.
  return std::get<std::string>(v);
}

int display_width(std::string_view utf8) {
  int width = 0;
  for (size_t i = 0; i < utf8.size();) {
    // An ASCII character is one column wide, a control character too.
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++width;
      ++i;
      continue;
    }
    // next_code_point moves i past the whole sequence, or past one byte when malformed.
    width += code_point_width(next_code_point(utf8, i));
  }
  return width;
}

void write_sources(std::ostream& out, const std::vector<RowSource*>& sources, OutputFormat format) {
  switch (format) {
    case OutputFormat::Csv: write_csv(out, sources); break;
    case OutputFormat::Json: write_json(out, sources); break;
    case OutputFormat::Table: write_table(out, sources); break;
  }
}

void write_rowsets(std::ostream& out, const std::vector<const db::Rowset*>& rowsets, OutputFormat format) {
  std::vector<RowsetSource> sources;
  sources.reserve(rowsets.size());
  for (const db::Rowset* rowset : rowsets) sources.emplace_back(*rowset);
  std::vector<RowSource*> pointers;
  pointers.reserve(sources.size());
  // Pointers are taken only after every source is built, so no reallocation can leave one
  // dangling.
  for (RowsetSource& source : sources) pointers.push_back(&source);
  write_sources(out, pointers, format);
}

void write_results(std::ostream& out, const std::vector<db::Result>& results, OutputFormat format) {
  std::vector<const db::Rowset*> rowsets;
  // Non-rowset results, such as row counts, are skipped.
  for (const db::Result& result : results)
    if (result.is_rowset) rowsets.push_back(&result.rowset);
  write_rowsets(out, rowsets, format);
}

}  // namespace qomar::call
