/*
 * Reads the contact balance options from the Dictionary: the section options first, then this
 * query's own keys. "FItemNumber" overwrites both contact bounds that read_section_options set, so
 * the contact must be read after the sections.
 */
#include "period_ledgers/balance/options.h"

#include "frame/options.h"

namespace qomar::period_ledgers {

SmsBalanceOptions read_sms_balance_options(const Dictionary& prop) {
  SmsBalanceOptions o;
  o.sections = read_section_options(prop);
  o.end_period = frame::option_text(prop, "FEndPeriod");
  o.currency_name = frame::option_text(prop, "FCurrencyName");
  o.sections.customer_from = o.sections.customer_to = frame::option_text(prop, "FItemNumber");
  o.item_class_number = frame::option_text(prop, "FItemClassNumber");
  return o;
}

}  // namespace qomar::period_ledgers
