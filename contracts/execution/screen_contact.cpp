/*
 * Builds the contract execution summary: per contract, the amounts of the Order, InOut, Ticket and
 * Accept phases in the contract's currency, open amounts and percentages for Ticket and Accept,
 * and one total row. Three work tables are created, and the amount sources fill #t_Contract, which
 * is then converted. The result statements then roll #t_Contract up into #t_Contract1 per
 * contract, currency and rates, and #t_Contract1 into #t_Contract2 per contract. The final select
 * reads #t_Contract2 in the chosen order.
 */
#include "contracts/execution/screen_contact.h"

#include <vector>

#include "contracts/execution/amount_sources.h"
#include "contracts/execution/call_parts.h"
#include "contracts/execution/run.h"
#include "contracts/execution/screen_options.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

// Adds four column groups in phase order, each holding the amount, its percentage, the open amount
// and its percentage. That makes 16 Decimal(28,10) columns, each line ending in a comma so more
// columns can follow.
std::string phase_amounts() {
  std::string s;
  for (const char* phase : {"Order", "InOut", "Ticket", "Accept"}) {
    const std::string p = phase;
    s += "   FAmount" + p + " Decimal(28,10), \r\n   FAmount" + p + "Per Decimal(28,10), \r\n   FNAmount" + p +
         " Decimal(28,10), \r\n   FNAmount" + p + "Per Decimal(28,10), \r\n";
  }
  return s;
}

std::vector<WorkTable> contact_work_tables() {
  const std::string head = contract_work_table_sql(false) + phase_amounts();
  std::string result_head = head;
  // Drops the bill-number line from the #t_Contract2 columns, which hold one row per contract. The
  // line is exactly 31 characters, counting the three leading spaces and the CRLF. If
  // contract_work_table_sql(false) lacks this exact text, find returns npos and erase throws
  // std::out_of_range.
  result_head.erase(result_head.find("   FBillNumber varchar(355), \r\n"), 31);
  return {
      {"#t_Contract",
       " Create Table #t_Contract(\r\n" + head +
           "   FCCurrID int not null default(0), \r\n   FDCurrID int not null default(0), \r\n"
           "   FIndexID int not null default(0), \r\n   FConRate Decimal(28,10) not null default(1), \r\n"
           "   FBillRate Decimal(28,10) not null default(1), \r\n   FTypeID int not null default(0)) \r\n"},
      {"#t_Contract1",
       " Create Table #t_Contract1(\r\n" + head +
           "   FCCurrID int not null default(0), \r\n   FDCurrID int not null default(0), \r\n"
           "   FConRate Decimal(28,10) not null default(1), \r\n   FIndexID int not null default(0), \r\n"
           "   FBillRate Decimal(28,10) not null default(1), \r\n   FTypeID int not null default(0)) \r\n"},
      {"#t_Contract2",
       " Create Table #t_Contract2(\r\n" + result_head +
           "   FCCurrID int not null default(0), \r\n   FDCurrID int not null default(0), \r\n"
           "   FConRate Decimal(28,10) not null default(1), \r\n"
           "   FBillRate Decimal(28,10) not null default(1), \r\n   FTypeID int not null default(0)) \r\n"},
  };
}

