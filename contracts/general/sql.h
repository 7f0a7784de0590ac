// The SQL text of the contract general ledger: the seed query over the
// balance table, the movement unions of the range and of the window before
// the start, the movement table, and the ledger table with its inserts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/filter/contact_filter.h"
#include "contracts/general/book.h"
#include "contracts/general/options.h"
#include "contracts/sources/ledger_settings.h"
#include "contracts/sources/ledger_sources.h"
#include "frame/period_index.h"

namespace qomar::contracts {

// The contact filters of one call, one per period window.
struct GenLdgFilters {
  std::string range;                 // the report range
  std::string none;                  // no period condition
  std::string range_stock;           // the report range, stock-bill column names
  std::string after_closed;          // documents after the closed period up to the end
  std::string after_closed_account;  // the same with the account on `a`
  std::string before_start;          // after the current period and before the start
  std::string before_start_account;  // the same with the account on `a`
  std::string everything_before_start;
};

// Everything the statements splice besides the options.
struct GenLdgSqlParts {
  bool receivable = true;
  frame::YearPeriod start;    // raised to the module's first period
  frame::YearPeriod current;  // the module's current period
  bool seeded_from_earlier = false;
  int32_t periods_per_year = 12;
  LedgerSettings settings;
  std::string opening_caption;   // "期初余额"
  std::string check_no_caption;  // "核销序号:"
  std::string delivery_caption;  // "销售出库单" / "委外加工入库单"
  CalendarStart calendar_start;  // the estimate opening before the calendar's first period
};

// " b.FCustomer, " or the grouped item as FCustomer.
std::string seed_item_column(const ContractGenLdgOptions& o);
// The grouped item's column in a GROUP BY.
std::string seed_item_group(const ContractGenLdgOptions& o);

// The latest balance period before the start for the contact range (0 when none).
std::string latest_balance_index_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p);

// Balance rows: in the range, or, seeded from earlier, the latest period
// before the start presented as the start period.
std::string seed_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, const std::string& filter,
                     bool seeded_form);
// The balance rows of one item before a period, between the start and the end.
std::string earlier_balance_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, const std::string& filter,
                                int32_t item, frame::YearPeriod before);
// The balance of one item in the module's current period.
std::string current_balance_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, int32_t item);

// Drops and creates #TempGen (the caller drops it first).
std::string create_movement_table_sql();
// The movement union of the range (contact movements, settlements, stock
// bills, goods sent out, processing costs). `stock_hook` is the estimate
// SELECT of hooked receipts when the payable side estimates by hooks.
std::string in_range_movements_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, const GenLdgFilters& f,
                                   const std::string& stock_hook);
// The movement union before the start.
std::string opening_movements_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, const GenLdgFilters& f);
// Settlement lines per item and period as kind 9998 over the check-info SELECT.
std::string settlement_lines_insert_sql(const ContractGenLdgOptions& o, const std::string& check_info_select);
// The movements summed per item, period and kind.
std::string read_movements_sql(const ContractGenLdgOptions& o);

// The ledger table #TTempGenTable (with level columns when grouped) and the
// inserts of its rows.
std::string create_ledger_table_sql(const ContractGenLdgOptions& o, int32_t scale);
std::vector<std::string> insert_ledger_rows_sql(const ContractGenLdgOptions& o, const std::vector<BookRow>& rows);
// The rows read back, with the hide conditions and the order of the result.
std::string read_ledger_sql(const ContractGenLdgOptions& o);

}  // namespace qomar::contracts
