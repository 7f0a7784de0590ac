/*
 * Builds the SQL text that fills #t_Contract with each contract's execution documents, one
 * INSERT…SELECT per phase source: orders, deliveries, bills, invoices with the beginning invoiced
 * balances, receipts or line settlements, and invoices counted as received. init_execution_sql
 * adds statements for the initial invoiced or received amounts stored on contract lines.
 * insert_head writes each statement's column list, and contract_columns writes the matching start
 * of its select, so the two must change together. ExecutionSourceParts supplies the side
 * (receivable or not), captions, filters and access fragments that every statement appends.
 * line_mode switches in product, unit and quantity columns throughout.
 */
#include "contracts/execution/sources.h"

#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

using frame::sql_quote;

using frame::kCrlf;

// The phase's quantity column of an amount column ("FAmountTicket" gives "FQtyTicket").
std::string quantity_column(const char* amount_column) { return "FQty" + std::string(amount_column).substr(7); }

// Column list of the INSERT. with_index puts FIndexID first for sources whose select starts with a
// document line id. In line mode, 11 product and quantity columns sit between FContractName and
// FContractNo, in the same order contract_columns selects them. For example, "FAmountOrder" gives
// the quantity column "FQtyOrder", because the first 7 characters "FAmount" are replaced by
// "FQty". After the 11 contract columns, each source selects phase name, bill number, both dates,
// amount, FTypeID, explanation, class type, tran type and inter id in that order.
std::string insert_head(const ExecutionSourceParts& p, const char* amount_column, bool with_index) {
  return std::string(" INSERT INTO #t_Contract(") + (with_index ? "FIndexID," : "") +
         "FNumber,FName,FContractType,FContractName," +
         (p.line_mode ? "FItemNumber,FItemName,FModel,FUnitName,FEntryID,FTotalQtyFor,FQtyDecimal," +
                            quantity_column(amount_column) + ",FItemID,FNewCheckID,FAuxName,"
                      : std::string()) +
         " FContractNo,FDeptNo,FDeptName,FEmpNo,FEmpName,FCCurrID,FDCurrID,"
         "FConRate,FBillRate,FCurrencyName,FTotalAmountFor,FPhaseName,FBillNumber,FDate,FBillDate," +
         amount_column + ",FTypeID,FExpanlation,FClassTypeID,FTranType,FInterID)" + kCrlf;
}

// The contract's columns up to its total, with the document's currency and
// rate; in line mode the contract line's product and `quantity`, the
// phase quantity in the base unit, come between.
std::string contract_columns(const ExecutionSourceParts& p, const std::string& currency, const std::string& rate,
                             const std::string& quantity) {
  // The customer's number and name from t_item x2, the contract type's name from x4, then the
  // contract name.
  std::string sql = "x2.FNumber,x2.FName,x4.FName,x1.FContractName,";
  if (p.line_mode) {
    // The line's base-unit total and the phase quantity are both rounded to the product's
    // FQtyDecimal. FNewCheckID gets 0 here; only line_settlements fills it.
    sql +=
        " v3.FNumber,v3.FName,v3.FModel,m1.FName,c2.FIndex,round(c2.FQuantity_Base,v3.FQtyDecimal),v3.FQtyDecimal,"
        "round(" +
        quantity + ",v3.FQtyDecimal),IsNull(v3.FItemID,0) FItemID,0 FID,c4.FName,";
  }
  // Contract currency and rate default to 1 when null. The document's currency and rate come from
  // the caller. In line mode FTotalAmountFor is the line's tax-inclusive amount, otherwise the
  // contract's total. The trailing comma is there because each caller appends its phase caption
  // next.
  return sql + " x1.FContractNo,x5.FNumber,x5.FName,x6.FNumber,x6.FName, IsNull(x1.FCurrencyID,1)," + currency +
         ", IsNull(x1.FExchangeRate,1)," + rate +
         (p.line_mode ? ", x3.FName,c2.FAmountIncludeTaxFor," : ", x3.FName,x1.FTotalAmountFor,");
}

// In line mode, the contract line's product (the document line's `item`),
// its unit and auxiliary property.
std::string product_joins(const ExecutionSourceParts& p, const std::string& item, bool left) {
  // Outside line mode the selected columns use none of v3, x7, c4 or m1, so no joins are needed.
  if (!p.line_mode) return {};
  // v3 must match both the document line's item and the contract line's product. An inner join
  // drops document lines whose item differs; a left join keeps them with null product columns. m1
  // is the standard unit (FStandard=1) of the contract unit's group and supplies FUnitName.
  return std::string(left ? " left" : " inner") + " join t_ICItem v3 on " + item +
         "=v3.FItemID and c2.FProductID=v3.FItemID" + (left ? " left" : " inner") +
         " join t_measureunit x7 on c2.FUnitID=x7.FMeasureUnitID  left join t_AuxItem c4 on c2.FAuxPropID=c4.FItemID "
         " left join t_measureunit m1 on m1.FUnitGroupID=x7.FUnitGroupID and m1.FStandard=1";
}

