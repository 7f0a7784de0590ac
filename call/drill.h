// Following a drill of the report catalog: whether it holds for a call, and
// the options of the report a row opens. The workbench page does the same in
// server/web/src/drills.js; documents use this one (a statement's aging).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "frame/report_description.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"

namespace qomar::call {

// True when the options `options` of a call of `from` have the values the
// drill's `when` asks for (an option not given has its default in `from`).
bool drill_holds(const frame::Drill& drill, const frame::ReportDescription& from, const Dictionary& options);

// The options of the report `target` that the row `row` (of a rowset with
// `columns`) opens: every option of `options` that `target` reads and no
// engine sets, then the drill's own. Null when the row gives one of them
// nothing (no field of that name, null, an id not above 0, an empty text).
std::shared_ptr<Dictionary> drill_options(const frame::Drill& drill, const frame::ReportDescription& target,
                                          const Dictionary& options, const std::vector<db::Column>& columns,
                                          const std::vector<db::Value>& row);

}  // namespace qomar::call
