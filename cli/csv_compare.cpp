/*
 * Parses csv text into records, groups them into rowsets and compares a recorded output with an
 * actual one, returning readable difference lines. csv_records splits the bytes into fields and
 * lines, keeping whether each field was quoted and whether each line ended with CRLF. csv_rowsets
 * uses those two facts to tell a "[name]" line and a one-line value from a rowset's header and
 * rows. compare_csv_outputs pairs the rowsets by position and hands each pair to compare_rowset,
 * which appends to one shared list.
 */
#include "cli/csv_compare.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace qomar::cli {
namespace {

// A field as the comparator shows it: NULL, or its text in double quotes.
std::string shown(const CsvField* field) {
  // A null pointer is a field that one row lacks and the other has; it is shown apart from NULL so
  // that a shorter row is not mistaken for an empty value.
  if (field == nullptr) return "(no field)";
  if (!field->quoted && field->text.empty()) return "NULL";
  std::string text = "\"";
  for (char c : field->text) {
    text += c;
    // Inner quotes are doubled as in csv, so a"b shows as "a""b".
    if (c == '"') text += '"';
  }
  return text + "\"";
}

std::string shown_list(const std::vector<CsvField>& fields) {
  std::string text = "[";
  for (size_t i = 0; i < fields.size(); ++i) text += (i ? ", " : "") + shown(&fields[i]);
  return text + "]";
}

const CsvField* field_at(const std::vector<CsvField>& fields, size_t k) {
  return k < fields.size() ? &fields[k] : nullptr;
}

bool same_field(const CsvField* a, const CsvField* b) {
  // Two missing fields count as equal; a missing field never equals a present one, even an empty
  // one.
  if (a == nullptr || b == nullptr) return a == b;
  return *a == *b;
}

std::string column_name(const std::vector<CsvField>& header, size_t k) {
  // A field past the end of the recorded header is named by its 1-based position, so k = 3 shows
  // as "#4".
  return k < header.size() ? header[k].text : "#" + std::to_string(k + 1);
}

std::string rowset_label(const CsvRowset& rowset, size_t index) {
  std::string text = "recordset " + std::to_string(index);
  if (rowset.name) text += " [" + *rowset.name + "]";
  return text;
}

void compare_rowset(size_t index, const CsvRowset& want, const CsvRowset& got, std::vector<std::string>& diffs) {
  const std::string where = rowset_label(want, index);
  // A one-line value keeps its line in header, so only that line and the value flag are compared;
  // a value set against a rowset is reported the same way.
  if (want.is_value || got.is_value) {
    if (want.header != got.header || want.is_value != got.is_value) {
      diffs.push_back(where + ": value " + shown_list(want.header) + " expected, got " + shown_list(got.header));
    }
    return;
  }
  if (want.name != got.name) diffs.push_back(where + ": named [" + got.name.value_or("None") + "] instead");
  if (want.header != got.header) {
    // Walks to the longer header so that an added or dropped column shows as a field against "(no
    // field)".
    for (size_t k = 0; k < std::max(want.header.size(), got.header.size()); ++k) {
      const CsvField* w = field_at(want.header, k);
      const CsvField* g = field_at(got.header, k);
      if (!same_field(w, g)) {
        diffs.push_back(where + ": column " + std::to_string(k + 1) + " named " + shown(g) + " instead of " + shown(w));
      }
    }
  }
  // Only rows that both sides have are compared field by field; a difference in row count is
  // reported once below, not per missing row.
  for (size_t r = 0; r < std::min(want.rows.size(), got.rows.size()); ++r) {
    const auto& wrow = want.rows[r];
    const auto& grow = got.rows[r];
    for (size_t k = 0; k < std::max(wrow.size(), grow.size()); ++k) {
      const CsvField* w = field_at(wrow, k);
      const CsvField* g = field_at(grow, k);
      if (!same_field(w, g)) {
        diffs.push_back(where + ", row " + std::to_string(r + 1) + ", field " + column_name(want.header, k) +
                        ": expected " + shown(w) + ", got " + shown(g));
      }
    }
  }
  if (want.rows.size() != got.rows.size()) {
    // With 3 rows where 5 were recorded this gives "3 rows instead of 5 (first missing row 4)".
    const bool missing = got.rows.size() < want.rows.size();
    diffs.push_back(where + ": " + std::to_string(got.rows.size()) + " rows instead of " +
                    std::to_string(want.rows.size()) + " (first " + (missing ? "missing" : "extra") + " row " +
                    std::to_string(std::min(want.rows.size(), got.rows.size()) + 1) + ")");
  }
}

// Up to 40 bytes from `at`, printable, for the message on outputs whose
// fields agree but whose bytes do not.
std::string excerpt(std::string_view text, size_t at) {
  std::string shown = "'";
  // substr clips at the end of the text, so an offset at the end gives an empty excerpt; other
  // control bytes become \xNN, and a tab shows as \x09.
  for (char c : text.substr(at, 40)) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown + "'";
}

}  // namespace