// Customer, currency and contract type are inner joins, so a contract lacking any of them yields
// no rows. Department and employee are left joins. access_from comes last so its joins can use
// these aliases.
std::string contract_joins(const ExecutionSourceParts& p) {
  return std::string(" inner join t_item x2 on x1.FCustomer=x2.FItemID") +
         " inner join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID" +
         " inner join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID" +
         " left join t_item x5 on x1.FDepartment=x5.FItemID " + " left join t_item x6 on x1.FEmployee=x6.FItemID " +
         p.access_from;
}

// Each statement ends with the contract filter and the access condition, then a line break so the
// next statement begins on its own line.
std::string closing(const ExecutionSourceParts& p) { return p.contract_filter + p.access_where + kCrlf; }

// A document amount in the contract's currency: the amount itself in the
// same currency, else the local amount through the contract's rate.
std::string converted(const std::string& currency, const std::string& amount, const std::string& local) {
  // A null currency counts as 1 on both sides. Worked example: the contract is in currency 2 with
  // rate 7 and x3.FOperator '*', and the document is in currency 1 with local amount 700. The
  // result is 700/7 = 100; with any other operator it would be 700*7.
  return "case when isnull(x1.FCurrencyID,1)=IsNull(" + currency + ",1) then " + amount +
         " else case when x3.FOperator='*' then (" + local + "/isnull(x1.FExchangeRate,1)) else (" + local +
         "*isnull(x1.FExchangeRate,1)) end end";
}

// For the listed tran types the amount includes tax, for the rest it is net. With
// convert_tax_branch false, a document in another currency takes its local amount plus tax as it
// stands. With it true, that amount passes through converted like the net branch.
std::string invoice_amount(const ExecutionSourceParts& p, bool convert_tax_branch) {
  const std::string tran =
      p.receivable ? "(v1.FTrantype=80 or v1.FTrantype=602)" : "(v1.FTrantype=75 or v1.FTrantype=604)";
  const std::string with_tax =
      convert_tax_branch ? converted("v1.FCurrencyID", "v2.FAmount+v2.FTaxAmount", "(v2.FStdAmount+v2.FStdTaxAmount)")
                         : "case when isnull(x1.FCurrencyID,1)=IsNull(v1.FCurrencyID,1) then "
                           "v2.FAmount+v2.FTaxAmount else v2.FStdAmount+v2.FStdTaxAmount end";
  return " case when " + tran + " then " + with_tax + " else " +
         converted("v1.FCurrencyID", "v2.FAmount", "v2.FStdAmount") + " end";
}

// Starts from the contract line. Invoice lines are an inner join; the invoice head is a left join
// on the receivable side and an inner join on the payable side. The tax column names differ
// between the sale and purchase tables.
std::string invoice_joins(const ExecutionSourceParts& p) {
  // The product joins are left joins for the invoicing sources.
  return std::string(" from t_rpContractEntry C2 left join t_RPContract x1 on x1.FContractID=C2.FContractID") +
         (p.receivable ? " inner join ICSaleEntry v2 on V2.FContractEntryID=C2.FEntryID left join ICSale v1 on "
                         "v2.FInterID=V1.FInterID"
                       : " inner join ICPurchaseEntry v2 on V2.FContractEntryID=C2.FEntryID Inner join ICPurchase v1 "
                         "on v2.FInterID=V1.FInterID") +
         contract_joins(p) + product_joins(p, "v2.FItemID", true);
}

