// The opening amounts of the contract subsidiary ledger that its opening rows
// do not hold: documents after the module's current period and before the
// start (the balance table stops at the current period), settlement lines of
// an account before the start, and estimates and processing costs before the
// start. They are gathered per contact and year in #TempInitForSubTable and
// then added to the opening rows, or make the opening row when there is none.
// Also the year-to-date values the opening row carries into the first period.
#pragma once

#include <cstdint>
#include <string>

#include "contracts/subsidiary/sql.h"
#include "frame/money_pair.h"

namespace qomar::contracts {

std::string create_init_table_sql();
// The head of every insert into #TempInitForSubTable; the caller closes the
// derived table with ")K" and writes its filter on alias `K`.
std::string init_insert_head();

// Contact movements and settlements after the module's current period and
// before the start, per contact and year, with the contact number (FNumber);
// unchecked documents before the start too with "chkUnCheck"; `filter` is
// the window on alias `k` (SubLdgFilters::documents_before_start).
std::string documents_before_start_source(const ContractSubLdgOptions& o, const SubLdgSqlParts& p,
                                          const std::string& filter);

// The opening row made of #TempInitForSubTable when the ledger has no opening row.
std::string opening_row_from_init_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p);
// #TempInitForSubTable's ending balance added to every opening row.
std::string add_init_to_opening_rows_sql();

// The start year's amounts of #TempInitForSubTable added to the year-to-date
// row of the first period with documents (`first_index`, a period index).
std::string add_init_to_first_year_to_date_sql(const SubLdgSqlParts& p, int64_t first_index);
// The first period index with documents; no row when there are none.
std::string first_document_period_sql(int32_t periods_per_year);

// The year-to-date debit (local, For) and credit of the balance table at the
// period `at`, over the balance filter `filter`.
std::string balance_year_to_date_sql(const SubLdgSqlParts& p, const std::string& filter);
// The due and settled amounts of the document rows of `at` that the balance
// table holds (stock rows left out).
std::string documents_of_period_sql(frame::YearPeriod at);
// The year-to-date debit and credit over settlement lines (the check-info
// SELECT of one period).
std::string settlement_lines_year_to_date_sql(const std::string& check_info_select);
// The year-to-date debit and credit at the period `at` of the documents the
// balance table does not hold but the ledger counts: with "chkOnSale" the
// checked bills of goods sent out of that year up to `at` (due and settled),
// with "chkUnCheck" the unchecked documents of `at` when it is the start
// (the ledger lists them). Empty when the options count none.
std::string unbooked_year_to_date_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p,
                                      const std::string& accounts_filter, frame::YearPeriod at);
// Due and settled written on the opening rows.
std::string opening_year_to_date_sql(const frame::MoneyPair& due, const frame::MoneyPair& settled);

}  // namespace qomar::contracts
