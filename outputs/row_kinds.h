// Which rows of a report table are opening, subtotal, year-to-date, total or
// share rows, so that documents set them apart.
//
// A rowset whose description has row markers is read by them: a marker
// matches when its column holds its value (a caption marker in any of the
// three caption languages). A table without markers falls back on the
// captions of subtotal ("小计", "本期合计") and total ("合计", "总计") rows
// found in any text cell, in any language.
#pragma once

#include <vector>

#include "frame/report_description.h"
#include "platform/db/connection.h"

namespace qomar::outputs {

std::vector<frame::RowKind> row_kinds(const db::Rowset& table, const frame::RowsetDescription* description);

// True for the rows that sum others: subtotals and totals.
bool is_summary(frame::RowKind kind);

}  // namespace qomar::outputs
