// NewLedger.GetCompContactForGUI: per contract, what was ordered, delivered
// (received), invoiced and received (paid) in the contract's currency, the
// open amounts and percentages of the invoicing and receipt phases, and a
// total row.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::contracts {

// The whole call: the frame (complete vote, data source, access check), then
// the screen. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetCompContactForGUI(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                const Dictionary& prop);

// The screen for a call that has passed the frame.
std::shared_ptr<Recordset> run_contract_sum_screen(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::contracts