// Order lines tied to a contract line, as FTypeID 1 with the order line id as FIndexID. The amount
// is the order's own amount plus tax in the order's currency, not converted. Receivable orders
// keep their tax in FTaxAmt, purchase orders in FTaxAmount.
std::string orders(const ExecutionSourceParts& p) {
  std::string sql = insert_head(p, "FAmountOrder", true);
  sql += " select distinct v2.FEntryID," +
         contract_columns(p, "IsNull(v1.FCurrencyID,1)", "IsNull(v1.FExchangeRate,1)", "v2.FQty");
  sql += sql_quote(p.captions.order) + ",v1.FBillNo,x1.FDate,v1.FDate,";
  sql += p.receivable ? "v2.FTaxAmt+V2.FAmount" : "v2.FTaxAmount+v2.FAmount";
  sql += ",1,V1.FExplanation ,0,v1.FTranType,v1.FInterID from t_RPContract x1 ";
  sql += " left join t_RpContractEntry C2 on X1.FContractID = C2.FContractID";
  sql +=
      p.receivable
          ? " Inner join SEOrderEntry v2 on C2.FEntryID=V2.FContractEntryID join SEOrder v1 on V2.FInterID=V1.FInterID"
          : " Inner join POOrderEntry v2 on C2.FEntryID=V2.FContractEntryID Inner join POOrder v1 on "
            "V2.FInterID=V1.FInterID";
  sql += contract_joins(p) + product_joins(p, "v2.FItemID", false) + " where v1.FCancellation =0 ";
  // Without include_undue only orders with FStatus above 0 count; cancelled orders never do.
  if (!p.include_undue) sql += " and v1.FStatus >0 ";
  return sql + closing(p);
}

// Stock bill lines as FTypeID 2. The rate column is fixed at 1. The amount is turned into the
// contract's currency by the contract's rate: multiplied when the operator is '/', divided
// otherwise, and 0 when the rate is 0, which avoids dividing by zero. Example: 700 with rate 7 and
// operator '*' gives 100.
std::string deliveries(const ExecutionSourceParts& p) {
  std::string sql = insert_head(p, "FAmountInOut", true);
  sql += " select distinct t4.FEntryID," + contract_columns(p, "IsNull(t1.FCurrencyID,1)", "1", "t4.FQty");
  sql += sql_quote(p.captions.in_out) + ",t1.FBillNo,x1.FDate,t1.FDate";
  sql +=
      " ,case when x1.FExchangeRate=0 then 0 else case when x3.FOperator='/' then t4.FAmount*x1.FExchangeRate else "
      " t4.FAmount/x1.FExchangeRate end end as FAmount";
  sql += " ,2,t1.FExplanation,0,t1.FTranType,t1.FInterID FROM t_RPContract x1";
  sql += " left Join t_RpContractEntry c2 on X1.FContractID = C2.FContractID";
  sql += p.receivable ? " Inner join ICStockBillEntry t4 on C2.FEntryID=t4.FContractEntryID"
                      : " Left join ICStockBillEntry t4 on C2.FEntryID=t4.FContractEntryID";
  sql += " join ICStockBill t1 on t1.FInterID=t4.FInterID" + contract_joins(p) + product_joins(p, "t4.FItemID", false);
  // Tran type 41 is always excluded.
  sql += "  WHERE   t1.FCancellation =0  and t1.FTranType<>41 ";
  // Without include_undue a stock bill counts if its status is above 0, or if it updated stock
  // when saved and is not cancelled.
  if (!p.include_undue) sql += " AND (t1.FStatus > 0 or (t1.FUpStockWhenSave > 0 and t1.FCancellation <1 ))";
  return sql + closing(p);
}

// Bills invoicing a contract line. Each bill line keeps its own id, so two
// equal lines of one bill are both counted.
std::string bills(const ExecutionSourceParts& p) {
  // Bill lines whose source entry is a contract line, as FTypeID 3. The quantity is checked plus
  // remaining quantity, times the unit's FCoefficient, which puts it in the base unit. The class
  // type and bill id fill FClassTypeID and FInterID, and FTranType is 0.
  std::string sql = insert_head(p, "FAmountTicket", true);
  sql += " select distinct v2.FEntryID," + contract_columns(p, "IsNull(v1.FCurrencyID,1)", "IsNull(v1.FExchangeRate,1)",
                                                            "(v2.FCheckQty+v2.FRemainQty)*x7.FCoefficient");
  sql += sql_quote(p.captions.ticket) + ",v1.FNumber,x1.FDate,v1.FDate,";
  sql += converted("v1.FCurrencyID", "v2.FAmountFor", "v2.FAmount") + " as FAmount ,3,V1.FExplanation ";
  sql += " ,v1.FClassTypeID,0,v1.FBillID from t_RPContract x1 ";
  sql += " left join t_RpContractEntry C2 on x1.FContractID=C2.FContractID";
  sql += " Left join t_Rp_ArpBillEntry v2 on c2.FEntryID=V2.FEntryID_SRC";
  sql +=
      " Inner join t_Rp_ArpBill v1 on V2.FBillID=V1.FBillID" + contract_joins(p) + product_joins(p, "v2.FItemID", true);
  sql += " where v2.FContractNo<>''";
  // Without include_undue only bills whose FStatus has bit 1 set count.
  if (!p.include_undue) sql += " and (v1.FStatus & 1)=1 ";
  return sql + closing(p);
}

