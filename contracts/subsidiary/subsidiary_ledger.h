// Contract.GetSubLdg: the contract subsidiary ledger of a contact: its
// opening row, one row per document of the chosen bill type, a period total
// and a year-to-date row per period, and the running balance.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::contracts {

std::shared_ptr<Recordset> GetSubLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop);

}  // namespace qomar::contracts
