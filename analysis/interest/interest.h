// NewLedger.GetARInt: the interest that open receivables (payables) with an
// annual rate have earned up to a date, document by document, counted from
// the document date or from the due dates of its payment plan, with a
// subtotal per customer and a total.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::analysis {

std::shared_ptr<Recordset> GetARInt(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                    const Dictionary& prop);

}  // namespace qomar::analysis
