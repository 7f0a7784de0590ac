// The opening rows' flow of the contract subsidiary ledger, run against the
// row table #tempSubTable once its rows are written: what the balance table
// does not hold is added to the opening rows (or makes the opening row), and
// the opening row gets the year-to-date values it carries into the first
// period.
#pragma once

#include <optional>
#include <string>

#include "contracts/sources/check_info.h"
#include "contracts/sources/ledger_sources.h"
#include "contracts/subsidiary/options.h"
#include "contracts/subsidiary/sql.h"
#include "frame/report_call.h"
#include "platform/db/connection.h"

namespace qomar::contracts {

// The settlement lines of an account that the ledger reads, filtered by `filter`.
CheckInfoSource settlement_lines(const frame::ReportCall& call, bool arp, const ContractSubLdgOptions& o,
                                 const std::string& filter);

// What the opening rows do not hold, gathered in #TempInitForSubTable and
// added to them; without opening rows it makes the opening row.
void add_unbooked_openings(db::Connection& cn, const frame::ReportCall& call, const ContractSubLdgOptions& o,
                           const SubLdgSqlParts& p, const SubLdgFilters& f, bool settlement_lines_count,
                           const std::optional<SourceOptions>& stock);

// The year-to-date values the opening row carries: those of the balance
// table (and settlement lines) at the opening period, less the documents of
// that period the ledger lists itself. A balance of an earlier year opens
// the start year with nothing.
void set_opening_year_to_date(db::Connection& cn, const frame::ReportCall& call, const ContractSubLdgOptions& o,
                              const SubLdgSqlParts& p, const SubLdgFilters& f, bool settlement_lines_count);

}  // namespace qomar::contracts
