/*
 * Builds the SQL text of each document source as a string, chosen by period_source from the side
 * in the context (receivable or payable) and the Source value. The invoice, other-bill, receipt
 * and opening-document builders emit the same columns in the same order, so period_source can join
 * a source to its opening documents with Union All. The shared fragments (voucher number, voucher
 * joins, bill-type joins) are appended in matching places, so each of these sources exposes
 * FVoucherNo and FBillTypeName. The contact-row, settlement and stock-bill builders have column
 * lists of their own. Nothing is kept between calls: each builder returns a new string.
 */
#include "period_ledgers/sections/sources.h"

#include <cassert>

#include "frame/caption.h"
#include "frame/sql_literals.h"

namespace qomar::period_ledgers {

namespace {

// Needs the aliases v and v1 that voucher_joins adds, so every source that appends this column
// must also append voucher_joins.
constexpr const char* kVoucherNo = "CAST(v1.FName AS Nvarchar(30))+'-'+CAST(v.FNumber AS Nvarchar(30)) FVoucherNo";

std::string voucher_joins(std::string_view voucher_column) {
  return " left join t_voucher v on " + std::string(voucher_column) +
         "=v.FVoucherID\n left join t_VoucherGroup v1 on v.FGroupID=v1.FGroupID\n";
}

// bt supplies FBillTypeName; c1 below supplies FDetailBillTypeName and is appended only where b
// has an FBillType column (other bills and receipts).
constexpr const char* kBillTypeJoin = " left join t_rp_billType bt on b.FClasstypeid=bt.FID\n";
constexpr const char* kDetailTypeJoin = " left join t_rp_systemEnum c1 on b.FBillType= c1.FItemID\n";

// Sale or purchase invoices per line. Every document source lists the same
// columns in the same order (see opening_documents).
std::string invoices(bool receivable) {
  // Sale and purchase invoices live in separate head and entry tables, so the side picks both
  // table names.
  const char* head = receivable ? "icsale" : "icpurchase";
  const char* entry = receivable ? "icsaleentry" : "icpurchaseentry";
  std::string s = "select b.FInterID,b.FBillNo FNumber,b.FDate,b.FFincDate,b.FYear,b.FPeriod,";
  // FType 3 for sales and 4 for purchases, the same values the t_rp_contact join filters on, so
  // only invoices that have a contact row of their own kind are listed.
  s += receivable ? "1 FRP,3 FType,0 FPre,b.FCustID FCustomer," : "0 FRP,4 FType,0 FPre,b.FSupplyID FCustomer,";
  s += "b.FDeptID FDepartment,b.FEmpID FEmployee,b.fcompactno FContractNo,\n";
  // For the three listed class types the amount without tax is taken, for all others the amount
  // including tax; FAmountFor makes the same choice.
  s += " case when b.FClassTypeID in (1000000,1000003,1007140) then a.FStdAmount else a.FStdAmountIncludeTax end "
       "FAmount,\n";
  s += " case when b.FClassTypeID in (1000000,1000003,1007140) then a.FAmount else a.FAmountIncludeTax end "
       "FAmountFor,\n";
  s += " a.FRemainAmount,a.FRemainAmountFor,b.FVchInterID FVoucherID,b.FCussentAcctID FAccountID,b.FArapStatus "
       "FStatus,0 FIsInit,\n";
  // Invoice type is 3 (sales) or 4 (purchases) for the listed sale styles or purchase style, and 1
  // or 2 otherwise.
  s += receivable ? " case when b.FSaleStyle in (100,20298) then 3 else 1 end FInvoiceType,"
                  : " case when b.fpostyle=251 then 4 else 2 end FInvoiceType,";
  s += "0 FDetailBillType,0 FIsBad,b.FNote FExplanation,b.FSubSystemID,b.FTranType,b.FItemClassID,"
       "b.FExchangeRate,b.FClassTypeID,b.FCurrencyID,\n";
  s += " bt.FName FBillTypeName,'' FDetailBillTypeName,";
  s += kVoucherNo;
  s += "\n from " + std::string(head) + " b join t_rp_contact c on b.FInterID=c.FInvoiceID and c.FType=";
  s += receivable ? "3" : "4";
  s += "\n join " + std::string(entry) + " a on b.FInterID=a.FInterID\n";
  s += kBillTypeJoin;
  s += voucher_joins("b.FVchInterID");
  s += "        Where b.FCancellation <> 1";
  return s;
}

std::string other_bills(bool receivable) {
  // The columns keep the order of invoices() so that the Union All in period_source lines up.
  std::string s = "select b.FBillID FInterID,b.FNumber,b.FDate,b.FFincDate,b.FYear,b.FPeriod,b.FRP,";
  s += "case when b.FRP=1 then 1 else 2 end FType,0 FPre,b.FCustomer,b.FDepartment,b.FEmployee,b.FContractNo,\n";
  s += " b.FAmount,b.FAmountFor,b.FRemainAmount,b.FRemainAmountFor,b.FVoucherID,b.FAccountID,b.FStatus,0 FIsInit,\n";
  s += " isnull(ct.FInvoiceType,0) FInvoiceType,b.FBillType FDetailBillType,0 FIsBad,b.FExplanation,0 "
       "FSubSystemID,0 FTranType,b.FItemClassID,b.FExchangeRate,b.FClassTypeID,b.FCurrencyID,\n";
  s += " bt.FName FBillTypeName,c1.FName FDetailBillTypeName,";
  s += kVoucherNo;
  s += "\n from t_rp_arpbill b join t_rp_contact c on b.FBillID=c.FRPBillID and c.FType = ";
  s += receivable ? "1" : "2";
  // The left join lets a bill without a matching contact row through; isnull then gives
  // FInvoiceType 0.
  s += "\n left join t_rp_contact ct on b.FNumber = ct.FNumber and b.FbillID=ct.FRPBillID and ct.FType in (1,2)\n";
  s += kBillTypeJoin;
  s += kDetailTypeJoin;
  s += voucher_joins("b.FVoucherID");
  // t_rp_arpbill holds both sides, so FRP selects the side again: 1 for receivable, 0 for payable.
  s += "        Where b.FRP = ";
  s += receivable ? "1" : "0";
  return s;
}

// Receipt or payment bills per settlement line; refunds (FPre -1) negated.
std::string receipts(bool receivable) {
  // A receipt without a financial date falls back to its document date.
  std::string s = "select b.FBillID FInterID,b.FNumber,b.FDate,isnull(b.FFincDate,b.FDate) FFincDate,b.FYear,";
  s += "b.FPeriod,b.FRP,case when b.FRP=0 then 6 else 5 end FType,b.FPre,b.FCustomer,b.FDepartment,b.FEmployee,"
       "b.FContractNo,\n";
  // Settled amount plus discount, each NULL read as 0, and negated for refunds: a refund line
  // settling 100 with a discount of 5 gives FAmount -105.
  s += " (isnull(a.FSettleAmount,0)+isnull(a.FDiscount,0))*(case when b.FPre=-1 then -1 else 1 end) FAmount,\n";
  s += " (isnull(a.FSettleAmountFor,0)+isnull(a.FDiscountFor,0))*(case when b.FPre=-1 then -1 else 1 end) "
       "FAmountFor,\n";
  s += " isnull(a.FRemainAmount,0)*(case when b.FPre=-1 then -1 else 1 end) FRemainAmount,\n";
  s += " isnull(a.FRemainAmountFor,0)*(case when b.FPre=-1 then -1 else 1 end) FRemainAmountFor,\n";
  s += " b.FVoucherID,a.FAccountID,b.FStatus,0 FIsInit,0 FInvoiceType,b.FBillType FDetailBillType,"
       "isnull(ct.Fisbad,0) FIsBad,b.FExplanation,b.FSubSystemID,0 FTranType,b.FItemClassID,b.FExchangeRate,"
       "b.FClassTypeID,b.FCurrencyID,\n";
  s += " bt.FName FBillTypeName,c1.FName FDetailBillTypeName,";
  s += kVoucherNo;
  // The contact join keeps only contacts of kind 5 (receivable) or 6 (payable); FIsBad comes from
  // that contact, 0 when it is NULL.
  s += "\n from t_rp_newreceivebill b join t_rp_contact ct on ct.FBillID=b.FBillID and ct.FType = ";
  s += receivable ? "5" : "6";
  s += "\n join t_rp_arbillofsh a on b.fbillid=a.fbillid\n";
  s += kBillTypeJoin;
  s += kDetailTypeJoin;
  s += voucher_joins("b.FVoucherID");
  // Only bills of subsystem 0, or bills of subsystem 1 that are confirmed, are read.
  s += "        Where (b.FSubSystemID = 0 Or (b.FSubSystemID = 1 And fconfirm = 1)) and b.FRP = ";
  s += receivable ? "1" : "0";
  return s;
}

// The opening documents of the given class types, in the document sources' columns.
std::string opening_documents(const char* class_types, int pre) {
  // Opening documents get fixed values: FType 3, FIsInit 1, FStatus 1, no voucher and an empty
  // FVoucherNo; FPre comes from the caller and FRP from the row itself.
  std::string s = "select b.FInterID,b.FBillNo FNumber,b.FDate,b.FFincDate,b.FYear,b.FPeriod,b.FRP,3 FType,";
  s += frame::sql_int(pre) + " FPre,b.FComID FCustomer,b.FDepID FDepartment,b.FEmpID FEmployee,a.FContractNo,\n";
  s += " a.FAmount,a.FAmountFor,a.FRemainAmount,a.FRemainAmountFor,0 FVoucherID,b.FAccountID,1 FStatus,1 FIsInit,\n";
  s += " 0 FInvoiceType,0 FDetailBillType,0 FIsBad,b.FExplanation,0 FSubSystemID,0 FTranType,b.FItemClassID,"
       "b.FExchangeRate,b.FClassTypeID,b.FCurrencyID,\n";
  s += " bt.FName FBillTypeName,'' FDetailBillTypeName,'' FVoucherNo\n";
  s += " from t_rp_begdata b join t_rp_begdataentry a on b.finterid=a.finterid\n";
  s += kBillTypeJoin;
  // class_types is raw SQL text that includes its own operator, for example "= 1000520" or "in
  // (...)", and is appended right after the column name.
  s += "        Where b.FClassTypeID ";
  s += class_types;
  return s;
}

std::string contact_rows(bool receivable) {
  std::string s = "select b.FDate,b.FFincDate,b.FAmount,b.FAmountFor,b.FIsinit,b.FType,b.FCustomer,b.FEmployee,";
  s += "b.FInvoiceType,b.FDepartment,b.FRP,b.FPeriod,b.FYear,b.FStatus,b.FItemClassID,b.FCurrencyID,\n";
  // The account is taken from the row's own document: begData for opening rows, the bill for other
  // bills, the invoice head for invoices, and otherwise the contact row's own account.
  s += " case when b.FIsinit=1 then s1.FAccountID when s2.FBillID is not null then s2.FAccountID"
       " when s3.FInterID is not null then s3.FCussentAcctID else b.FAccountID end FAccountID\n";
  s += " from t_rp_contact b\n";
  s += " left join  t_rp_begData s1 on b.FBegID=s1.FInterID and b.FIsinit=1\n";
  s += receivable ? " left join t_rp_arpbill s2 on b.FRPBillID=s2.FBillID and b.FType=1\n"
                  : " left join t_rp_arpbill s2 on b.FRPBillID=s2.FBillID and b.FType=2\n";
  s += receivable ? " left join icsale s3 on b.FInvoiceID=s3.FInterID and b.FType=3\n"
                  : " left join icpurchase s3 on b.FInvoiceID=s3.FInterID and b.FType=4\n";
  // Offsets (9) are read too: the opening of documents counts them, negated;
  // without them an offset between the current period and the start would be
  // lost from the opening.
  s += receivable ? " where b.FRP=1 and b.FType in (1,3,9,11,13)" : " where b.FRP=0 and b.FType in (2,4,9,12,14)";
  return s;
}

// Settlement lines with the document each one settles: its amounts count as
// charges for receipt lines (kinds 5 and 6) and as settlements otherwise.
std::string settlements(const SectionContext& c) {
  // The caption is escaped before it is quoted, so it stays a single SQL string literal in any
  // language.
  const std::string caption = frame::sql_escape(frame::GetCaption("核销序号:", c.language));
  // Receipt lines (kinds 5 and 6) add to the end balance and all other lines subtract from it.
  const char* amount_sign = "case when b.FType in (5,6) then 1 else -1 end";
  std::string s = "select b.FItemClassID,b.FCheckDate FDate,b.FCheckDate FFincDate,b.FExplanation FBillTypeName,";
  s += "'" + caption + "'+CAST(b.FID AS nvarchar(20)) FBillNo,'' FDetailTypeName,";
  s += "v1.FName+'-'+cast(v.FNumber as nvarchar(10)) FVoucherNo,null FNote,null FContractNo,\n";
  s += " t2.FNumber DeptNo,t2.FName FDeptName,t3.FNumber EmpNo,t3.FName FEmpName,0 FClassTypeID,0 FTranType,"
       "0 FInterID,0 FImport,0 FBillID,a.FType,\n";
  // Opening receipt lines get FPre 1; other lines take FPre from the receipt bill, or -2 when no
  // receipt bill was joined, which is every line that is not a non-opening receipt line.
  s += " case when a.FIsinit=1 and a.FType in (5,6) then 1 else isnull(c.FPre,-2) end FPre,t4.FYear,t4.FPeriod,"
       "b.FCurrencyID,b.FCustomer,b.FDepartment,b.FEmployee,t1.FName ItemName,t1.FNumber ItemNo,b.Frp,"
       "b.FItemClassID ItemClassID,1 FStatus,\n";
  // Each candidate table is joined only for its own line kind and opening flag (see the joins
  // below), so only one of h, e, f, g or d can supply the account.
  s += " case when a.FIsinit=1 then h.FAccountID when a.FType in (1,2) then e.FAccountID when a.FType=3 then "
       "f.FCussentAcctID when a.FType=4 then g.FCussentAcctID else d.FAccountID end FAccountID,\n";
  // A line of kind 3 with FCheckAmount 50 gives FRpAmount 50, FMustRpAmount 0 and FEndBalance -50;
  // a line of a kind outside 1 to 6 gets 0 in all four amount columns.
  s += " case when b.FType in (5,6) then a.FCheckAmountFor else 0 end FMustRpAmountFor,\n";
  s += " case when b.FType in (5,6) then a.FCheckAmount else 0 end FMustRpAmount,\n";
  s += " case when b.FType between 1 and 4 then a.FCheckAmountFor else 0 end FRpAmountFor,\n";
  s += " case when b.FType between 1 and 4 then a.FCheckAmount else 0 end FRpAmount,\n";
  s += " 0 FDiscountAmountFor,0 FDiscountAmount,0 FSumSort,\n";
  s += " a.FCheckAmountFor*(" + std::string(amount_sign) + ") FEndBalanceFor,a.FCheckAmount*(" + amount_sign +
       ") FEndBalance\n";
  s += " from t_rp_checkentry a\n";
  s += " LEFT JOIN t_rp_newCheckInfo b on a.FID=b.FID and a.FContactID=b.FContactID\n";
  // The FType and FIsinit conditions in each join keep each detail table to its own kind of line,
  // so a line gets no rows from the tables of other kinds.
  s += " left join t_rp_newReceivebill c on a.FBillID=c.FBillID and a.FType in (5,6) and a.FIsinit<>1\n";
  s += " left join t_rp_arbillofsh d on a.FBillID=d.FBillID and a.FEntryID=d.FIndex and a.FType in (5,6) and "
       "a.FIsinit<>1\n";
  s += " left join t_rp_arpbill e on a.FBillID=e.FBillID and a.FType in (1,2) and a.FIsinit<>1\n";
  s += " left join ICSale f on a.FBillID=f.FInterID and a.FType=3 and a.FIsinit<>1\n";
  s += " left join ICPurchase g on a.FBillID=g.FInterID and a.FType=4 and a.FIsinit<>1\n";
  s += " left join t_rp_begdata h on a.FBillID=h.FInterID and a.FIsinit=1\n";
  s += voucher_joins("b.FVoucherID");
  s += " left join t_Item t1 on b.FCustomer=t1.FItemID\n";
  s += " left join t_Item t2 on b.FDepartment=t2.FItemID\n";
  s += " left join t_Item t3 on b.FEmployee=t3.FItemID\n";
  // The check date is placed in the period whose date range contains it; a date outside every
  // period leaves FYear and FPeriod NULL.
  s += " LEFT JOIN t_PeriodDate t4 on b.FCheckDate>=t4.FStartDate and b.FCheckDate<=t4.FEndDate\n";
  // Only check type 1 is read, and FRP picks the side.
  s += "        Where b.FCheckType = 1 And b.FRP = ";
  s += c.receivable ? "1" : "0";
  return s;
}

// Stock bill lines of one tran type with their period by date (or by voucher).
std::string stock_bills(int tran_type, const char* amount_column) {
  // The financial date and year come from the voucher when one exists; the period comes only from
  // the period table, 0 when the bill date falls outside every period.
  std::string s = "select b.FInterID,b.FBillNo FNumber,b.FDate,isnull(v.fdate,b.FDate) FFincDate,";
  s += "isnull(tp.FYear,v.fyear) FYear,isnull(tp.FPeriod,0) FPeriod,";
  // Tran type 21 makes a line receivable (FRP 1, FItemClassID 1); all other tran types are payable
  // (FRP 0, FItemClassID 8). Stock bills are always currency 1 at rate 1.
  s += "case when b.FTranType=21 then 1 else 0 end FRP,0 FType,b.FSupplyID FCustomer,";
  s += "isnull(b.FDeptID,0) FDepartment,isnull(b.FEmpID,0) FEmployee,1 FCurrencyID,1 FExchangeRate,\n";
  // The one valued column fills all four amount columns, so the remaining amount starts equal to
  // the amount; the stock sections subtract hooked quantities from it themselves.
  s += " a.FEntryID,a.FQty," + std::string(amount_column) + " FAmount," + amount_column + " FAmountFor," +
       amount_column + " FRemainAmount," + amount_column + " FRemainAmountFor,\n";
  s += " b.FVchInterID FVoucherID,v.FGroupID,b.FCussentAcctID FAccountID,case when b.FStatus=0 then 0 else 1 end "
       "FStatus,\n";
  s += " case when b.FTranType=21 then 1 else 8 end FItemClassID,b.FTranType,'' FBillTypeName,b.FExplanation,";
  s += kVoucherNo;
  s += "\n";
  s += " from icstockbill b join icstockbillentry a on b.FInterID=a.FInterID\n";
  s += " left join t_perioddate tp on b.fdate>=tp.fstartdate and b.fdate<=tp.fenddate\n";
  s += voucher_joins("b.FVchInterID");
  // Cancelled bills are dropped, and so are bills named in a hook relation with FIBTag 4.
  s += "            where b.ftrantype = " + frame::sql_int(tran_type) +
       " and b.FCancellation<>1 and b.FInterID not in (select distinct FIBInterID From ICHookRelations Where "
       "FIBTag=4)";
  return s;
}

}  // namespace

// The stock sources ignore the side: the tran type alone picks purchase receipts (1), processing
// receipts (5) or sales deliveries (21), together with the column that values each line.
std::string period_source(const SectionContext& c, Source source) {
  const bool r = c.receivable;
  switch (source) {
    case Source::ContactRows: return contact_rows(r);
    case Source::Invoices: return invoices(r);
    case Source::OtherBills: return other_bills(r);
    case Source::Receipts: return receipts(r);
    case Source::Settlements: return settlements(c);
    case Source::PurchaseReceipts: return stock_bills(1, "a.FAmount");
    case Source::ProcessingReceipts: return stock_bills(5, "a.fprocesscost");
    case Source::SalesDeliveries: return stock_bills(21, "a.FConsignAmount");
    case Source::InvoicesAndOpening:
      // The combined sources add the opening documents of the side's class types; invoices and
      // other bills pass FPre 0, while opening advances pass FPre 1.
      return invoices(r) + "\n        Union All\n" +
             opening_documents(r ? "in (1000500,1000501)" : "in (1000502,1000503)", 0);
    case Source::OtherBillsAndOpening:
      return other_bills(r) + "\n        Union All\n" + opening_documents(r ? "= 1000520" : "= 1000521", 0);
    case Source::ReceiptsAndOpeningAdvances:
      return receipts(r) + "\n        Union All\n" + opening_documents(r ? "= 1000510" : "= 1000511", 1);
  }
  // Only reached for a value outside the enumeration: debug builds stop here, and other builds
  // return an empty string.
  assert(false && "unknown period source");
  return {};
}

}  // namespace qomar::period_ledgers
