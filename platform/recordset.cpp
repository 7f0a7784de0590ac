/*
 * Keeps a table of rows in memory and moves a cursor over it. fields_ and field_positions_
 * describe the columns, and rows_ holds every row ever added; deleted rows stay in rows_ and are
 * only marked. view_ lists the rows_ indices of the visible rows in cursor order, and
 * rebuild_view() rebuilds it from the compiled filter and the sort keys. position_ indexes view_,
 * so every read, write and move goes from view_ to rows_. A pending new row is the last element of
 * rows_, and update() saves it; for a table view it is written through a cached row inserter or a
 * parameterized INSERT. Each cursor move calls leave_current() first, which saves a pending row
 * and drops a deleted current row from view_ before the position changes.
 */
#include "platform/recordset.h"

#include <algorithm>

#include "platform/automation_error.h"
#include "platform/db/tsql/select_table.h"
#include "platform/recordset_filter.h"
#include "platform/text.h"

namespace qomar {
namespace {

constexpr const char* kRecordsetSource = "Recordset";

// Being [[noreturn]], a call to this can end a path in a function that returns a value, as at the
// end of open_table.
[[noreturn]] void raise(int32_t number, const std::string& description) {
  throw AutomationError(number, kRecordsetSource, description);
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (those of the form 10xxxxxx);
// e.g. a two-byte letter followed by "ab" is four bytes but three characters. A Text field's size
// is in characters, so coerce checks against this count.
size_t utf8_length(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Maps a query column's SQL type to the field type that values are converted to on reading; BigInt
// goes to Double with the floating types, and only text-like columns carry a size.
Field field_of_column(const db::Column& column) {
  Field field;
  field.name = column.name;
  field.nullable = column.nullable;
  switch (column.type) {
    case db::SqlType::Int: field.type = FieldType::Integer; break;
    case db::SqlType::SmallInt:
    case db::SqlType::TinyInt: field.type = FieldType::SmallInt; break;
    case db::SqlType::BigInt:
    case db::SqlType::Float:
    case db::SqlType::Real: field.type = FieldType::Double; break;
    case db::SqlType::Bit: field.type = FieldType::Boolean; break;
    case db::SqlType::Money:
    case db::SqlType::SmallMoney: field.type = FieldType::Currency; break;
    case db::SqlType::Decimal:
      // Amounts (four decimals or fewer, sums of money included) are exact Currency; a value beyond
      // Currency's range fails rather than losing digits. Quantities and rates with more decimals are doubles.
      field.type = column.scale <= 4 ? FieldType::Currency : FieldType::Double;
      break;
    case db::SqlType::DateTime:
    case db::SqlType::SmallDateTime:
    case db::SqlType::Date:
    case db::SqlType::DateTime2: field.type = FieldType::Date; break;
    case db::SqlType::VarChar:
    case db::SqlType::NVarChar:
    case db::SqlType::Char:
    case db::SqlType::NChar:
    case db::SqlType::Text:
    case db::SqlType::NText:
    case db::SqlType::Time:  // read as the text CAST gives them
    case db::SqlType::DateTimeOffset:
      field.type = FieldType::Text;
      // A non-positive column size is stored as 0, which coerce treats as no length limit.
      field.size = column.size > 0 ? column.size : 0;
      break;
    case db::SqlType::Unknown: field.type = FieldType::Variant; break;
  }
  return field;
}

// Returns the name unchanged when it is a plain identifier (ASCII letters, digits and underscores,
// not starting with a digit); otherwise it brackets the name and doubles each ']', e.g. Amount Due
// -> [Amount Due] and a]b -> [a]]b]. An empty name is not plain and becomes []. Callers compare
// the result with the input to learn whether quoting was needed.
std::string column_name_for_sql(const std::string& name) {
  bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) plain = false;
  return plain ? name : "[" + replace_all(name, "]", "]]") + "]";
}

}  // namespace

std::string_view field_type_name(FieldType type) {
  switch (type) {
    case FieldType::Text: return "Text";
    case FieldType::SmallInt: return "SmallInt";
    case FieldType::Integer: return "Integer";
    case FieldType::Double: return "Double";
    case FieldType::Currency: return "Currency";
    case FieldType::Date: return "Date";
    case FieldType::Boolean: return "Boolean";
    case FieldType::Variant: return "Variant";
  }
  // Reached only for a value outside the enumerators, e.g. one cast from an integer.
  return "?";
}

// Builds an open, client-side recordset: the field list first, then every cell converted to its
// field's type, so later reads and comparisons see one type per field. A row with fewer cells than
// columns reads the missing ones as a default db::Value, and extra cells are ignored.
std::shared_ptr<Recordset> Recordset::from_rowset(const db::Rowset& rowset) {
  auto rs = create();
  for (const auto& column : rowset.columns) {
    // The position is recorded before the push_back, so it is the index the field is about to take
    // and field_positions_ stays aligned with fields_.
    rs->field_positions_.add(column.name, rs->fields_.size());
    rs->fields_.push_back(field_of_column(column));
  }
  rs->open_ = true;
  rs->rows_.reserve(rowset.rows.size());
  for (const auto& cells : rowset.rows) {
    Row row;
    row.values.reserve(rs->fields_.size());
    for (size_t i = 0; i < rs->fields_.size(); ++i) {
      const db::Value& cell = i < cells.size() ? cells[i] : db::Value{};
      const Field& field = rs->fields_[i];
      if (db::is_null(cell)) {
        row.values.push_back(Variant::null());
      } else if (field.type == FieldType::Currency && std::holds_alternative<db::Decimal>(cell)) {
        row.values.push_back(Variant(Currency::from_decimal(std::get<db::Decimal>(cell))));
      } else {
        // Read as stored: no size or nullability check on what the database gave.
        Variant value = Variant::from_db(cell);
        switch (field.type) {
          case FieldType::Text: value = Variant(value.to_string(field.name)); break;
          case FieldType::SmallInt: value = Variant(value.to_int(field.name)); break;
          case FieldType::Integer: value = Variant(value.to_long(field.name)); break;
          case FieldType::Double: value = Variant(value.to_double(field.name)); break;
          case FieldType::Currency: value = Variant(value.to_currency(field.name)); break;
          case FieldType::Date: value = Variant(value.to_date(field.name)); break;
          case FieldType::Boolean: value = Variant(value.to_bool(field.name)); break;
          case FieldType::Variant: break;
        }
        row.values.push_back(std::move(value));
      }
    }
    rs->rows_.push_back(std::move(row));
  }
  // No filter or sort is set yet, so this lists every row in order and puts the cursor on the
  // first row.
  rs->rebuild_view();
  return rs;
}

// Finds the table name before running anything, so a statement without a table after FROM fails
// before it reaches the database. The first result that is a rowset becomes the recordset; setting
// connection_ and table_ is what makes update() insert into the table.
std::shared_ptr<Recordset> Recordset::open_table(db::Connection& connection, std::string_view select_statement) {
  std::string table = db::tsql::table_of_select(select_statement);
  if (table.empty())
    raise(hresult::kRecordsetArgument,
          "no table after FROM in \"" + std::string(select_statement) + "\" to open for update");
  std::vector<db::Result> results = connection.execute(select_statement);
  for (const auto& result : results) {
    if (!result.is_rowset) continue;
    auto rs = from_rowset(result.rowset);
    rs->connection_ = &connection;
    rs->table_ = table;
    return rs;
  }
  // Reached when no result is a rowset, including when the statement gives no results at all.
  raise(hresult::kRecordsetArgument, "\"" + std::string(select_statement) + "\" gives no rows to open for update");
}

void Recordset::require_open() const {
  if (!open_) raise(hresult::kObjectClosed, "operation is not allowed when the recordset is closed");
}

void Recordset::require_closed() const {
  if (open_) raise(hresult::kObjectOpen, "operation is not allowed when the recordset is open");
}

void Recordset::append_field(std::string_view name, FieldType type, int size, bool nullable) {
  require_closed();
  // Registered before the push, at the index the new field will take; a size of 0 or less is
  // stored as 0, meaning no length limit.
  field_positions_.add(name, fields_.size());
  fields_.push_back(Field{std::string(name), type, size > 0 ? size : 0, nullable});
}

// Clears rows, filter, sort and any pending row, so a recordset reopened after close() starts
// empty but keeps its fields. rebuild_view then gives an empty view, which eof() and bof() both
// report.
void Recordset::open() {
  require_closed();
  if (fields_.empty()) raise(hresult::kRecordsetArgument, "a recordset needs at least one field to open");
  rows_.clear();
  filter_.clear();
  compiled_filter_.reset();
  sort_.clear();
  sort_keys_.clear();
  pending_new_ = false;
  open_ = true;
  rebuild_view();
}

// Drops the rows and the cached inserter but keeps the fields and the filter and sort text, which
// open() clears. A pending new row is discarded without being saved.
void Recordset::close() {
  require_open();
  open_ = false;
  inserter_.reset();
  rows_.clear();
  view_.clear();
  pending_new_ = false;
  position_ = 0;
}

const Field& Recordset::field(size_t index) const {
  if (index >= fields_.size())
    raise(hresult::kFieldNotFound, "no field at position " + std::to_string(index) + " (the recordset has " +
                                       std::to_string(fields_.size()) + " fields)");
  return fields_[index];
}

int Recordset::field_index(std::string_view name) const { return field_positions_.find(name); }

// Turns field_index's -1 into the field-not-found error, so by-name callers receive only valid
// positions.
size_t Recordset::resolve(std::string_view name) const {
  int index = field_index(name);
  if (index < 0) raise(hresult::kFieldNotFound, "item cannot be found: no field \"" + std::string(name) + "\"");
  return static_cast<size_t>(index);
}

// Every cursor read passes through here: the recordset must be open, position_ must be inside
// view_, and the row must not be marked deleted. A deleted row therefore stays current but
// unreadable until leave_current removes it from view_.
const Recordset::Row& Recordset::current_row() const {
  require_open();
  if (position_ < 0 || position_ >= static_cast<std::ptrdiff_t>(view_.size()))
    raise(hresult::kNoCurrentRecord, "no current row: the recordset is at BOF or EOF");
  const Row& row = rows_[view_[static_cast<size_t>(position_)]];
  if (row.deleted) raise(hresult::kNoCurrentRecord, "no current row: the current row has been deleted");
  return row;
}

Recordset::Row& Recordset::current_row() {
  // Reuses the const overload's checks, then drops const from the result, which this non-const
  // caller may modify.
  return const_cast<Row&>(static_cast<const Recordset*>(this)->current_row());
}

const Variant& Recordset::value(std::string_view name) const { return value(resolve(name)); }

const Variant& Recordset::value(size_t index) const {
  // Called only for its range check, which raises before current_row indexes values.
  field(index);
  return current_row().values[index];
}

void Recordset::set_value(std::string_view name, Variant value) { set_value(resolve(name), std::move(value)); }

void Recordset::set_value(size_t index, Variant value) {
  field(index);
  Row& row = current_row();
  // The pending new row is the last element of rows_, and it is the row being edited only while
  // the cursor still points at it.
  bool is_pending_row = pending_new_ && view_[static_cast<size_t>(position_)] == rows_.size() - 1;
  // In a table view only the pending new row takes values, since only that row is written (by
  // insert) on update(); an in-memory recordset accepts changes to any current row.
  if (!table_.empty() && !is_pending_row)
    raise(hresult::kNotSupported, "rows read from " + table_ + " cannot be changed; only new rows are written");
  row.values[index] = coerce(index, std::move(value));
  // assigned_ decides which columns the insert lists, so unassigned columns take the table's
  // defaults; setting a field to Null still counts as assigned.
  if (is_pending_row) assigned_[index] = true;
}

// Null and Empty become Null, which only a nullable field accepts; any other value is converted to
// the field's type. Text is measured in characters, e.g. "héllo" is six bytes but fits a field of
// size 5.
Variant Recordset::coerce(size_t index, Variant value) const {
  const Field& field = fields_[index];
  if (value.is_null() || value.is_empty()) {
    if (!field.nullable) raise(hresult::kFieldValue, "field \"" + field.name + "\" does not take Null");
    return Variant::null();
  }
  switch (field.type) {
    case FieldType::Text: {
      std::string text = value.to_string(field.name);
      if (field.size > 0 && utf8_length(text) > static_cast<size_t>(field.size))
        raise(hresult::kFieldValue, "text of " + std::to_string(utf8_length(text)) +
                                        " characters does not fit field \"" + field.name + "\" of size " +
                                        std::to_string(field.size));
      return Variant(text);
    }
    case FieldType::SmallInt: return Variant(value.to_int(field.name));
    case FieldType::Integer: return Variant(value.to_long(field.name));
    case FieldType::Double: return Variant(value.to_double(field.name));
    case FieldType::Currency: return Variant(value.to_currency(field.name));
    case FieldType::Date: return Variant(value.to_date(field.name));
    case FieldType::Boolean: return Variant(value.to_bool(field.name));
    case FieldType::Variant: return value;
  }
  return value;
}

void Recordset::add_new() {
  require_open();
  // Saves any pending row first, so at most one new row is pending at a time.
  leave_current();
  Row row;
  row.values.assign(fields_.size(), Variant::null());
  rows_.push_back(std::move(row));
  // Appended to view_ directly, without rebuild_view, so the new row sits at the end of the view
  // whatever the filter or sort would say.
  view_.push_back(rows_.size() - 1);
  position_ = static_cast<std::ptrdiff_t>(view_.size()) - 1;
  pending_new_ = true;
  assigned_.assign(fields_.size(), false);
}

// Only a pending new row needs saving; an in-memory row is already in rows_, so saving just ends
// the pending state. In a table view the insert runs first and pending_new_ is cleared only after
// it returns, so an insert that throws leaves the row pending.
void Recordset::update() {
  require_open();
  if (!pending_new_) return;
  if (!table_.empty()) {
    if (!connection_)
      raise(hresult::kObjectClosed,
            "the recordset is detached from its connection; the new row cannot be written to " + table_);
    insert_into_table(rows_.back(), assigned_);
  }
  pending_new_ = false;
}

void Recordset::update_batch() {
  update();
  // Releases the prepared insert after the last save; the next row saved prepares a new one.
  inserter_.reset();
}

// The row inserter takes a value of its column's own kind; the fields whose
// values have that kind for the columns they were read from are these. Other
// fields (doubles, values of unknown type) and names that need quoting or a
// schema take the INSERT statement, which converts what it is given.
bool Recordset::insertable_by_row_inserter(const std::vector<bool>& assigned) const {
  // A leading '#' is skipped before the plain-name test, so a temporary-table name such as #Work
  // still qualifies, while a name that needs brackets or has a schema prefix takes the INSERT
  // path.
  const std::string_view table = table_.starts_with('#') ? std::string_view(table_).substr(1) : table_;
  if (column_name_for_sql(std::string(table)) != table) return false;
  bool any = false;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (!assigned[i]) continue;
    any = true;
    const Field& field = fields_[i];
    if (field.type == FieldType::Double || field.type == FieldType::Variant) return false;
    if (column_name_for_sql(field.name) != field.name) return false;
  }
  // False when no field is assigned, which sends the row to INSERT ... DEFAULT VALUES.
  return any;
}

void Recordset::insert_into_table(const Row& row, const std::vector<bool>& assigned) {
  // The inserter is prepared for one set of assigned columns and is reused while later rows assign
  // the same set; a row with a different set replaces it. Values go in field order, the same order
  // as the column list.
  if (insertable_by_row_inserter(assigned)) {
    if (!inserter_ || inserter_columns_ != assigned) {
      inserter_.reset();
      std::vector<std::string> columns;
      for (size_t i = 0; i < fields_.size(); ++i)
        if (assigned[i]) columns.push_back(fields_[i].name);
      inserter_ = connection_->insert_rows(table_, columns);
      inserter_columns_ = assigned;
    }
    std::vector<db::Value> values;
    for (size_t i = 0; i < fields_.size(); ++i)
      if (assigned[i]) values.push_back(row.values[i].to_db(fields_[i].name));
    inserter_->insert(values);
    // In the table when update() returns, as a row written by a statement.
    inserter_->flush();
    return;
  }
  // One parameterized INSERT per row, with names bracketed as needed and one '?' per assigned
  // field; e.g. assigned fields A and "B C" give INSERT INTO t (A,[B C]) VALUES (?,?).
  std::string columns, marks;
  std::vector<db::Value> params;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (!assigned[i]) continue;
    // params is empty only before the first assigned column, so commas fall between columns and
    // never before the first.
    if (!params.empty()) {
      columns += ",";
      marks += ",";
    }
    columns += column_name_for_sql(fields_[i].name);
    marks += "?";
    params.push_back(row.values[i].to_db(fields_[i].name));
  }
  std::string statement = params.empty() ? "INSERT INTO " + table_ + " DEFAULT VALUES"
                                         : "INSERT INTO " + table_ + " (" + columns + ") VALUES (" + marks + ")";
  connection_->execute(statement, params);
}

