/*
 * Creates and drops the connection-local temporary tables of the period ledgers, and builds the
 * column list of the movement insert. Each create first drops its tables, so a connection that
 * already holds them gets fresh ones, and it sends all its create statements as one batch. The
 * three general ledger tables share one column layout from general_table. They differ only in the
 * explanation width and in #TTempGenTable's extra FSort, and #TTempGenDetail also gets a clustered
 * index. movement_insert names the #tempSubTable columns in a fixed order, so the select that
 * follows it must yield its values in that same order.
 */
#include "period_ledgers/sections/work_tables.h"

#include "frame/temp_table.h"

namespace qomar::period_ledgers {

namespace {

// Text columns are 355 wide and the explanation 510. The table holds both FCurrencyID and
// FCurrencyName, and movement_insert fills one of them.
constexpr const char* kMovementTable =
    "create table #tempSubTable (FDate DateTime null,FFincDate DateTime null,FBillType varchar(355) null,"
    "FNumber varchar(355) null,FSubBillType varchar(355) null,FVoucherNo varchar(355) null,"
    "FAccountName varchar(355) null,FExplanation varchar(510) null,FContractNo varchar(355) null,"
    "FDepartment int null default 0,FDeptName varchar(355) null,FClassTypeID int null default 0,"
    "FTranType int null default 0,FInterID int null default 0,FImport int null default 0,"
    "FEmployee int null default 0,FEmpName varchar(355) null,"
    "FMustRPAmountFor decimal(28,4) null,FMustRPAmount decimal(28,4) null,FRPAmountFor decimal(28,4) null,"
    "FRPAmount decimal(28,4) null,FDiscountAmountFor decimal(28,4) null,FDiscountAmount decimal(28,4) null,"
    "FSumSort int null default 0,FEndBalanceFor decimal(28,4) null,FEndBalance decimal(28,4) null,"
    "FBillID int null default 0,FType int null default 0,FPre int null default 0,FYear int null default 0,"
    "FPeriod int null default 0,FCurrencyID int null,FCurrencyName varchar(355) null,FCustomer varchar(355) null)";

// Every amount defaults to 0, so an insert that leaves one out stores zero rather than null.
constexpr const char* kOpeningTable =
    "create table #TempInitForSubTable (FYear int null default 0,FMustRPAmountFor decimal(28,4) null default 0,"
    "FMustRPAmount decimal(28,4) null default 0,FRPAmountFor decimal(28,4) null default 0,"
    "FRPAmount decimal(28,4) null default 0,FEndBalanceFor decimal(28,4) null default 0,"
    "FEndBalance decimal(28,4) null default 0,FCurrencyID int null,FCustomer int null default 0,"
    "FDepartment int null default 0,FEmployee int null default 0)";

// The columns of the general ledger's tables; `explanation_size` differs
// for #TTempGen, `with_sort` adds FSort to the result table.
std::string general_table(std::string_view name, const std::string& level_fields, int explanation_size,
                          bool with_sort) {
  std::string s = "create table " + std::string(name) + " (FSonCompany varchar(255) null,FLngYear int null,";
  s += "FLngPeriod int null,FCustomer int null,FCurrencyID int null,FPeriod varchar(255) null,";
  s += "FNumber varchar(255) null,FName varchar(255) null,FDepartment int null,FDeptNumber varchar(255) null,";
  s += "FDeptName varchar(255) null,FEmployee int null,FEmpNumber varchar(255) null,FEmpName varchar(255) null,";
  // #TTempGen takes a width of 200 here; the other two tables take 510.
  s += "FExplanation varchar(" + std::to_string(explanation_size) + ") null,FLevelID int not null default 0,";
  // Twelve amount columns, each decimal(28,4) with a default of 0.
  for (const char* amount :
       {"FBegAmount", "FBegAmountFor", "FMustRPAmount", "FMustRPAmountFor", "FRPAmount", "FRPAmountFor", "FEndBalance",
        "FEndBalanceFor", "FYearRPAmount", "FYearRPAmountFor", "FYearMustRPAmount", "FYearMustRPAmountFor"}) {
    s += std::string(amount) + " decimal(28,4) null default 0,";
  }
  // Inserted verbatim before the display columns, so non-empty level fields must end with a comma;
  // "" adds no column.
  s += level_fields;
  s += "FDispRPAmtFor bit null,FDispAmtFor decimal(28,4) null default 0,FDispEndBal decimal(28,4) null default 0,";
  s += "FType int null,FIsNewYear int null,FSumSort int null default 0,FIsOcc int null default 0,";
  if (with_sort) s += "FSort int null default 0,";
  // The last column carries no comma and closes the statement.
  s += "FAmountDecimal int default 2)";
  return s;
}

}  // namespace

void create_movement_tables(db::Connection& cn) {
  frame::DropTempTable(cn, "#tempSubTable");
  frame::DropTempTable(cn, "#TempInitForSubTable");
  // Both statements go in one batch, separated by CRLF.
  cn.execute(std::string(kMovementTable) + "\r\n" + kOpeningTable);
}

void create_general_tables(db::Connection& cn, const std::string& level_fields, const std::string& analyze_fields) {
  frame::DropTempTable(cn, "#TTempGen");
  frame::DropTempTable(cn, "#TTempGenDetail");
  frame::DropTempTable(cn, "#TTempGenTable");
  std::string batch = general_table("#TTempGen", level_fields, 200, false) + "\r\n";
  batch += general_table("#TTempGenDetail", level_fields, 510, false) + "\r\n";
  batch += " CREATE CLUSTERED INDEX #idx_temp ON #TTempGenDetail  (";
  // The analysis columns lead the index key. With none, the index is on year and period alone.
  if (!analyze_fields.empty()) batch += analyze_fields + ",";
  batch += "FlngYear,FlngPeriod) \r\n";
  batch += general_table("#TTempGenTable", level_fields, 510, true);
  cn.execute(batch);
}

// Covers the tables of both creates, and #Period as well.
void drop_period_tables(db::Connection& cn) {
  for (const char* table :
       {"#tempSubTable", "#TempInitForSubTable", "#TTempGen", "#TTempGenDetail", "#TTempGenTable", "#Period"}) {
    frame::DropTempTable(cn, table);
  }
}

// The currency column sits between FPeriod and FCustomer, the place that FCurrencyID and
// FCurrencyName hold in #tempSubTable.
std::string movement_insert(std::string_view currency_column) {
  return "Insert into #tempSubTable (FDate,FFincDate,FBillType,FNumber,FSubBillType,FVoucherNo,FAccountName,"
         "FExplanation,FDepartment,FEmployee,\r\n"
         "    FContractNo,FDeptName,FClassTypeID,FTranType,FInterID,FImport,FEmpName,FMustRPAmountFor,FMustRPAmount,"
         "\r\n    FRPAmountFor,FRPAmount,FDiscountAmountFor,FDiscountAmount,FSumSort,FEndBalanceFor,FEndBalance,"
         "FBillID,FType,FPre,FYear,FPeriod," +
         std::string(currency_column) + ",FCustomer)\r\n";
}

}  // namespace qomar::period_ledgers
