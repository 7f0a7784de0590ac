/*
 * Writes an accounting database as one T-SQL script: a header that turns off row counts and sets
 * the ymd date format, the batches of the two embedded schema scripts each closed by GO, then the
 * rows of every table. accounting_table_names finds the tables by scanning those same scripts for
 * lines that begin with "create table ", so the rows follow the schema's creation order.
 * write_table_rows reads each table in chunks from the source connection and writes every cell
 * through sql_value_literal, which picks the text, float or date helper by the db::Value
 * alternative it holds.
 */
#include "schema/database_script.h"

#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/db/civil_date.h"
#include "platform/db/decimal_text.h"
#include "schema/accounting_schema.h"
#include "schema/embedded_sql.h"

namespace qomar::schema {
namespace {

// Both write_database_script and accounting_table_names walk this list, so schema batches and
// table rows come out in the same order.
constexpr std::string_view kSchemaScripts[] = {"accounting.sql", "components.sql"};

std::string_view script_text(std::string_view file_name) {
  auto text = embedded_sql(file_name);
  if (!text) throw std::logic_error("no embedded SQL script named '" + std::string(file_name) + "'");
  return *text;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must already be lower case, as kCreateTable is.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The name after "create table " at the start of a line, or "".
std::string created_table(std::string_view line) {
  constexpr std::string_view kCreateTable = "create table ";
  if (!starts_with_ignoring_case(line, kCreateTable)) return "";
  line.remove_prefix(kCreateTable.size());
  // The name stops at the first character that is not a letter, digit or underscore: "CREATE TABLE
  // t_Item (" gives "t_Item", while a bracketed name gives "".
  size_t end = 0;
  while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
  return std::string(line.substr(0, end));
}

bool has_non_ascii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

std::string text_literal(std::string_view text) {
  // One prefix serves every quoted piece: a single byte of 0x80 or above anywhere in the text
  // makes each piece N'...'.
  const std::string_view open = has_non_ascii(text) ? "N'" : "'";
  std::string literal;
  bool quoted = false;  // inside a quoted piece
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Control characters go between pieces, so "a\nb" becomes 'a' + char(10) + 'b' and the literal
    // never holds a line break of its own.
    if (byte < 0x20 || byte == 0x7f) {
      if (quoted) literal += "'";
      if (!literal.empty()) literal += " + ";
      literal += "char(" + std::to_string(byte) + ")";
      quoted = false;
      continue;
    }
    if (!quoted) {
      if (!literal.empty()) literal += " + ";
      literal += open;
      quoted = true;
    }
    literal += c;
    if (c == '\'') literal += '\'';
  }
  if (quoted) literal += "'";
  // Empty text writes no piece, so it falls back to bare quotes, ''.
  return literal.empty() ? std::string(open) + "'" : literal;
}

std::string float_literal(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("a float that is not a finite number has no T-SQL literal");
  char text[32];
  // Without a format, to_chars writes the shortest text that reads back as the same double: 0.1
  // gives "0.1", which becomes "0.1e0", while 1e20 already holds an 'e' and stays as written.
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  assert(written.ec == std::errc());
  std::string literal(text, written.ptr);
  // A float literal carries an exponent, so the server reads it as float.
  if (literal.find('e') == std::string::npos) literal += "e0";
  return literal;
}

std::string date_literal(const db::DateTime& value) {
  // ISO 8601 with a 'T' reads as the same date under every DATEFORMAT.
  // With milliseconds the shortest form writes the time and them.
  std::string text =
      db::datetime_text(value, value.millisecond != 0 ? db::TimeText::kShortest : db::TimeText::kSeconds);
  // The date text has a space at index 10 between date and time; that space becomes the 'T'.
  assert(text.size() >= 19 && text[10] == ' ');
  text[10] = 'T';
  return "'" + text + "'";
}

// The rows of `table` as INSERT statements of at most kRowsPerInsert rows,
// each statement a batch of its own.
void write_table_rows(db::Connection& source, const std::string& table, std::ostream& out) {
  // Counts the rows in the open INSERT and carries across chunks, so a statement can span chunk
  // boundaries: 2500 rows give statements of 1000, 1000 and 500 rows, each closed by GO.
  size_t in_statement = 0;
  std::string header;
  source.query_chunks("select * from " + table, [&](const db::Rowset& chunk) {
    // The header is built once per table from the first chunk's columns; if no row ever arrives,
    // in_statement stays 0 and the table writes nothing.
    if (header.empty()) {
      header = "insert into " + table + " (";
      for (size_t i = 0; i < chunk.columns.size(); ++i) header += (i ? ", " : "") + chunk.columns[i].name;
      header += ") values\n";
    }
    for (const std::vector<db::Value>& row : chunk.rows) {
      // The first row of a statement opens it with the header; each later row continues the values
      // list after a comma.
      out << (in_statement == 0 ? header : ",\n") << "(";
      for (size_t i = 0; i < row.size(); ++i) out << (i ? ", " : "") << sql_value_literal(row[i]);
      out << ")";
      if (++in_statement == kRowsPerInsert) {
        out << "\nGO\n";
        in_statement = 0;
      }
    }
  });
  // Closes the last, partly filled statement; a table whose row count is a multiple of
  // kRowsPerInsert was already closed inside the loop.
  if (in_statement > 0) out << "\nGO\n";
}

}  // namespace

std::vector<std::string> accounting_table_names() {
  std::vector<std::string> names;
  for (std::string_view file : kSchemaScripts) {
    std::string_view text = script_text(file);
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string name = created_table(text.substr(0, end));
      if (!name.empty()) names.push_back(std::move(name));
      // On the last line, with no '\n', end is npos: substr takes the rest and remove_prefix
      // empties the text, ending the loop.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
  }
  return names;
}

std::string sql_value_literal(const db::Value& value) {
  struct Literal {
    std::string operator()(const db::Null&) const { return "NULL"; }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "1" : "0"; }
    std::string operator()(double v) const { return float_literal(v); }
    // Decimals are written as exact decimal text, never through double.
    std::string operator()(const db::Decimal& v) const { return db::decimal_to_string(v); }
    std::string operator()(const std::string& v) const { return text_literal(v); }
    std::string operator()(const db::DateTime& v) const { return date_literal(v); }
  };
  return std::visit(Literal{}, value);
}

void write_database_script(db::Connection& source, std::ostream& out) {
  out << "-- An accounting database of qomarLedger: its tables and views, then their rows.\n"
         "-- Load it into an empty database, for example:\n"
         "--   sqlcmd -S HOST -d DATABASE -f 65001 -b -i FILE.sql\n"
         "-- (-f 65001: the script is UTF-8; -b: stop at the first error).\n"
         "SET NOCOUNT ON\n"
         "SET DATEFORMAT ymd\n"
         "GO\n";
  for (std::string_view file : kSchemaScripts) {
    // split_batches has already turned any "GO N" into N copies of its batch; a newline is added
    // where a batch lacks one, so that each GO stands on its own line.
    for (const std::string& batch : split_batches(script_text(file)))
      out << batch << (batch.ends_with('\n') ? "" : "\n") << "GO\n";
  }
  // Rows come only after the whole schema, so every table exists before its INSERTs run.
  for (const std::string& table : accounting_table_names()) write_table_rows(source, table, out);
}

}  // namespace qomar::schema
