/*
 * Builds and runs the line-level contract execution report. run_contract_report reads the options
 * and gets the shared source parts. It defines three work tables: #t_Contract for the rows the
 * source statements produce, #t_Contract1 for the result, and #t_Phase for the shown phases. The
 * shared source statements run first, then line_sql's statements in a fixed order. Those
 * statements set the decimal places, merge the rows per document line, add lines and phases that
 * have no documents, and add a subtotal per line. Finally the select reads #t_Contract1, and the
 * rows are mapped through exe_line_columns.
 */
#include "contracts/execution/lines.h"

#include <vector>

#include "contracts/execution/call_parts.h"
#include "contracts/execution/options.h"
#include "contracts/execution/phases.h"
#include "contracts/execution/run.h"
#include "contracts/execution/sources.h"
#include "frame/sql_literals.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

using frame::kCrlf;

// Returns the CREATE TABLE text. Both work tables share these columns; `result` adds FSumSort and
// RowNum, so only #t_Contract1 has them.
std::string table_sql(const char* name, bool result) {
  std::string sql = std::string("Create Table ") + name + "(\r\n";
  // Each helper appends one column per name, each ending in ",\r\n". The column order is fixed by
  // the order of the calls below.
  auto texts = [&sql](std::initializer_list<const char*> names) {
    for (const char* n : names) sql += std::string(n) + " varchar(355),\r\n";
  };
  auto decimals = [&sql](std::initializer_list<const char*> names) {
    for (const char* n : names) sql += std::string(n) + " Decimal(28,10),\r\n";
  };
  texts({"FNumber", "FName", "FItemNumber", "FItemName", "FContractType", "FContractName", "FContractNo", "FEntryID",
         "FCurrencyName", "FModel", "FUnitName"});
  decimals({"FTotalQtyFor", "FTotalAmountFor"});
  texts({"FPhaseName", "FBillNumber"});
  // Decimal places default to 0, but an explicit NULL insert still leaves NULL; the last statement
  // of line_sql clears that case.
  sql += "FDate datetime,\r\nFQtyDecimal int default(0),\r\nFAmountDecimal int default(0),\r\nFBillDate datetime,\r\n";
  texts({"FExpanlation"});
  sql += "FNewCheckID int default(0),\r\n";
  texts({"FAuxName", "FDeptNo", "FDeptName", "FEmpNo", "FEmpName"});
  decimals({"FQtyOrder", "FAmountOrder", "FQtyInOut", "FAmountInOut", "FQtyTicket", "FAmountTicket", "FQtyAccept",
            "FAmountAccept"});
  // The rates are not null and default to 1, so a row inserted without a rate gets 1.
  sql += "FConRate Decimal(28,10) not null default(1),\r\nFBillRate Decimal(28,10) not null default(1),\r\n";
  decimals({"FNQtyOrder", "FNAmountOrder", "FNQtyInOut", "FNAmountInOut", "FNQtyTicket", "FNAmountTicket",
            "FNQtyAccept", "FNAmountAccept"});
  for (const char* id : {"FCCurrID", "FDCurrID", "FInterID", "FIndexID", "FUnitID", "FItemID"}) {
    sql += std::string(id) + " int not null default(0),\r\n";
  }
  // The last base column has no trailing comma, so the result-only columns must begin with
  // ",\r\n".
  sql += "FClassTypeID int default(0),\r\nFTranType int default(0),\r\nFTypeID int not null default(0)";
  if (result) sql += ",\r\nFSumSort int not null default(0),\r\nRowNum int not null default(0)";
  return sql + ")";
}

