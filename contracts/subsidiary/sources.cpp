/*
 * Builds the SQL sources of the contract subsidiary ledger. Each document source (invoices, bills,
 * settlements, exchange adjustments, bad debts and offsets) fills a Detail with one SQL expression
 * per ledger column and hands it to detail_select, so all of them yield the same column shape.
 * Receivable or payable is chosen from the options: it picks the contact columns, tables and FRP
 * filters. initial_data_source and balance_source instead return plain SELECTs over the
 * opening-data and balance tables.
 */
#include "contracts/subsidiary/sources.h"

#include "contracts/subsidiary/detail_source.h"

#include "frame/caption.h"
#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

using frame::sql_quote;

// A correlated subquery that returns the localized bill type name for the class type expression
// given.
std::string bill_type_name(const SubSourceOptions& o, const std::string& class_type) {
  return "(select " + frame::GetLangCol("FName", o.language, false, false) +
         " from t_rp_billType where FID=" + class_type + ")";
}

}  // namespace

std::string invoice_source(const SubSourceOptions& o) {
  const bool r = o.receivable;
  Detail d;
  d.date = "a.FDate";
  d.finc_date = "a.FFincDate";
  d.bill_type_name = bill_type_name(o, "a.FClassTypeID");
  d.bill_no = "a.FBillNo";
  d.detail_type = "''";
  d.voucher = "a.FVchInterID";
  d.account = "a.FCussentAcctID";
  d.note = "a.FNote";
  d.contract = "a.FCompactNo";
  d.department = "a.FDeptID";
  d.employee = "a.FEmpID";
  // Invoices of these class types use tax-inclusive amounts; all others use the amount without
  // tax.
  const std::string with_tax = "a.FClassTypeID in (1000002,1000004)";
  d.due_for = "(case when " + with_tax + " then b.FAmountIncludeTax else b.FAmount end)";
  d.due = "(case when " + with_tax + " then b.FStdAmountIncludeTax else b.FStdAmount end)";
  // Invoices of these sale or purchase styles count as settled for their full due amount, so their
  // balance effect nets to zero.
  const std::string sent_out = r ? "isnull(a.fsalestyle,0) in(100,20298)" : "isnull(a.fpostyle,0) in(251)";
  d.settled_for = "(case when " + sent_out + " then " + d.due_for + " else 0 end)";
  d.settled = "(case when " + sent_out + " then " + d.due + " else 0 end)";
  d.class_type = "a.FClassTypeID";
  d.tran_type = "a.FTranType";
  d.inter_id = "a.FInterID";
  d.import = "a.FSubSystemID";
  d.status = "a.FArapStatus";
  d.customer = r ? "a.FCustID" : "a.FSupplyID";
  d.currency = "a.FCurrencyID";
  d.year = "a.FYear";
  d.period = "a.FPeriod";
  d.rp = r ? "1" : "0";
  d.sub_type = "0";
  d.pre = "0";
  d.from = r ? "ICSALE a join ICSALEENTRY b on a.FInterID=b.FInterID"
             : "ICPURCHASE a join ICPURCHASEENTRY b on a.FInterID=b.FInterID";
  d.where = " a.FCancellation<>1 ";
  // Only invoices with a matching t_rp_contact row of the side's FType are listed. Receivable and
  // payable use different FRP and FType values.
  d.where += r ? " and a.FInterID in(select FinvoiceID from t_rp_contact where FRP=1 and FInvoiceID>0 and FType=3)"
               : " and a.FInterID in(select FinvoiceID from t_rp_contact where FRP=0 and FInvoiceID>0 and FType=4)";
  // Without "chkOnSale", invoices of the sent-out styles are left out entirely.
  if (!o.on_sale) d.where += r ? " And not isnull(a.FSaleStyle,0) in (100,20298)" : " And isnull(a.fpostyle,0)<>251";
  return detail_select(d, r);
}

