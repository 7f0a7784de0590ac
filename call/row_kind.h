// Which rows of a report are subtotal and total rows, for documents that set
// them apart: a row is one when a text cell holds the caption of a subtotal
// ("小计", "本期合计", "本年累计") or of a total ("合计", "总计"), in any language.
#pragma once

#include <vector>

#include "platform/db/value.h"

namespace qomar::call {

enum class RowKind { Detail, Subtotal, Total };

RowKind row_kind(const std::vector<db::Value>& row);

}  // namespace qomar::call
