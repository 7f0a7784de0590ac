// NewLedger.GetAdjustRate: the exchange-rate adjustments of the module's
// current year, one line per contact, department, employee, currency and
// adjustment kind (money types 985 to 988), the amount in a debit (985, 988)
// or a credit (986, 987) column.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "ledgers/adjust_rate/options.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::ledgers {

// The whole call: the frame (complete vote, data source, access check), the
// current year ("FARCurYear"/"FAPCurYear") and the list.
std::shared_ptr<Recordset> GetAdjustRate(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop);

}  // namespace qomar::ledgers
