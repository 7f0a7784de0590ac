/*
 * Builds and runs the contract execution summary through three temp tables. The source statements
 * write one row per execution document into #t_Contract. sum_sql then folds those rows per
 * contract and rate into #t_Contract1, adds the contracts that have no documents, and folds again
 * per contract into #t_Contract2. It finishes by appending a total row and deriving the open
 * amounts and shares. The result is selected from #t_Contract2 in the chosen order and typed into
 * ExeSumRow records.
 */
#include "contracts/execution/sum.h"

#include <vector>

#include "contracts/execution/call_parts.h"
#include "contracts/execution/options.h"
#include "contracts/execution/run.h"
#include "contracts/execution/sources.h"
#include "frame/caption.h"
#include "frame/sql_literals.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

// Four columns per phase (amount, share of the total, open amount and its share) for the order,
// delivery, invoicing and receipt phases in turn.
const char* const kAmounts[] = {"FAmountOrder",  "FAmountOrderPer",  "FNAmountOrder",  "FNAmountOrderPer",
                                "FAmountInOut",  "FAmountInOutPer",  "FNAmountInOut",  "FNAmountInOutPer",
                                "FAmountTicket", "FAmountTicketPer", "FNAmountTicket", "FNAmountTicketPer",
                                "FAmountAccept", "FAmountAcceptPer", "FNAmountAccept", "FNAmountAcceptPer"};

// Every definition ends in a comma and line break, so this text must always be followed by more
// columns, as it is in each table below.
std::string amounts_columns() {
  std::string sql;
  for (const char* amount : kAmounts) sql += std::string(amount) + " Decimal(28,10),\r\n";
  return sql;
}

std::string texts(std::initializer_list<const char*> names) {
  std::string sql;
  for (const char* name : names) sql += std::string(name) + " varchar(355),\r\n";
  return sql;
}

// Currency ids default to 0 and rates to 1, so rows inserted without them (contracts without
// documents, the total row) read numbers rather than Null for ExeSumRow's plain fields.
const char* const kRates =
    "FCCurrID int not null default(0),\r\nFDCurrID int not null default(0),\r\nFConRate Decimal(28,10) not null "
    "default(1),\r\nFBillRate Decimal(28,10) not null default(1),\r\n";

std::string work_table_sql() {
  return "Create Table #t_Contract(\r\n" +
         texts({"FNumber", "FName", "FContractType", "FContractName", "FContractNo", "FDeptNo", "FDeptName", "FEmpNo",
                "FEmpName", "FCurrencyName"}) +
         "FTotalAmountFor Decimal(28,10),\r\nFAmountDecimal int default(0),\r\n" +
         texts({"FBillNumber", "FExpanlation"}) + amounts_columns() + kRates +
         "FIndexID int not null default(0),\r\nFTypeID int not null default(0),\r\nFDate Datetime,\r\nFPhaseName "
         "varchar(355),\r\nFClassTypeID int default(0),\r\nFTranType int default(0),\r\nFInterID int "
         "default(0),\r\nFBillDate Datetime,\r\nFEntryID int default(0))";
}

std::string contracts_table_sql() {
  return "Create Table #t_Contract1(\r\n" + amounts_columns() +
         texts({"FNumber", "FName", "FContractType", "FContractName", "FContractNo", "FCurrencyName"}) +
         "FDate Datetime,\r\nFTotalAmountFor Decimal(28,10),\r\nFAmountDecimal int default(0),\r\n" +
         texts({"FBillNumber", "FDeptNo", "FDeptName", "FEmpNo", "FEmpName", "FExpanlation"}) + kRates +
         "FIndexID int not null default(0),\r\nFClassTypeID int default(0),\r\nFTranType int default(0),\r\nFInterID "
         "int "
         "default(0),\r\nFTypeID int not null default(0),\r\nFEntryID int default(0))";
}

// The result table: FTypeID is 0 on contract rows and 1 on the total row, and only the total row
// sets FSumSort (101).
std::string result_table_sql() {
  return "Create Table #t_Contract2(\r\n" +
         texts({"FNumber", "FName", "FContractType", "FContractName", "FContractNo"}) + "FDate Datetime,\r\n" +
         texts({"FDeptNo", "FDeptName", "FEmpNo", "FEmpName", "FCurrencyName"}) +
         "FTotalAmountFor Decimal(28,10),\r\nFAmountDecimal int default(0),\r\n" + amounts_columns() + kRates +
         "FTypeID int not null default(0),\r\nFSumSort int not null default(0),\r\nFEntryID int default(0))";
}