// The statements must run in this order. The second reads the FAmountDecimal that the first sets.
// The third skips lines that the second already inserted. The fourth extends the rows of the
// second and third. The fifth subtotals everything before it.
std::vector<std::string> line_sql(const ExecutionSourceParts& parts, const std::string& p) {
  std::vector<std::string> sql;
  // FAmountDecimal becomes the scale of the row's currency, or 0 if the scale is NULL. With an
  // inner join, rows whose FCCurrID matches no currency are left untouched.
  sql.push_back(
      " Update t1 set t1.FAmountDecimal=IsNull(t2.FScale,0) from #t_Contract t1 inner join t_Currency t2\r\n on "
      "t1.FCCurrID=t2.FCurrencyID");
  // Collapses the #t_Contract rows into one row per group. The contract totals and decimal places
  // take the max within the group, while the quantities and amounts of the phases are summed.
  // fIndexID is grouped on but not copied, so rows that differ only there stay separate.
  sql.push_back(
      " INSERT INTO #t_Contract1(FClassTypeID,FTranType,FInterID,FNumber,FName,FItemID,FItemNumber,FItemName,FModel,"
      "FAuxName,FUnitName,FEntryID,FContractType,FContractName,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FDate,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,"
      "FTotalQtyFor,\r\n"
      " FQtyDecimal,FTotalAmountFor,FAmountDecimal,FPhaseName,FBillNumber,FBillDate,FQtyOrder,FAmountOrder,\r\n"
      " FQtyInOut,FAmountInOut,FQtyTicket,FAmountTicket,FQtyAccept,FAmountAccept,FTypeID,FNewCheckID)\r\n"
      " Select FClassTypeID,FTranType,FInterID,FNumber,FName,FItemID,FItemNumber,FItemName,FModel,FAuxName,FUnitName,"
      "FEntryID,FContractType,FContractName,FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FDate,FCCurrID,FDCurrID,"
      "FConRate,FBillRate,FCurrencyName,\r\n"
      " max(FTotalQtyFor),max(FQtyDecimal),max(FTotalAmountFor),max(FAmountDecimal),FPhaseName,FBillNumber,FBillDate,"
      "sum(FQtyOrder),sum(FAmountOrder),\r\n"
      " sum(FQtyInOut),sum(FAmountInOut),sum(FQtyTicket),sum(FAmountTicket),sum(FQtyAccept),sum(FAmountAccept),FTypeID,"
      "FNewCheckID\r\n"
      " from #t_Contract group by FClassTypeID,FTranType,FInterID,FNumber,FName,FItemID,FItemNumber,FItemName,FModel,"
      "FAuxName,FUnitName,FEntryID,FContractType,FContractName,\r\n"
      " FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,FPhaseName,FBillNumber,FDate,FDeptNo,FDeptName,"
      "FEmpNo,FEmpName,FBillDate,FTypeID,fIndexID,FNewCheckID\r\n");
  // Adds the contract lines that have no row yet in a shown phase. A line is skipped when its
  // FIndex already appears as FEntryID for the same contract with a #t_Phase type. The new row
  // takes the lowest shown phase: with phases 2 and 3 shown, it gets phase 2 and that phase's
  // name. It has no bill or amounts, a quantity rounded to the item's FQtyDecimal, currency 1 and
  // rate 1 when these are NULL, and FNewCheckID 0.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FItemNumber,FItemName,FModel,FAuxName,FUnitName,FEntryID,FContractType,"
      "FContractName,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FDate,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,"
      "FTotalQtyFor,FQtyDecimal,FTotalAmountFor,FAmountDecimal,FPhaseName,FTypeID,FNewCheckID)\r\n"
      " select x2.FNumber,x2.FName,x7.FNumber,x7.FName,x7.FModel,c4.FName,m1.FName,c2.FIndex,x4.FName,x1.FContractName,"
      "x1.FContractNo,\r\n"
      " x5.FNumber,x5.FName,x6.FNumber,x6.FName,x1.Fdate,\r\n"
      " IsNull(x1.FCurrencyID,1),0,IsNull(x1.FExchangeRate,1),1,\r\n"
      " x3.FName,round(c2.FQuantity_Base,x7.FQtyDecimal),x7.FQtyDecimal,c2.FAmountIncludeTaxFor,IsNull(x3.FScale,0),("
      "select top 1 FPhaseName from #t_Phase order by FTypeID),\r\n"
      " (select top 1 FTypeID from #t_Phase order by FTypeID),0 FID from t_RPContract x1 \r\n"
      " Inner join t_RPContractEntry c2 on x1.FContractID=c2.FContractID\r\n"
      " left join t_ICItem x7 on c2.FProductID=x7.FItemID \r\n"
      " left join t_item x2 on x1.FCustomer=x2.FItemID \r\n"
      " left join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID \r\n"
      " left join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID \r\n"
      " left join t_item x5 on x1.FDepartment=x5.FItemID \r\n"
      " left join t_item x6 on x1.FEmployee=x6.FItemID \r\n"
      " left join t_measureunit m0 on c2.FUnitID=m0.FMeasureUnitID \r\n"
      " left join t_measureunit m1 on m1.FUnitGroupID=m0.FUnitGroupID and m1.FStandard=1\r\n"
      " left join t_AuxItem c4 on c2.FAuxPropID=c4.FItemID \r\n" +
      parts.access_from + "\r\n where 1=1 " + parts.contract_filter +
      " and c2.FIndex not in(select distinct t1.FEntryID from #t_Contract1 t1 where t1.FTypeID in (select FTypeID from "
      "#t_Phase) and t1.FContractNo=x1.FContractNo ) " +
      parts.access_where);
  // Gives each line a row for every shown phase it still lacks. The cross join pairs the shown
  // phases with the non-subtotal rows of the shown phases, and the NOT IN test keeps phases the
  // line already has from being added twice. Example: a line with only an order row while phases 1
  // and 3 are shown gains a phase 3 row whose quantities and amounts stay NULL.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FItemNumber,FItemName,FModel,FAuxName,FDate,FDeptName,FDeptNo,FEmpNo,"
      "FEmpName,FUnitName,FEntryID,FContractType,FContractName,\r\n"
      " FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,FTotalQtyFor,FQtyDecimal,FTotalAmountFor,"
      "FAmountDecimal,FPhaseName,FTypeID)\r\n"
      " select distinct t1.FNumber,t1.FName,t1.FItemNumber,t1.FItemName,t1.FModel,t1.FAuxName,t1.FDate,t1.FDeptName,"
      "t1.FDeptNo,t1.FEmpNo,t1.FEmpName,t1.FUnitName,t1.FEntryID,t1.FContractType,t1.FContractName,\r\n"
      " t1.FContractNo,t1.FCCurrID,0,t1.FConRate,1,t1.FCurrencyName,t1.FTotalQtyFor,t1.FQtyDecimal,t1.FTotalAmountFor,"
      "t1.FAmountDecimal,t4.FPhaseName,t4.FTypeID from #t_Contract1 t1 \r\n"
      " Cross join (select distinct t2.FPhaseName,t2.FTypeID,t3.FContractNo,t3.FEntryID from #t_Phase t2 inner join "
      "#t_Contract1 t3 on \r\n t3.FPhaseName<>t2.FPhaseName where t3.FTypeID<>5 and t3." +
      p + ") t4 where t1.FContractNo=t4.FContractNo and t1.FEntryID=t4.FEntryID AND t1.FTypeID<>5 and t1." + p +
      " \r\n AND t4.FTypeID Not IN (SELECT FTypeID From #t_Contract1 Where FContractNo=t4.FContractNo and "
      "FEntryID=t4.FEntryID)");
  // Adds one subtotal row per group over the shown phases: FTypeID 5, FSumSort 101, with isnull so
  // that empty phases count as 0. It then sets the open values on the type 5 rows only, as total
  // minus done: a total quantity of 100 with 40 delivered gives FNQtyInOut 60. FNAmountOrder and
  // FNAmountInOut are not set here, so they stay NULL on these rows.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FItemNumber,FItemName,FModel,FUnitName,FEntryID,FContractType,"
      "FContractName,\r\n"
      " FContractNo,FCurrencyName,FTotalQtyFor,FQtyDecimal,FTotalAmountFor,FAmountDecimal,FPhaseName,FBillNumber,FDate,"
      "FQtyOrder,FAmountOrder,\r\n"
      " FQtyInOut,FAmountInOut,FQtyTicket,FAmountTicket,FQtyAccept,FAmountAccept,FTypeID,FSumSort)\r\n"
      " Select FNumber,FName,FItemNumber,FItemName,'','',FEntryID,FContractType,FContractName,\r\n"
      " FContractNo,'',max(isnull(FTotalQtyFor,0)),max(FQtyDecimal),max(isnull(FTotalAmountFor,0)),max(FAmountDecimal),"
      "\r\n '','',null,sum(isnull(FQtyOrder,0)),sum(isnull(FAmountOrder,0)),\r\n"
      " sum(isnull(FQtyInOut,0)),sum(isnull(FAmountInOut,0)),sum(isnull(FQtyTicket,0)),\r\n"
      " sum(isnull(FAmountTicket,0)),sum(isnull(FQtyAccept,0)),sum(isnull(FAmountAccept,0)),5,101\r\n"
      " from #t_Contract1 where " +
      p +
      " group by FContractNo,FNumber,FName,FEntryID,FItemNumber,FItemName,FContractType,FContractName,FIndexID"
      " Update #t_Contract1 set FNQtyOrder=isnull(FTotalQtyFor,0)-isnull(FQtyOrder,0) where FtypeID=5 "
      " Update #t_Contract1 set FNQtyInOut=isnull(FTotalQtyFor,0)-isnull(FQtyInOut,0) where FtypeID=5 "
      " Update #t_Contract1 set FNQtyTicket=isnull(FTotalQtyFor,0)-isnull(FQtyTicket,0) where FtypeID=5 "
      " Update #t_Contract1 set FNQtyAccept=isnull(FTotalQtyFor,0)-isnull(FQtyAccept,0) where FtypeID=5 "
      " Update #t_Contract1 set FNAmountTicket=isnull(FTotalAmountFor,0)-isnull(FAmountTicket,0) where FtypeID=5 "
      " Update #t_Contract1 set FNAmountAccept=isnull(FTotalAmountFor,0)-isnull(FAmountAccept,0) where FtypeID=5 ");
  // The left join to t_ICItem can insert a NULL FQtyDecimal, and any row can carry a NULL
  // FAmountDecimal. These updates set both to 0 before the select reads them into int32_t fields.
  sql.push_back(
      "Update #t_Contract1 set FQtyDecimal=0 where FQtyDecimal is Null \r\nUpdate #t_Contract1 set FAmountDecimal=0 "
      "where FAmountDecimal is Null \r\n");
  return sql;
}

}  // namespace

