// The SQL text of the contract subsidiary ledger: the filters on the source
// alias `k`, the grouped document sources by bill type, the opening rows,
// the period total and year-to-date rows.
#pragma once

#include <cstdint>
#include <string>

#include "contracts/subsidiary/options.h"
#include "contracts/subsidiary/sources.h"
#include "frame/period_index.h"

namespace qomar::contracts {

// The filters of one call (each begins with " Where k.FRP=").
struct SubLdgFilters {
  std::string documents;         // the report range, checked documents
  std::string before_start;      // the opening documents
  std::string initial;           // the initial data
  std::string balances;          // the balance rows before the start
  std::string settlement_lines;  // the settlement lines of the range, any account and status
  std::string accounts;          // contact, department, employee and account bounds, no period or status
  // Checked documents after the current period and before the start, and
  // with "chkUnCheck" every unchecked one before the start.
  std::string documents_before_start;
  std::string balance_year_to_date;           // the balance rows of the opening year-to-date period
  std::string settlement_lines_before_start;  // period mode
  std::string settlement_lines_of_start;      // period mode: the start period alone
};

struct SubLdgSqlParts {
  bool receivable = true;
  frame::YearPeriod start;  // computed and raised to the module's first period
  frame::YearPeriod end;
  frame::YearPeriod use;      // the module's first period
  frame::YearPeriod current;  // the module's current period
  int32_t periods_per_year = 12;
  std::string access_from;   // row access joins, "" when none
  std::string access_where;  // " and (...)", "" when none
  std::string dept_emp;      // the department/employee condition on `k` ("chkManager")
  std::string opening_caption;
  std::string period_total_caption;  // "本期合计"
  std::string year_total_caption;    // "本年累计"
  SubSourceOptions sources;
};

SubLdgFilters sub_ldg_filters(const ContractSubLdgOptions& o, const SubLdgSqlParts& p);

// The period whose year-to-date values open the ledger: the module's current
// period when it is before the start, else the start.
frame::YearPeriod opening_year_to_date_period(const SubLdgSqlParts& p);

// The grouped rows of one bill type ("0" to "9", the opening of initial data
// as "9") over its source and filter, in the column order of the row table.
std::string sub_source_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, int32_t code,
                           const std::string& filter);

// The estimate or processing rows of `source` (a detail source of stock
// bills), one per stock bill and period, over the documents filter.
std::string stock_rows_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, const std::string& source,
                           const std::string& documents_filter);

std::string create_sub_table_sql(const char* name);
// The column list of every insert into the row table.
std::string sub_table_columns();
// The opening row of each contact.
std::string opening_rows_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, const SubLdgFilters& f,
                             int64_t latest_balance_index);
// The latest balance period of "sItemNoStart" before the start.
std::string latest_balance_index_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p);
// The document rows of the bill type.
std::string document_rows_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, const SubLdgFilters& f);
// The period total and year-to-date rows.
std::string total_rows_sql(const SubLdgSqlParts& p);
// The rows in display order.
std::string read_rows_sql(int32_t periods_per_year);

}  // namespace qomar::contracts