// The statements run in the returned order and each reads what the previous one wrote; `total` is
// written into the total row's contract number column.
std::vector<std::string> sum_sql(const ExecutionSourceParts& parts, const std::string& total) {
  std::vector<std::string> sql;
  // The scale comes from the contract currency; rows whose FCCurrID has no t_Currency row are
  // skipped by the inner join and keep the default 0.
  sql.push_back(
      " Update t1 set t1.FAmountDecimal=IsNull(t2.FScale,0) from #t_Contract t1 inner join t_Currency t2\r\n on "
      "t1.FCCurrID=t2.FCurrencyID");
  // First fold: sums each phase over a contract's documents and takes the maximum of the total and
  // scale, which repeat on every row. Example: an order row of 300 and a delivery row of 200 at
  // equal rates give one row with FAmountOrder 300 and FAmountInOut 200, since sum ignores Null.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,FDate,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,"
      "FTotalAmountFor,FAmountDecimal,FAmountOrder,FExpanlation,\r\n"
      " FAmountInOut,FAmountTicket,FAmountAccept)\r\n"
      " Select FNumber,FName,FContractType,FContractName,FDate,FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCCurrID,"
      "FDCurrID,FConRate,FBillRate,FCurrencyName,\r\n"
      " max(FTotalAmountFor),max(FAmountDecimal),sum(FAmountOrder),FExpanlation,\r\n"
      " sum(FAmountInOut),sum(FAmountTicket),sum(FAmountAccept)\r\n"
      " from #t_Contract group by FNumber,FName,FContractType,FContractName,FDate,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,"
      "FExpanlation\r\n");
  // Adds the filtered contracts with no documents, with their own total and scale and Null
  // amounts; it must follow the first fold, whose contract numbers it excludes. The inner joins
  // leave out a contract whose customer, currency or type row is missing.
  sql.push_back(
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,FDate,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCurrencyName,FTotalAmountFor,FAmountDecimal)\r\n"
      " select x2.FNumber,x2.FName,x4.FName,x1.FContractName,x1.FDate,\r\n"
      " x1.FContractNo,x5.FNumber,x5.FName,x6.FNumber,x6.FName,x3.FName,x1.FTotalAmountFor,x3.FScale from t_RPContract "
      "x1 \r\n"
      " inner join t_item x2 on x1.FCustomer=x2.FItemID \r\n"
      " inner join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID \r\n"
      " inner join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID \r\n"
      " left join t_item x5 on x1.FDepartment=x5.FItemID \r\n"
      " left join t_item x6 on x1.FEmployee=x6.FItemID " +
      parts.access_from + "\r\n where 1=1 " + parts.contract_filter +
      " and x1.FContractNo not in(select distinct FContractNo from #t_Contract1) " + parts.access_where);
  // Second fold: grouping no longer includes currency ids, rates or explanation, so a contract's
  // first-fold rows merge into one; the rates fall back to their defaults.
  sql.push_back(
      " INSERT INTO #t_Contract2(FNumber,FName,FContractType,FContractName,FDate,\r\n"
      " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCurrencyName,FTotalAmountFor,FAmountDecimal,FAmountOrder,\r\n"
      " FAmountInOut,FAmountTicket,FAmountAccept)\r\n"
      " Select FNumber,FName,FContractType,FContractName,FDate,FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,"
      "FCurrencyName,\r\n"
      " max(FTotalAmountFor),max(FAmountDecimal),sum(FAmountOrder),\r\n"
      " sum(FAmountInOut),sum(FAmountTicket),sum(FAmountAccept)\r\n"
      " from #t_Contract1 group by "
      "FNumber,FName,FContractType,FContractName,FDeptNo,FDeptName,FEmpNo,FEmpName,FDate,\r\n"
      " FContractNo,FCurrencyName\r\n");
  // The total sums the contract rows only, because INSERT ... SELECT reads #t_Contract2 before the
  // new row lands.
  sql.push_back(
      " INSERT INTO #t_Contract2(FNumber,FName,FDate,FContractType,FContractName,\r\n"
      " FContractNo,FCurrencyName,FTotalAmountFor,FAmountDecimal,FAmountOrder,\r\n"
      " FAmountInOut,FAmountTicket,FAmountAccept,FTypeID,FSumSort)\r\n"
      " Select '','',null,'',''," +
      frame::sql_quote(total) +
      ",'',\r\n sum(FTotalAmountFor),max(FAmountDecimal),sum(FAmountOrder),\r\n"
      " sum(FAmountInOut),sum(FAmountTicket),sum(FAmountAccept),1,101\r\n from #t_Contract2 \r\n");
  // Shares skip the total row and zero or Null totals, which stay Null instead of dividing by
  // zero; open amounts are set on every row. Open shares read FNAmount*, so they must run after
  // them. Example: total 1000, invoiced 250 give share 0.25, open 750, open share 0.75.
  sql.push_back(
      " Update #t_Contract2 set FAmountTicketPer=isnull(FAmountTicket,0)/isnull(FTotalAmountFor,0) where "
      "isnull(FTotalAmountFor,0)<>0 AND FTypeID=0"
      " Update #t_Contract2 set FAmountAcceptPer=isnull(FAmountAccept,0)/isnull(FTotalAmountFor,0) where "
      "isnull(FTotalAmountFor,0)<>0 AND FTypeID=0 "
      " Update #t_Contract2 set FNAmountTicket= isnull(FTotalAmountFor,0)-isnull(FAmountTicket,0)"
      " Update #t_Contract2 set FNAmountAccept= isnull(FTotalAmountFor,0)-isnull(FAmountAccept,0)"
      " Update #t_Contract2 set FNAmountTicketPer=isnull(FNAmountTicket,0)/isnull(FTotalAmountFor,0) where "
      "isnull(FTotalAmountFor,0)<>0 AND FTypeID=0"
      " Update #t_Contract2 set FNAmountAcceptPer=isnull(FNAmountAccept,0)/isnull(FTotalAmountFor,0) where "
      "isnull(FTotalAmountFor,0)<>0 AND FTypeID=0");
  // A Null scale can remain, for instance from a currency with a Null FScale, while ExeSumRow
  // holds it as a plain int.
  sql.push_back("Update #t_Contract2 set FAmountDecimal=0 where FAmountDecimal is Null \r\n");
  return sql;
}

