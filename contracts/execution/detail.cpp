#include "contracts/execution/detail.h"

#include <vector>

#include "contracts/execution/detail_result.h"
#include "contracts/execution/filter.h"
#include "contracts/execution/options.h"
#include "contracts/execution/phases.h"
#include "contracts/execution/sources.h"
#include "frame/caption.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

using frame::kCrlf;

std::string table_sql(const char* name, bool with_index, bool result) {
  std::string sql = std::string("Create Table ") + name + "(\r\n";
  for (const char* text : {"FNumber", "FName", "FContractType", "FContractName", "FContractNo"}) {
    sql += std::string(text) + " varchar(355),\r\n";
  }
  sql += "FBillDate Datetime,\r\n";
  for (const char* text : {"FDeptNo", "FDeptName", "FEmpNo", "FEmpName", "FCurrencyName"}) {
    sql += std::string(text) + " varchar(355),\r\n";
  }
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
  sql += "FConRate Decimal(28,10) not null default(1),\r\nFBillRate Decimal(28,10) not null default(1),\r\n";
  sql += "FClassTypeID int default(0),\r\nFTranType int default(0),\r\nFInterID int default(0),\r\n";
  sql += "FTypeID int not null default(0),\r\nFEntryID int default(0)";
  if (result) sql += ",\r\nFSumTypeID int not null default(0),\r\nFSumSort int not null default(0),\r\nRowNum int null";
  return sql + ")";
}

std::vector<std::string> summary_sql(const ExecutionSourceParts& parts, const std::string& p,
                                     const std::string& subtotal, const std::string& total) {
  const std::string& f = parts.contract_filter;
  std::vector<std::string> sql;
  sql.push_back(
      " Update t1 set t1.FAmountDecimal=IsNull(t2.FScale,0) from #t_Contract t1 inner join t_Currency t2\r\n on "
      "t1.FCCurrID=t2.FCurrencyID");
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
  sql.push_back(
      " Update #t_Contract1 set FNAmountTicket=isnull(FTotalAmountFor,0)-isnull(FAmountTicket,0) where FtypeID=5"
      " Update #t_Contract1 set FNAmountAccept=isnull(FTotalAmountFor,0)-isnull(FAmountAccept,0) where FtypeID=5");
  sql.push_back("Update #t_Contract1 set FAmountDecimal=0 where FAmountDecimal is Null \r\n");
  return sql;
}

}  // namespace

std::shared_ptr<Recordset> GetContractExeDetail(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetContractExeDetail", arp);
  const frame::CDataSource& ds = call.ds();
  const ExecutionOptions o = read_execution_options(prop, ExecutionReport::kDetail);
  const std::string& lang = call.language;

  ExecutionSourceParts parts;
  parts.receivable = arp;
  parts.include_undue = o.include_undue;
  parts.contract_filter = execution_contract_filter(
      o, arp, frame::BuildCompanyFilter(ds, o.region, o.trade, "x1", false, o.region, o.trade, false, false));
  const frame::RowAccessRequest request = frame::MakeRowAccessRequest("x1", frame::RowAccessColumns{});
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(ds, *request.tables, *request.links);
  parts.access_from = frame::RowAccessFrom(*access);
  parts.access_where = frame::RowAccessWhere(*access);
  parts.order_caption = phase_caption(1, arp, FourthPhase::kReceipts, lang);
  parts.delivery_caption = phase_caption(2, arp, FourthPhase::kReceipts, lang);
  parts.invoice_caption = phase_caption(3, arp, FourthPhase::kReceipts, lang);
  parts.receipt_caption = phase_caption(4, arp, FourthPhase::kReceipts, lang);
  parts.check_no_caption = frame::GetCaption("核销序号", lang);
  const std::string p = execution_phase_filter(o);

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  const char* const tables[] = {"#t_Contract", "#t_Contract1", "#t_Phase"};
  for (const char* table : tables) frame::DropTempTable(*cn, table);
  cn->execute(table_sql("#t_Contract", true, false));
  cn->execute(table_sql("#t_Contract1", false, true));
  cn->execute(phase_table_sql(o, arp, FourthPhase::kReceipts, lang));
  cn->execute(execution_sql(parts));
  cn->execute(init_execution_sql(parts, 3));
  cn->execute(init_execution_sql(parts, 4));
  for (const std::string& statement :
       summary_sql(parts, p, frame::GetCaption("小计", lang), frame::GetCaption("合计", lang))) {
    cn->execute(statement);
  }
  const std::string select = "select * from #t_Contract1 where " + p + kCrlf + (o.sum_by_no ? " Or FTypeID=5" : "") +
                             kCrlf + " order by FSumTypeID,FNumber,FContractType,FContractNo,FTypeID,FDate,FBillNumber";
  std::shared_ptr<Recordset> read = Recordset::from_rowset(frame::query_rows(*cn, select));
  for (const char* table : tables) frame::DropTempTable(*cn, table);
  cn->close();

  std::shared_ptr<Recordset> result = exe_detail_columns().make_recordset();
  for (const ExeDetailRow& row : exe_detail_columns().read(*read)) exe_detail_columns().write(*result, row);
  if (result->record_count() > 0) result->move_first();
  return result;
}

}  // namespace qomar::contracts
