// NewLedger.GetGenInitLdg and NewLedger.GetSubInitLdg: the initial data the
// module was put into use with (t_rp_begdata), summed per contact with a
// grand total, or listed per document with a subtotal per contact and a
// grand total.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::ledgers {

// The whole calls: the frame (complete vote, data source, the access check of
// the general or the subsidiary ledger), then the ledger.
std::shared_ptr<Recordset> GetGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop);
std::shared_ptr<Recordset> GetSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop);

}  // namespace qomar::ledgers