// FTypeID sorts first so the total row comes last; " desc " applies only to the second column, so
// it stays last when sorting downward. An unknown key gives no ORDER BY.
std::string order_by(const ExecutionOptions& o) {
  std::string order;
  if (o.sort_key == "Number") order = " order by t1.FTypeID,t1.FNumber ";
  if (o.sort_key == "Name") order = " order by t1.FTypeID,t1.FName ";
  if (o.sort_key == "Contract") order = " order by t1.FTypeID,t1.FContractNo ";
  if (!order.empty() && o.sort_down) order += " desc ";
  return order;
}

}  // namespace

// Built once on first use and shared by every call; the text widths match the varchar(355)
// columns.
const frame::ResultTable<ExeSumRow>& exe_sum_columns() {
  using frame::column;
  using R = ExeSumRow;
  static const frame::ResultTable<R> table = {
      column("FNumber", &R::number, 355),
      column("FName", &R::name, 355),
      column("FContractType", &R::contract_type, 355),
      column("FContractName", &R::contract_name, 355),
      column("FContractNo", &R::contract_no, 355),
      column("FDate", &R::date),
      column("FDeptNo", &R::dept_no, 355),
      column("FDeptName", &R::dept_name, 355),
      column("FEmpNo", &R::emp_no, 355),
      column("FEmpName", &R::emp_name, 355),
      column("FCurrencyName", &R::currency_name, 355),
      column("FTotalAmountFor", &R::total),
      column("FAmountDecimal", &R::amount_decimal),
      column("FAmountOrder", &R::ordered),
      column("FAmountOrderPer", &R::ordered_share),
      column("FNAmountOrder", &R::open_ordered),
      column("FNAmountOrderPer", &R::open_ordered_share),
      column("FAmountInOut", &R::delivered),
      column("FAmountInOutPer", &R::delivered_share),
      column("FNAmountInOut", &R::open_delivered),
      column("FNAmountInOutPer", &R::open_delivered_share),
      column("FAmountTicket", &R::invoiced),
      column("FAmountTicketPer", &R::invoiced_share),
      column("FNAmountTicket", &R::open_invoiced),
      column("FNAmountTicketPer", &R::open_invoiced_share),
      column("FAmountAccept", &R::received),
      column("FAmountAcceptPer", &R::received_share),
      column("FNAmountAccept", &R::open_received),
      column("FNAmountAcceptPer", &R::open_received_share),
      column("FCCurrID", &R::contract_currency_id),
      column("FDCurrID", &R::document_currency_id),
      column("FConRate", &R::contract_rate),
      column("FBillRate", &R::document_rate),
      column("FTypeID", &R::type_id),
      column("FSumSort", &R::sum_sort),
      column("FEntryID", &R::entry_id),
  };
  return table;
}

std::shared_ptr<Recordset> GetContractExeSum(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                             const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetContractExeSum", arp);
  return run_contract_exe_sum(call, arp, prop);
}

std::shared_ptr<Recordset> run_contract_exe_sum(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const ExecutionOptions o = read_execution_options(prop, ExecutionReport::kSum);
  ExecutionSourceParts parts = execution_source_parts(call, arp, o);
  parts.contract_filter.replace(0, 4, " and");  // the sum report writes " and x1.frp= "

  ExecutionScreen screen;
  screen.tables = {
      {"#t_Contract", work_table_sql()}, {"#t_Contract1", contracts_table_sql()}, {"#t_Contract2", result_table_sql()}};
  // Source statements go first, since the sum statements read the #t_Contract rows they write.
  screen.statements = execution_source_statements(parts);
  // The total row's caption is looked up in the call's language.
  for (std::string& statement : sum_sql(parts, frame::GetCaption("合计", call.language))) {
    screen.statements.push_back(std::move(statement));
  }
  screen.select = "select * from #t_Contract2 t1 " + order_by(o);
  screen.result = [](const db::Rowset& rows) { return exe_sum_columns().typed_recordset(rows); };
  return run_execution_screen(call.ds(), screen);
}

}  // namespace qomar::contracts
