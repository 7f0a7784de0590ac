// CRPDataLdg.GetSubLdg: the period subsidiary ledger of one contact. An
// opening-balance row, then every document of the range in date order with a
// running balance, and after each period a period total and a year-to-date
// row. The caller may restrict it to one kind of document; the opening is
// then built from the documents of that kind only.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::period_ledgers {

// The whole call: the frame (complete vote, data source, access check), then
// the ledger. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetSubLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop);
std::shared_ptr<Recordset> run_period_subsidiary_ledger(const frame::ReportCall& call, bool arp,
                                                        const Dictionary& prop);

}  // namespace qomar::period_ledgers