std::string bill_source(const SubSourceOptions& o) {
  Detail d;
  d.date = "a.FDate";
  d.finc_date = "a.FFincDate";
  d.bill_type_name = bill_type_name(o, "a.FClassTypeID");
  d.bill_no = "a.FNumber";
  d.detail_type = "''";
  d.voucher = "a.FVoucherID";
  d.account = "a.FAccountID";
  d.note = "a.FExplanation";
  d.contract = "a.FContractNo";
  d.department = "a.FDepartment";
  d.employee = "a.FEmployee";
  d.due_for = "e.FAmountFor";
  d.due = "e.FAmount";
  // As with invoices, bills of these contact invoice types settle their own due amount.
  d.settled_for = "(case when tc.FInvoiceType in (3,4) then e.FAmountFor else 0 end)";
  d.settled = "(case when tc.FInvoiceType in (3,4) then e.FAmount else 0 end)";
  d.class_type = "a.FClassTypeID";
  d.tran_type = "0";
  d.inter_id = "a.FBillID";
  d.import = "0";
  d.status = "a.FStatus";
  d.customer = "a.FCustomer";
  d.currency = "a.FCurrencyID";
  d.year = "a.FYear";
  d.period = "a.FPeriod";
  d.rp = "a.FRP";
  d.sub_type = "a.FBillType";
  d.pre = "0";
  d.from =
      "t_rp_arpbill a join t_rp_arpbillEntry e on a.FBillID=e.FBillID"
      " join t_rp_Contact tc on tc.FRPBillID=a.FBillID and tc.FType in (1,2)";
  d.where = " 1=1 ";
  // Without "chkOnSale", bills of those invoice types are dropped.
  if (!o.on_sale) d.where += " and tc.FInvoiceType not in (3,4) ";
  return detail_select(d, o.receivable);
}

std::string settlement_source(const SubSourceOptions& o) {
  Detail d;
  d.date = "b.FDate";
  d.finc_date = "b.FFincDate";
  d.bill_type_name = bill_type_name(o, "b.FClassTypeID");
  d.bill_no = "b.FNumber";
  d.detail_type = "(select FName from t_rp_systemEnum where FItemID=b.FBillType)";
  d.voucher = "b.FVoucherID";
  d.account = "a.FAccountID";
  d.contract = "a.FContractNo";
  d.department = "b.FDepartment";
  d.employee = "b.FEmployee";
  // The debt collected again is due on the bill's first line, so a bill of
  // several lines counts it once.
  const std::string recovered =
      "isnull(ct.FIsBad,0)=1 and a.FIndex=(select min(FIndex) from t_rp_ARBillOfSH where "
      "FBillID=b.FBillID)";
  d.due_for = "(case when " + recovered + " then isnull(tb.FAmountFor,0) else 0 end)";
  d.due = "(case when " + recovered + " then isnull(tb.FAmount,0) else 0 end)";
  d.note = "(case when isnull(ct.FIsBad,0)=1 then " + sql_quote(o.recovered_caption) + " else b.FExplanation end)";
  // The settled amount is discount plus settled amount, negated when FPre is -1.
  d.settled_for =
      "CASE b.FPre WHEN -1 THEN -(a.FDiscountFor + a.FSettleAmountFor) else (a.FDiscountFor + a.FSettleAmountFor) end";
  d.settled = "CASE b.FPre WHEN -1 THEN -(a.FDiscount + a.FSettleAmount) else (a.FDiscount + a.FSettleAmount) end";
  d.class_type = "b.FClassTypeID";
  d.tran_type = "0";
  d.inter_id = "b.FBillID";
  d.import = "isnull(b.FSubSystemID,0)";
  d.status = "b.FStatus";
  d.customer = "b.FCustomer";
  d.currency = "b.FCurrencyID";
  d.year = "b.FYear";
  d.period = "b.FPeriod";
  d.rp = "b.FRP";
  d.sub_type = "b.FBillType";
  d.pre = "b.FPre";
  // Both left joins aggregate per bill, so each settlement line stays one row. ct gives the bill's
  // highest FIsBad, and tb sums the bad-debt amounts per recovered contact.
  d.from = std::string("t_rp_ARBillOfSH a join t_rp_newreceivebill b on a.FBillID=b.FBillID") +
           " left join (select FBillID,max(isnull(FIsBad,0)) FIsBad from t_rp_contact where FType=" +
           (o.receivable ? "5" : "6") + " group by FBillID) ct on ct.FBillID=b.FBillID" +
           " left join (select FReContactID,sum(FAmount) FAmount,sum(FAmountFor) FAmountFor from t_RP_NewBadDebt"
           " where isnull(FType,0)=0 and FReContactID>0 group by FReContactID) tb on tb.FReContactID=b.FBillID";
  // A settlement counts when it has no subsystem, or when it comes from a subsystem and is
  // confirmed.
  d.where = std::string(" (isnull(b.FSubSystemID,0) = 0 Or b.Fconfirm = 1) ") +
            (o.receivable ? " And b.frp=1 " : " And b.frp=0 ");
  return detail_select(d, o.receivable);
}

