/*
 * Builds one SQL batch that fills #t_Contract with a row for each document touching a contract
 * line, in four groups tagged by FTypeID: orders (1), stock-bill deliveries (2), invoices (3) and
 * settlements (4). quantity_sources_sql concatenates the groups in that order, and the order
 * matters: the fourth invoice branch and the stock-bill branch of settled_lines read back the
 * FTypeID 2 rows that deliveries has already inserted. Every group builds its rows from
 * insert_head and select_head, so the INSERT column list and each SELECT list must stay aligned.
 * Quantities are divided by the contract unit's x6.FCoefficient and rounded to the product's
 * FQtyDecimal. The arp flag chooses between the SEOrder/ICSale tables and the POOrder/ICPurchase
 * tables.
 */
#include "contracts/execution/quantity_sources.h"

#include "contracts/execution/delivery_chains.h"
#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;

// The INSERT column list shared by every group: twenty-one common columns, then the group's own
// columns, which the caller passes with the closing parenthesis included. The number of columns
// must equal the number of expressions the matching select supplies, or the statement fails.
std::string insert_head(const std::string& own_columns) {
  return " INSERT INTO #t_Contract(FNumber,FName,FItemNumber,FItemName,FModel,FUnitName,FEntryID,FContractType,"
         "FContractName,\r\n FContractNo,FCCurrID,FDCurrID,FConRate,FBillRate,FCurrencyName,FTotalQtyFor,FQtyDecimal,"
         "FTotalAmountFor,FPhaseName,FBillNumber,FDate," +
         own_columns + "\r\n";
}

// The select list up to the phase caption: contact, product (alias
// `product`), contract line, contract, currencies and rates.
std::string select_head(const std::string& product, const std::string& document_currency,
                        const std::string& document_rate, const std::string& caption) {
  // Yields nineteen values, and the caller appends bill number and date to fill the twenty-one
  // common columns. FEntryID receives x5.FIndex, and a null contract currency or rate becomes 1.
  // The caption is escaped because it is spliced into a quoted literal. The trailing comma expects
  // more expressions. Aliases x2, x3, x4 and x6 come from contract_line_joins; x1 and x5 must be
  // joined by the caller.
  return " select distinct x2.FNumber,x2.FName," + product + ".FNumber," + product + ".FName," + product +
         ".FModel,x6.FName,x5.FIndex,x4.FName,x1.FContractName,x1.FContractNo,\r\n IsNull(x1.FCurrencyID,1),\r\n " +
         document_currency + ",IsNull(x1.FExchangeRate,1)," + document_rate + ",\r\n x3.FName,round(x5.FQuantity," +
         product + ".FQtyDecimal)," + product + ".FQtyDecimal,x5.FAmountIncludeTaxFor,'" + sql_escape(caption) + "',";
}

std::string contract_line_joins() {
  // Joins the unit (x6), contact item (x2), currency (x3) and contract type enum (x4) that
  // select_head reads. Because these are inner joins, a contract missing any of them yields no
  // rows in that group.
  return " inner join t_measureunit x6 on x5.FUnitID=x6.FMeasureUnitID \r\n"
         " inner join t_item x2 on x1.FCustomer=x2.FItemID \r\n inner join t_currency x3 on "
         "x1.FCurrencyID=x3.FCurrencyID "
         "\r\n inner join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID \r\n";
}

std::string order_tables(bool arp) {
  // Joins each contract's orders (v1) and order lines (v2), matching an order line to contract
  // line x5 through v2.FSourceEntryID. arp picks the SEOrder tables, otherwise the POOrder tables.
  return arp ? " Inner join SEOrder v1 on v1.FContractID=x1.FContractID\r\n"
               " inner join SEOrderEntry v2 on v1.FInterID=v2.FInterID and x5.FDetailID=v2.FSourceEntryID\r\n"
             : " Inner join POOrder v1 on v1.FContractID=x1.FContractID\r\n"
               " inner join POOrderEntry v2 on v1.FInterID=v2.FInterID and x5.FDetailID=v2.FSourceEntryID\r\n";
}

