// The query options of the contact balance query, read once from the
// caller's Dictionary. Its contact, currency and item class come by number
// and name; the section options that name them by id are read and replaced.
#pragma once

#include <string>

#include "period_ledgers/sections/section_context.h"
#include "platform/dictionary.h"

namespace qomar::period_ledgers {

struct SmsBalanceOptions {
  std::string end_period;         // "FEndPeriod": yyyymm, empty for the module's current period
  std::string currency_name;      // "FCurrencyName": empty for all currencies
  std::string item_class_number;  // "FItemClassNumber"
  // The filters of the sections; "FItemNumber" gives both contact bounds.
  SectionOptions sections;
};

SmsBalanceOptions read_sms_balance_options(const Dictionary& prop);

}  // namespace qomar::period_ledgers