// The cancelled row stays in rows_, marked deleted, so rebuild_view and clone skip it; its entry
// is found in view_ by its rows_ index and removed. The cursor then moves to the last visible row,
// or to 0 when none remain.
void Recordset::cancel_update() {
  require_open();
  if (!pending_new_) return;
  pending_new_ = false;
  rows_.back().deleted = true;
  view_.erase(std::find(view_.begin(), view_.end(), rows_.size() - 1));
  position_ = view_.empty() ? 0 : static_cast<std::ptrdiff_t>(view_.size()) - 1;
}

// The row stays in rows_ and view_ and is only marked deleted, so the position is unchanged until
// the cursor moves. Deleting the pending new row ends the pending state without inserting it.
void Recordset::delete_current() {
  Row& row = current_row();
  if (pending_new_ && view_[static_cast<size_t>(position_)] == rows_.size() - 1) pending_new_ = false;
  row.deleted = true;
}

// After the erase, position_ already points at the row that followed, which is why move_next does
// not advance after leaving a deleted row.
void Recordset::leave_current() {
  if (pending_new_) update();
  if (position_ >= 0 && position_ < static_cast<std::ptrdiff_t>(view_.size()) &&
      rows_[view_[static_cast<size_t>(position_)]].deleted) {
    // The row after the deleted one takes its place.
    view_.erase(view_.begin() + position_);
  }
}

