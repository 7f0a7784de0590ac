// The time and status condition of a section: which documents of a source
// fall in the phase, by periods or by dates, checked or not.
#pragma once

#include <string>

#include "period_ledgers/sections/section_context.h"

namespace qomar::period_ledgers {

// The condition of the period phase. `estimate_period` gives the period of
// an estimate by its voucher entry (the payable stock sections without hook
// valuation), one period earlier when the stock bill has no voucher.
std::string period_time_condition(const SectionContext& context, bool estimate_period);

// The condition of the opening phase for `section`.
std::string opening_time_condition(const SectionContext& context, int section);

// "b.FYear*M+b.FPeriod" over the given columns.
std::string period_key(const SectionContext& context, std::string_view year = "b.FYear",
                       std::string_view period = "b.FPeriod");

}  // namespace qomar::period_ledgers
