// The descriptions of the statement family's methods
// (frame/report_description.h), each kept beside its report in catalog.cpp.
#pragma once

#include <vector>

#include "frame/report_description.h"

namespace qomar::statements {

const frame::ReportDescription& contact_stmt_description();
const frame::ReportDescription& legacy_stmt_description();
const frame::ReportDescription& bill_stmt_description();
const frame::ReportDescription& currency_list_description();

// CurrencyID, bBillAmount, AmountFrom and AmountTo: the currency and the
// amount range every statement filters its documents by
// (statements/common/amount_bounds.h).
std::vector<frame::OptionDescription> amount_range_option_descriptions();

// Every description of the family, for classes/report_catalog.h.
std::vector<const frame::ReportDescription*> statement_descriptions();

}  // namespace qomar::statements