std::string orders(const QuantitySourceParts& p) {
  // Orders group, FTypeID 1, with document currency and rate taken from the order. With arp the
  // amount is v2.FFinalAmount. Without arp it is FAmount less its tax at FTaxRate percent; for
  // example, 1000 at 13 gives 1000-130 = 870.
  std::string s = insert_head("FQtyOrder,FAmountOrder,FTypeID,FItemID)") +
                  select_head("v3", "IsNull(v1.FCurrencyID,1)", "IsNull(v1.FExchangeRate,1)", p.captions.order) +
                  "v1.FBillNo,v1.FDate,round(v2.FQty/x6.FCoefficient,v3.FQtyDecimal)," +
                  (p.arp ? "v2.FFinalAmount" : "v2.FAmount-v2.FAmount*v2.FTaxRate/100") +
                  ",1,v3.FItemID from t_RPContract x1 \r\n"
                  " Inner join t_RPContractEntry x5 on x1.FContractID=x5.FContractID\r\n" +
                  order_tables(p.arp) +
                  " inner join t_ICItem v3 on v2.FItemID=v3.FItemID and x5.FProductID=v3.FItemID\r\n" +
                  contract_line_joins() + " where v1.FCancellation =0 \r\n";
  // Cancelled orders are always excluded. Only without include_unchecked must FStatus also be
  // above 0.
  if (!p.include_unchecked) s += " and v1.FStatus >0 \r\n";
  // The filter is appended raw after the WHERE condition, so it must be empty or continue that
  // condition.
  return s + p.filter + "\r\n";
}

std::string deliveries(const QuantitySourceParts& p) {
  // Delivery group, FTypeID 2, with one INSERT per chain that delivery_chains returns for arp; an
  // empty list adds nothing. Each row also stores the stock bill's FInterID, its line FEntryID as
  // FIndexID, and x5.FUnitID. The fourth invoice branch and settled_lines later join on those
  // columns. The document rate is fixed at 1 while the currency comes from t1.
  std::string s;
  for (const DeliveryChain& chain : delivery_chains(p.arp)) {
    s += insert_head("FQtyInOut,FAmountInOut,FTypeID,FInterID,FIndexID,FItemID,FUnitID)") +
         select_head("t10", "IsNull(t1.FCurrencyID,1)", "1", p.captions.in_out) +
         "t1.FBillNo,t1.FDate,round(t4.FQty/x6.FCoefficient,t10.FQtyDecimal),t4.FAmount,2,t1.FInterID,t4.FEntryID,"
         "t10.FItemID,x5.FUnitID \r\n" +
         delivery_from(chain, p.arp, true) + delivery_where(chain, p.arp, p.include_unchecked, true) + p.filter +
         "\r\n";
  }
  return s;
}

