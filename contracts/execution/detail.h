// Contract.GetContractExeDetail: per contract, the documents of each shown
// execution phase (ordered, delivered, invoiced, received or paid) in the
// contract's currency, a subtotal row per contract and a grand total.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::contracts {

// The whole call: the frame (complete vote, data source, access check), then
// the screen. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetContractExeDetail(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                const Dictionary& prop);

// The screen for a call that has passed the frame.
std::shared_ptr<Recordset> run_contract_exe_detail(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::contracts
