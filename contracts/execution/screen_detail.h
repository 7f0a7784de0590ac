// NewLedger.GetContractDetailForGUI: per contract, one row per execution
// phase and document (orders, deliveries or goods received, invoices,
// receipts or payments) with its amount in the contract's currency, an
// empty row for each selected phase without documents, and, with
// "bSumByContractNo", a subtotal per contract and a grand total.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::contracts {

// The whole call: the frame (complete vote, data source, access check), then
// the screen. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetContractDetailForGUI(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                   const Dictionary& prop);

// The screen for a call that has passed the frame.
std::shared_ptr<Recordset> run_contract_detail_screen(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::contracts