std::string invoices(const QuantitySourceParts& p) {
  // Invoice group, FTypeID 3: one INSERT fed by four selects joined with union, which also drops
  // rows repeated between branches. Amounts are FStdAmount, plus FStdTaxAmount when FTrantype
  // equals with_tax. In branch 1 only, a second FTrantype code also adds the tax.
  const std::string invoice = p.arp ? "ICSale" : "ICPurchase";
  const std::string entry = p.arp ? "ICSaleEntry" : "ICPurchaseEntry";
  // The FTrantype code for which the invoice amount is taken with tax; the value depends on arp.
  const std::string with_tax = p.arp ? "80" : "75";
  // 1. Invoices by contract number that have no order.
  std::string s =
      insert_head("FQtyTicket,FAmountTicket,FTypeID,FItemID,FIndexID)") +
      select_head("v3", "IsNull(v1.FCurrencyID,1)", "IsNull(v1.FExchangeRate,1)", p.captions.ticket) +
      "v1.FBillNo,v1.FDate,round(v2.FQty/x6.FCoefficient,v3.FQtyDecimal),case when v1.FTrantype=" + with_tax +
      " or v1.FTrantype=" + (p.arp ? "602" : "604") +
      " then v2.FStdAmount+v2.FStdTaxAmount else v2.FStdAmount end,3,v3.FItemID,v2.FSourceEntryID \r\n"
      " from t_RPContract x1 \r\n Inner join t_RPContractEntry x5 on x1.FContractID=x5.FContractID\r\n Inner join " +
      invoice +
      " v1 on v1.FCompactNo=x1.FContractNo and (v1.FOrderInterID=0 or v1.FOrderInterID is Null) \r\n inner join " +
      entry +
      " v2 on v1.FInterID=v2.FInterID and (x5.FDetailID=v2.FSourceEntryID or x5.FEntryID=v2.FEntryID_SRC)\r\n"
      " inner join t_ICItem v3 on v2.FItemID=v3.FItemID and x5.FProductID=v3.FItemID\r\n" +
      contract_line_joins() + " where v1.FCancellation=0 \r\n";
  // Unless include_unchecked is set, only invoices with bit 1 of FArApStatus set are kept.
  if (!p.include_unchecked) s += " and (v1.FArApStatus & 1)=1\r\n";
  // Every union branch must supply the same twenty-six columns in the same order as this INSERT
  // list: the twenty-one common ones plus quantity, amount, 3, item and source entry.
  s += p.filter + "\r\n union \r\n";
  // 2. Invoices of the contract line's orders.
  s += select_head("v5", "IsNull(v3.FCurrencyID,1)", "IsNull(v3.FExchangeRate,1)", p.captions.ticket) +
       "v3.FBillNo,v3.FDate,round(v4.FQty/x6.FCoefficient,v5.FQtyDecimal),case when v3.FTrantype=" + with_tax +
       " then v4.FStdAmount+v4.FStdTaxAmount else v4.FStdAmount end,3,v5.FItemID,v4.FSourceEntryID \r\n"
       " from t_RPContract x1 \r\n Inner join t_RPContractEntry x5 on x1.FContractID=x5.FContractID\r\n" +
       order_tables(p.arp) + " Inner join " + invoice +
       " v3 on v1.FInterID=v3.FOrderInterID and v3.FCompactNo=x1.FContractNo\r\n inner join " + entry +
       " v4 on v3.FInterID=v4.FInterID and v2.FEntryID=v4.FSourceEntryID\r\n"
       " inner join t_ICItem v5 on v4.FItemID=v5.FItemID and v2.FItemID=v5.FItemID and x5.FProductID=v5.FItemID\r\n" +
       contract_line_joins() + " where v1.FCancellation=0 and v3.FCancellation=0 \r\n";
  // When unchecked documents are excluded, both the order's FStatus and the invoice's FArApStatus
  // bit must pass.
  if (!p.include_unchecked) s += " and v1.FStatus>0  and (v3.FArApStatus & 1)=1\r\n";
  s += p.filter + "\r\n union \r\n";
  // 3. Invoiced initial data per contract line, local amounts with tax.
  s += select_head("v3", "IsNull(t3.FCurrencyID,1)", "IsNull(t3.FExchangeRate,1)", p.captions.ticket) +
       "t3.FBillNumber,t3.FDate,round(t3.FReInvQty*t3.FCoefficient/x6.FCoefficient,v3.FQtyDecimal),t3.FRAmountFor,3,"
       "v3.FItemID,0  \r\n from t_RPContract x1 \r\n Inner join t_RPContractEntry x5 on "
       "x1.FContractID=x5.FContractID\r\n"
       " inner join t_ICItem v3 on x5.FProductID=v3.FItemID\r\n" +
       contract_line_joins() +
       " left join  (select c.FCurrencyID,c.FExchangeRate,y6.FCoefficient,c.FContractNo,d.FProductID,c.FCustomer,"
       "c.FNumber FBillNumber,c.FDate,d.FContractEntryID,"
       " sum(case when ((c.FType>=3 and c.FType<=4) or (c.FType>=13 and c.FType<=14)) and c.FIsInit=1 then "
       "d.FAmountIncludeTax else 0 end) FRAmountFor,"
       " sum(case when ((c.FType>=3 and c.FType<=4) or (c.FType>=13 and c.FType<=14)) and c.FIsInit=1 then "
       "d.FQuantity else 0 end) FReInvQty  from t_rp_Contact c  inner join t_rpbegdetail d on c.FBegID=d.FInvoiceID "
       " inner join t_rpbegdata b on c.FBegID=b.FID and c.FIsInit=1 "
       " inner join t_measureunit y6 on d.FUnitID=y6.FMeasureUnitID "
       " where not c.FContractNo is null and ((c.FType>=3 and c.FType<=4) or (c.ftype>=13 and c.Ftype<=14))  and "
       "c.FRP=" +
       std::string(p.arp ? "1" : "0") + (p.include_unchecked ? "" : " and (c.FStatus & 1) =1 ") +
       " group by c.FNumber,c.FCustomer,c.FContractNo,d.FProductID,c.Fdate,c.FCurrencyID,c.FExchangeRate,"
       "y6.FCoefficient,d.FContractEntryID    ) t3  on x1.FContractNo=t3.FContractNo and "
       "t3.FContractEntryID=x5.FDetailID and x5.FproDuctID=t3.FProductID where t3.FRAmountFor<>0" +
       p.filter + "\r\n";
  // 4. Invoices of the stock bills found as deliveries, in their own
  // currency and rate so that a line also found above is one row.
  s += " union select distinct x1.FNumber,x1.FName,x1.FItemNumber,x1.FItemName,x1.FModel,x1.FUnitName,x1.FEntryID,"
       "x1.FContractType,x1.FContractName,x1.FContractNo, x1.FCCurrID,IsNull(t4.FCurrencyID,1),x1.FConRate,"
       "IsNull(t4.FExchangeRate,1), x1.FCurrencyName,x1.FTotalQtyFor,x1.FQtyDecimal,x1.FTotalAmountFor,'" +
       sql_escape(p.captions.ticket) +
       "',t4.FBillNo,t4.FDate,round(t5.FQty/x6.FCoefficient,v3.FQtyDecimal),case when t4.FTrantype=" + with_tax +
       " then t5.FStdAmount+t5.FStdTaxAmount else t5.FStdAmount End,3,v3.FItemID,t5.FSourceEntryID "
       " from #t_Contract x1  inner join t_measureunit x6 on x1.FUnitID=x6.FMeasureUnitID "
       " join t_ICItem v3 on x1.FItemID=v3.FItemID " +
       (p.arp ? " inner join ICSale t4 on x1.FInterID=t4.FOutStockInterID "
              : " inner join ICPurchase t4 on x1.FInterID=t4.FInStockInterID ") +
       " inner join " + entry +
       " t5 on t4.FInterID=t5.FInterID and x1.FIndexID=t5.FSourceEntryID"
       " where x1.FTypeID=2 and t4.FCancellation=0 ";
  // This branch reads the FTypeID 2 rows already in #t_Contract, so deliveries must run first. It
  // copies the contract columns from those rows instead of the contract tables, and p.filter is
  // not appended again.
  if (!p.include_unchecked) s += " and (t4.FArApStatus & 1)=1 ";
  return s + "\r\n";
}

