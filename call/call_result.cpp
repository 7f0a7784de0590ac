/*
 * Turns the Variant that a late-bound call returns into printed output or into named rowsets.
 * Values are converted cell by cell through cell_of, and fields column by column through
 * column_of. Recordsets, Dictionaries and Vectors are told apart by dynamic casts. A recordset
 * becomes one rowset, and a Vector of Vectors becomes a table with numbered columns. A Dictionary,
 * or any other Vector, is split into named items. write_call_result streams a recordset through
 * RecordsetSource, while result_tables copies it with recordset_rows; both move the recordset's
 * cursor.
 */
#include "call/call_result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/dictionary.h"
#include "platform/text.h"

namespace qomar::call {
namespace {

// Currency maps to money with precision 19 and scale 4, and a Variant field gets Unknown. Only
// Text carries the field's size; the name and nullable flag are copied for every type.
db::Column column_of(const Field& field) {
  db::Column column;
  column.name = field.name;
  column.nullable = field.nullable;
  switch (field.type) {
    case FieldType::Text:
      column.type = db::SqlType::NVarChar;
      column.size = field.size;
      break;
    case FieldType::SmallInt: column.type = db::SqlType::SmallInt; break;
    case FieldType::Integer: column.type = db::SqlType::Int; break;
    case FieldType::Double: column.type = db::SqlType::Float; break;
    case FieldType::Currency:
      column.type = db::SqlType::Money;
      column.precision = 19;
      column.scale = 4;
      break;
    case FieldType::Date: column.type = db::SqlType::DateTime; break;
    case FieldType::Boolean: column.type = db::SqlType::Bit; break;
    case FieldType::Variant: column.type = db::SqlType::Unknown; break;
  }
  return column;
}

// Empty and Null both become SQL null, and Integer and Long widen to int64_t. An object prints as
// text: "Nothing" for a Nothing reference, otherwise its type name. A recordset or Vector inside a
// cell therefore shows only its type name.
db::Value cell_of(const Variant& value) {
  switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: return db::Null{};
    case VarType::Boolean: return value.to_bool();
    case VarType::Integer:
    case VarType::Long: return int64_t{value.to_long()};
    case VarType::Double: return value.to_double();
    case VarType::Currency: return value.to_currency().to_decimal();
    case VarType::Date: return value.to_date().to_db();
    case VarType::String: return value.to_string();
    case VarType::Object: return value.is_nothing() ? std::string("Nothing") : value.to_object()->type_name();
  }
  // Reached only when the type matches none of the cases above.
  return db::Null{};
}

bool is_recordset(const Variant& value) {
  // A Nothing reference also counts as an object, so it is ruled out before the cast.
  return value.is_object() && !value.is_nothing() && dynamic_cast<Recordset*>(value.to_object().get()) != nullptr;
}

// The text of a rowset printed alone.
std::string rowset_text(const db::Rowset& rowset, OutputFormat format) {
  std::ostringstream text;
  write_rowsets(text, {&rowset}, format);
  std::string printed = text.str();
  if (format != OutputFormat::Json) return printed;
  // The JSON writer prints a list of rowsets; keep the one rowset inside it.
  const std::size_t open = printed.find('[');
  const std::size_t close = printed.rfind(']');
  return printed.substr(open + 1, close - open - 1);
}

std::string scalar_json(const Variant& value) {
  const db::Value cell = cell_of(value);
  if (db::is_null(cell)) return "null";
  if (const auto* flag = std::get_if<bool>(&cell)) return *flag ? "true" : "false";
  // Strings and datetimes are quoted and escaped by nlohmann::json. The replace handler turns
  // bytes that are not valid UTF-8 into U+FFFD instead of throwing.
  if (std::holds_alternative<std::string>(cell) || std::holds_alternative<db::DateTime>(cell)) {
    return nlohmann::json(value_text(cell)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return value_text(cell);  // numbers in plain decimal text are JSON numbers
}

std::string scalar_text(const Variant& value) { return value_text(cell_of(value)); }

// JSON items carry no trailing newline, so write_named_results can put a comma after them; csv and
// table items end their own line. A recordset is read in full through recordset_rows, which leaves
// its cursor at the end.
std::string item_text(const Variant& value, OutputFormat format) {
  if (is_recordset(value)) return rowset_text(recordset_rows(*value.to_recordset()), format);
  if (format == OutputFormat::Json) return scalar_json(value);
  return scalar_text(value) + "\n";
}

// A two-dimensional array (a Vector whose items are all Vectors, as
// NewLedger.GetDataForReport2 returns): one row per item, the columns named by
// their index from 0; an object in a cell shows as its type name.
std::optional<db::Rowset> array_rows(const Vector& rows) {
  // An empty Vector, or any item that is not a non-Nothing Vector, gives nullopt. Callers then
  // fall back to treating the Vector's items as separate named values.
  if (rows.count() == 0) return std::nullopt;
  db::Rowset rowset;
  for (std::size_t i = rows.first_index(); i <= rows.last_index(); ++i) {
    if (!rows.item(i).is_object() || rows.item(i).is_nothing()) return std::nullopt;
    auto row = std::dynamic_pointer_cast<Vector>(rows.item(i).to_object());
    if (!row) return std::nullopt;
    std::vector<db::Value> cells;
    for (std::size_t j = row->first_index(); j <= row->last_index(); ++j) cells.push_back(cell_of(row->item(j)));
    // Rows may differ in length, so the column list grows to the longest row seen so far. Every
    // column is typed NVarChar whatever its cells hold; items [a,b] then [c,d,e] give columns "0",
    // "1", "2".
    while (rowset.columns.size() < cells.size()) {
      rowset.columns.push_back({.name = std::to_string(rowset.columns.size()), .type = db::SqlType::NVarChar});
    }
    rowset.rows.push_back(std::move(cells));
  }
  // Rows shorter than the widest are padded with default-constructed cells, so each row has one
  // cell per column. In the example above, the first row gains a third cell.
  for (std::vector<db::Value>& row : rowset.rows) row.resize(rowset.columns.size());
  return rowset;
}

// The visible rows of a recordset read in place, each converted as it is
// read, `picked` fields of each (all when empty).
class RecordsetSource final : public RowSource {
 public:
  // An unknown name throws std::invalid_argument here, before anything is written. Names match
  // ignoring letter case, and a name given twice picks its field twice.
  RecordsetSource(Recordset& recordset, const std::vector<std::string>& names) : recordset_(recordset) {
    std::vector<db::Column> all;
    for (const Field& field : recordset.fields()) all.push_back(column_of(field));
    if (names.empty()) {
      for (std::size_t i = 0; i < all.size(); ++i) picked_.push_back(i);
    } else {
      for (const std::string& name : names) picked_.push_back(column_named(all, name));
    }
    for (std::size_t i : picked_) columns_.push_back(all[i]);
    row_.resize(picked_.size());
  }

  const std::vector<db::Column>& columns() const override { return columns_; }

  // Must run before next, because until then has_rows_ is false and next returns nullptr. A closed
  // or empty recordset is never moved.
  void rewind() override {
    started_ = false;
    has_rows_ = recordset_.is_open() && recordset_.record_count() > 0;
    if (has_rows_) recordset_.move_first();
  }

  // The first call after rewind reads the row that move_first reached; later calls step forward
  // first. The pointer is to row_, which the following call overwrites, so each row must be used
  // before asking for the next.
  const std::vector<db::Value>* next() override {
    if (!has_rows_) return nullptr;
    if (started_ && !recordset_.eof()) recordset_.move_next();
    started_ = true;
    if (recordset_.eof()) return nullptr;
    for (std::size_t i = 0; i < picked_.size(); ++i) row_[i] = cell_of(recordset_.value(picked_[i]));
    return &row_;
  }

 private:
  static std::size_t column_named(const std::vector<db::Column>& columns, const std::string& name) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (iequals(columns[i].name, name)) return i;
    }
    throw std::invalid_argument("--columns: the result has no field " + name);
  }

  // Held by reference, so the recordset must outlive this source. In write_call_result, the
  // shared_ptr keeping it alive stays in scope while the source is written.
  Recordset& recordset_;
  std::vector<std::size_t> picked_;
  std::vector<db::Column> columns_;
  std::vector<db::Value> row_;
  bool has_rows_ = false;
  bool started_ = false;
};

}  // namespace