void Recordset::move_first() {
  require_open();
  leave_current();
  position_ = 0;
}

void Recordset::move_last() {
  require_open();
  leave_current();
  position_ = view_.empty() ? 0 : static_cast<std::ptrdiff_t>(view_.size()) - 1;
}

void Recordset::move_next() {
  if (eof()) raise(hresult::kNoCurrentRecord, "cannot move next: the recordset is at EOF");
  // Reads the deleted flag before leave_current erases the row. Once erased, the next row is
  // already at position_, and incrementing would skip it. At BOF, max(position_, 0) keeps the read
  // in range, and the position_ >= 0 test then discards it.
  bool deleted = rows_[view_[static_cast<size_t>(std::max<std::ptrdiff_t>(position_, 0))]].deleted && position_ >= 0;
  leave_current();
  if (!deleted) ++position_;
}

void Recordset::move_previous() {
  if (bof()) raise(hresult::kNoCurrentRecord, "cannot move previous: the recordset is at BOF");
  // From a deleted row, the erase leaves position_ on the following row, so the decrement lands on
  // the row before the deleted one.
  leave_current();
  --position_;
}

bool Recordset::eof() const {
  require_open();
  // An empty view is both EOF and BOF, whatever position_ holds.
  return view_.empty() || position_ >= static_cast<std::ptrdiff_t>(view_.size());
}

