// clsBillAgaAna.GetContactAge: the bill aging. The open documents of a window
// (by document or accounting date), aged to DateAga, spread over the age and
// not-due groups of a named aging scheme; one row per customer or one row per
// document, on the current remaining amounts or on those open at DateTo.
// Any error after the access check ends the call with Nothing.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::aging {

std::shared_ptr<Recordset> GetBillContactAge(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop);

// The report for a call that has passed the frame; errors pass to the caller.
std::shared_ptr<Recordset> run_bill_age(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::aging
