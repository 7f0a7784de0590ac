// NewLedger.GetTrendList: how much became receivable (payable) and how much
// was received (paid) per analysis object (contact, contact type, region,
// trade, department, employee or product) and time slice (year, period or
// date), with a range total per object and a total per slice.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::analysis {

// The whole call. Errors (a refused access check included) pass to the
// caller unchanged after the call is marked failed.
std::shared_ptr<Recordset> GetTrendList(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                        const Dictionary& prop);

std::shared_ptr<Recordset> run_trend_list(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::analysis
