/*
 * Generates the SQL that fills the #t_Contract work table with the amounts each contract has
 * collected: order lines, deliveries, bills, invoices and receipts, each an INSERT ... SELECT
 * joined to the contract, its contact, currency and type. insert_head and tail_values shape every
 * statement either for the detail form, which carries phase caption, bill and date, or for the
 * shorter summary form, and typed decides whether FTypeID is written. amount_sources_sql joins the
 * five groups into one batch, and amount_conversion_sql then rescales the collected amounts and
 * rounds them to each contract currency's scale.
 */
#include "contracts/execution/amount_sources.h"

#include "contracts/execution/delivery_chains.h"
#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;

using frame::kCrlf;

// The head of an INSERT into #t_Contract: `index` names FIndexID first when
// the statement gives a line id, `amount` the phase's amount column,
// `typed` adds FTypeID.
std::string insert_head(const AmountSourceParts& p, bool index, const std::string& amount, bool typed) {
  // Column order must match every select list: FIndexID first when index, then the contract
  // columns, the with_phase block, the amount column, and FTypeID last when typed.
  std::string s = std::string(" INSERT INTO #t_Contract(") + (index ? "FIndexID," : "") +
                  "FNumber,FName,FContractType,FContractName,\r\n FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,"
                  "FCurrencyName,FTotalAmountFor,";
  // The summary leaves out phase caption and date, and tail_values drops the same two values, so
  // head and select stay aligned.
  s += p.with_phase ? "FPhaseName,FBillNumber,FDate," : "FBillNumber,";
  s += amount + (typed ? ",FTypeID)" : ")") + kCrlf;
  return s;
}

// The values after the contract's currency name and total: phase caption,
// bill number, date, amount and phase, as the detail or the summary has them.
std::string tail_values(const AmountSourceParts& p, const std::string& caption, const std::string& bill,
                        const std::string& date, const std::string& amount, int phase, bool typed) {
  // Only the caption is escaped and quoted; bill, date and amount arrive as SQL expressions.
  // Example: the detail form with caption Order gives 'Order',v1.FBillNo,v1.FDate,amount.
  std::string s =
      p.with_phase ? "'" + sql_escape(caption) + "'," + bill + "," + date + "," + amount : bill + "," + amount;
  // The phase is written as a literal, so each row records which source produced it.
  if (typed) s += "," + std::to_string(phase);
  return s;
}

// Only the deliveries carry their phase in the summary: the invoices of
// delivered stock bills find them by it.
bool typed(const AmountSourceParts& p, int phase) { return p.with_phase || phase == kPhaseInOut; }

// Every statement using these joins must alias the contract as x1, and the names x2, x3 and x4 are
// then taken.
std::string contract_joins() {
  return " inner join t_item x2 on x1.FCustomer=x2.FItemID \r\n inner join t_currency x3 on "
         "x1.FCurrencyID=x3.FCurrencyID "
         "\r\n inner join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID \r\n";
}

std::string orders(const AmountSourceParts& p) {
  // The payable amount subtracts FTaxRate percent from the line amount: 1000 at rate 13 gives
  // 1000-130=870; the receivable side takes FFinalAmount as stored.
  const std::string amount = p.arp ? "v2.FFinalAmount" : "v2.FAmount-v2.FAmount*v2.FTaxRate/100";
  // Order lines reach the contract through the order's FContractID; with the entry id first,
  // select distinct keeps two equal lines of one order apart.
  std::string s =
      insert_head(p, true, "FAmountOrder", typed(p, kPhaseOrder)) +
      " select distinct v2.FEntryID,x2.FNumber,x2.FName,x4.FName,x1.FContractName,x1.FContractNo,\r\n"
      " IsNull(x1.FCurrencyID,1),\r\n IsNull(v1.FCurrencyID,1),IsNull(x1.FExchangeRate,1),"
      "IsNull(v1.FExchangeRate,1),\r\n x3.FName,x1.FTotalAmountFor," +
      tail_values(p, p.captions.order, "v1.FBillNo", "v1.FDate", amount, kPhaseOrder, typed(p, kPhaseOrder)) +
      " from t_RPContract x1 \r\n" +
      (p.arp ? " Inner join SEOrder v1 on v1.FContractID=x1.FContractID\r\n inner join SEOrderEntry v2 on "
               "v1.FInterID=v2.FInterID \r\n"
             : " Inner join POOrder v1 on v1.FContractID=x1.FContractID\r\n inner join POOrderEntry v2 on "
               "v1.FInterID=v2.FInterID \r\n") +
      contract_joins() + " where v1.FCancellation =0 \r\n";
  // Cancelled orders are always left out; include_unchecked only drops the FStatus test.
  if (!p.include_unchecked) s += " and v1.FStatus >0 \r\n";
  // p.filter follows the statement's own where, so it must be empty or begin with and.
  return s + p.filter + kCrlf;
}