std::string adjustment_source(const SubSourceOptions& o) {
  Detail d;
  // An adjustment has no document date, so the end date of its period serves as both dates.
  d.date = "pd.FEndDate";
  d.finc_date = "pd.FEndDate";
  d.bill_type_name = sql_quote(o.adjust_caption);
  d.bill_no = sql_quote(o.adjust_no_caption) + "+CAST(a.FAdjustID AS nvarchar(20))";
  d.detail_type = "''";
  d.voucher = "a.FVoucherID";
  d.account = "a.FAccountID";
  // The localized note fills the year and period by concatenating them into the quoted SQL string.
  d.note = "'" +
           frame::GetSqlCaptionFmt("%1年%2月期末调汇", o.language,
                                   {"'+cast(a.FYear as varchar(4))+'", "'+cast(a.FPeriod as varchar(2))+'"}) +
           "'";
  d.contract = "''";
  d.department = "a.FDepartment";
  d.employee = "a.FEmployee";
  // Receivable: debit adjustments are due and credit ones settled; payable the reverse.
  const std::string due_side = o.receivable ? "1" : "-1";
  d.due_for = "0";
  d.due = "(case when a.FAccountID>0 and a.FDC<>" + due_side + " then 0 else a.FAdjustAmount end)";
  d.settled_for = "0";
  d.settled = "(case when a.FAccountID>0 and a.FDC<>" + due_side + " then a.FAdjustAmount else 0 end)";
  d.class_type = "-91314";
  d.tran_type = "0";
  d.inter_id = "a.FInterID";
  d.import = "0";
  // A NULL status is read as 1.
  d.status = "isnull(a.FStatus,1)";
  d.customer = "a.FCustomer";
  d.currency = "a.FCurrencyID";
  d.year = "a.FYear";
  d.period = "a.FPeriod";
  d.rp = "a.FRP";
  d.sub_type = "0";
  d.pre = "0";
  d.from = "t_rp_adjustAccount a left join t_PeriodDate pd on a.FYear=pd.FYear and a.FPeriod=pd.FPeriod";
  d.where = std::string(" a.FAdjustAmount<>0 And a.frp=") + (o.receivable ? "1" : "0");
  return detail_select(d, o.receivable);
}

namespace {

// Fills the columns shared by the bad-debt and offset rows from t_rp_contact. Callers then set
// only the amounts and the WHERE.
Detail contact_detail(const std::string& caption) {
  Detail d;
  d.date = "c.FDate";
  d.finc_date = "c.FFincDate";
  d.bill_type_name = sql_quote(caption);
  d.bill_no = "c.FNumber";
  d.detail_type = "''";
  d.voucher = "c.FVoucherID";
  d.account = "c.FAccountID";
  d.note = "c.FExplanation";
  d.contract = "c.FContractNo";
  d.department = "c.FDepartment";
  d.employee = "c.FEmployee";
  d.class_type = "0";
  d.tran_type = "0";
  d.inter_id = "c.FID";
  d.import = "0";
  d.status = "c.FStatus";
  d.customer = "c.FCustomer";
  d.currency = "c.FCurrencyID";
  d.year = "c.FYear";
  d.period = "c.FPeriod";
  d.rp = "c.FRP";
  d.sub_type = "0";
  d.pre = "0";
  d.from = "t_rp_contact c";
  return d;
}

}  // namespace

