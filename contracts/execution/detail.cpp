/*
 * Produces the contract execution detail. For each contract it lists the documents of each shown
 * phase, adds placeholder rows for phases with no documents, then a subtotal, followed by one
 * grand total. run_contract_exe_detail creates three temporary tables, runs the shared source
 * statements that fill #t_Contract, then runs summary_sql's statements, which condense those rows
 * into #t_Contract1 and extend them, and finally selects from #t_Contract1. Each statement reads
 * what the earlier ones wrote, so their order in screen.statements is the order they must run in.
 */
#include "contracts/execution/detail.h"

#include <vector>

#include "contracts/execution/call_parts.h"
#include "contracts/execution/detail_result.h"
#include "contracts/execution/options.h"
#include "contracts/execution/phases.h"
#include "contracts/execution/run.h"
#include "contracts/execution/sources.h"
#include "frame/caption.h"
#include "frame/sql_literals.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

using frame::kCrlf;

// Builds the CREATE TABLE text of both work tables from one layout. with_index adds FIndexID, used
// for #t_Contract; result adds FSumTypeID, FSumSort and RowNum, used for #t_Contract1. The last
// common column has no trailing comma, which is why the optional result columns begin with one.
std::string table_sql(const char* name, bool with_index, bool result) {
  std::string sql = std::string("Create Table ") + name + "(\r\n";
  for (const char* text : {"FNumber", "FName", "FContractType", "FContractName", "FContractNo"}) {
    sql += std::string(text) + " varchar(355),\r\n";
  }
  sql += "FBillDate Datetime,\r\n";
  for (const char* text : {"FDeptNo", "FDeptName", "FEmpNo", "FEmpName", "FCurrencyName"}) {
    sql += std::string(text) + " varchar(355),\r\n";
  }
  // FAmountDecimal starts at 0 and is filled later from the currency's scale.
  sql += "FTotalAmountFor Decimal(28,10),\r\nFAmountDecimal int default(0),\r\n";
  for (const char* text : {"FPhaseName", "FBillNumber", "FExpanlation"})
    sql += std::string(text) + " varchar(355),\r\n";
  sql += "FDate Datetime,\r\n";
  for (const char* amount : {"FAmountOrder", "FNAmountOrder", "FAmountInOut", "FNAmountInOut", "FAmountTicket",
                             "FNAmountTicket", "FAmountAccept", "FNAmountAccept"}) {
    sql += std::string(amount) + " Decimal(28,10),\r\n";
  }
  sql += "FCCurrID int not null default(0),\r\nFDCurrID int not null default(0),\r\n";
  if (with_index) sql += "FIndexID int not null default(0),\r\n";
  // Both rates default to 1 and cannot be null, so rows inserted without them still hold a usable
  // rate.
  sql += "FConRate Decimal(28,10) not null default(1),\r\nFBillRate Decimal(28,10) not null default(1),\r\n";
  sql += "FClassTypeID int default(0),\r\nFTranType int default(0),\r\nFInterID int default(0),\r\n";
  sql += "FTypeID int not null default(0),\r\nFEntryID int default(0)";
  if (result) sql += ",\r\nFSumTypeID int not null default(0),\r\nFSumSort int not null default(0),\r\nRowNum int null";
  return sql + ")";
}