const frame::ResultTable<ExeLineRow>& exe_line_columns() {
  using frame::column;
  using R = ExeLineRow;
  // Built once as a function-local static and shared by every call. The mapping is by column name,
  // so its order does not need to follow the CREATE TABLE.
  static const frame::ResultTable<R> table = {
      column("FNumber", &R::number, 355),
      column("FName", &R::name, 355),
      column("FItemNumber", &R::item_number, 355),
      column("FItemName", &R::item_name, 355),
      column("FContractNo", &R::contract_no, 355),
      column("FEntryID", &R::line, 355),
      column("FPhaseName", &R::phase_name, 355),
      column("FBillNumber", &R::bill_number, 355),
      column("FTotalQtyFor", &R::total_quantity),
      column("FTotalAmountFor", &R::total),
      column("FQtyOrder", &R::ordered_quantity),
      column("FAmountOrder", &R::ordered),
      column("FQtyInOut", &R::delivered_quantity),
      column("FAmountInOut", &R::delivered),
      column("FQtyTicket", &R::invoiced_quantity),
      column("FAmountTicket", &R::invoiced),
      column("FQtyAccept", &R::received_quantity),
      column("FAmountAccept", &R::received),
      column("FNQtyTicket", &R::open_invoiced_quantity),
      column("FNAmountTicket", &R::open_invoiced),
      column("FNAmountAccept", &R::open_received),
      column("FNewCheckID", &R::new_check_id),
      column("FTypeID", &R::type_id),
      column("FSumSort", &R::sum_sort),
      column("FContractType", &R::contract_type, 355),
      column("FContractName", &R::contract_name, 355),
      column("FCurrencyName", &R::currency_name, 355),
      column("FModel", &R::model, 355),
      column("FUnitName", &R::unit_name, 355),
      column("FAuxName", &R::aux_name, 355),
      column("FDate", &R::date),
      column("FBillDate", &R::bill_date),
      column("FExpanlation", &R::explanation, 355),
      column("FDeptNo", &R::dept_no, 355),
      column("FDeptName", &R::dept_name, 355),
      column("FEmpNo", &R::emp_no, 355),
      column("FEmpName", &R::emp_name, 355),
      column("FQtyDecimal", &R::quantity_decimal),
      column("FAmountDecimal", &R::amount_decimal),
      column("FNQtyOrder", &R::open_ordered_quantity),
      column("FNQtyInOut", &R::open_delivered_quantity),
      column("FNQtyAccept", &R::open_received_quantity),
  };
  return table;
}