// Has no INSERT head and no trailing line break, because invoices unions it into its own
// statement. Its first column, the contract id, fills FIndexID. The subquery groups
// beginning-balance lines per product, source entry, document and class type. Class types in the
// first list give the occurred amount; those in the second give occurred minus amount; any other
// gives 0. FRP 1 selects the receivable side, 0 the payable side.
std::string initial_invoiced(const ExecutionSourceParts& p) {
  const bool r = p.receivable;
  const std::string invoiced = r ? "1000500,1000501,1000520" : "1000502,1000503,1000521";
  const std::string advance = r ? "1000510" : "1000511";
  std::string sql =
      " select x1.FContractId," +
      contract_columns(p, "IsNull(t3.FCurrencyID,1)", "IsNull(t3.FExchangeRate,1)", "t3.FQuantity*x7.FCoefficient");
  sql += sql_quote(p.captions.ticket) + ",t3.FBillNumber,x1.FDate,t3.FDate,";
  sql += converted("t3.FCurrencyID", "t3.FRAmountFor", "t3.FRAmount") + " as FRAmountFor,3,t3.FExplanation  ";
  sql += "  ,t3.FClassTypeID,0,t3.FInterID from t_rpContract x1";
  sql += " left join t_rpContractEntry C2 on x1.FContractID=C2.FContractID" + contract_joins(p);
  sql += " Left Join ( SELECT min(B.FCurrencyID) FCurrencyID, min(b.FExchangeRate) FExchangeRate,";
  sql +=
      " min(d.FContractNo) FContractNo, min(d.FContractID) FContractID, max(d.FQuantity) FQuantity, "
      "d.FProductID,d.FEntryID_SRC,";
  sql += std::string(kCrlf) + " min(b.FComID) FCustomer,min(b.FBillNo) FBillNumber, max(b.FDate) FDate,";
  sql += std::string(kCrlf) + " case when b.FClassTypeID in (" + invoiced + ") then sum(d.FOccAmountFor)";
  sql += std::string(kCrlf) + "      when b.FClassTypeID in (" + advance +
         ") then sum(d.FOccAmountFor-d.FAmountFor) else 0 end as FRAmountFor,";
  sql += " case when b.FClassTypeID in (" + invoiced + ") then sum(d.FOccAmount) when b.FClassTypeID in (" + advance +
         ") then sum(d.FOccAmount-d.FAmount) else 0 end as FRAmount,";
  sql += std::string(kCrlf) + " max(b.FExplanation) FExplanation,b.FClassTypeID,b.FInterID";
  sql += std::string(kCrlf) + " FROM t_rp_begdata b";
  sql += std::string(kCrlf) + " INNER join t_rp_begdataEntry d on b.FInterID = d.FInterID";
  sql +=
      std::string(kCrlf) + " where b.FClassTypeID in (" + invoiced + "," + advance + ") and  b.FRP=" + (r ? "1" : "0");
  sql += std::string(kCrlf) + kCrlf + " group by d.FProductID,d.FEntryID_SRC,b.FInterID ,b.FClassTypeID";
  sql += " ) t3 on c2.FEntryID=t3.FEntryID_SRC" + product_joins(p, "t3.FProductID", true);
  // Rows whose grouped amount is 0, and contract lines with no beginning balance (null after the
  // left join), are dropped.
  sql += " Where t3.FRAmountFor <> 0" + p.contract_filter + p.access_where;
  return sql;
}

// Invoice lines tied to a contract line, as FTypeID 3. Without include_undue, bit 1 of FArApStatus
// must be set.
std::string invoices(const ExecutionSourceParts& p) {
  std::string sql = insert_head(p, "FAmountTicket", true);
  sql += " select distinct v2.FEntryID," +
         contract_columns(p, "IsNull(v1.FCurrencyID,1)", "IsNull(v1.FExchangeRate,1)", "v2.FQty");
  sql += sql_quote(p.captions.ticket) + ",v1.FBillNo,x1.FDate,v1.FDate,";
  sql += invoice_amount(p, false) + ",3,V1.FExplanation  ,v1.FClassTypeID,v1.FTranType,v1.FInterID";
  sql += invoice_joins(p) + " Where v1.FCancellation = 0 ";
  if (!p.include_undue) sql += " and (v1.FArApStatus & 1)=1";
  sql += p.contract_filter + p.access_where;
  // In line mode, union removes rows that are identical across both parts. Otherwise union all
  // keeps every row.
  sql += (p.line_mode ? " union " : " union All ") + initial_invoiced(p);
  return sql + kCrlf;
}

