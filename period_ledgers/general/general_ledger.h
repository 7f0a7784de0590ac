// CRPDataLdg.GetGenLdg: the period general ledger. For each contact (or each
// combination of contact, department and employee the caller groups by) and
// each period of the range: the opening balance, the amounts due and settled
// in the period, the year-to-date amounts and the closing balance, with
// subtotal and total rows and optional grouping by number levels.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::period_ledgers {

// The whole call: the frame (complete vote, data source, access check), then
// the ledger. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop);
std::shared_ptr<Recordset> run_period_general_ledger(const frame::ReportCall& call, bool arp, const Dictionary& prop);
}  // namespace qomar::period_ledgers