// The first insert sums phase amounts per contract, currency and rates but takes the max of the
// total, so several documents of one contract do not multiply it. Contracts with no document get
// only their total and scale. The total row sums the contract totals. The update batch gives
// percentages to contract rows only, and open amounts (total minus FAmountTicket or FAmountAccept)
// to every row: a total of 1000 with FAmountTicket 250 gives 25, 750 open and 75.
std::vector<std::string> contact_result_statements(const std::string& filter) {
  const std::string sums =
      " max(FTotalAmountFor),max(FAmountDecimal),sum(FAmountOrder),\r\n"
      " sum(FAmountInOut),sum(FAmountTicket),sum(FAmountAccept)\r\n";
  const std::string columns =
      "FContractNo,FCurrencyName,FTotalAmountFor,FAmountDecimal,FAmountOrder,\r\n"
      " FAmountInOut,FAmountTicket,FAmountAccept";
  // Builds one UPDATE that sets a column to a percentage of the contract total, skipping null or
  // zero totals and the total row (FTypeID 1).
  auto per_cent = [](const std::string& column, const std::string& of) {
    return " Update #t_Contract2 set " + column + "=isnull(" + of +
           ",0)*100/isnull(FTotalAmountFor,0) where isnull(FTotalAmountFor,0)<>0 AND FTypeID=0";
  };
  return {
      // One row per contract and document currency and rates.
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,\r\n FContractNo,FCCurrID,FDCurrID,"
      "FConRate,FBillRate,FCurrencyName,FTotalAmountFor,FAmountDecimal,FAmountOrder,\r\n FAmountInOut,FAmountTicket,"
      "FAmountAccept)\r\n Select FNumber,FName,FContractType,FContractName,FContractNo,FCCurrID,FDCurrID,FConRate,"
      "FBillRate,FCurrencyName,\r\n" +
          sums +
          " from #t_Contract group by FNumber,FName,FContractType,FContractName,\r\n FContractNo,FCCurrID,FDCurrID,"
          "FConRate,FBillRate,FCurrencyName\r\n",
      // Contracts without any document.
      " INSERT INTO #t_Contract1(FNumber,FName,FContractType,FContractName,\r\n FContractNo,FCurrencyName,"
      "FTotalAmountFor,FAmountDecimal)\r\n select x2.FNumber,x2.FName,x4.FName,x1.FContractName,\r\n x1.FContractNo,"
      "x3.FName,x1.FTotalAmountFor,x3.FScale from t_RPContract x1 \r\n inner join t_item x2 on "
      "x1.FCustomer=x2.FItemID \r\n inner join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID \r\n inner join "
      "t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID \r\n where 1=1 " +
          filter + " and x1.FContractNo not in(select distinct FContractNo from #t_Contract1) ",
      // One row per contract, then the total.
      " INSERT INTO #t_Contract2(FNumber,FName,FContractType,FContractName,\r\n " + columns +
          ")\r\n Select FNumber,FName,FContractType,FContractName,FContractNo,FCurrencyName,\r\n" + sums +
          " from #t_Contract1 group by FNumber,FName,FContractType,FContractName,\r\n FContractNo,FCurrencyName\r\n",
      " INSERT INTO #t_Contract2(FNumber,FName,FContractType,FContractName,\r\n " + columns +
          ",FTypeID)\r\n Select '','','','','',''," +
          "\r\n sum(FTotalAmountFor),max(FAmountDecimal),sum(FAmountOrder),\r\n sum(FAmountInOut),sum(FAmountTicket),"
          "sum(FAmountAccept),1\r\n from #t_Contract2 \r\n",
      per_cent("FAmountTicketPer", "FAmountTicket") + per_cent("FAmountAcceptPer", "FAmountAccept") +
          " Update #t_Contract2 set FNAmountTicket= isnull(FTotalAmountFor,0)-isnull(FAmountTicket,0)"
          " Update #t_Contract2 set FNAmountAccept= isnull(FTotalAmountFor,0)-isnull(FAmountAccept,0)" +
          per_cent("FNAmountTicketPer", "FNAmountTicket") + per_cent("FNAmountAcceptPer", "FNAmountAccept"),
      "Update #t_Contract2 set FAmountDecimal=0 where FAmountDecimal is Null \r\n",
  };
}

// Every order starts with FTypeID, so the total row (1) follows all contract rows (0) even when
// descending, because desc applies only to the second key. kNone gives no ORDER BY, leaving row
// order to the database, and the trailing return covers values outside the enumerators.
std::string order_clause(const ContractDetailOptions& o) {
  const std::string desc = o.descending ? " desc " : "";
  switch (o.sort) {
    case ContactSort::kNumber: return " order by t1.FTypeID,t1.FNumber " + desc;
    // Two contacts of one name stay apart by their number.
    case ContactSort::kName: return " order by t1.FTypeID,t1.FName " + desc + ",t1.FNumber ";
    case ContactSort::kContract: return " order by t1.FTypeID,t1.FContractNo " + desc;
    case ContactSort::kNone: return {};
  }
  return {};
}

}  // namespace

std::shared_ptr<Recordset> GetCompContactForGUI(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                const Dictionary& prop) {
  // Called before begin_call, so it takes effect even when begin_call or the screen throws.
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetCompContactForGUI", arp);
  return run_contract_sum_screen(call, arp, prop);
}

// No phase check runs here, because all four phases are always summed. The statements run in a
// fixed order: the sources fill #t_Contract, the conversion runs, then the roll-up statements. The
// rates and every percentage column are named to money_result.
std::shared_ptr<Recordset> run_contract_sum_screen(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const ContractDetailOptions o = read_contract_detail_options(prop);
  const AmountSourceParts parts = amount_source_parts(call, arp, o, false);

  ExecutionScreen screen;
  screen.tables = contact_work_tables();
  screen.statements = {amount_sources_sql(parts), amount_conversion_sql()};
  for (std::string& statement : contact_result_statements(parts.filter))
    screen.statements.push_back(std::move(statement));
  screen.select = "select * from #t_Contract2 t1 " + order_clause(o);
  screen.result = [](db::Rowset rows) {
    return money_result(std::move(rows), {"FConRate", "FBillRate", "FAmountOrderPer", "FAmountInOutPer",
                                          "FAmountTicketPer", "FAmountAcceptPer", "FNAmountOrderPer",
                                          "FNAmountInOutPer", "FNAmountTicketPer", "FNAmountAcceptPer"});
  };
  return run_execution_screen(call.ds(), screen);
}

}  // namespace qomar::contracts