std::string deliveries(const AmountSourceParts& p) {
  std::string s;
  // One INSERT per delivery chain for the side; delivery_from and delivery_where supply each
  // chain's joins and conditions.
  for (const DeliveryChain& chain : delivery_chains(p.arp)) {
    // Deliveries always write FTypeID, in the summary too, because the last invoice member selects
    // them back from #t_Contract by it; their bill rate is the literal 1.
    s += insert_head(p, true, "FAmountInOut", true) +
         " select distinct t4.FEntryID,x2.FNumber,x2.FName,x4.FName,x1.FContractName,x1.FContractNo,\r\n"
         " IsNull(x1.FCurrencyID,1),\r\n IsNull(t1.FCurrencyID,1),IsNull(x1.FExchangeRate,1),1,\r\n"
         " x3.FName,x1.FTotalAmountFor," +
         tail_values(p, p.captions.in_out, "t1.FBillNo", "t1.FDate", "t4.FAmount", kPhaseInOut, true) + " \r\n" +
         delivery_from(chain, p.arp) + delivery_where(chain, p.arp, p.include_unchecked) + p.filter + kCrlf;
  }
  return s;
}

std::string bills(const AmountSourceParts& p) {
  // Bills carry no line id, so FIndexID is left out; they match the contract by number, and where
  // 1=1 lets the optional status test and the filter both begin with and.
  std::string s =
      insert_head(p, false, "FAmountTicket", typed(p, kPhaseTicket)) +
      " select distinct x2.FNumber,x2.FName,x4.FName,x1.FContractName,x1.FContractNo,\r\n"
      " IsNull(x1.FCurrencyID,1),\r\n IsNull(v1.FCurrencyID,1),IsNull(x1.FExchangeRate,1),"
      "IsNull(v1.FExchangeRate,1),\r\n x3.FName,x1.FTotalAmountFor," +
      tail_values(p, p.captions.ticket, "v1.FNumber", "v1.FDate", "v1.FAmount", kPhaseTicket, typed(p, kPhaseTicket)) +
      " \r\n from t_RPContract x1 \r\n Inner join t_rp_ArpBill v1 on v1.FContractNo=x1.FContractNo\r\n" +
      contract_joins() + " where 1=1\r\n";
  if (!p.include_unchecked) s += " and (v1.FStatus & 1)=1 \r\n";
  return s + p.filter + kCrlf;
}

