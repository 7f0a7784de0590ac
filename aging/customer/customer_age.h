// The customer layout of NewLedger.GetContactAge, on the current remaining
// amounts or on the amounts open at the report date.
#pragma once

#include <memory>

#include "aging/common/buckets.h"
#include "aging/contact_age/options.h"
#include "frame/report_call.h"
#include "platform/recordset.h"

namespace qomar::aging {

std::shared_ptr<Recordset> run_customer_age(const frame::ReportCall& call, bool arp, const ContactAgeOptions& o,
                                            const BucketScheme& scheme);

}  // namespace qomar::aging
