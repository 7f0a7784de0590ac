/*
 * Builds the contract quantity detail: per contract line, one row per phase and document with
 * quantities and amounts, an empty row for each selected phase a line lacks, and with
 * sum_by_contract a subtotal per line (FTypeID 5). After the phase check, the filter is built once
 * and shared by the quantity sources and the missing-lines insert, so both see the same contracts.
 * The sources fill #t_Contract and the conversion runs, then the result statements build
 * #t_Contract1 in order. The select keeps the selected phases and, when asked, the subtotals.
 * screen_quantity_columns maps result columns to ScreenQuantityRow fields.
 */
#include "contracts/execution/screen_quantity.h"

#include <vector>

#include "contracts/execution/call_parts.h"
#include "contracts/execution/phases.h"
#include "contracts/execution/quantity_sources.h"
#include "contracts/execution/run.h"
#include "contracts/execution/screen_options.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

// Writes the body of both CREATE TABLE statements, closing parenthesis included. The order is 11
// text columns, totals, phase name, bill, date and scales, then Qty and Amount per phase, open Qty
// and Amount per phase, six id columns and FTypeID. A true result moves the two rate columns ahead
// of the phase columns; since the inserts name their columns, only the column order of select *
// changes.
std::string table_columns(bool result) {
  const std::string rates =
      "   FConRate Decimal(28,10) not null default(1), \r\n"
      "   FBillRate Decimal(28,10) not null default(1), \r\n";
  std::string s;
  for (const char* text : {"FNumber", "FName", "FItemNumber", "FItemName", "FContractType", "FContractName",
                           "FContractNo", "FEntryID", "FCurrencyName", "FModel", "FUnitName"}) {
    s += "   " + std::string(text) + " varchar(355), \r\n";
  }
  s += "   FTotalQtyFor Decimal(28,10), \r\n   FTotalAmountFor Decimal(28,10), \r\n   FPhaseName varchar(355), \r\n"
       "   FBillNumber varchar(355), \r\n   FDate datetime, \r\n   FQtyDecimal int default(0), \r\n"
       "   FAmountDecimal int default(0), \r\n";
  if (result) s += rates;
  for (const char* phase : {"Order", "InOut", "Ticket", "Accept"}) {
    s += "   FQty" + std::string(phase) + " Decimal(28,10), \r\n   FAmount" + phase + " Decimal(28,10), \r\n";
  }
  if (!result) s += rates;
  for (const char* phase : {"Order", "InOut", "Ticket", "Accept"}) {
    s += "   FNQty" + std::string(phase) + " Decimal(28,10), \r\n   FNAmount" + phase + " Decimal(28,10), \r\n";
  }
  for (const char* id : {"FCCurrID", "FDCurrID", "FInterID", "FIndexID", "FUnitID", "FItemID"}) {
    s += "   " + std::string(id) + " int not null default(0), \r\n";
  }
  return s + "   FTypeID int not null default(0)) \r\n";
}