std::string invoices(const AmountSourceParts& p) {
  // The four invoice members form one INSERT over a union, so they share one head and one typed
  // flag.
  const bool t = typed(p, kPhaseTicket);
  const std::string invoice = p.arp ? "ICSale" : "ICPurchase";
  const std::string invoice_entry = p.arp ? "ICSaleEntry" : "ICPurchaseEntry";
  // For these transaction types the amount adds FStdTaxAmount to FStdAmount; the first member also
  // adds it for 602 or 604.
  const std::string with_tax = p.arp ? "80" : "75";
  const std::string head_values =
      "x2.FNumber,x2.FName,x4.FName,x1.FContractName,x1.FContractNo,\r\n"
      " IsNull(x1.FCurrencyID,1),\r\n";
  // 1. Invoices that carry the contract number.
  std::string s = insert_head(p, true, "FAmountTicket", t) + " select distinct v2.FEntryID," + head_values +
                  " IsNull(v1.FCurrencyID,1),IsNull(x1.FExchangeRate,1),IsNull(v1.FExchangeRate,1),\r\n"
                  " x3.FName,x1.FTotalAmountFor," +
                  tail_values(p, p.captions.ticket, "v1.FBillNo", "v1.FDate",
                              "case when v1.FTrantype=" + with_tax + " or v1.FTrantype=" + (p.arp ? "602" : "604") +
                                  " then v2.FStdAmount+v2.FStdTaxAmount else v2.FStdAmount end",
                              kPhaseTicket, t) +
                  " \r\n from t_RPContract x1 \r\n Inner join " + invoice +
                  " v1 on v1.FCompactNo=x1.FContractNo\r\n inner join " + invoice_entry +
                  " v2 on v1.FInterID=v2.FInterID \r\n" + contract_joins() + " where v1.FCancellation=0 \r\n";
  // Cancelled invoices are always dropped; include_unchecked only removes the status bit test.
  if (!p.include_unchecked) s += " and (v1.FArApStatus & 1)=1\r\n";
  // The members are joined by union, which keeps one copy of rows identical in every column, so an
  // invoice line reached both through the contract number and through an order is listed once.
  s += p.filter + kCrlf + " union \r\n";
  // 2. Invoices of the contract's orders.
  s += " select distinct v4.FEntryID," + head_values +
       " IsNull(v3.FCurrencyID,1),IsNull(x1.FExchangeRate,1),IsNull(v3.FExchangeRate,1),\r\n"
       " x3.FName,x1.FTotalAmountFor," +
       tail_values(p, p.captions.ticket, "v3.FBillNo", "v3.FDate",
                   "case when v3.FTrantype=" + with_tax + " then v4.FStdAmount+v4.FStdTaxAmount else v4.FStdAmount end",
                   kPhaseTicket, t) +
       " \r\n from t_RPContract x1 \r\n" +
       (p.arp ? " Inner join SEOrder v1 on v1.FContractID=x1.FContractID\r\n inner join SEOrderEntry v2 on "
                "v1.FInterID=v2.FInterID \r\n"
              : " Inner join POOrder v1 on v1.FContractID=x1.FContractID\r\n inner join POOrderEntry v2 on "
                "v1.FInterID=v2.FInterID \r\n") +
       " Inner join " + invoice +
       " v3 on v1.FInterID=v3.FOrderInterID and v3.FCompactNo=x1.FContractNo\r\n inner join " + invoice_entry +
       " v4 on v3.FInterID=v4.FInterID \r\n" + contract_joins() +
       " where v1.FCancellation=0 and v3.FCancellation=0 \r\n";
  // Both the order and its invoice must pass their own status tests.
  if (!p.include_unchecked) s += " and v1.FStatus>0  and (v3.FArApStatus & 1)=1\r\n";
  // The next member has no entry line, so it puts the contract id in the FIndexID position.
  s += p.filter + kCrlf + " union \r\n";
  // 3. Invoiced initial data, in local amounts.
  s += std::string(" select distinct x1.FContractId,") + head_values +
       " IsNull(t3.FCurrencyID,1),IsNull(x1.FExchangeRate,1),IsNull(t3.FExchangeRate,1),\r\n"
       " x3.FName,x1.FTotalAmountFor," +
       tail_values(p, p.captions.ticket, "t3.FBillNumber", "t3.FDate", "t3.FRAmountFor", kPhaseTicket, t) +
       "  \r\n from t_rpContract x1 \r\n" + contract_joins() +
       " left join \r\n (select c.FCurrencyID,c.FExchangeRate,c.FContractNo,c.FCustomer,c.FNumber "
       "FBillNumber,c.FDate,\r\n"
       " sum((case when (c.FType<=4 or (c.FType>=11 and c.FType<=14)) then c.FAmount \r\n"
       "           when ((c.FType=5 or c.FType=6 or  c.FType=15 or c.FType=16) and c.FIsInit=1) then "
       "c.FAmount-b.FRemainAmount \r\n           else 0 end)) FRAmountFor \r\n from t_rp_Contact c \r\n"
       " inner join t_rpbegdata b on c.FBegID=b.FID and c.FIsInit=1 \r\n"
       " where not c.FContractNo is null and (c.Ftype<=6 or (c.ftype>=11 and c.Ftype<=16)) \r\n and c.FRP=" +
       (p.arp ? "1" : "0") + kCrlf;
  // The status test sits inside t3 before its group by, so it filters contact rows before they are
  // summed.
  if (!p.include_unchecked) s += " and (c.FStatus & 1) =1 \r\n";
  // Groups whose sum is zero are dropped; t3 is matched on contract number alone.
  s += " group by c.FNumber,c.FCustomer,c.FContractNo,c.Fdate,c.FCurrencyID,c.FExchangeRate\r\n) t3 \r\n"
       " on x1.FContractNo=t3.FContractNo \r\n where t3.FRAmountFor<>0\r\n" +
       p.filter + kCrlf + " union \r\n";
  // 4. Invoices of the stock bills already found as deliveries. The invoice
  // carries its own currency and rate, as in the other members, so that a
  // line found both ways is one row of the union.
  s += "select distinct t5.FEntryID,x1.FNumber,x1.FName,x1.FContractType,x1.FContractName,x1.FContractNo,\r\n"
       " x1.FCCurrID,IsNull(t4.FCurrencyID,1),x1.FConRate,IsNull(t4.FExchangeRate,1),\r\n"
       " x1.FCurrencyName,x1.FTotalAmountFor," +
       tail_values(p, p.captions.ticket, "t4.FBillNo", "t4.FDate",
                   "case when t4.FTrantype=" + with_tax + " then t5.FStdAmount+t5.FStdTaxAmount else t5.FStdAmount End",
                   kPhaseTicket, t) +
       " \r\n from #t_Contract x1 \r\n inner join ICstockBill t1 on x1.FBillNumber=t1.FBillNo \r\n"
       " inner join ICstockBillEntry t2 on t1.FInterID=t2.FInterID \r\n" +
       (p.arp ? " inner join ICSale t4 on t1.FInterID=t4.FOutStockInterID \r\n"
                " inner join ICSaleEntry t5 on t4.FInterID=t5.FInterID and t2.FEntryID=t5.FSourceEntryID\r\n"
              : " inner join ICPurchase t4 on t1.FInterID=t4.FInStockInterID \r\n"
                " inner join ICPurchaseEntry t5 on t4.FInterID=t5.FInterID and t2.FEntryID=t5.FSourceEntryID\r\n") +
       " where x1.FTypeID=2 and t4.FCancellation=0\r\n";
  // This member reads #t_Contract rather than t_RPContract, so it sees only rows inserted by the
  // statements before it, and it copies their stored contract columns.
  if (!p.include_unchecked) s += " and (t4.FArApStatus & 1)=1 \r\n";
  // No p.filter here: the rows read back were filtered when they were inserted.
  return s;
}

