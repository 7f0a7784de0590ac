// Recordset: the rows a report hands back or builds in memory, read and
// written through a cursor.
//
// Three ways to get one:
//   - in memory: append fields, open(), then add_new / set_value / update;
//   - from_rowset: the rows of a query, read in full on the client; stays
//     readable after its connection is gone;
//   - open_table: an updatable view of a table ("select * from tmpArGroupGenLdg
//     where FLngYear=-1"); rows added to it are inserted into the table with
//     only the assigned columns, so column defaults apply. Rows that assign
//     the same columns go through one prepared insert of the connection
//     (Connection::insert_rows), so a branch's thousands of rows are not each
//     parsed as a statement of their own.
//
// Field lookup by name ignores ASCII letter case and takes the first field of
// that name. Values are Variants coerced to the field's type on assignment:
// money fields hold Currency exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/name_index.h"
#include "platform/variant.h"

namespace qomar {

enum class FieldType {
  Text,      // variable-length text with a size in characters (0: no limit)
  SmallInt,  // 16-bit integer, held as Integer
  Integer,   // 32-bit integer, held as Long
  Double,
  Currency,  // four decimals, exact
  Date,
  Boolean,
  Variant,  // any value, as assigned (a query column of unknown type)
};

std::string_view field_type_name(FieldType type);

struct Field {
  std::string name;
  FieldType type = FieldType::Text;
  int size = 0;  // characters for Text
  bool nullable = true;
};

class Recordset : public Object {
 public:
  // AbsolutePosition when the cursor is before the first or after the last row.
  static constexpr int64_t kPositionBof = -2;
  static constexpr int64_t kPositionEof = -3;

  static std::shared_ptr<Recordset> create() { return std::make_shared<Recordset>(); }
  // A client-side recordset over the rows of a query, open, at the first row.
  // Columns map to fields: money, smallmoney and decimals of scale <= 4 with
  // precision <= 18 -> Currency; other decimals, float, real and bigint ->
  // Double; int -> Integer; smallint, tinyint -> SmallInt; bit -> Boolean;
  // datetime -> Date; text types -> Text with the column's size; unknown ->
  // Variant.
  static std::shared_ptr<Recordset> from_rowset(const db::Rowset& rowset);
  // Runs `select_statement` on `connection` and opens the rows it gives as an
  // updatable view of the table named after FROM. Rows added are inserted on
  // update() with `INSERT INTO <table> (<assigned columns>) VALUES (?,...)`.
  // The connection must outlive the recordset or be detached from it.
  // Database errors pass unchanged.
  static std::shared_ptr<Recordset> open_table(db::Connection& connection, std::string_view select_statement);

  std::string type_name() const override { return "Recordset"; }

  // Fields, before open(). Appending to an open recordset is the
  // object-is-open error.
  void append_field(std::string_view name, FieldType type, int size = 0, bool nullable = true);
  void open();
  void close();
  bool is_open() const { return open_; }

  std::size_t field_count() const { return fields_.size(); }
  const std::vector<Field>& fields() const { return fields_; }
  const Field& field(std::size_t index) const;
  // The first field of that name, letter case ignored; -1 when none.
  int field_index(std::string_view name) const;
  bool has_field(std::string_view name) const { return field_index(name) >= 0; }

  // Values of the current row. An unknown name raises the field-not-found
  // error; no current row (BOF, EOF, a deleted row) the no-current-record error.
  // The reference is valid until the recordset next changes; copy it to keep it.
  const Variant& value(std::string_view name) const;
  const Variant& value(std::size_t index) const;
  // Converted to the field's type; a value that does not convert is a type
  // mismatch naming the field, Null in a non-nullable field or text longer
  // than the field's size the field-value error.
  void set_value(std::string_view name, Variant value);
  void set_value(std::size_t index, Variant value);