bool Recordset::bof() const {
  require_open();
  return view_.empty() || position_ < 0;
}

int64_t Recordset::record_count() const {
  require_open();
  // A deleted current row is still in view_ until the cursor leaves it, so it is subtracted here.
  int64_t count = static_cast<int64_t>(view_.size());
  if (position_ >= 0 && position_ < static_cast<std::ptrdiff_t>(view_.size()) &&
      rows_[view_[static_cast<size_t>(position_)]].deleted)
    --count;
  return count;
}

int64_t Recordset::absolute_position() const {
  // bof() is tested first, so an empty recordset reports kPositionBof; otherwise position_ 0
  // reports 1.
  if (bof()) return kPositionBof;
  if (eof()) return kPositionEof;
  return position_ + 1;
}

void Recordset::set_absolute_position(int64_t position) {
  require_open();
  // Runs before the range check, so a deleted current row leaves view_ and the valid range shrinks
  // by one: with 5 rows and the current one deleted, 5 is out of range.
  leave_current();
  if (position < 1 || position > static_cast<int64_t>(view_.size()))
    raise(hresult::kRecordsetArgument,
          "absolute position " + std::to_string(position) + " is outside 1.." + std::to_string(view_.size()));
  position_ = static_cast<std::ptrdiff_t>(position - 1);
}

