// The statements of the customer layout: the open amounts as they stand now
// (current balance), or rebuilt at the report date from the settlements.
#pragma once

#include <string>

#include "aging/contact_age/options.h"
#include "frame/data_source.h"

namespace qomar::aging {

// One row per open document (per payment-plan line in due-date mode).
std::string customer_current_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp);

// One row per document (plan line) open at the report date; needs #tempArCheck
// (aging/common/open_documents.h).
std::string customer_at_date_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp);

}  // namespace qomar::aging
