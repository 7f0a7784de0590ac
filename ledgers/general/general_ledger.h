// NewLedger.GetGenLdg: the receivable or payable general ledger. For every
// line (contact, department or employee) and period of the range, an opening
// row, the period's totals and the year-to-date totals, in local and
// transaction currency; the same three rows summed over all lines follow
// when more than one line is listed. In group mode the rows go into the
// caller's table tmpArGroupGenLdg instead.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::ledgers {

// The whole call: the frame (complete vote, data source, access check), then
// the ledger. Returns the result, or nullptr in group mode. Errors pass to
// the caller unchanged.
std::shared_ptr<Recordset> GetGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     Dictionary& prop);

// The ledger for a call that has passed the frame.
std::shared_ptr<Recordset> run_general_ledger(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::ledgers