// Recomputes the visible rows from scratch: deleted rows and rows the filter rejects are left out,
// then stable_sort orders the rest by the keys and keeps insertion order among ties. Any filter or
// sort change therefore puts the cursor back on the first row.
void Recordset::rebuild_view() {
  view_.clear();
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].deleted) continue;
    if (compiled_filter_ && !compiled_filter_->matches(rows_[i].values)) continue;
    view_.push_back(i);
  }
  if (!sort_keys_.empty()) {
    std::stable_sort(view_.begin(), view_.end(), [this](size_t a, size_t b) {
      for (const auto& [field, descending] : sort_keys_) {
        int c = detail::compare_for_sort(rows_[a].values[field], rows_[b].values[field]);
        // The first key that differs decides the order, with the sense flipped for descending.
        // compare_for_sort puts Null first, so a descending key puts Null last.
        if (c != 0) return descending ? c > 0 : c < 0;
      }
      return false;
    });
  }
  position_ = 0;
}

// Compiles before changing anything, so a bad criterion throws with the old filter and view
// intact. Text that is only blanks sets no filter and is stored as "", which shows every row.
void Recordset::set_filter(std::string_view criteria) {
  require_open();
  std::shared_ptr<const Filter> compiled;
  if (!trim(criteria).empty()) compiled = Filter::compile(criteria, fields_);
  leave_current();
  filter_ = compiled ? std::string(criteria) : "";
  compiled_filter_ = std::move(compiled);
  rebuild_view();
}