std::vector<CsvRecord> csv_records(std::string_view text) {
  std::vector<CsvRecord> out;
  std::vector<CsvField> fields;
  std::string value;
  bool quoted = false;
  bool at_field_start = true;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    // A quote opens a quoted field only at the start of a field and is plain text anywhere else.
    // Inside, a doubled quote stands for one quote and line breaks stay in the value; text after
    // the closing quote, up to the next comma, is appended to the same field.
    if (at_field_start && c == '"') {
      quoted = true;
      at_field_start = false;
      ++i;
      while (true) {
        if (i >= n) throw std::invalid_argument("a quoted field never ends");
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            value += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += text[i++];
      }
      continue;
    }
    at_field_start = false;
    if (c == ',') {
      fields.push_back({std::move(value), quoted});
      value.clear();
      quoted = false;
      at_field_start = true;
    } else if (c == '\n' || (c == '\r' && text.substr(i, 2) == "\r\n")) {
      // A line with no comma, no text and no quotes yields a record with no fields, which
      // csv_rowsets takes as the end of a rowset; a line holding only "" still yields one quoted
      // empty field.
      if (!fields.empty() || !value.empty() || quoted) fields.push_back({std::move(value), quoted});
      out.push_back({std::move(fields), c == '\r'});
      fields.clear();
      value.clear();
      quoted = false;
      at_field_start = true;
      i += c == '\n' ? 1 : 2;
      continue;
    } else {
      value += c;
    }
    ++i;
  }
  // A last line without a line end still counts, as if LF-ended; text ending with a line break
  // adds no empty record.
  if (!fields.empty() || !value.empty() || quoted) {
    fields.push_back({std::move(value), quoted});
    out.push_back({std::move(fields), false});
  }
  return out;
}

std::vector<CsvRowset> csv_rowsets(std::string_view text) {
  std::vector<CsvRowset> result;
  bool in_rowset = false;
  std::optional<std::string> name;
  for (CsvRecord& record : csv_records(text)) {
    if (record.fields.empty()) {
      in_rowset = false;
      continue;
    }
    // A name line is a single unquoted "[...]" field ended by LF, read only between rowsets and
    // when no name is waiting; a CRLF-ended "[x]" is a one-column header instead.
    if (!in_rowset && !name && record.fields.size() == 1 && !record.fields[0].quoted) {
      const std::string& t = record.fields[0].text;
      if (t.size() >= 2 && t.front() == '[' && t.back() == ']' && !record.crlf) {
        name = t.substr(1, t.size() - 2);
        continue;
      }
    }
    if (!in_rowset) {
      // A named first line ended by LF is a value, while one ended by CRLF is the header of a
      // named rowset. Either way, later lines up to the next empty line are appended as rows.
      const bool is_value = name.has_value() && !record.crlf;
      // The pending name is consumed, so only the rowset right after a name line carries it.
      result.push_back({std::exchange(name, std::nullopt), std::move(record.fields), {}, is_value});
      in_rowset = true;
    } else {
      result.back().rows.push_back(std::move(record.fields));
    }
  }
  return result;
}

std::vector<std::string> compare_csv_outputs(std::string_view expected, std::string_view actual) {
  // Identical bytes return at once without parsing; otherwise an unterminated quoted field in
  // either text throws from csv_records.
  if (expected == actual) return {};
  const std::vector<CsvRowset> want = csv_rowsets(expected);
  const std::vector<CsvRowset> got = csv_rowsets(actual);
  std::vector<std::string> diffs;
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) compare_rowset(i + 1, want[i], got[i], diffs);
  if (want.size() != got.size()) {
    diffs.push_back(std::to_string(got.size()) + " recordsets instead of " + std::to_string(want.size()));
  }
  if (diffs.empty()) {
    // The same fields written differently (line ends, quoting of a plain value).
    const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    // mismatch stops at the end of the shorter text, so this offset lies within both texts.
    const size_t at = static_cast<size_t>(e - expected.begin());
    diffs.push_back("same fields, different bytes from byte " + std::to_string(at) + ": expected " +
                    excerpt(expected, at) + ", got " + excerpt(actual, at));
  }
  // With 14 differences, the first 10 are kept and "... and 4 more differences" is added, 11 lines
  // in all.
  if (diffs.size() > kMaxReportedDifferences) {
    const size_t more = diffs.size() - kMaxReportedDifferences;
    diffs.resize(kMaxReportedDifferences);
    diffs.push_back("... and " + std::to_string(more) + " more differences");
  }
  return diffs;
}

}  // namespace qomar::cli