// Three sources for t3, in one column order: currency, rate, contract no, contract id, quantity,
// source entry, product, customer, bill number, date, foreign and local amounts, explanation,
// class type and inter id. The union takes its column names from the first select, so the checks'
// FCheckAmountFor is read as t3.FRAmountFor.
std::string receipt_sources(const ExecutionSourceParts& p) {
  const bool r = p.receivable;
  std::string initial =
      " select b.FCurrencyID,b.FExchangeRate,d.FContractNo,d.FContractID,d.FQuantity,d.FEntryID_SRC,"
      " d.FProductID,b.FComID FCustomer,b.FBillNo  FBillNumber,b.FDate,"
      " (case  when b.FClassTypeID IN(1000510,1000511) then sum(d.FOccAmountFor) else "
      "sum(d.FOccAmountFor-d.FAmountFor) "
      "end)FRAmountFor,"
      " (case  when b.FClassTypeID IN(1000510,1000511) then sum(d.FOccAmount) else sum(d.FOccAmount-d.FAmount) "
      "end)FRAmount,"
      " b.FExplanation , b.FClassTypeID, b.FInterID from t_rp_begdataEntry d left join t_rp_begdata b on "
      "d.FInterID=b.FInterID";
  // Only beginning balances of this side that carry a contract number.
  initial += r ? " Where b.FRP = 1 AND D.FContractNo<>''" : " Where b.FRP = 0  AND D.FContractNo<>''";
  initial +=
      " group by b.FCurrencyID,b.FExchangeRate,d.FContractNo,d.FContractID,d.FQuantity,d.FEntryID_SRC,d.FProductID,"
      "b.FComID,b.FBillNo,b.FDate,b.FExplanation,b.FClassTypeID,b.FInterID";
  // The explanation gets the check-number caption and the check id in brackets. For example,
  // explanation "X", caption "No" and id 12 give "X,No(12)".
  std::string checks =
      " select min(b.FCurrencyID) FCurrencyID, max(b.FExchangeRate) FExchangeRate,max(a.FContractNo) FContractNo,0 "
      "FContractID, sum(a.FCheckQuantity) FCheckQuantity, a.FContractEntryID, max(isnull(a.FItemID,0)) FItemID, "
      "max(b.FCustomer) FCustomer, max(c.FNumber) FBillNumber, max(c.FDate) FDate, sum(a.FCheckAmountFor) "
      "FCheckAmountFor,sum(a.FCheckAmount) FCheckAmount,"
      " max(b.FExplanation)+','+" +
      sql_quote(p.check_no_caption) + "+'('+ CAST(b.FID AS nvarchar(20))+')',";
  // Only check type 1 (receivable) or 2 (payable) gets a class type and a source bill; other types
  // get 0.
  checks +=
      r ? " case b.FType  when 1 then 1000021 else 0 end as FClassTypeID, case b.FType when 1 then c.FRPBillID else 0 "
          "end as FBillID_SRC"
        : " case b.FType  when 2 then 1000022 else 0 end as FClassTypeID, case b.FType when 2 then c.FRPBillID else 0 "
          "end as FBillID_SRC";
  checks +=
      " from t_rp_checkentry a left join t_rp_newCheckInfo b on a.FInterID=b.FInterID left join t_rp_contact c on "
      "b.FContactID=c.FID";
  checks += std::string(" where a.FType in") + (r ? "(1,11,3,13)" : "(2,12,4,14)") +
            " and a.FContractNo<>'' and b.FCheckType=2";
  checks += " group by b.FID,b.FType,c.FRPBillID,a.FEntryID_SRC,a.FIsinit_SRC,a.FContractEntryID, a.FInterID";
  // A receive bill with FPre -1 negates its sum. For example, settled 90 plus discount 10 becomes
  // -100.
  std::string settlements =
      " select b.FCurrencyID,b.FExchangeRate,a.FContractNo,a.FID_SRC FContractID,a.FQuantity,a.FContractEntryID "
      "FEntryID_SRC,0 FProductID,b.FCustomer,b.FNumber FBillNumber,b.FDate,"
      " case when b.FPre=-1 then (-1)*sum(a.FSettleAmountFor+a.FDiscountFor) else "
      "sum(a.FSettleAmountFor+a.FDiscountFor) "
      "end as FRAmountFor,"
      " case when b.FPre=-1 then (-1)*sum(a.FSettleAmount+a.FDiscount) else sum(a.FSettleAmount+a.FDiscount) end as "
      "FRAmount,"
      " b.FExplanation,b.FClassTypeID,b.FBillID FInterID from t_rp_arbillofsh a left join t_rp_newReceiveBill b on "
      "a.FBillID=b.FBillID Where a.FContractNo<>''";
  if (!p.include_undue) settlements += " and (b.FStatus & 1)=1";
  settlements +=
      " group by b.FCurrencyID, b.FExchangeRate, b.FNumber,b.FDate,a.FContractNo, a.FContractEntryID "
      ",b.FExplanation,b.FClassTypeID,b.FBillID,a.FQuantity,a.FID_SRC,b.FCustomer,b.FPre";
  // On the receivable side duplicates across the three parts are kept. On the payable side union
  // drops rows that are identical.
  const char* joiner = r ? " Union ALL" : " Union ";
  return initial + joiner + checks + joiner + settlements;
}

