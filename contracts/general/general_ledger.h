// Contract.GetGenLdg: the contract general ledger, one row per contact (or
// department or employee) and period with opening, amounts due, amounts
// settled, year-to-date and ending balances, optionally grouped by item
// levels with subtotal rows.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::contracts {

// The whole call: the frame (complete vote, data source, access check), then
// the ledger. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop);

// The ledger for a call that has passed the frame; null in group mode.
std::shared_ptr<Recordset> run_gen_ldg(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::contracts