// The settled invoice lines, each attributed to the contract line (its
// FIndex) that the invoice line comes from, the way the invoice members find
// it: directly, through the order line, through the delivered stock-bill
// line, or through the initial data's contract entry.
std::string settled_lines(const QuantitySourceParts& p) {
  // Returns a derived table for settlements rather than an INSERT. Each of the four union branches
  // yields the same ten columns: currency, rate, bill number, FCustomer, contract number, date,
  // item, FLineIndex, FReInvAmount and FReInvQty.
  const std::string invoice = p.arp ? "icsale" : "ICPurchase";
  const std::string entry = p.arp ? "icsaleentry" : "ICPurchaseEntry";
  // The invoice's contact column depends on arp but is exposed as FCustomer, which settlements
  // matches against x1.FCustomer.
  const std::string contact = p.arp ? "f1.FCustID" : "f1.FSupplyID";
  // The t_rp_CheckEntry FType values counted as settling an invoice line; the pair depends on arp.
  const std::string kinds = p.arp ? "(1,3)" : "(2,4)";
  const std::string status = p.include_unchecked ? "" : " and (f1.FArApStatus & 1) =1 ";
  // The settled quantity is multiplied by the invoice unit's coefficient here, and settlements
  // divides it by the contract unit's coefficient. For example, 5 units of coefficient 12 against
  // a contract unit of coefficient 1 become 60.
  const std::string sums =
      " Sum(f3.FCheckAmountFor) FReInvAmount, sum(isnull(f3.FCheckQuantity,0))*f4.FCoefficient FReInvQty";
  // A group is dropped unless both its settled amount and its settled quantity sum to non-zero. So
  // a line settled by amount with no quantity disappears too.
  const std::string having = "  having Sum(f3.FCheckAmountFor)<>0 and sum(isnull(f3.FCheckQuantity,0))<>0 ";
  const std::string invoice_tables = " from " + invoice + " f1 join " + entry +
                                     " f2 on f1.finterid=f2.finterid inner join t_rp_CheckEntry f3 on "
                                     "f1.finterid=f3.FInvoiceID and f2.FEntryID=f3.FEntryID and f3.FType in" +
                                     kinds + " join t_measureunit f4 on f2.funitid=f4.FMeasureUnitID ";
  // f4.FCoefficient is in the grouping so it can multiply the summed quantity in sums.
  const std::string group = " group by f1.FBillNo,f1.FCurrencyID,f1.FExchangeRate," + contact +
                            ",k1.FContractNo,f1.Fdate,f2.FItemID,k5.FIndex,f4.FCoefficient";
  // Invoices by contract number without an order.
  std::string s = " select f1.FCurrencyID,f1.FExchangeRate,f1.FBillNo," + contact +
                  " FCustomer,k1.FContractNo,f1.Fdate,f2.FItemID,k5.FIndex FLineIndex," + sums + invoice_tables +
                  " join t_RPContract k1 on k1.FContractNo=f1.FCompactNo join t_RPContractEntry k5 on "
                  "k1.FContractID=k5.FContractID and (k5.FDetailID=f2.FSourceEntryID or k5.FEntryID=f2.FEntryID_SRC)"
                  " where (f1.FOrderInterID=0 or f1.FOrderInterID is Null) " +
                  status + group + having;
  // Invoices of the contract's orders.
  s += " union select f1.FCurrencyID,f1.FExchangeRate,f1.FBillNo," + contact +
       " FCustomer,k1.FContractNo,f1.Fdate,f2.FItemID,k5.FIndex FLineIndex," + sums + invoice_tables +
       (p.arp ? " join SEOrder o1 on f1.FOrderInterID=o1.FInterID join SEOrderEntry o2 on "
              : " join POOrder o1 on f1.FOrderInterID=o1.FInterID join POOrderEntry o2 on ") +
       "o1.FInterID=o2.FInterID and f2.FSourceEntryID=o2.FEntryID join t_RPContract k1 on "
       "o1.FContractID=k1.FContractID and f1.FCompactNo=k1.FContractNo join t_RPContractEntry k5 on "
       "k1.FContractID=k5.FContractID and k5.FDetailID=o2.FSourceEntryID where 1=1 " +
       status + group + having;
  // Invoices of the delivered stock-bill lines.
  s += " union select f1.FCurrencyID,f1.FExchangeRate,f1.FBillNo," + contact +
       " FCustomer,x1.FContractNo,f1.Fdate,f2.FItemID,cast(x1.FEntryID as int) FLineIndex," + sums +
       " from (select distinct FContractNo,FEntryID,FInterID,FIndexID from #t_Contract where FTypeID=2) x1 " +
       (p.arp ? " inner join ICSale f1 on x1.FInterID=f1.FOutStockInterID "
              : " inner join ICPurchase f1 on x1.FInterID=f1.FInStockInterID ") +
       " inner join " + entry + " f2 on f1.FInterID=f2.FInterID and x1.FIndexID=f2.FSourceEntryID" +
       " inner join t_rp_CheckEntry f3 on f1.finterid=f3.FInvoiceID and f2.FEntryID=f3.FEntryID and f3.FType in" +
       kinds + " join t_measureunit f4 on f2.funitid=f4.FMeasureUnitID  where f1.FCancellation=0 " + status +
       " group by f1.FBillNo,f1.FCurrencyID,f1.FExchangeRate," + contact +
       ",x1.FContractNo,f1.Fdate,f2.FItemID,x1.FEntryID,f4.FCoefficient" + having;
  // Settled initial data.
  s += " UNION select f1.FCurrencyID,f1.FExchangeRate,f1.Fnumber FBillNo,f1.FCustomer,k1.FContractNo,f1.Fdate,"
       "f2.FProductID FItemID,k5.FIndex FLineIndex," +
       sums +
       " from t_Rp_Contact f1 join t_rpbegdetail f2 on f1.FBegID=f2.FInvoiceID inner join t_rp_CheckEntry f3 on "
       "f1.FBegID=f3.FInvoiceID and f3.FType=" +
       (p.arp ? "21" : "22") +
       " and f2.FDetailID=f3.FEntryID join t_measureunit f4 on f2.funitid=f4.FMeasureUnitID "
       " join t_RPContract k1 on k1.FContractNo=f1.FContractNo join t_RPContractEntry k5 on "
       "k1.FContractID=k5.FContractID and k5.FDetailID=f2.FContractEntryID"
       " where  f1.fisinit=1 and f1.ftype in(3,4,13,14) and  isnull(f1.FContractNo,'') <> '' and f1.frp=" +
       std::string(p.arp ? "1" : "0") + (p.include_unchecked ? "" : " and (f1.FStatus & 1) =1") +
       " group by f1.FNumber,f1.FCurrencyID,f1.FExchangeRate,f1.FCustomer,k1.FContractNo,f1.Fdate,f2.FProductID,"
       "k5.FIndex,f4.FCoefficient" +
       having;
  return s;
}

