// The stock sections of the period ledgers: sales deliveries not yet
// invoiced (receivable side), estimated purchase receipts and outsourced
// processing receipts (payable side), valued by hook quantities or by their
// estimate vouchers.
#pragma once

#include <string>

#include "period_ledgers/sections/section_context.h"

namespace qomar::period_ledgers {

// Section 3 or 4 of the opening phase.
std::string opening_stock_section(const SectionContext& context, int section);
// Section 3 or 4 of the period phase.
std::string period_stock_section(const SectionContext& context, int section);

}  // namespace qomar::period_ledgers
