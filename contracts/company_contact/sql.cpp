/*
 * Builds the company-contact statements as text. contract_filter turns the options into a where
 * clause over the contract t1 and its contact t2, escaping text options and formatting ids as
 * integers, then appends the company condition; each statement builder splices that clause in
 * after its joins. The amounts statement left-joins per-contract sums from t_rp_Contact, and the
 * quantity statement left-joins a union of three invoice sources as t3.
 */
#include "contracts/company_contact/sql.h"

#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;
using frame::sql_int;

std::string order_clause(const CompContactOptions& o) {
  // The word follows the first sort column only, so for kName the FNumber tie-break stays
  // ascending.
  const std::string desc = o.descending ? " desc " : "";
  switch (o.sort) {
    case ContactSort::kNumber: return " order by t2.FNumber " + desc;
    // Two contacts of one name stay apart by their number.
    case ContactSort::kName: return " order by t2.FName " + desc + ",t2.FNumber ";
    case ContactSort::kContract: return " order by t1.FContractNo " + desc;
    // No sort gives an empty clause and leaves the server's own row order.
    case ContactSort::kNone: return {};
  }
  return {};
}

// Settled quantities summed per invoice line and kind before they are
// joined, so that a line settled by several checks is counted once.
std::string settled_lines() {
  // Keyed by invoice, entry and FType, so each join below picks its kind by FType and meets at
  // most one summed row per invoice line.
  return " (select FInvoiceID,FEntryID,FType,sum(FCheckQuantity) FCheckQuantity from t_rp_CheckEntry"
         " group by FInvoiceID,FEntryID,FType) ";
}

}  // namespace

std::string contract_filter(const CompContactOptions& o, bool arp, const std::string& company_filter) {
  // The side flag always comes first, so each later condition can begin with and.
  std::string w = " where t1.frp= " + std::string(arp ? "1" : "0");
  // Contact bounds are skipped when blank after trimming but compared untrimmed; the contract
  // bounds and name below are skipped only when exactly empty.
  if (!trim(o.customer_from).empty()) w += " and t2.FNumber>='" + sql_escape(o.customer_from) + "'";
  if (!trim(o.customer_to).empty()) w += " and t2.FNumber<='" + sql_escape(o.customer_to) + "'";
  if (o.department_id != 0) w += " and t1.FDepartment=" + sql_int(o.department_id);
  if (o.employee_id != 0) w += " and t1.FEmployee=" + sql_int(o.employee_id);
  if (o.currency_id != 0) w += " and t1.FCurrencyID=" + sql_int(o.currency_id);
  if (!o.contract_from.empty()) w += " and t1.FContractNo>='" + sql_escape(o.contract_from) + "'";
  if (!o.contract_to.empty()) w += " and t1.FContractNo<='" + sql_escape(o.contract_to) + "'";
  if (!o.contract_name.empty()) w += " and t1.FContractName='" + sql_escape(o.contract_name) + "'";
  if (o.item_class_id > 0) w += " and t2.FItemClassID=" + sql_int(o.item_class_id);
  // company_filter is appended as given, so it has to be empty or begin with its own and.
  return w + company_filter;
}

std::string comp_contact_statement(const CompContactOptions& o, bool arp, const std::string& filter) {
  // The audit condition sits inside the t3 subquery, so include_unchecked changes only the
  // executed sums, never which contracts are listed; t3 holds one row per contact and contract,
  // and the outer sums add the t3 figures of every contract row in a group.
  return "select t2.Fnumber,t2.FName,t1.FContractName,t1.FContractNo, t4.FName FCurrencyName,"
         "sum(FTotalAmountFor) FTamount, sum(t3.FAmount) FAmount,sum(t3.FRAmount) FRAmount "
         " from t_rpContract t1  join t_item t2 on t1.FCustomer=t2.FItemID "
         " join t_currency t4 on t1.FCurrencyID=t4.FCurrencyID  left join "
         "(select FContractNo,FCustomer,"
         " sum((case when (FType<=4 or (FType>=11 and FType<=14)) then FAmountFor else 0 end)) FAmount,"
         " sum((case when (FType=5 or FType=6 or FType=15 or FType=16) then FAmountFor else 0 end)) FRAmount "
         " from t_rp_Contact where not FContractNo is null and (Ftype<=6 or (ftype>=11 and Ftype<=16)" +
         std::string(o.include_unchecked ? ") and FRP=" : ") and (FStatus & 1) =1 and FRP=") + (arp ? "1" : "0") +
         " group by FCustomer,FContractNo ) t3  on t1.FContractNo=t3.FContractNo and t1.FCustomer=t3.FCustomer  " +
         filter + " group by t2.Fnumber,t2.FName,t1.FContractName,t1.FContractNo,t4.FName" + order_clause(o);
}