std::string receipts(const AmountSourceParts& p) {
  // Used by the detail form; the summary places its status test inside its own subquery.
  const std::string status = p.include_unchecked ? "" : " and (c.FStatus & 1) =1 \r\n";
  // The summary groups receipts per document, currency, rate, contact and contract, matches t3 on
  // contract number and contact, and writes no phase.
  if (!p.with_phase) {
    // The summary: receipts per document, matched by number and contact.
    return insert_head(p, false, "FAmountAccept", false) +
           " select distinct x2.Fnumber,x2.FName,x4.FName,x1.FContractName,x1.FContractNo, IsNull(x1.FCurrencyID,1),"
           " IsNull(t3.FCurrencyID,1),IsNull(x1.FExchangeRate,1),IsNull(t3.FExchangeRate,1), x3.FName "
           "FCurrencyName,x1.FTotalAmountFor,t3.FBillNumber,t3.FRAmount from t_rpContract x1 "
           " join t_item x2 on x1.FCustomer=x2.FItemID  join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID "
           " inner join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID  left join "
           " (select c.FCurrencyID,c.FExchangeRate,c.FContractNo,c.FCustomer,c.FNumber FBillNumber,"
           " sum((case when (c.FType=5 or c.FType=6 or c.FType=15 or c.FType=16) then c.FAmountFor "
           "           when ((c.FType<=4 or (c.FType>=11 and c.FType<=14)) and c.FIsInit=1) then "
           "c.FAmountFor-b.FRemainAmountFor            else 0 end)) FRAmount  from t_rp_Contact c "
           " left join t_rpbegdata b on c.FBegID=b.FID and c.FIsInit=1 "
           " where not c.FContractNo is null and (c.Ftype<=6 or (c.ftype>=11 and c.Ftype<=16)" +
           std::string(p.include_unchecked ? " ) and c.FRP=" : " ) and (c.FStatus & 1) =1 and c.FRP=") +
           (p.arp ? "1" : "0") +
           " group by c.FNumber,c.FCurrencyID,c.FExchangeRate,c.FCustomer,c.FContractNo) t3 "
           " on x1.FContractNo=t3.FContractNo and x1.FCustomer=t3.FCustomer   where t3.FRAmount<>0" +
           p.filter + kCrlf;
  }
  // The detail also groups by date, so one document on two dates gives two rows; it matches t3 on
  // contract number alone and always writes FTypeID.
  return insert_head(p, false, "FAmountAccept", true) +
         " select distinct x2.FNumber,x2.FName,x4.FName,x1.FContractName,x1.FContractNo,\r\n"
         " IsNull(x1.FCurrencyID,1),\r\n "
         "IsNull(t3.FCurrencyID,1),IsNull(x1.FExchangeRate,1),IsNull(t3.FExchangeRate,1),"
         "\r\n x3.FName,x1.FTotalAmountFor," +
         tail_values(p, p.captions.accept, "t3.FBillNumber", "t3.FDate", "t3.FRAmountFor", kPhaseAccept, true) +
         "  \r\n from t_rpContract x1 \r\n" + contract_joins() +
         " left join \r\n (select c.FCurrencyID,c.FExchangeRate,c.FContractNo,c.FCustomer,c.FNumber "
         "FBillNumber,c.FDate,\r\n"
         " sum((case when (c.FType=5 or c.FType=6 or  c.FType=15 or c.FType=16) then c.FAmountFor \r\n"
         "           when ((c.FType<=4 or (c.FType>=11 and c.FType<=14)) and c.FIsInit=1) then "
         "c.FAmountFor-b.FRemainAmountFor\r\n           else 0 end)) FRAmountFor \r\n from t_rp_Contact c \r\n"
         " left join t_rpbegdata b on c.FBegID=b.FID and c.FIsInit=1 \r\n"
         " where not c.FContractNo is null and (c.Ftype<=6 or (c.ftype>=11 and c.Ftype<=16)) \r\n and c.FRP=" +
         (p.arp ? "1" : "0") + kCrlf + status +
         " group by c.FNumber,c.FCustomer,c.FContractNo,c.Fdate,c.FCurrencyID,c.FExchangeRate\r\n) t3 \r\n"
         " on x1.FContractNo=t3.FContractNo \r\n where t3.FRAmountFor<>0\r\n" +
         p.filter + kCrlf;
}

}  // namespace

