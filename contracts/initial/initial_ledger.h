// Contract.GetGenInitLdg and Contract.GetSubInitLdg: the initial documents
// the module was put into use with (t_rp_begdata), summed per contact with
// one total row, or listed per document with a total row per contact.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::contracts {

// The whole calls: the frame (complete vote, data source, the access check
// of the general or the subsidiary ledger), then the ledger.
std::shared_ptr<Recordset> GetGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop);
std::shared_ptr<Recordset> GetSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop);

}  // namespace qomar::contracts
