// NewLedger.GetCompContact: per contact and contract, the contract total
// against the invoiced and the received (paid) amounts in the document
// currency.
//
// NewLedger.GetCompContactQuy: per contract line and invoice, the contract
// quantity against the invoiced and settled quantities, in base units.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::contracts {

std::shared_ptr<Recordset> GetCompContact(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                          const Dictionary& prop);
std::shared_ptr<Recordset> GetCompContactQuy(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop);

}  // namespace qomar::contracts