// Returns only the common text columns and the with_phase ones, each line ending with a comma, so
// the caller's table definition must continue after this text.
std::string contract_work_table_sql(bool with_phase) {
  std::string s =
      "   FNumber varchar(355), \r\n   FName varchar(355), \r\n   FContractType varchar(355), \r\n"
      "   FContractName varchar(355), \r\n   FContractNo varchar(355), \r\n   FCurrencyName varchar(355), \r\n"
      "   FTotalAmountFor Decimal(28,10), \r\n   FAmountDecimal int default(0), \r\n";
  // Phase caption and date exist only in the detail table, matching what insert_head writes when
  // with_phase is set.
  if (with_phase) s += "   FPhaseName varchar(355), \r\n";
  s += "   FBillNumber varchar(355), \r\n";
  if (with_phase) s += "   FDate Datetime, \r\n";
  return s;
}

// The order matters: deliveries must run before invoices, whose last member reads them back from
// #t_Contract.
std::string amount_sources_sql(const AmountSourceParts& parts) {
  return orders(parts) + deliveries(parts) + bills(parts) + invoices(parts) + receipts(parts);
}

std::string amount_conversion_sql() {
  // Each row first takes its contract currency's scale, or 0 when that is Null. Order amounts are
  // then multiplied by the bill rate, and receipts are multiplied or divided by it according to
  // the bill currency's operator; deliveries, bills and invoices skip this step.
  std::string s =
      " Update t1 set t1.FAmountDecimal=IsNull(t2.FScale,0) from #t_Contract t1 inner join t_Currency t2\r\n"
      " on t1.FCCurrID=t2.FCurrencyID"
      " Update t1 set t1.FAmountOrder= t1.FAmountOrder*t1.FBillRate\r\n from #t_Contract t1 \r\n"
      " Update t1 set t1.FAmountAccept=case when t2.FOperator='*' then t1.FAmountAccept*t1.FBillRate\r\n"
      " else t1.FAmountAccept/t1.FBillRate End  from #t_Contract t1 inner join t_Currency t2\r\n"
      " on t1.FDCurrID=t2.FCurrencyID \r\n";
  // Each amount is then converted by the contract rate, divided when the contract currency's
  // operator is * and multiplied otherwise, and rounded to the scale: 100 at rate 8 with operator
  // * and scale 2 gives 12.50.
  for (const char* column : {"FAmountOrder", "FAmountInOut", "FAmountTicket", "FAmountAccept"}) {
    const std::string c = column;
    s += " Update t1 set t1." + c + "=case when t2.FOperator='*' then round(t1." + c +
         "/t1.FConRate,t1.FAmountDecimal)\r\n else round(t1." + c +
         "*t1.FConRate,t1.FAmountDecimal) End "
         " from #t_Contract t1 inner join t_Currency t2\r\n on t1.FCCurrID=t2.FCurrencyID  \r\n";
  }
  // The contract total is only rounded to the scale, not converted.
  return s + " Update #t_Contract set FTotalAmountFor=round(FTotalAmountFor,FAmountDecimal) \r\n";
}

}  // namespace qomar::contracts