std::string settlements(const QuantitySourceParts& p) {
  // Settlement group, FTypeID 4. Each contract line is left-joined to its settled_lines rows by
  // contract number, contact, product and line index. A line with no match still yields one row
  // with null bill, date, quantity and amount, and its document currency and rate fall back to 1.
  // The INSERT has twenty-five columns.
  return insert_head("FQtyAccept,FAmountAccept,FTypeID,FItemID)") +
         select_head("v3", "IsNull(t3.FCurrencyID,1)", "IsNull(t3.FExchangeRate,1)", p.captions.settlement) +
         "t3.FBillNo,t3.FDate,round(t3.FReInvQty/x6.FCoefficient,v3.FQtyDecimal),t3.FReInvAmount,4,v3.FItemID "
         " from t_rpContract x1 Inner join t_RPContractEntry x5 on x1.FContractID=x5.FContractID"
         " inner join t_measureunit x6 on x5.FUnitID=x6.FMeasureUnitID  join t_icitem v3 on x5.FProductID=v3.FItemID "
         " join t_item x2 on x1.FCustomer=x2.FItemID join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID "
         " join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID left join (" +
         settled_lines(p) +
         ") t3 on x1.FContractNo=t3.FContractNo and x1.FCustomer=t3.FCustomer and x5.FProductID=t3.FItemID"
         " and x5.FIndex=t3.FLineIndex where 1=1" +
         p.filter + "\r\n";
}

}  // namespace

std::string quantity_sources_sql(const QuantitySourceParts& parts) {
  // The order is required: invoices and settlements read the FTypeID 2 rows that deliveries
  // inserts into #t_Contract, which must already exist.
  return orders(parts) + deliveries(parts) + invoices(parts) + settlements(parts);
}

}  // namespace qomar::contracts