std::string bad_debt_source(const SubSourceOptions& o) {
  Detail d = contact_detail(o.bad_debt_caption);
  // Bad debts reduce the due amount and settle nothing.
  d.due_for = "c.FAmountFor*-1";
  d.due = "c.FAmount*-1";
  d.settled_for = "0";
  d.settled = "0";
  d.where = " c.FType = 8";
  return detail_select(d, o.receivable);
}

std::string offset_source(const SubSourceOptions& o) {
  Detail d = contact_detail(o.offset_caption);
  d.due_for = "0";
  d.due = "0";
  d.settled_for = "c.FAmountFor";
  d.settled = "c.FAmount";
  // Offsets settle only and are filtered to the side's FRP. The bad-debt source has no such FRP
  // filter.
  d.where = std::string(" (c.FType = 9 Or c.FType = 101)") + (o.receivable ? " And c.frp=1 " : " And c.frp=0 ");
  return detail_select(d, o.receivable);
}

std::string initial_data_source(const std::string& class_types) {
  // Advances are held as negative balances.
  const std::string sign = "(case when a.FClassTypeID in (1000510,1000511) then -1 else 1 end)";
  std::string sql = " select a.FDate FDate,a.FFincDate FFincDate," + sign + "*e.FAmountFor FEndBalanceFor," + sign +
                    "*e.FAmount FEndBalance,";
  sql +=
      " isnull(a.FCurrencyID,1) FCurrencyID,a.FComID FCustomer,isnull(a.FDepID,0) FDepartment,isnull(a.FEmpID,0) "
      "FEmployee,";
  sql += " a.FYear FYear,a.FPeriod FPeriod,a.FRP FRP,a.FItemClassID ItemClassID,3 FStatus,0 SubBilllTypeID,0 FPre,";
  sql += " t2.FNumber DeptNo,t4.FNumber ItemNo,t3.FNumber EmpNo,t.FNumber FAccountNo";
  sql += " from t_rp_begdata a join t_rp_BegDataEntry e on a.FInterID=e.FInterID";
  sql += " left join t_Item t2 on a.FDepID=t2.FItemID left join t_Item t3 on a.FEmpID=t3.FItemID";
  sql += " left join t_Item t4 on a.FComID=t4.FItemID left join t_account t on a.FAccountID=t.FAccountID";
  sql += " where a.FClassTypeID in (" + class_types + ")";
  return sql;
}

// Returns every balance-table row, with begin, end and year-to-date amounts. It shares the
// constant FStatus, SubBilllTypeID and FPre columns and the number columns with
// initial_data_source. Its dates are NULL, because a balance belongs to a period rather than a
// day.
std::string balance_source() {
  return "select a.FRP,a.Fyear,a.FPeriod,a.FCustomer,a.FDepartment,a.FEmployee,a.FCurrencyID,a.FItemClassID as "
         "ItemClassID,a.FAccountID,"
         " a.FBeginBalance,a.FBeginBalanceFor,a.FEndBalance,a.FEndBalanceFor,a.FYtdDebit,a.FYtdDebitFor,a.FYtdCredit,"
         "a.FYtdCreditFor,3 FStatus,0 SubBilllTypeID,0 FPre,null FDate,null FFincDate,"
         " t2.FNumber DeptNo,t4.FNumber ItemNo,t3.FNumber EmpNo,t.FNumber FAccountNo"
         " From t_rp_contactbal a left join t_Item t2 on a.FDepartment=t2.FItemID left join t_Item t3 on "
         "a.FEmployee=t3.FItemID left join t_Item t4 on a.FCustomer=t4.FItemID left join t_account t on "
         "a.FAccountID=t.FAccountID";
}

}  // namespace qomar::contracts