// Columns come from the fields even when there are no rows, so an empty result still has its
// header. A closed recordset is not moved; otherwise every row is read from the first, leaving the
// cursor at eof.
db::Rowset recordset_rows(Recordset& recordset) {
  db::Rowset rows;
  for (const Field& field : recordset.fields()) rows.columns.push_back(column_of(field));
  if (!recordset.is_open() || recordset.record_count() == 0) return rows;
  for (recordset.move_first(); !recordset.eof(); recordset.move_next()) {
    std::vector<db::Value> row;
    for (std::size_t i = 0; i < recordset.field_count(); ++i) row.push_back(cell_of(recordset.value(i)));
    rows.rows.push_back(std::move(row));
  }
  return rows;
}

void keep_columns(db::Rowset& rowset, const std::vector<std::string>& names) {
  // All names are resolved before the rowset changes, so a missing name throws and leaves `rowset`
  // as it was. The first column whose name matches, ignoring case, is taken.
  std::vector<std::size_t> picked;
  for (const std::string& name : names) {
    std::size_t i = 0;
    while (i < rowset.columns.size() && !iequals(rowset.columns[i].name, name)) ++i;
    if (i == rowset.columns.size()) throw std::invalid_argument("--columns: the result has no field " + name);
    picked.push_back(i);
  }
  db::Rowset narrowed;
  for (std::size_t i : picked) narrowed.columns.push_back(rowset.columns[i]);
  for (const std::vector<db::Value>& row : rowset.rows) {
    std::vector<db::Value> cells;
    cells.reserve(picked.size());
    for (std::size_t i : picked) cells.push_back(row[i]);
    narrowed.rows.push_back(std::move(cells));
  }
  rowset = std::move(narrowed);
}