// The statements run in order over #t_Contract1: document lines, lines lacking documents, empty
// phase rows, subtotals, then null scales set to 0. The document-line insert also groups by
// fIndexID without selecting it, so source rows that differ only there stay separate rows.
std::vector<std::string> quantity_result_statements(const ContractDetailOptions& o, const std::string& filter) {
  const std::string p = phase_filter(o.phases);
  const std::string head =
      " INSERT INTO #t_Contract1(FNumber,FName,FItemNumber,FItemName,FModel,FUnitName,FEntryID,FContractType,"
      "FContractName, FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,FTotalQtyFor,FQtyDecimal,"
      "FTotalAmountFor,FAmountDecimal,FPhaseName,";
  // Inserts one FTypeID 5 row per contract line (FEntryID) from the selected-phase rows, taking
  // the max of the line totals and summing the phase quantities and amounts. The appended updates
  // then run on every FTypeID 5 row. Open quantities are set for all four phases as total minus
  // the phase quantity: a total of 10 with FQtyInOut 4 gives FNQtyInOut 6. Open amounts are set
  // only for Ticket and Accept.
  std::string subtotal =
      " INSERT INTO #t_Contract1(FNumber,FName,FItemNumber,FItemName,FModel,FUnitName,FEntryID,FContractType,"
      "FContractName, FContractNo,FCurrencyName,FTotalQtyFor,FQtyDecimal,FTotalAmountFor,FAmountDecimal,FPhaseName,"
      "FBillNumber,FDate,FQtyOrder,FAmountOrder, FQtyInOut,FAmountInOut,FQtyTicket,FAmountTicket,FQtyAccept,"
      "FAmountAccept,FTypeID) Select FNumber,FName,FItemNumber,FItemName,'','',FEntryID,FContractType,FContractName,"
      " FContractNo,'',max(isnull(FTotalQtyFor,0)),max(FQtyDecimal),max(isnull(FTotalAmountFor,0)),max(FAmountDecimal),"
      " '','','',sum(isnull(FQtyOrder,0)),sum(isnull(FAmountOrder,0)), sum(isnull(FQtyInOut,0)),"
      "sum(isnull(FAmountInOut,0)),sum(isnull(FQtyTicket,0)), sum(isnull(FAmountTicket,0)),sum(isnull(FQtyAccept,0)),"
      "sum(isnull(FAmountAccept,0)),5 from #t_Contract1 where " +
      p + " group by FContractNo,FNumber,FName,FEntryID,FItemNumber,FItemName,FContractType,FContractName";
  for (const char* phase : {"Order", "InOut", "Ticket", "Accept"}) {
    subtotal += " Update #t_Contract1 set FNQty" + std::string(phase) + "=isnull(FTotalQtyFor,0)-isnull(FQty" + phase +
                ",0) where FtypeID=5";
  }
  subtotal +=
      " Update #t_Contract1 set FNAmountTicket=isnull(FTotalAmountFor,0)-isnull(FAmountTicket,0) where FtypeID=5"
      " Update #t_Contract1 set FNAmountAccept=isnull(FTotalAmountFor,0)-isnull(FAmountAccept,0) where FtypeID=5";
  // The missing-lines insert rounds each contract line's quantity to its product's FQtyDecimal,
  // treats a null currency scale as 0, and files the line under the lowest FTypeID of #t_Phase.
  // The empty-row insert works per contract and line, not per contract as in the amount detail.
  // Its distinct keeps several documents of one phase from adding duplicate rows.
  return {
      // One row per document line.
      " INSERT INTO #t_Contract1(FNumber,FName,FItemID,FItemNumber,FItemName,FModel,FUnitName,FEntryID,FContractType,"
      "FContractName, FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,FTotalQtyFor,FQtyDecimal,"
      "FTotalAmountFor,FAmountDecimal,FPhaseName,"
      "FBillNumber,FDate,FQtyOrder,FAmountOrder, FQtyInOut,FAmountInOut,FQtyTicket,FAmountTicket,FQtyAccept,"
      "FAmountAccept,FTypeID) Select FNumber,FName,FItemID,FItemNumber,FItemName,FModel,FUnitName,FEntryID,"
      "FContractType,FContractName,FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,"
      " max(FTotalQtyFor),max(FQtyDecimal),max(FTotalAmountFor),max(FAmountDecimal),FPhaseName,FBillNumber,FDate,"
      "sum(FQtyOrder),sum(FAmountOrder), sum(FQtyInOut),sum(FAmountInOut),sum(FQtyTicket),sum(FAmountTicket),"
      "sum(FQtyAccept),sum(FAmountAccept),FTypeID from #t_Contract group by FNumber,FName,FItemID,FItemNumber,"
      "FItemName,FModel,FUnitName,FEntryID,FContractType,FContractName, FContractNo,FCCurrID,FDCurrID,FConRate,"
      "FBillRate,FCurrencyName,FPhaseName,FBillNumber,FDate,FTypeID,fIndexID",
      // Contract lines without a document of a selected phase, tested by
      // line: another line of the same product does not hide them.
      head +
          "FTypeID) select x2.FNumber,x2.FName,x7.FNumber,x7.FName,x7.FModel,x6.FName,x5.FIndex,x4.FName,"
          "x1.FContractName,x1.FContractNo, IsNull(x1.FCurrencyID,1),0,IsNull(x1.FExchangeRate,1),1, x3.FName,"
          "round(x5.FQuantity,x7.FQtyDecimal),x7.FQtyDecimal,x5.FAmountIncludeTaxFor,IsNull(x3.FScale,0),"
          "(select top 1 FPhaseName from #t_Phase order by FTypeID), (select top 1 FTypeID from #t_Phase order by "
          "FTypeID) from t_RPContract x1  Inner join t_RPContractEntry x5 on x1.FContractID=x5.FContractID"
          " inner join t_ICItem x7 on x5.FProductID=x7.FItemID  inner join t_item x2 on x1.FCustomer=x2.FItemID "
          " inner join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID  inner join t_RP_SystemEnum x4 on "
          "x1.FContractTypeID=x4.FItemID  inner join t_measureunit x6 on x5.FUnitID=x6.FMeasureUnitID  where 1=1 " +
          filter +
          " and x5.FIndex not in(select distinct t1.FEntryID from #t_Contract1 t1 where t1.FTypeID in (select FTypeID "
          "from #t_Phase) and t1.FContractNo=x1.FContractNo ) ",
      // An empty row for each selected phase a contract line lacks.
      head +
          "FTypeID) select distinct t1.FNumber,t1.FName,t1.FItemNumber,t1.FItemName,t1.FModel,t1.FUnitName,t1.FEntryID,"
          "t1.FContractType,t1.FContractName, t1.FContractNo,t1.FCCurrID,0,t1.FConRate,1,t1.FCurrencyName,"
          "t1.FTotalQtyFor,t1.FQtyDecimal,t1.FTotalAmountFor,t1.FAmountDecimal,t4.FPhaseName,t4.FTypeID from "
          "#t_Contract1 t1  Cross join (select distinct t2.FPhaseName,t2.FTypeID,t3.FContractNo,t3.FEntryID from "
          "#t_Phase t2 inner join #t_Contract1 t3 on  t3.FPhaseName<>t2.FPhaseName where t3.FTypeID<>5 and" +
          phase_filter(o.phases, "t3.") + ") t4 where t1.FContractNo=t4.FContractNo and t1.FEntryID=t4.FEntryID AND " +
          "t1.FTypeID<>5 and" + phase_filter(o.phases, "t1.") +
          " AND t4.FTypeID Not IN (SELECT FTypeID From #t_Contract1 Where FContractNo=t4.FContractNo and "
          "FEntryID=t4.FEntryID)",
      subtotal,
      // One batch of two statements.
      std::string("Update #t_Contract1 set FQtyDecimal=0 where FQtyDecimal is Null ") +
          "Update #t_Contract1 set FAmountDecimal=0 where FAmountDecimal is Null ",
  };
}

}  // namespace

