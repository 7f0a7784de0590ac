// The settings of the receivable or payable module that the period ledgers
// read before they build their sections.
#pragma once

#include <cstdint>

#include "frame/data_source.h"
#include "frame/period_index.h"

namespace qomar::period_ledgers {

struct ModuleSettings {
  frame::YearPeriod current;  // "FARCurYear"/"FARCurPeriod" ("FAP..." on the payable side)
  frame::YearPeriod use;      // the module's first period of use
  int32_t periods_per_year = 12;
  bool advances_need_vouchers = false;  // "FARPreNeedVoucher" is "1"
};

ModuleSettings read_module_settings(const frame::CDataSource& data_source, bool arp);

// The payable side values stock estimates by hook quantities when the IC
// module makes no estimate vouchers ("MakeZanGuVoucher" is "0"); a missing
// setting means vouchers, as in the contract ledgers.
bool estimates_by_hook_quantities(const frame::CDataSource& data_source);

}  // namespace qomar::period_ledgers