// Parses comma-separated items, each a field name (optionally in brackets) with an optional ASC or
// DESC, into (field index, descending) keys. Every item is checked before leave_current and
// rebuild_view run, so an invalid list changes nothing.
void Recordset::set_sort(std::string_view fields) {
  require_open();
  std::vector<std::pair<size_t, bool>> keys;
  std::string list(fields);
  size_t start = 0;
  // Loops until start passes the end, so a last item with no trailing comma is read. An empty item
  // is allowed only at the end: "A," sorts by A, but "A,,B" is refused.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string item = trim(std::string_view(list).substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) {
      if (comma == list.size()) break;
      raise(hresult::kRecordsetArgument, "invalid sort \"" + list + "\": an empty item");
    }
    bool descending = false;
    // Only the word after the last blank is taken as a direction, e.g. "FDate DESC" sorts FDate
    // descending; any last word other than ASC or DESC is an error.
    size_t blank = item.find_last_of(' ');
    if (blank != std::string::npos) {
      std::string direction = item.substr(blank + 1);
      if (iequals(direction, "desc")) {
        descending = true;
      } else if (!iequals(direction, "asc")) {
        raise(hresult::kRecordsetArgument, "invalid sort \"" + list + "\": \"" + direction + "\" is not ASC or DESC");
      }
      item = trim(item.substr(0, blank));
    }
    if (item.size() >= 2 && item.front() == '[' && item.back() == ']') item = item.substr(1, item.size() - 2);
    int index = field_index(item);
    if (index < 0) raise(hresult::kRecordsetArgument, "invalid sort \"" + list + "\": no field \"" + item + "\"");
    keys.emplace_back(static_cast<size_t>(index), descending);
  }
  leave_current();
  // Keeps the text as given, for sort(); a list with no items clears it.
  sort_ = keys.empty() ? "" : list;
  sort_keys_ = std::move(keys);
  rebuild_view();
}

// Copies the fields and the non-deleted rows in stored order; filter, sort, connection and table
// are not copied, so the copy is an in-memory recordset. A pending new row is not marked deleted,
// so it is copied as an ordinary row.
std::shared_ptr<Recordset> Recordset::clone() const {
  auto copy = create();
  copy->fields_ = fields_;
  copy->field_positions_ = field_positions_;
  copy->open_ = open_;
  for (const auto& row : rows_)
    if (!row.deleted) copy->rows_.push_back(row);
  copy->rebuild_view();
  return copy;
}

}  // namespace qomar