// Returns the statements in run order. p is a column condition written without an alias, so it can
// follow "t1.", "t3." or stand alone after where. subtotal and total are localized captions,
// quoted into the SQL.
std::vector<std::string> summary_sql(const ExecutionSourceParts& parts, const std::string& p,
                                     const std::string& subtotal, const std::string& total) {
  const std::string& f = parts.contract_filter;
  std::vector<std::string> sql;
  // Copies each currency's scale into FAmountDecimal. A null scale becomes 0, and rows whose
  // currency is missing from t_Currency keep the default.
  sql.push_back(
      " Update t1 set t1.FAmountDecimal=IsNull(t2.FScale,0) from #t_Contract t1 inner join t_Currency t2\r\n on "
      "t1.FCCurrID=t2.FCurrencyID");
  // Collapses #t_Contract to one row per document and phase. The amounts are summed, while total
  // and decimals take the maximum of their values.
  sql.push_back(
      " INSERT INTO #t_Contract1(FInterID,FClassTypeID,FTranType,FNumber,FName,FContractType,FContractName,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,"
      "FTotalAmountFor,FAmountDecimal,FPhaseName,FBillNumber,FDate,FBillDate,FAmountOrder,\r\n"
      " FNAmountOrder,FAmountInOut,FNAmountInOut,FAmountTicket,FNAmountTicket,FAmountAccept,FNAmountAccept,FTypeID,"
      "FExpanlation)\r\n"
      " Select FInterID,FClassTypeID,FTranType,FNumber,FName,FContractType,FContractName,FContractNo,FDeptNo,"
      "FDeptName,FEmpNo,FEmpName,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,\r\n"
      " max(FTotalAmountFor),max(FAmountDecimal),FPhaseName,FBillNumber,FDate,FBillDate,sum(FAmountOrder),"
      "sum(FNAmountOrder),\r\n"
      " sum(FAmountInOut),sum(FNAmountInOut),sum(FAmountTicket),sum(FNAmountTicket),sum(FAmountAccept),"
      "sum(FNAmountAccept),FTypeID,FExpanlation\r\n"
      " from #t_Contract group by FInterID,FClassTypeID,FTranType,FNumber,FName,FContractType,FContractName,\r\n"
      " FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,FPhaseName,FBillNumber,FDate,FBillDate,FTypeID,"
      "FDeptNo,FDeptName,FEmpNo,FEmpName,FExpanlation\r\n");
  // Adds a row for each contract that passes the filter and has no row yet in any phase listed in
  // #t_Phase. The row is labelled with the lowest-FTypeID phase and an empty explanation. It has
  // to run after the collapsing insert, because its not-in test reads #t_Contract1.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,FDate,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,"
      "FTotalAmountFor,FAmountDecimal,FPhaseName,FTypeID,FExpanlation)\r\n"
      " select x2.FNumber,x2.FName,x4.FName,x1.FContractName,x1.FDate,x1.FContractNo,\r\n"
      " x5.FNumber,x5.FName,x6.FNumber,x6.FName,\r\n"
      " IsNull(x1.FCurrencyID,1),0,IsNull(x1.FExchangeRate,1),1,\r\n"
      " x3.FName,x1.FTotalAmountFor,x3.FScale,(select top 1 FPhaseName from #t_Phase order by FTypeID),\r\n"
      " (select top 1 FTypeID from #t_Phase order by FTypeID),'' from t_RPContract x1 \r\n"
      " inner join t_item x2 on x1.FCustomer=x2.FItemID \r\n"
      " inner join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID \r\n"
      " left join t_item x5 on x1.FDepartment=x5.FItemID \r\n"
      " left join t_item x6 on x1.FEmployee=x6.FItemID \r\n"
      " inner join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID " +
      parts.access_from + " where 1=1 " + f +
      " and x1.FContractNo not in(select distinct FContractNo from #t_Contract1 where FTypeID in (select FTypeID from "
      "#t_Phase)) " +
      parts.access_where);
  // For each contract already present, adds rows for the phases in #t_Phase it does not have yet,
  // copying the contract's fields, so every shown phase appears under every contract. Rows with
  // FTypeID 5 are left out on both sides, and distinct drops rows that are identical in every
  // selected column.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,FDate,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,"
      "FTotalAmountFor,FAmountDecimal,FPhaseName,FTypeID,FExpanlation)\r\n"
      " select distinct t1.FNumber,t1.FName,t1.FContractType,t1.FContractName,t1.FDate,\r\n"
      " t1.FContractNo,t1.FDeptNo,t1.FDeptName,t1.FEmpNo,t1.FEmpName,t1.FCCurrID,0,t1.FConRate,1,t1.FCurrencyName,"
      "t1.FTotalAmountFor,t1.FAmountDecimal,t4.FPhaseName,t4.FTypeID,'' from #t_Contract1 t1 \r\n"
      " Cross join (select t2.FPhaseName,t2.FTypeID,t3.FContractNo from #t_Phase t2 inner join #t_Contract1 t3 on \r\n"
      " t3.FPhaseName<>t2.FPhaseName where t3.FTypeID<>5 and t3." +
      p + ") t4 where t1.FContractNo=t4.FContractNo AND t1.FTypeID<>5 and t1." + p +
      " \r\n AND t4.FTypeID Not IN (SELECT FTypeID From #t_Contract1 Where FContractNo=t4.FContractNo)");
  // Subtotal per contract: sums the rows that match p, puts the subtotal caption in the FDeptName
  // column, and marks the row with FTypeID 5 and FSumSort 101. The later statements and the final
  // select treat FTypeID 5 as a summary row.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCurrencyName,FTotalAmountFor,FAmountDecimal,FPhaseName,"
      "FBillNumber,FDate,FBillDate,FAmountOrder,\r\n"
      " FNAmountOrder,FAmountInOut,FNAmountInOut,FAmountTicket,FNAmountTicket,FAmountAccept,FNAmountAccept,FTypeID,"
      "FSumSort)\r\n"
      " Select FNumber,FName,FContractType,FContractName,FContractNo,FDeptNo," +
      frame::sql_quote(subtotal) +
      ",'','','',max(isnull(FTotalAmountFor,0)),max(FAmountDecimal),'','',FDate,Null,sum(isnull(FAmountOrder,0)),"
      "sum(isnull(FNAmountOrder,0)),\r\n"
      " sum(isnull(FAmountInOut,0)),sum(isnull(FNAmountInOut,0)),sum(isnull(FAmountTicket,0)),sum(isnull("
      "FNAmountTicket,0)),sum(isnull(FAmountAccept,0)),sum(isnull(FNAmountAccept,0)),5,101\r\n"
      " from #t_Contract1 \r\n where " +
      p +
      "\r\n group by FContractNo,FNumber,FName,FDeptNo,FDeptName,FEmpNo,FEmpName,FCurrencyName,FContractType,"
      "FContractName,FDate");
  // The grand total sums only the FTypeID 5 rows, so no document is counted twice, and it must run
  // after the subtotal insert. FSumTypeID 1 puts it after every other row, since theirs default to
  // 0. The total caption goes in the contract-number column, and FTotalAmountFor is summed here
  // where the subtotals take its maximum.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,\r\n"
      " FContractNo,FCurrencyName,FTotalAmountFor,FAmountDecimal,FPhaseName,FBillNumber,FDate,FBillDate,FAmountOrder,"
      "\r\n"
      " FNAmountOrder,FAmountInOut,FNAmountInOut,FAmountTicket,FNAmountTicket,FAmountAccept,FNAmountAccept,FTypeID,"
      "FSumTypeID,FSumSort)\r\n"
      " Select '','','',''," +
      frame::sql_quote(total) +
      ",'',sum(isnull(FTotalAmountFor,0)),max(FAmountDecimal),'','',Null,Null,sum(isnull(FAmountOrder,0)),sum(isnull("
      "FNAmountOrder,0)),\r\n"
      " sum(isnull(FAmountInOut,0)),sum(isnull(FNAmountInOut,0)),sum(isnull(FAmountTicket,0)),sum(isnull("
      "FNAmountTicket,0)),sum(isnull(FAmountAccept,0)),sum(isnull(FNAmountAccept,0)),5,1,100\r\n"
      " from #t_Contract1 where FTypeID=5 \r\n");
  // Two statements in one batch. For summary rows, the open ticket and accept amounts become the
  // contract total minus the summed ticket and accept amounts, overwriting the sums the inserts
  // placed there.
  sql.push_back(
      " Update #t_Contract1 set FNAmountTicket=isnull(FTotalAmountFor,0)-isnull(FAmountTicket,0) where FtypeID=5"
      " Update #t_Contract1 set FNAmountAccept=isnull(FTotalAmountFor,0)-isnull(FAmountAccept,0) where FtypeID=5");
  // Rows that got a null scale, such as contract rows whose currency has no FScale, are set to 0.
  sql.push_back("Update #t_Contract1 set FAmountDecimal=0 where FAmountDecimal is Null \r\n");
  return sql;
}

}  // namespace

