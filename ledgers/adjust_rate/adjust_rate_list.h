// NewLedger.GetAdjustRate: the exchange-rate adjustments of the module's
// current year, one line per contact, department, employee, currency and
// adjustment kind (money types 985 to 988), the amount in a debit (985, 988)
// or a credit (986, 987) column.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::ledgers {

// The options of the list; each restricts only when it is not 0 (numbers)
// or not blank (the contact number bounds).
struct AdjustRateOptions {
  int32_t period_from = 0;  // "PeriodFrom"
  int32_t period_to = 0;    // "Periodto"
  int32_t department_id = 0;
  int32_t employee_id = 0;
  int32_t currency_id = 0;
  int32_t item_class_id = 0;
  std::string customer_number_from;
  std::string customer_number_to;
};

AdjustRateOptions read_adjust_rate_options(const Dictionary& prop);

// The statement of the list for the side `arp` and the current year.
std::string adjust_rate_sql(const AdjustRateOptions& options, bool arp, int32_t current_year);

// The whole call: the frame (complete vote, data source, access check), the
// current year ("FARCurYear"/"FAPCurYear") and the list.
std::shared_ptr<Recordset> GetAdjustRate(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop);

}  // namespace qomar::ledgers
