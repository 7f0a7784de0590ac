// The statements of the product layout: the settled amounts per invoice line
// up to the report date into #tempAr, then the open lines.
#pragma once

#include <string>

#include "aging/contact_age/options.h"
#include "frame/data_source.h"

namespace qomar::aging {

std::string settled_lines_sql(const ContactAgeOptions& o);
// Needs #tempAr. The lines come in no order: the report orders its rows
// (by product name or number, then customer), which are far fewer.
std::string open_lines_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp);

}  // namespace qomar::aging
