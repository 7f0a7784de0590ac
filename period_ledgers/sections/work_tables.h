// The connection-local work tables of the period ledgers: the movement rows
// (#tempSubTable) and opening rows (#TempInitForSubTable) the sections fill,
// and the general ledger's group, rollup and result tables.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace qomar::period_ledgers {

// Drops and creates #tempSubTable and #TempInitForSubTable.
void create_movement_tables(db::Connection& cn);

// Drops and creates #TTempGen, #TTempGenDetail (with its clustered index on
// the analysis columns, year and period) and #TTempGenTable. `level_fields`
// are the number-level columns, "" without number levels.
void create_general_tables(db::Connection& cn, const std::string& level_fields, const std::string& analyze_fields);

// Drops every work table of the period ledgers that may be on `cn`.
void drop_period_tables(db::Connection& cn);

// The column lists of the two inserts the sections feed.
inline constexpr const char* kOpeningInsert =
    "Insert Into #TempInitForSubTable(FYear,FCustomer,FDepartment,FEmployee,\r\n"
    "    FMustRPAmountFor,FMustRPAmount,FRPAmountFor,FRPAmount,FEndBalanceFor,FEndBalance,FCurrencyID)\r\n";
// `currency_column` is FCurrencyName (the ledgers) or FCurrencyID (the balance query).
std::string movement_insert(std::string_view currency_column);

}  // namespace qomar::period_ledgers