// FTypeID 4 rows from t3. No FIndexID, because the select has no line id. The quantity is the
// constant 0.
std::string receipts(const ExecutionSourceParts& p) {
  std::string sql = insert_head(p, "FAmountAccept", false);
  sql += " select " + contract_columns(p, "IsNull(t3.FCurrencyID,1)", "IsNull(t3.FExchangeRate,1)", "0");
  sql += sql_quote(p.captions.accept) + ",t3.FBillNumber,x1.FDate,t3.FDate,";
  sql += converted("t3.FCurrencyID", "t3.FRAmountFor", "t3.FRAmount") + ",4,t3.FExplanation  ";
  sql += " ,t3.FClassTypeID,0,t3.FInterID from t_rpContract x1";
  sql += " left join t_rpContractEntry C2 on c2.FContractID=x1.FContractID" + contract_joins(p);
  // The left join alone keeps lines with no source; the where condition below removes them, since
  // their null amount fails <>0.
  sql += " Left Join (" + receipt_sources(p) + " ) t3 on c2.FEntryID=t3.FEntryID_SRC";
  sql += " Where t3.FRAmountFor <>0 ";
  // Here the status filter is on the contract, not on the source documents.
  if (!p.include_undue) sql += " and (x1.FStatus & 1)=1";
  return sql + closing(p);
}

