// The amount-days products ("bases") that interest is charged on, and the
// interest of a base at an annual rate.
#pragma once

#include <cstdint>

#include "analysis/interest/options.h"
#include "frame/money_pair.h"
#include "platform/currency.h"
#include "platform/date.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace qomar::analysis {

// A document counted from its date with its settlements: the full amount
// earns interest from the start until each settlement lowers it, the rest
// until the end date. The settlements are read only when the full and the
// open foreign amounts differ. A settlement dated on or before the start
// lowers the balance from the start on.
struct DocumentForBase {
  int32_t id = 0;
  frame::MoneyPair amount;  // full
  Currency open_foreign;    // FRemainAmountFor
  Date date;
};
frame::MoneyPair GetDocIntBase(db::Connection& cn, const DocumentForBase& document, const InterestOptions& o);

// The settlements of a document against its payment plan: each settled
// amount times the days from its counted date (the settlement date, or the
// plan date when settled earlier) to the end date.
frame::MoneyPair GetPlanCheckBase(db::Connection& cn, int32_t document_id, const InterestOptions& o);

// `base` times the annual rate in per cent / 100 / 360, rounded half to even
// at the fourth decimal, computed exactly.
Currency interest_of(Currency base, const db::Decimal& annual_rate);

}  // namespace qomar::analysis
