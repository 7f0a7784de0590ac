// The contact filters of one Contract.GetGenLdg call, one per period window,
// and the base filter they are cut from.
#pragma once

#include "contracts/filter/contact_filter.h"
#include "contracts/general/options.h"
#include "contracts/general/sql.h"
#include "frame/data_source.h"

namespace qomar::contracts {

struct GenLdgFilterSet {
  GenLdgFilters texts;
  ContactFilter base;  // the report range
  ContactFilterScope scope;
};

// `closed` is the last period the balance table holds for the ledger.
GenLdgFilterSet build_gen_ldg_filters(const frame::CDataSource& ds, const ContractGenLdgOptions& o,
                                      const GenLdgSqlParts& p, frame::YearPeriod closed);

// The base filter with another window.
std::string gen_ldg_window_filter(const GenLdgFilterSet& filters, PeriodWindow window, int64_t single_period_index = 0);

}  // namespace qomar::contracts