// In line mode the receipts are the settlements of each contract line; the
// settlement's currency converts and its id goes into FNewCheckID.
std::string line_settlements(const ExecutionSourceParts& p) {
  // The select list is written out by hand and must follow insert_head's line-mode order. v5.FID
  // fills FNewCheckID. The document currency and rate come from the check info v5, and x3 is
  // joined on v5's currency, so the conversion uses the settlement currency's operator. The
  // quantity is the checked quantity times the contract unit's coefficient.
  const std::string kinds = p.receivable ? "(1,3,11,13)" : "(2,4,12,14)";
  std::string sql = insert_head(p, "FAmountAccept", false);
  sql += " select distinct x2.FNumber,x2.FName,x4.FName,x1.FContractName,";
  sql += " v4.FNumber,v4.FName,v4.FModel,m1.FName,c2.FIndex,";
  sql +=
      " round(c2.FQuantity_Base,v4.FQtyDecimal),v4.FQtyDecimal,round(v1.FCheckQuantity*m0.FCoefficient,v4.FQtyDecimal),"
      "isnull(v4.FItemID,0) FItemID ,";
  sql += " v5.FID,v8.FName,x1.FContractNo,x5.FNumber,x5.FName,x6.FNumber,x6.FName,";
  sql +=
      " IsNull(x1.FCurrencyID,1), IsNull(v5.FCurrencyID,1),IsNull(x1.FExchangeRate,1),IsNull(v5.FExchangeRate,1), "
      "x3.FName,";
  sql += " c2.FAmountIncludeTaxFor," + sql_quote(p.captions.settlement) + ",";
  // Source type 9 takes the contact's number. Otherwise FIsInit_SRC picks the receive bill's
  // number (0) or the beginning document's number.
  sql +=
      " case when v1.FType_SRC=9 then v1.FNumber else case when v1.FIsInit_SRC=0 then v21.FNumber else v31.FBillNo "
      "end end as FBillNo,x1.FDate,";
  sql +=
      " v5.FCheckDate as FBillDate, case when IsNull(x1.FCurrencyID,1) = IsNull(v5.FCurrencyID,1) then "
      "v1.FCheckAmountFor else  case when x3.FOperator='*' then (v1.FCheckAmount/isnull(x1.FExchangeRate,1)) else "
      "(v1.FCheckAmount*isnull(x1.FExchangeRate,1)) end end as FCheckAmountFor,4,''";
  sql +=
      " ,case when v1.FIsInit_SRC=0 then v21.FClassTypeID else v31.FClassTypeID end as FClassTypeID,0,case "
      "v1.fisinit_src when 1 then isnull(v31.FInterid,0) else isnull(v21.FBillID,0) end from t_rpContract x1";
  sql += " Inner join t_RPContractEntry c2 on x1.FContractID=c2.FContractID";
  // These are inner joins, so a contract line whose FAuxPropID has no t_AuxItem row is not listed.
  sql += " join t_item x2 on x1.FCustomer=x2.FItemID join t_icitem v4 on c2.FProductID=v4.FItemID";
  sql += " join t_AuxItem v8 on c2.FAuxPropID=v8.FItemID";
  sql +=
      " left join (select b.fnumber,FInterID,FType,FType_SRC,FBillID_SRC,FEntryID_SRC,FIsinit_SRC,FContractNo,"
      "FContractEntryID,sum(FCheckAmount) FCheckAmount,sum(FCheckQuantity) FCheckQuantity,sum(FCheckAmountFor) "
      "FCheckAmountFor";
  // Distinct check entries that have check info and a contract line, restricted to contacts of
  // this side's kinds, summed per source and contract line.
  sql +=
      " from (select distinct c.* from t_rp_checkentry c,t_rp_newcheckinfo d where c.fid=d.fid and "
      "c.fcontractentryid>0 ) a join (select fid,fnumber from t_rp_contact where FType in" +
      kinds + ") b on a.fcontactid=b.fid where FType in" + kinds;
  sql +=
      " group by b.FNumber,FType,FType_SRC,FBillID_SRC,FEntryID_SRC,FIsinit_SRC,FContractNo,FContractEntryID,"
      "FInterID) V1 on c2.FEntryID=v1.FContractEntryID ";
  sql += " left join t_rp_newcheckInfo v5 on v5.FInterID=V1.FInterID";
  sql += " left join t_rp_newreceivebill v21 on v21.FBillID=v1.FBillID_SRC";
  sql += " left join t_rp_begdata v31 on v31.FInterID=v1.FBillID_SRC";
  sql += " left join t_measureunit m0 on c2.FUnitID=m0.FMeasureUnitID";
  sql += " inner join t_measureunit m1 on m1.FUnitGroupID=m0.FUnitGroupID and m1.FStandard=1";
  sql += " join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID";
  sql += " left join t_currency x3 on v5.FCurrencyID=x3.FCurrencyID";
  sql += " left join t_Item x5 on x1.FDepartment= x5.FItemID left join t_Item x6 on x1.FEmployee= x6.FItemID" +
         p.access_from;
  // Lines with no settlement have a null amount after the left join and drop out here, as do zero
  // amounts.
  sql += " Where v1.FCheckAmountFor <> 0";
  // Only the payable side filters on the contract's status bit.
  if (!p.receivable && !p.include_undue) sql += " and (x1.FStatus & 1)=1";
  return sql + closing(p);
}

// Invoices that count as received, as FTypeID 4, with the tax branch converted to the contract's
// currency. The caption is the settlement one in line mode. Only the listed sale styles
// (receivable) or purchase style (payable) count. There is no distinct here.
std::string goods_sent_out(const ExecutionSourceParts& p) {
  std::string sql = insert_head(p, "FAmountAccept", true);
  sql +=
      " select v2.FEntryID," + contract_columns(p, "IsNull(v1.FCurrencyID,1)", "IsNull(v1.FExchangeRate,1)", "v2.FQty");
  sql += sql_quote(p.line_mode ? p.captions.settlement : p.captions.accept) + ",v1.FBillNo,x1.FDate,v1.FDate,";
  sql += invoice_amount(p, true) + ",4,V1.FExplanation ,v1.FClassTypeID,v1.FTranType,v1.FInterID";
  sql += invoice_joins(p) + " Where v1.FCancellation = 0 ";
  sql += p.receivable ? " And v1.FSaleStyle in (100,20298) " : "  And isnull(v1.FPoStyle,0)=251 ";
  if (!p.include_undue) sql += " and (v1.FArApStatus & 1)=1";
  return sql + closing(p);
}

}  // namespace

