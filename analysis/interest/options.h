// The options of the interest report, read once with their types.
#pragma once

#include <cstdint>
#include <string>

#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::analysis {

// "iBegDateType": where interest starts. Other values give rows without
// base and interest.
inline constexpr int16_t kInterestFromPlan = 1;      // the due dates of the payment plan
inline constexpr int16_t kInterestFromDocument = 2;  // the document date

struct InterestOptions {
  int16_t start_type = 0;
  Date date_from;  // read only with "bAppointDateFrom"
  Date date_to;
  std::string customer_from;
  std::string customer_to;
  int32_t department_id = 0;
  int32_t employee_id = 0;
  std::string region;
  std::string trade;
  int32_t currency_id = 0;
  bool appoint_date_from = false;  // interest starts no earlier than date_from
  bool include_check = false;      // count each settlement from its date
  bool include_not_audit = false;
  int32_t item_class_id = 0;

  bool from_plan() const { return start_type == kInterestFromPlan; }
  // The start of an amount due on `due`.
  Date start_of(const Date& due) const { return appoint_date_from && due < date_from ? date_from : due; }
};

// Reads every option; "DateTo" is required, "DateFrom" with "bAppointDateFrom".
InterestOptions read_interest_options(const Dictionary& prop);

}  // namespace qomar::analysis
