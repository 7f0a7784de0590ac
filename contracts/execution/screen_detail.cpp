/*
 * Builds the contract execution detail: one row per contract, phase and document, an empty row for
 * each selected phase a contract lacks, a subtotal per contract (FTypeID 5) and a grand total
 * (FSumTypeID 1). The phase check runs before any SQL. Then the work tables and #t_Phase are
 * created, and the amount sources fill #t_Contract, which is converted. The result statements
 * build #t_Contract1 in a fixed order, each reading the rows added before it. The final select
 * keeps the selected phases, plus the FTypeID 5 rows when subtotals were asked for.
 */
#include "contracts/execution/screen_detail.h"

#include <vector>

#include "contracts/execution/amount_sources.h"
#include "contracts/execution/call_parts.h"
#include "contracts/execution/phases.h"
#include "contracts/execution/run.h"
#include "contracts/execution/screen_options.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

// Holds the amount and the open amount of each of the four phases, without the percentage columns
// of the summary screen.
constexpr const char* kDetailAmounts =
    "   FAmountOrder Decimal(28,10), \r\n   FNAmountOrder Decimal(28,10), \r\n   FAmountInOut Decimal(28,10), \r\n"
    "   FNAmountInOut Decimal(28,10), \r\n   FAmountTicket Decimal(28,10), \r\n   FNAmountTicket Decimal(28,10), \r\n"
    "   FAmountAccept Decimal(28,10), \r\n   FNAmountAccept Decimal(28,10), \r\n";

// #t_Contract1 has no FIndexID but has an FSumTypeID, which stays 0 on every row except the grand
// total.
std::vector<WorkTable> detail_work_tables() {
  const std::string head = contract_work_table_sql(true) + kDetailAmounts;
  return {
      {"#t_Contract",
       " Create Table #t_Contract(\r\n" + head +
           "   FCCurrID int not null default(0), \r\n   FDCurrID int not null default(0), \r\n"
           "   FIndexID int not null default(0), \r\n   FConRate Decimal(28,10) not null default(1), \r\n"
           "   FBillRate Decimal(28,10) not null default(1), \r\n   FTypeID int not null default(0)) \r\n"},
      {"#t_Contract1",
       " Create Table #t_Contract1(\r\n" + head +
           "   FCCurrID int not null default(0), \r\n   FDCurrID int not null default(0), \r\n"
           "   FTypeID int not null default(0), \r\n   FConRate Decimal(28,10) not null default(1), \r\n"
           "   FBillRate Decimal(28,10) not null default(1), \r\n"
           "   FSumTypeID int not null default(0)) \r\n"},
  };
}

