// NewLedger.GetContactAge: the aging of the open receivables (payables) at a
// report date, spread over the age buckets of the suite's aging scheme and
// the caller's not-due groups. Three layouts: one row per customer, one row
// per document, one row per product and customer. In group mode the rows go
// into the consolidation's table tmpArGroupAgeLdg and the result is Nothing.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::aging {

std::shared_ptr<Recordset> GetContactAge(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const std::shared_ptr<Recordset>& rsUnage, const Dictionary& prop);

// The report for a call that has passed the frame.
std::shared_ptr<Recordset> run_contact_age(const frame::ReportCall& call, bool arp,
                                           const std::shared_ptr<Recordset>& rsUnage, const Dictionary& prop);

}  // namespace qomar::aging
