// The product layout of NewLedger.GetContactAge: the open amounts of invoice
// lines at the report date, one row per product and customer.
#pragma once

#include <memory>

#include "aging/common/buckets.h"
#include "aging/contact_age/options.h"
#include "frame/report_call.h"
#include "platform/recordset.h"

namespace qomar::aging {

std::shared_ptr<Recordset> run_stock_age(const frame::ReportCall& call, bool arp, const ContactAgeOptions& o,
                                         const BucketScheme& scheme);

}  // namespace qomar::aging