// Recordsets and two-dimensional Vectors each become their own table, in the order given. Every
// other value becomes a row of one shared "values" table, which is appended last and only when it
// has rows. That includes a Vector that is not two-dimensional, which shows as its type name.
std::vector<NamedRowset> named_result_tables(const std::vector<std::pair<std::string, Variant>>& results) {
  std::vector<NamedRowset> tables;
  db::Rowset values;
  values.columns = {{.name = "name", .type = db::SqlType::NVarChar}, {.name = "value", .type = db::SqlType::Unknown}};
  for (const auto& [name, value] : results) {
    if (is_recordset(value)) {
      tables.push_back({name, recordset_rows(*value.to_recordset())});
      continue;
    }
    if (value.is_object() && !value.is_nothing()) {
      if (auto vector = std::dynamic_pointer_cast<Vector>(value.to_object())) {
        if (std::optional<db::Rowset> rows = array_rows(*vector)) {
          tables.push_back({name, std::move(*rows)});
          continue;
        }
      }
    }
    values.rows.push_back({name, cell_of(value)});
  }
  if (!values.rows.empty()) tables.push_back({"values", std::move(values)});
  return tables;
}

std::vector<NamedRowset> result_tables(const Variant& result, const std::string& name,
                                       const std::vector<std::string>& columns) {
  // Empty and Nothing give no tables at all.
  if (result.is_empty() || (result.is_object() && result.is_nothing())) return {};
  if (result.is_object()) {
    std::shared_ptr<Object> object = result.to_object();
    if (auto recordset = std::dynamic_pointer_cast<Recordset>(object)) {
      db::Rowset rows = recordset_rows(*recordset);
      // Only a recordset result is narrowed by `columns`; for every other shape it is ignored.
      if (!columns.empty()) keep_columns(rows, columns);
      return {{name, std::move(rows)}};
    }
    std::vector<std::pair<std::string, Variant>> named;
    if (auto dictionary = std::dynamic_pointer_cast<Dictionary>(object)) {
      for (const auto& [key, value] : dictionary->entries()) named.emplace_back(key, value);
      return named_result_tables(named);
    }
    if (auto vector = std::dynamic_pointer_cast<Vector>(object)) {
      if (std::optional<db::Rowset> rows = array_rows(*vector)) return {{name, std::move(*rows)}};
      // A Vector that is not two-dimensional is split into items named by their index as text,
      // counted from first_index.
      for (std::size_t i = vector->first_index(); i <= vector->last_index(); ++i) {
        named.emplace_back(std::to_string(i), vector->item(i));
      }
      return named_result_tables(named);
    }
  }
  // A plain value becomes a one-row "values" table holding `name` and the value, not a table named
  // `name`.
  return named_result_tables({{name, result}});
}

void write_named_results(std::ostream& out, const std::vector<std::pair<std::string, Variant>>& results,
                         OutputFormat format) {
  // JSON output is one object with a key per result; keys are escaped by nlohmann::json and values
  // come from item_text, and no results give "{}". Text output puts "[name]" above each item, with
  // a blank line between items.
  if (format == OutputFormat::Json) {
    out << "{";
    for (std::size_t i = 0; i < results.size(); ++i) {
      out << (i > 0 ? ",\n  " : "\n  ") << nlohmann::json(results[i].first).dump() << ": "
          << item_text(results[i].second, format);
    }
    out << (results.empty() ? "}\n" : "\n}\n");
    return;
  }
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (i > 0) out << "\n";
    out << "[" << results[i].first << "]\n" << item_text(results[i].second, format);
  }
}

void write_call_result(std::ostream& out, const Variant& result, OutputFormat format,
                       const std::vector<std::string>& columns) {
  // Empty or Nothing prints nothing, except in JSON, which needs a value and so gets null.
  if (result.is_empty() || (result.is_object() && result.is_nothing())) {
    if (format == OutputFormat::Json) out << "null\n";
    return;
  }
  if (result.is_object()) {
    std::shared_ptr<Object> object = result.to_object();
    if (auto recordset = std::dynamic_pointer_cast<Recordset>(object)) {
      // The recordset is streamed row by row instead of copied, and `columns` is applied here. An
      // unknown column throws in the constructor, before any output starts.
      RecordsetSource rows(*recordset, columns);
      write_sources(out, {&rows}, format);
      return;
    }
    std::vector<std::pair<std::string, Variant>> named;
    if (auto dictionary = std::dynamic_pointer_cast<Dictionary>(object)) {
      for (const auto& [key, value] : dictionary->entries()) named.emplace_back(key, value);
      write_named_results(out, named, format);
      return;
    }
    if (auto vector = std::dynamic_pointer_cast<Vector>(object)) {
      if (std::optional<db::Rowset> rows = array_rows(*vector)) {
        write_rowsets(out, {&*rows}, format);
        return;
      }
      for (std::size_t i = vector->first_index(); i <= vector->last_index(); ++i) {
        named.emplace_back(std::to_string(i), vector->item(i));
      }
      write_named_results(out, named, format);
      return;
    }
  }
  out << item_text(result, format);
  // Only a scalar reaches this point in JSON, and scalar_json ends without a newline, so one is
  // added.
  if (format == OutputFormat::Json) out << "\n";
}

}  // namespace qomar::call