std::shared_ptr<Recordset> GetContractReport(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetContractReport", arp);
  return run_contract_report(call, arp, prop);
}

std::shared_ptr<Recordset> run_contract_report(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  // Reading as kLines throws before any SQL is built when no phase is switched on or when an id is
  // not a whole number.
  const ExecutionOptions o = read_execution_options(prop, ExecutionReport::kLines);
  ExecutionSourceParts parts = execution_source_parts(call, arp, o);
  // This is set before execution_source_statements reads `parts` below, so the source statements
  // see line mode.
  parts.line_mode = true;
  // With bOrder and bTicket shown, p is " FTypeID in (1,3)". It is used bare here and in line_sql,
  // and after "t1." or "t3." inside line_sql.
  const std::string p = phase_filter(o.phases);

  ExecutionScreen screen;
  // #t_Phase uses kSettlements, so this report labels the fourth phase with the settlement caption
  // rather than receipts or payments.
  screen.tables = {{"#t_Contract", table_sql("#t_Contract", false)},
                   {"#t_Contract1", table_sql("#t_Contract1", true)},
                   {"#t_Phase", phase_table_sql(o.phases, arp, FourthPhase::kSettlements, call.language)}};
  screen.statements = execution_source_statements(parts);
  // line_sql's statements go after the source statements, because they work on the rows those
  // leave in #t_Contract.
  for (std::string& statement : line_sql(parts, p)) screen.statements.push_back(std::move(statement));
  // Shows the rows of the shown phases. The subtotal rows (FTypeID 5) are always built but are
  // only shown with SumByNo. Sorting by FTypeID after the line puts a line's subtotal after its
  // phases 1 to 4.
  screen.select = "select * from #t_Contract1 where " + p + kCrlf + (o.sum_by_no ? " or FTypeID=5" : "") + kCrlf +
                  " order by FNumber,FContractNo,FContractType,FEntryID,FItemNumber,FTypeID,FDate,FBillNumber";
  // Converts the final rowset through the shared column map into a recordset of typed columns.
  screen.result = [](const db::Rowset& rows) { return exe_line_columns().typed_recordset(rows); };
  return run_execution_screen(call.ds(), screen);
}

}  // namespace qomar::contracts