// Built once, on first call, as a function-local static and returned by reference for the
// program's lifetime. It maps 28 result columns to ScreenQuantityRow members. FContractType,
// FContractName, FModel, FUnitName, FCurrencyName, the rates and the id columns other than FTypeID
// have no member here.
const frame::ResultTable<ScreenQuantityRow>& screen_quantity_columns() {
  using frame::column;
  using R = ScreenQuantityRow;
  static const frame::ResultTable<ScreenQuantityRow> table = {
      column("FNumber", &R::number),
      column("FName", &R::name),
      column("FItemNumber", &R::item_number),
      column("FItemName", &R::item_name),
      column("FContractNo", &R::contract_no),
      column("FEntryID", &R::entry),
      column("FPhaseName", &R::phase_name),
      column("FBillNumber", &R::bill_number),
      column("FDate", &R::date),
      column("FTotalQtyFor", &R::total_quantity),
      column("FTotalAmountFor", &R::total),
      column("FQtyOrder", &R::order_quantity),
      column("FAmountOrder", &R::order),
      column("FQtyInOut", &R::in_out_quantity),
      column("FAmountInOut", &R::in_out),
      column("FQtyTicket", &R::ticket_quantity),
      column("FAmountTicket", &R::ticket),
      column("FQtyAccept", &R::accept_quantity),
      column("FAmountAccept", &R::accept),
      column("FNQtyOrder", &R::open_order_quantity),
      column("FNQtyInOut", &R::open_in_out_quantity),
      column("FNQtyTicket", &R::open_ticket_quantity),
      column("FNQtyAccept", &R::open_accept_quantity),
      column("FNAmountOrder", &R::open_order),
      column("FNAmountInOut", &R::open_in_out),
      column("FNAmountTicket", &R::open_ticket),
      column("FNAmountAccept", &R::open_accept),
      column("FTypeID", &R::phase),
  };
  return table;
}

std::shared_ptr<Recordset> GetCompContactQuyForGUI(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                   const Dictionary& prop) {
  // Called before begin_call, so it takes effect even when begin_call or the screen throws.
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetCompContactQuyForGUI", arp);
  return run_contract_quantity_screen(call, arp, prop);
}

std::shared_ptr<Recordset> run_contract_quantity_screen(const frame::ReportCall& call, bool arp,
                                                        const Dictionary& prop) {
  // require_phase runs before the filter is built, so no SQL is produced when no phase is chosen.
  const ContractDetailOptions o = read_contract_detail_options(prop);
  require_phase(o, call.language);
  // Built directly with screen_filter rather than through amount_source_parts, and reused by the
  // missing-lines insert.
  const std::string filter = screen_filter(call, arp, o);
  QuantitySourceParts parts;
  parts.arp = arp;
  parts.include_unchecked = o.include_unchecked;
  parts.filter = filter;
  parts.captions = phase_captions(arp, call.language);

  ExecutionScreen screen;
  screen.tables = {{"#t_Contract", " Create Table #t_Contract(\r\n" + table_columns(false)},
                   {"#t_Contract1", " Create Table #t_Contract1(\r\n" + table_columns(true)},
                   {"#t_Phase", phase_table_sql(o.phases, arp, FourthPhase::kSettlements, call.language)}};
  screen.statements = {quantity_sources_sql(parts), amount_conversion_sql()};
  for (std::string& statement : quantity_result_statements(o, filter)) {
    screen.statements.push_back(std::move(statement));
  }
  // This screen has no grand total, so the order starts with the customer number. FTypeID comes
  // after the line keys, which places each subtotal (5) after its line's phase rows when their
  // FTypeIDs are lower.
  screen.select = "select * from #t_Contract1 where " + phase_filter(o.phases) +
                  (o.sum_by_contract ? " or FTypeID=5" : "") +
                  " order by FNumber,FContractNo,FContractType,FEntryID,FItemNumber,FTypeID,FDate,FBillNumber";
  screen.result = [](db::Rowset rows) {
    // The rates and every quantity column, open quantities included, are named to money_result.
    return money_result(std::move(rows),
                        {"FConRate", "FBillRate", "FTotalQtyFor", "FQtyOrder", "FQtyInOut", "FQtyTicket", "FQtyAccept",
                         "FNQtyOrder", "FNQtyInOut", "FNQtyTicket", "FNQtyAccept"});
  };
  return run_execution_screen(call.ds(), screen);
}

}  // namespace qomar::contracts