// Six statements in one string, each ending in a line break. Line mode swaps receipts for
// line_settlements.
std::string execution_sql(const ExecutionSourceParts& p) {
  return orders(p) + deliveries(p) + bills(p) + invoices(p) + (p.line_mode ? line_settlements(p) : receipts(p)) +
         goods_sent_out(p);
}

std::string init_execution_sql(const ExecutionSourceParts& p, int phase) {
  // Only phases 3 (invoiced) and 4 (received) have initial columns; any other phase gives an empty
  // string.
  if (phase != 3 && phase != 4) return {};
  const bool invoiced = phase == 3;
  const std::string amount = invoiced ? "FInitInvoiceAmtFor" : "FInitReceiveAmtFor";
  const std::string quantity = invoiced ? "FInitInvoiceQty" : "FInitReceiveQty";
  const std::string caption = invoiced ? p.captions.ticket : (p.line_mode ? p.captions.settlement : p.captions.accept);
  std::string sql = insert_head(p, invoiced ? "FAmountTicket" : "FAmountAccept", true);
  // Every join is a left join and every column is null-coalesced, so a line whose customer or type
  // is missing still appears with empty text.
  sql +=
      " select isnull(c2.FEntryID,0),isnull(x2.FNumber,''),isnull(x2.FName,''),isnull(x4.FName,''),"
      "isnull(x1.FContractName,''),";
  if (p.line_mode) {
    sql +=
        "isnull(v3.FNumber,''),isnull(v3.FName,''),isnull(v3.FModel,''),isnull(m1.FName,''),isnull(c2.FIndex,0),"
        "round(c2.FQuantity_Base,v3.FQtyDecimal),isnull(v3.FQtyDecimal,0),round(c2." +
        quantity + "*x7.FCoefficient,v3.FQtyDecimal),isnull(v3.FItemID,0),0 FID,isnull(c4.FName,''),";
  }
  sql +=
      " isnull(x1.FContractNo,''), "
      "isnull(x5.FNumber,''),isnull(x5.FName,''),isnull(x6.FNumber,''),isnull(x6.FName,''),";
  // Both currency columns and both rate columns hold the contract's own values, so nothing is
  // converted.
  sql += " IsNull(x1.FCurrencyID,1), IsNull(x1.FCurrencyID,1),IsNull(x1.FExchangeRate,1),IsNull(x1.FExchangeRate,1),";
  // The bill number is the contract number, both dates are the contract date, and FTypeID is the
  // phase number itself.
  sql += std::string(p.line_mode ? " x3.FName,c2.FAmountIncludeTaxFor, " : " x3.FName,x1.FTotalAmountFor, ") +
         sql_quote(caption) + ",x1.FContractNo,x1.FDate,x1.FDate,c2." + amount + "," + std::to_string(phase) +
         ",x1.FExplanation ,";
  sql += " X1.FClassTypeID , 0, X1.FContractID from  t_rpContractEntry c2";
  sql += " left join t_RpContract x1 on x1.FContractID=c2.FContractID";
  sql += " left  join t_item x2 on x1.FCustomer=x2.FItemID left join t_currency x3 on x1.FCurrencyID=x3.FCurrencyID";
  sql +=
      " left join t_RP_SystemEnum x4 on x1.FContractTypeID=x4.FItemID left join t_item x5 on "
      "x1.FDepartment=x5.FItemID left join t_item x6 on x1.FEmployee=x6.FItemID";
  if (p.line_mode) {
    sql +=
        " left join t_ICItem v3 on c2.FProductID=v3.FItemID left join t_measureunit x7 on "
        "c2.FUnitID=x7.FMeasureUnitID  left join t_AuxItem c4 on c2.FAuxPropID=c4.FItemID  left join "
        "t_measureunit m1 on m1.FUnitGroupID=x7.FUnitGroupID and m1.FStandard=1";
  }
  sql += p.access_from;
  // Only contracts flagged FIsInit=1 whose line has a positive initial amount, or in line mode a
  // positive initial quantity.
  sql += " Where x1.FIsInit=1 And (c2." + amount + ">0 ";
  if (p.line_mode) sql += " or c2." + quantity + ">0";
  sql += ") " + p.contract_filter + p.access_where;
  return sql;
}

std::vector<std::string> execution_source_statements(const ExecutionSourceParts& p) {
  // init_execution_sql returns an empty string for any phase other than 3 or 4, so an element here
  // can be empty.
  return {execution_sql(p), init_execution_sql(p, kPhaseTicket), init_execution_sql(p, kPhaseAccept)};
}

}  // namespace qomar::contracts