std::shared_ptr<Recordset> GetContractExeDetail(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetContractExeDetail", arp);
  return run_contract_exe_detail(call, arp, prop);
}

std::shared_ptr<Recordset> run_contract_exe_detail(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const ExecutionOptions o = read_execution_options(prop, ExecutionReport::kDetail);
  const ExecutionSourceParts parts = execution_source_parts(call, arp, o);
  // p comes from the chosen phases and is used both in the summary statements and in the final
  // select, so they all filter on the same condition.
  const std::string p = phase_filter(o.phases);

  ExecutionScreen screen;
  // The phase table is built with the fourth phase as receipts. Its rows decide which phases
  // appear and their FTypeID order.
  screen.tables = {{"#t_Contract", table_sql("#t_Contract", true, false)},
                   {"#t_Contract1", table_sql("#t_Contract1", false, true)},
                   {"#t_Phase", phase_table_sql(o.phases, arp, FourthPhase::kReceipts, call.language)}};
  // The source statements fill #t_Contract first. The summary statements are appended after them
  // because they read it.
  screen.statements = execution_source_statements(parts);
  for (std::string& statement :
       summary_sql(parts, p, frame::GetCaption("小计", call.language), frame::GetCaption("合计", call.language))) {
    screen.statements.push_back(std::move(statement));
  }
  // Without sum_by_no, summary rows appear only if they match p; with it, every FTypeID 5 row is
  // added through the Or. Sorting on FSumTypeID first puts the grand total last.
  screen.select = "select * from #t_Contract1 where " + p + kCrlf + (o.sum_by_no ? " Or FTypeID=5" : "") + kCrlf +
                  " order by FSumTypeID,FNumber,FContractType,FContractNo,FTypeID,FDate,FBillNumber";
  // The rows are typed through the exe_detail_columns layout rather than returned as read.
  screen.result = [](const db::Rowset& rows) { return exe_detail_columns().typed_recordset(rows); };
  return run_execution_screen(call.ds(), screen);
}

}  // namespace qomar::contracts
