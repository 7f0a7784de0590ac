// The statements of the document layout. In due-date mode every payment-plan
// line is a row of its own; the rows of one document follow each other.
#pragma once

#include <string>

#include "aging/contact_age/options.h"
#include "frame/data_source.h"

namespace qomar::aging {

std::string document_current_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp);
// Needs #tempArCheck of settled_at_date_sql.
std::string document_at_date_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp);

}  // namespace qomar::aging