std::string comp_contact_quantity_statement(const CompContactOptions& o, bool arp, const std::string& filter) {
  const bool all = o.include_unchecked;
  // t1 collapses contract lines to one row per contract, product and unit, and FTamount converts
  // the summed quantity to base units: 10 boxes with coefficient 12 give 120.
  std::string s =
      "select t6.Fname FTypeName,t2.Fnumber,t2.FName,t1.FContractName,t1.FContractNo,t3.fdate,"
      " t4.FName FCurrencyName,t1.FQuantity*t1.FCoefficient FTamount,t8.Fname FInvName,t8.FModel,"
      " t3.FInvQty FAmount,t3.FReInvQty FRAmount,t3.FBillNo "
      " FROM (SELECT k1.FContractName,K1.FContractNo, K1.FCustomer,K1.FDepartment,K1.FEmployee, K1.FCurrencyID ,"
      "K1.FContractTypeID ,K1.frp , k2.FProductID, k2.FUnitID, SUM(k2.FQuantity) FQuantity,mu.FCoefficient "
      "from t_rpContract k1, t_rpContractEntry k2,t_measureunit mu where k1.Fcontractid=k2.Fcontractid and "
      "k2.FUnitID=mu.FMeasureUnitID  GROUP BY k1.FContractName,K1.FContractNo, K1.FCustomer,K1.FDepartment,"
      "K1.FEmployee,K1.FCurrencyID ,K1.FContractTypeID ,K1.frp , k2.FProductID, k2.FUnitID, mu.FCoefficient ) t1 "
      " join t_item t2 on t1.FCustomer=t2.FItemID  join t_icitem t8 on t1.FProductID=t8.FItemID"
      " join t_currency t4 on t1.FCurrencyID=t4.FCurrencyID join t_RP_SystemEnum t6 on "
      "t1.FContractTypeID=t6.FItemID  left join ";
  // Inventory invoices.
  if (arp) {
    // The customer id here and the supplier id in the other branch are both aliased FCustomer, so
    // the union members line up with the outer join.
    s += "(select f1.FBillNo,f1.FCustID FCustomer,f1.FCompactNo FContractNo,f1.FCompactID,f1.FContractID,f1.Fdate,"
         "f2.FItemID, SUM(f2.FQty*f4.FCoefficient) FInvQty,sum(isnull(f3.FCheckQuantity,0)*f4.FCoefficient) FReInvQty "
         " from icsale f1 join icsaleentry f2 on f1.finterid=f2.finterid left join" +
         settled_lines() + "f3 on f1.finterid=f3.FInvoiceID and f2.FEntryID=f3.FEntryID and f3.FType=3  ";
  } else {
    s += "(select f1.FBillNo,f1.FSupplyID FCustomer,f1.FCompactNo FContractNo,f1.FCompactID,f1.FContractID,"
         "f1.Fdate,f2.FItemID, SUM(f2.FQty*f4.FCoefficient) FInvQty,sum(isnull(f3.FCheckQuantity,0)*f4.FCoefficient)"
         " FReInvQty  from icpurchase f1 join icpurchaseentry f2 on f1.finterid=f2.finterid left join" +
         settled_lines() + "f3 on f1.finterid=f3.FInvoiceID and f2.FEntryID=f3.FEntryID  and f3.FType=4 ";
  }
  // Shared by both inventory-invoice branches: keeps invoices linked to a contract by number or by
  // either id.
  s += " join t_measureunit f4 on f2.funitid=f4.FMeasureUnitID "
       " where ( f1.FCompactNo <> '' or f1.FCompactID > 0 or f1.FContractID>0 ) ";
  s += all ? " group by " : " and (FArApStatus & 1) =1 group by ";
  s += arp ? " f1.FCustID" : " f1.FSupplyID";
  // Both lists hold the same columns in a different order, so the grouping is the same either way.
  s += all ? ",f1.FCompactNo,f1.Fdate,f1.FBillNo,f1.FCompactID,f1.FContractID,f2.FItemID "
           : ",f1.FCompactNo,f1.FBillNo,f1.FCompactID,f1.FContractID,f1.Fdate,f2.FItemID ";
  // Sales and purchase bills of the module.
  s += " UNION";
  // These rows join the invoices through UNION, which keeps one copy of rows that are identical in
  // every column; FCompactID and FContractID are fixed at 0 to fill the positions the invoices
  // use.
  if (arp) {
    s += " select f1.FNumber FBillNo,f1.FCustomer FCustomer,f1.FSaleOrder FContractNo,FCompactID=0,FContractID=0,";
  } else {
    s += " select f1.FNumber FBillNo,f1.FVendor FCustomer,f1.FOldBillNo FContractNo,FCompactID=0,FContractID=0,";
  }
  s += " f1.Fdate,f2.FProductID FItemID, SUM(f2.FQuantity*f4.FCoefficient) FInvQty,"
       "sum(isnull(f3.FCheckQuantity,0)*f4.FCoefficient) FReInvQty";
  if (arp) {
    s += " from stinvoice f1 join stinvoicedetail f2 on f1.FInvoiceID=f2.FInvoiceID left join" + settled_lines() +
         "f3 on f1.FInvoiceID=f3.FInvoiceID and f2.FDetailID=f3.FEntryID and f3.FType=1 ";
  } else {
    s += " from ICPurBill f1 join ICPurEntry f2 on f1.FInvoiceID=f2.FInvoiceID left join" + settled_lines() +
         "f3 on f1.FInvoiceID=f3.FInvoiceID and f2.FEntryID=f3.FEntryID and f3.FType=2 ";
  }
  // One expression serves both the non-empty test and the grouping, so both use the same contract
  // column.
  const std::string bill_contract = arp ? "f1.FSaleOrder" : "FOldBillNo";
  s += " join t_measureunit f4 on f2.funitid=f4.FMeasureUnitID  where " + bill_contract + " <> '' ";
  s += all ? " group by " : " and (FStatus & 1) =1  group by ";
  s += std::string(arp ? "FCustomer" : "FVendor") + "," + bill_contract + ",f1.Fdate,f1.FNumber,f2.FProductID ";
  // Invoices of the initial data.
  s += " UNION select f1.Fnumber FBillNo,f1.FCustomer,f1.FContractNo,FCompactID=0,FContractID=0,"
       " f1.Fdate,f2.FProductID FItemID, SUM(f2.FQuantity*f4.FCoefficient) FInvQty,"
       "sum(isnull(f3.FCheckQuantity,0)*f4.FCoefficient) FReInvQty from t_Rp_Contact f1 "
       " join t_rpbegdetail f2 on f1.FBegID=f2.FInvoiceID  left join" +
       settled_lines() +
       "f3 on f1.FBegID=f3.FInvoiceID and f2.FDetailID=f3.FEntryID and f3.FType in(21,22) "
       " join t_measureunit f4 on f2.funitid=f4.FMeasureUnitID "
       " where  f1.fisinit=1 and f1.ftype in(3,4,13,14) and  isnull(f1.FContractNo,'') <> ''  and frp=" +
       std::string(arp ? "1" : "0");
  // Initial-data rows are limited to fisinit 1, four listed types and a non-empty contract number;
  // the status test applies to them only when unaudited documents are left out.
  if (!all) s += " and (f1.FStatus & 1) =1 ";
  s += " group by f1.FCustomer,f1.FContractNo,f1.Fdate,f1.FNumber,f2.FProductID ";
  // The three sources close as t3 and are left-joined on contract number, contact and product, so
  // every contract line stays listed; the fixed order by ignores the sort options.
  s += ") t3  on t1.FContractNo=t3.FContractNo and t1.FCustomer=t3.FCustomer and t1.FProductID=t3.FItemID  " + filter +
       " order by t2.Fnumber,t2.FName,t1.FContractName,t1.FContractNo,t8.FNumber ";
  return s;
}

}  // namespace qomar::contracts
