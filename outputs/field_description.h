// A result's tables and fields as their description gives them, for every
// front end that shows a result (documents, the server's JSON): which rowset
// of the description a table is, a field's kind where no description names
// it, and a field's caption.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "frame/report_description.h"
#include "platform/db/connection.h"

namespace qomar::outputs {

// The description of the table `name` among `table_count` tables: the rowset
// of that name, or the only rowset of a method that returns one recordset
// (named after the method). Null when `description` is null or has none.
const frame::RowsetDescription* described_rowset(const frame::ReportDescription* description, std::string_view name,
                                                 std::size_t table_count);

// The kind of a field no description names, from its SQL type: money is
// money in the local currency, other numbers plain numbers.
frame::ColumnKind kind_of_type(db::SqlType type);

// The caption of the field `field` described by `column`, in `language`; for
// a '#' column "%1" in the caption stands for the digits the '#' matched
// ("FEndBalance12": "12").
std::string column_caption(const frame::ColumnDescription& column, std::string_view field, std::string_view language);

}  // namespace qomar::outputs
