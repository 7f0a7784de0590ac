// The statements of the contact balance query. No database access.
#pragma once

#include <string>

#include "frame/period_index.h"
#include "period_ledgers/sections/section_context.h"

namespace qomar::period_ledgers {

// The id of the currency named `name`, and of the item class numbered `number`.
std::string currency_id_query(const std::string& name);
std::string item_class_id_query(const std::string& number);

// What stood before the period, into #TempInitForSubTable, and the movements
// of the period, into #tempSubTable (with the currency id).
std::string sms_opening_insert(const SectionContext& context);
std::string sms_movement_insert(const SectionContext& context);

// The opening and movement of each contact and currency at the period.
std::string sms_balance_rows(const frame::YearPeriod& at);

// The contacts and currencies whose closing balance is not zero.
std::string sms_result_query();

}  // namespace qomar::period_ledgers
