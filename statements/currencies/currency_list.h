// clsStmt.GetCur: the currencies a statement can be asked for, the local
// currency first.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/recordset.h"

namespace qomar::statements {

// Every currency but the placeholder row 0, in id order. The call makes no
// access check: the list is what the filter screen offers.
std::shared_ptr<Recordset> GetCur(frame::ReportObjectState& state, const std::string& sdsn);

}  // namespace qomar::statements
