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

// The grouped rows of one bill type ("0" to "9", the opening of initial data
// as "9") over its source and filter, in the column order of the row table.
std::string sub_source_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, int32_t code,
                           const std::string& filter);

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
