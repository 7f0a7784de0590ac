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
#include "platform/dictionary.h"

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

// False when the column means something only with a Boolean option of the
// call ("chkShowDetail", "OptItem False") and the call's `options` (an option
// not given has its default) do not set it so: some reports return such a
// column on every call and leave it blank otherwise, and a screen leaves it
// out. True for every other column; a condition of another form is not read.
bool meaningful_for_call(const frame::ColumnDescription& column, const frame::ReportDescription& description,
                         const Dictionary& options);

}  // namespace qomar::outputs