// The statements after the sources, each run on its own.
std::vector<std::string> detail_result_statements(const ContractDetailOptions& o, const std::string& filter) {
  // The subtotal insert reads only rows matching p, so each subtotal covers just the selected
  // phases.
  const std::string p = phase_filter(o.phases);
  const std::string insert_head =
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,\r\n"
      " FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,FTotalAmountFor,FAmountDecimal,FPhaseName,";
  const std::string sum_head =
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,\r\n"
      " FContractNo,FCurrencyName,FTotalAmountFor,FAmountDecimal,FPhaseName,FBillNumber,FDate,FAmountOrder,\r\n"
      " FNAmountOrder,FAmountInOut,FNAmountInOut,FAmountTicket,FNAmountTicket,FAmountAccept,FNAmountAccept,FTypeID";
  // Holds the eight phase sums with nulls counted as 0, then 5 as FTypeID, which marks both
  // subtotal and grand-total rows.
  const std::string sums =
      "sum(isnull(FAmountOrder,0)),sum(isnull(FNAmountOrder,0)),\r\n"
      " sum(isnull(FAmountInOut,0)),sum(isnull(FNAmountInOut,0)),sum(isnull(FAmountTicket,0)),"
      "sum(isnull(FNAmountTicket,0)),sum(isnull(FAmountAccept,0)),sum(isnull(FNAmountAccept,0)),5";
  // The no-document insert files each contract under the lowest FTypeID of #t_Phase, with bill
  // rate 1 and exchange rate 1 when null. The empty-row insert then pairs each selected-phase row
  // with every #t_Phase phase of another name. It adds the pairs whose FTypeID the contract has no
  // row for, using distinct so that several documents add only one row. For example, a contract
  // with rows only in phase 1, while #t_Phase holds phases 1 and 3, gains one empty phase-3 row.
  std::vector<std::string> s;
  // One row per document.
  s.push_back(
      insert_head +
      "FBillNumber,FDate,FAmountOrder,\r\n FNAmountOrder,FAmountInOut,FNAmountInOut,FAmountTicket,FNAmountTicket,"
      "FAmountAccept,FNAmountAccept,FTypeID)\r\n"
      " Select FNumber,FName,FContractType,FContractName,FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,"
      "FCurrencyName,\r\n max(FTotalAmountFor),max(FAmountDecimal),FPhaseName,FBillNumber,FDate,sum(FAmountOrder),"
      "sum(FNAmountOrder),\r\n sum(FAmountInOut),sum(FNAmountInOut),sum(FAmountTicket),sum(FNAmountTicket),"
      "sum(FAmountAccept),sum(FNAmountAccept),FTypeID\r\n from #t_Contract group by FNumber,FName,FContractType,"
      "FContractName,\r\n FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,FPhaseName,FBillNumber,"
      "FDate,FTypeID\r\n");
  // Contracts without any document of a selected phase, under the first one.
  s.push_back(insert_head +
              "FTypeID)\r\n select x2.FNumber,x2.FName,x4.FName,x1.FContractName,x1.FContractNo,\r\n"
              " IsNull(x1.FCurrencyID,1),0,IsNull(x1.FExchangeRate,1),1,\r\n"
              " x3.FName,x1.FTotalAmountFor,x3.FScale,(select top 1 FPhaseName from #t_Phase order by FTypeID),\r\n"
              " (select top 1 FTypeID from #t_Phase order by FTypeID) from t_RPContract x1 \r\n"
              " inner join t_item x2 on x1.FCustomer=x2.FItemID \r\n inner join t_currency x3 on "
              "x1.FCurrencyID=x3.FCurrencyID \r\n inner join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID \r\n"
              " where 1=1 " +
              filter +
              " and x1.FContractNo not in(select distinct FContractNo from #t_Contract1 where FTypeID in (select "
              "FTypeID from #t_Phase)) ");
  // An empty row for each selected phase a contract lacks.
  s.push_back(insert_head +
              "FTypeID)\r\n select distinct t1.FNumber,t1.FName,t1.FContractType,t1.FContractName,\r\n"
              " t1.FContractNo,t1.FCCurrID,0,t1.FConRate,1,t1.FCurrencyName,t1.FTotalAmountFor,t1.FAmountDecimal,"
              "t4.FPhaseName,t4.FTypeID from #t_Contract1 t1 \r\n Cross join (select t2.FPhaseName,t2.FTypeID,"
              "t3.FContractNo from #t_Phase t2 inner join #t_Contract1 t3 on \r\n t3.FPhaseName<>t2.FPhaseName where "
              "t3.FTypeID<>5 and" +
              phase_filter(o.phases, "t3.") + ") t4 where t1.FContractNo=t4.FContractNo AND t1.FTypeID<>5 and" +
              phase_filter(o.phases, "t1.") +
              " \r\n AND t4.FTypeID Not IN (SELECT FTypeID From #t_Contract1 Where FContractNo=t4.FContractNo)");
  // Subtotal per contract, then the grand total.
  s.push_back(sum_head +
              ")\r\n Select FNumber,FName,FContractType,FContractName,FContractNo,'',max(isnull(FTotalAmountFor,0)),"
              "max(FAmountDecimal),'','',''," +
              sums + "\r\n from #t_Contract1 \r\n where " + p +
              "\r\n group by FContractNo,FNumber,FName,FContractType,FContractName");
  // The grand total sums the subtotals' contract totals and amounts and carries FTypeID 5 like
  // them, so it appears only with sum_by_contract. Its FSumTypeID of 1 sorts it after every other
  // row. It must run after the subtotal insert.
  s.push_back(sum_head +
              ",FSumTypeID)\r\n Select '','','','','','',sum(isnull(FTotalAmountFor,0)),max(FAmountDecimal),'','',''," +
              sums + ",1\r\n from #t_Contract1 where FTypeID=5 \r\n");
  // Runs after both inserts, so subtotals and the grand total get open amounts as total minus
  // FAmountTicket or FAmountAccept, replacing the summed ones: a total of 800 with FAmountTicket
  // 300 gives FNAmountTicket 500.
  s.push_back(
      " Update #t_Contract1 set FNAmountTicket=isnull(FTotalAmountFor,0)-isnull(FAmountTicket,0) where FtypeID=5"
      " Update #t_Contract1 set FNAmountAccept=isnull(FTotalAmountFor,0)-isnull(FAmountAccept,0) where FtypeID=5");
  // A null FAmountDecimal can come from x3.FScale in the no-document insert and spread to the
  // empty-phase rows copied from it.
  s.push_back("Update #t_Contract1 set FAmountDecimal=0 where FAmountDecimal is Null \r\n");
  return s;
}

}  // namespace

std::shared_ptr<Recordset> GetContractDetailForGUI(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                   const Dictionary& prop) {
  // Called before begin_call, so it takes effect even when begin_call or the screen throws.
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetContractDetailForGUI", arp);
  return run_contract_detail_screen(call, arp, prop);
}

// require_phase runs first, so no work table is created when no phase is chosen. This screen
// builds #t_Phase with FourthPhase::kReceipts, while the quantity screen uses kSettlements.
std::shared_ptr<Recordset> run_contract_detail_screen(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const ContractDetailOptions o = read_contract_detail_options(prop);
  require_phase(o, call.language);
  const AmountSourceParts parts = amount_source_parts(call, arp, o, true);

  ExecutionScreen screen;
  screen.tables = detail_work_tables();
  screen.tables.push_back({"#t_Phase", phase_table_sql(o.phases, arp, FourthPhase::kReceipts, call.language)});
  screen.statements = {amount_sources_sql(parts), amount_conversion_sql()};
  for (std::string& statement : detail_result_statements(o, parts.filter))
    screen.statements.push_back(std::move(statement));
  // Ordering by FSumTypeID first puts the grand total last. Within a contract, FTypeID orders the
  // phase rows and places the subtotal (5) after any phase row with a lower FTypeID.
  screen.select = "select * from #t_Contract1 where " + phase_filter(o.phases) + "\r\n" +
                  (o.sum_by_contract ? " Or FTypeID=5" : "") +
                  "\r\n order by FSumTypeID,FNumber,FContractType,FContractNo,FTypeID,FDate,FBillNumber";
  screen.result = [](db::Rowset rows) { return money_result(std::move(rows), {"FConRate", "FBillRate"}); };
  return run_execution_screen(call.ds(), screen);
}

}  // namespace qomar::contracts
