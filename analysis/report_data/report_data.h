// NewLedger.GetDataForReport: one figure of the register for the report
// designer (an opening balance, the debit of periods, ...).
//
// NewLedger.GetDataForReport2: a batch of such questions. `Params` is a
// Vector of rows; each row is a Vector whose items 1, 2 and 3 are the
// columns 0 (the question, a Dictionary), 1 (the figure or the error text)
// and 2 (0, or 1000 for a question that is not valid).
#pragma once

#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/variant.h"

namespace qomar::analysis {

// The figure as Currency. A question that is not valid raises the
// invalid-argument error with the localised caption of what is wrong, and
// Year, StartPeriod and EndPeriod given as 0 are written back into `prop`
// with the module's current year and period.
Variant GetDataForReport(frame::ReportObjectState& state, const std::string& sdsn, bool arp, Dictionary& prop);

// Answers every row of `Params` in place and returns it.
Variant GetDataForReport2(frame::ReportObjectState& state, const std::string& sdsn, const Variant& Params);

}  // namespace qomar::analysis
