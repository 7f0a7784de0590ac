// What the subsidiary ledger reads besides its options, before it reads any
// document: the range in periods, the calendar, the data-rights joins, the
// module's first and current periods and the IC module's start.
#pragma once

#include "frame/data_source.h"
#include "frame/period_index.h"
#include "ledgers/subsidiary/balance.h"
#include "ledgers/subsidiary/options.h"
#include "ledgers/subsidiary/sql.h"
#include "platform/db/connection.h"

namespace qomar::ledgers {

struct SubLdgSettings {
  SubLdgQueryParts parts;
  ContactScope scope;
  frame::YearPeriod use;     // the module's first period
  int32_t current_year = 0;  // counted only for advances and bills ("BillType" 0 and 1)
};

SubLdgSettings read_sub_ldg_settings(const frame::CDataSource& data_source, const SubLdgOptions& options, bool arp);

// The IC module's start period, when goods-received estimates are asked for;
// a missing or malformed setting counts as 0 (no estimates).
void read_ic_start(db::Connection& cn, SubLdgQueryParts& parts);

}  // namespace qomar::ledgers
