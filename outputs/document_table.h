// A result table as documents show it: the columns chosen (those a screen
// shows by default, or all), each with its caption in the call's language and
// its kind, and the kind and outline level of every row. Everything comes
// from the method's description; a table or column without one is shown by
// its field name, its kind read from the SQL type.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "call/call_result.h"
#include "frame/report_description.h"
#include "outputs/age_buckets.h"
#include "platform/dictionary.h"

namespace qomar::outputs {

struct DocumentColumn {
  std::size_t field = 0;  // the index in the rowset
  std::string name;       // the field name
  std::string caption;
  frame::ColumnKind kind = frame::ColumnKind::Text;
};

struct DocumentTable {
  std::string caption;
  const db::Rowset* rowset = nullptr;
  const frame::RowsetDescription* description = nullptr;  // null when the method has none for it
  std::vector<DocumentColumn> columns;                    // the chosen ones, in order
  std::vector<DocumentColumn> all_columns;                // every field, for charts
  std::vector<frame::RowKind> row_kinds;
  // 0 for totals, 1 for subtotals, opening and year-to-date rows, 2 for the
  // rows the subtotals sum (1 when nothing is subtotalled).
  std::vector<int> outline_levels;
  frame::Chart chart = frame::Chart::None;
  std::vector<AgeBucket> age_buckets;  // an aging table's buckets, when the call knows them
};

struct DocumentChoice {
  std::string language = "chs";
  // Every column, not only those a screen shows by default (`--columns all`,
  // or a list that already narrowed the tables).
  bool all_columns = false;
  // The call's options as given: a column that means something only with an
  // option is a default column only when the call sets it so. Null: every
  // default column.
  std::shared_ptr<const Dictionary> options;
  // The age buckets of an aging call: an aging table's bucket columns are captioned in days.
  std::vector<AgeBucket> age_buckets;
};

// The tables of `named` (which must outlive the result) with `description`
// (null for a method without one).
std::vector<DocumentTable> document_tables(const std::vector<call::NamedRowset>& named,
                                           const frame::ReportDescription* description, const DocumentChoice& choice);

// The index among `table.all_columns` of the field `name` (letter case ignored), or npos.
std::size_t find_field(const DocumentTable& table, std::string_view name);

}  // namespace qomar::outputs