  // Starts a new row at the end and moves to it; a pending new row is updated
  // first. Fields start Null.
  void add_new();
  // Saves the pending new row (for a table view: inserts it). No-op without one.
  void update();
  // update() for every pending row; rows are written as they are updated.
  // Ends a table view's batch: the insert prepared for its rows is released.
  void update_batch();
  // Cancels the pending new row.
  void cancel_update();
  // Deletes the current row. It stays the current row (its values are no
  // longer readable) until the cursor moves.
  void delete_current();

  void move_first();
  void move_last();
  // The no-current-record error when already at EOF (move_next) or BOF (move_previous).
  void move_next();
  void move_previous();
  bool eof() const;
  bool bof() const;
  // Visible rows (under the filter), deleted rows not counted.
  int64_t record_count() const;
  // 1-based position of the current row among the visible rows, kPositionBof
  // or kPositionEof.
  int64_t absolute_position() const;
  // Moves to the row at `position` (1..record_count()); else the argument error.
  void set_absolute_position(int64_t position);

  // Only the rows that match stay visible and the cursor moves to the first
  // of them; an empty text shows every row again. Criteria: comparisons
  // `Field op value` with op one of = <> < > <= >= like, joined by and / or
  // (and binds tighter) and grouped with parentheses; values are 'text' (''
  // inside for a quote), numbers, true, false, null and #yyyy-mm-dd#. Text
  // compares as the database collation does (letter case, width and trailing
  // blanks ignored, Chinese in pinyin order); like ignores ASCII letter case
  // and trailing blanks, and * or % in its pattern match any run of
  // characters. A text value compared with a numeric field is converted to the
  // field's type. A bad criterion raises the argument error and leaves the
  // filter as it was.
  void set_filter(std::string_view criteria);
  const std::string& filter() const { return filter_; }
  // Orders the visible rows by a field list ("FNumber, FDate DESC"); stable,
  // Null first; an empty text restores the order rows were added in.
  void set_sort(std::string_view fields);
  const std::string& sort() const { return sort_; }

  // A copy: the same fields and every row (filter and sort not applied), at
  // the first row, independent of this one. A table view's copy is in memory.
  std::shared_ptr<Recordset> clone() const;

  // Detaches from the connection (active connection none); the rows stay
  // readable. A table view that is detached no longer writes rows.
  void detach() {
    inserter_.reset();
    connection_ = nullptr;
  }
  db::Connection* active_connection() const { return connection_; }
  // The table a table view writes into ("" for any other recordset).
  const std::string& table_name() const { return table_; }

  // The compiled Filter criteria (internal to the recordset's implementation).
  struct Filter;

 private:
  struct Row {
    std::vector<Variant> values;
    bool deleted = false;
  };

  void require_open() const;
  void require_closed() const;
  std::size_t resolve(std::string_view name) const;
  Row& current_row();
  const Row& current_row() const;
  // Leaves a deleted current row and saves a pending new one before the cursor moves.
  void leave_current();
  void rebuild_view();
  void insert_into_table(const Row& row, const std::vector<bool>& assigned);
  bool insertable_by_row_inserter(const std::vector<bool>& assigned) const;
  Variant coerce(std::size_t index, Variant value) const;

  std::vector<Field> fields_;
  NameIndex field_positions_;  // of fields_, kept with it
  std::vector<Row> rows_;
  std::vector<std::size_t> view_;  // rows_ indices in cursor order
  std::ptrdiff_t position_ = 0;    // index into view_; -1 is BOF, view_.size() is EOF
  bool open_ = false;
  bool pending_new_ = false;
  std::vector<bool> assigned_;  // fields assigned in the pending new row
  std::string filter_;
  std::shared_ptr<const Filter> compiled_filter_;
  std::string sort_;
  std::vector<std::pair<std::size_t, bool>> sort_keys_;  // field, descending
  db::Connection* connection_ = nullptr;
  std::string table_;
  // The insert of a table view's rows, prepared for the columns of the row
  // that opened it; replaced when a row assigns other columns.
  std::unique_ptr<db::RowInserter> inserter_;
  std::vector<bool> inserter_columns_;
};

}  // namespace qomar
