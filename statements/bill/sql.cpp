/*
 * Builds the SQL text of the bill statement from the options and from parts_ fragments spliced in
 * verbatim. check_sum_table writes per-contact check sums into a named table; main_table and
 * opening_balance join tables of that shape as #tmpArContStmbak and #tmpArContStm. main_table
 * fills #tempStmtMain. check_id_table reads #tempStmtMain, and settlement_lines reads both
 * #tempStmtMain and #tmpArContStmCheckID, so those tables must exist before the statements that
 * use them run. stream unions the documents with the settlement, opening, earlier-settlement and
 * adjustment rows and orders them per contact.
 */
#include "statements/bill/sql.h"

#include <utility>

#include "frame/sql_literals.h"
#include "platform/text.h"
#include "statements/common/amount_bounds.h"

namespace qomar::statements {

namespace {

// The open amount is the document's amount less its checks up to the day (t).
constexpr AmountBoundSql kBillAmountBounds = {
    .billed_local_from = " And c.FAmount >=",
    .billed_local_to = " And c.FAmount <=",
    .billed_foreign_from = " and c.FAmountFor>=",
    .billed_foreign_to = " And c.FAmountFor <=",
    .open_local_from = " and (c.FAmount-isnull(t.FCheckAmount,0))>=",
    .open_local_to = " And (c.FAmount - IsNull(t.FCheckAmount, 0)) <=",
    .open_foreign_from = " and (c.FAmountFor-isnull(t.FCheckAmountFor,0))>=",
    .open_foreign_to = " and (c.FAmountFor-isnull(t.FCheckAmountFor,0))<=",
};

using frame::sql_date;
using frame::sql_escape;
using frame::sql_int;

// Trims first, so a whitespace-only bound counts as blank here. range tests only for an empty
// string.
bool is_blank(const std::string& text) { return trim(text).empty(); }

// " and <column>>='<from>'" and " and <column><='<to>'" for the bounds given.
std::string range(const char* column, const std::string& from, const std::string& to) {
  // An empty bound adds nothing, so range(col, "", "") gives an empty string.
  std::string sql;
  if (!from.empty()) sql += std::string(" and ") + column + ">='" + sql_escape(from) + "'";
  if (!to.empty()) sql += std::string(" and ") + column + "<='" + sql_escape(to) + "'";
  return sql;
}

// One item column of #tempStmtMain: from the initial-data line p2 for
// initial-data documents, from the invoice line p1 for invoices, else `other`.
std::string item_case(const std::string& initial, const std::string& invoice, const char* other, const char* name) {
  // For example, item_case("p2.FName", "p1.FName", "''", "FInvName") gives " (case when
  // c.FIsInit=1 then p2.FName when c.FType>=3 and c.FType<=6 then p1.FName else '' end)
  // FInvName,". The trailing comma means another column must follow.
  return " (case when c.FIsInit=1 then " + initial + " when c.FType>=3 and c.FType<=6 then " + invoice + " else " +
         other + " end) " + name + ",";
}

// The voucher a document names, as v.FNumber, and its group, as vg.FName:
// the rows of a left join to the join of the two tables (both joined on
// their keys), each voucher kept only when a group matches it, as the inner
// join keeps it. Joined one table at a time, the embedded database looks up
// each document's voucher instead of joining every voucher to its group.
std::string voucher_joins(const char* voucher_column) {
  // Both joins are left joins, so a document without a voucher keeps its row, with Null v.FNumber
  // and vg.FName. The caller's query must not already use the aliases v, vg or g.
  std::string sql = " left join (select FVoucherID,FNumber,FGroupID from t_voucher)v on ";
  sql += std::string(voucher_column) + "=v.FVoucherID";
  sql += " and exists(select 1 from t_voucherGroup g where g.FGroupID=v.FGroupID)";
  sql += " left join (select FGroupID,FName from t_voucherGroup)vg on v.FGroupID=vg.FGroupID";
  return sql;
}

}  // namespace

// parts_ carries the side flag and the SQL fragments (access_from, access_where, company,
// dept_emp_c, adjust_caption) that the builders splice in unchanged.
BillStmtSql::BillStmtSql(const BillStmtOptions& options, BillStmtParts parts) : o_(options), parts_(std::move(parts)) {}

// FRP value of the statement's own side: "1" when parts_.arp is set, else "0". other_side gives
// the opposite. The check queries use both in "(c.FRP=side or (c.FRP=other and c.FTransfer>0))",
// so transferred checks of the other side count as well.
std::string BillStmtSql::side() const { return parts_.arp ? "1" : "0"; }
std::string BillStmtSql::other_side() const { return parts_.arp ? "0" : "1"; }

// Prefixes the alias, so contact_bounds("i") with from "A" gives " and i.FNumber>='A'".
std::string BillStmtSql::contact_bounds(const char* alias) const {
  return range((std::string(alias) + ".FNumber").c_str(), o_.customer_from, o_.customer_to);
}

// The ids of the contacts in the number range, when one is given: a condition
// that the join to t_item i under contact_bounds("i") already implies, which
// lets the database read the contacts' rows through the contact index.
std::string BillStmtSql::contact_ids() const {
  // Empty when neither contact bound is set, and every caller tests for that before splicing in
  // the subquery.
  const std::string bounds = range("FNumber", o_.customer_from, o_.customer_to);
  if (bounds.empty()) return {};
  return "select FItemID from t_item where 1=1" + bounds;
}

// With customer_from "A" and no upper bound, contact_id_filter("c.FCustomer") gives " and
// c.FCustomer in(select FItemID from t_item where 1=1 and FNumber>='A')". With no bounds it gives
// an empty string.
std::string BillStmtSql::contact_id_filter(const char* column) const {
  const std::string ids = contact_ids();
  return ids.empty() ? std::string() : std::string(" and ") + column + " in(" + ids + ")";
}

// The department and employee ranges: through the company's manager with
// chkManange, else on the document's own department and employee.
std::string BillStmtSql::dept_emp_bounds() const {
  // The else branch needs the caller to join the department and employee t_item rows as ii and
  // iii.
  if (o_.by_manager) return parts_.dept_emp_c;
  return range("ii.FNumber", o_.department_from, o_.department_to) +
         range("iii.FNumber", o_.employee_from, o_.employee_to);
}

std::string BillStmtSql::currency_column() const { return o_.show_all_currencies ? "c.FCurrencyID," : ""; }

// Returns a batch: drop the table if it exists, ";", then a select-into grouped by FContactID, so
// the table holds one row per contact. strict picks "<" over "<=". Passing date_from with strict
// sums the checks before the period, and passing a day without strict sums the checks up to and
// including that day. A positive currency keeps only that currency's checks.
std::string BillStmtSql::check_sum_table(const Date& date, const std::string& table, bool strict,
                                         int32_t currency) const {
  std::string sql = " if exists (select * from sysobjects where id = object_id(N'[dbo].[" + table +
                    "]') and OBJECTPROPERTY(id, N'IsUserTable') = 1)";
  sql += " drop table [dbo].[" + table + "]";
  sql += " ;";
  sql += " select FContactID,sum(FCheckAmount) as FCheckAmount,";
  sql += " sum(FCheckAmountFor) as FCheckAmountFor into " + table + " from t_rp_newcheckinfo c";
  sql += " join t_rp_contact d on c.FContactID=d.FID";
  sql += " join t_item i on c.fcustomer=i.fitemid";
  sql += " left join t_item ii on c.FDepartment=ii.fitemid";
  sql += " left join t_item iii on c.FEmployee=iii.fitemid";
  sql += " where (c.FRP=" + side() + " or(c.FRP=" + other_side() + " and c.FTransfer>0))";
  // Both readers join these sums to documents of the contacts in range only.
  const std::string ids = contact_ids();
  if (!ids.empty()) sql += " and c.FContactID in(select FID from t_rp_contact where FCustomer in(" + ids + "))";
  sql += (strict ? " and c.FCheckDate<" : " and c.FCheckDate<=") + sql_date(date);
  if (o_.item_class_id > 0) sql += " and d.FItemClassID=" + sql_int(o_.item_class_id);
  sql += contact_bounds("i");
  sql += dept_emp_bounds();
  if (currency > 0) sql += " and c.FCurrencyID=" + sql_int(currency);
  if (!is_blank(o_.customer_from)) sql += " and i.FNumber >= '" + sql_escape(o_.customer_from) + "'";
  if (!is_blank(o_.customer_to)) sql += " and i.FNumber <= '" + sql_escape(o_.customer_to) + "'";
  sql += " group by c.FContactID";
  return sql;
}

// Collects the ids of the checks dated within [date_from, date_to] whose contact is in
// #tempStmtMain, so it must run after main_table has filled that table. With by_manager set, no
// department or employee range is added here, unlike dept_emp_bounds, which would add
// parts_.dept_emp_c.
std::string BillStmtSql::check_id_table() const {
  const std::string name = "#tmpArContStmCheckID";
  std::string sql = " if exists (select * from sysobjects where id = object_id(N'[dbo].[" + name +
                    "]') and OBJECTPROPERTY(id, N'IsUserTable') = 1)";
  sql += " drop table [dbo].[" + name + "]";
  sql += " ;";
  sql += " select c.FID  into " + name + " from t_rp_newcheckinfo c";
  sql += " join t_rp_contact d on c.FContactID=d.FID";
  sql += " join t_item i on c.fcustomer=i.fitemid";
  sql += " left join t_item ii on c.FDepartment=ii.fitemid";
  sql += " left join t_item iii on c.FEmployee=iii.fitemid";
  sql += " where (c.FRP=" + side() + " or(c.FRP=" + other_side() + " and c.FTransfer>0))";
  sql += " and c.FCheckDate>=" + sql_date(o_.date_from) + " and c.FCheckDate<=" + sql_date(o_.date_to);
  if (o_.item_class_id > 0) sql += " and d.FItemClassID=" + sql_int(o_.item_class_id);
  sql += contact_bounds("i");
  sql += " and c.FContactID in(select FID from #tempStmtMain)";
  if (!o_.by_manager) {
    sql += range("ii.FNumber", o_.department_from, o_.department_to) +
           range("iii.FNumber", o_.employee_from, o_.employee_to);
  }
  if (o_.currency_id > 0) sql += " and c.FCurrencyID=" + sql_int(o_.currency_id);
  if (!is_blank(o_.customer_from)) sql += " and i.FNumber >= '" + sql_escape(o_.customer_from) + "'";
  if (!is_blank(o_.customer_to)) sql += " and i.FNumber <= '" + sql_escape(o_.customer_to) + "'";
  return sql;
}

// Thirteen columns, each ending in a comma. zero_item_columns, the detail block of
// settlement_lines and the detail list in stream also have thirteen, and union all pairs the
// columns by position, so all four must change together. The price and remaining quantity are
// rounded to the item's price and quantity decimals.
std::string BillStmtSql::item_columns() const {
  std::string sql;
  sql += item_case("p2.FAmount", "p1.FAmount", "0", "FAmountIC");
  sql += item_case("p2.FAmountFor", "p1.FAmountFor", "0", "FAmountForIC");
  sql += item_case("p2.FAmount-isnull(p2.FRAmount,0)", "p1.FAmount-isnull(p1.FRAmount,0)", "0", "FRemainAmountIC");
  sql += item_case("p2.FAmountFor-isnull(p2.FRAmountFor,0)", "p1.FAmountFor-isnull(p1.FRAmountFor,0)", "0",
                   "FRemainAmountForIC");
  sql += item_case("p2.FName", "p1.FName", "''", "FInvName");
  sql += item_case("p2.FModel", "p1.FModel", "''", "Fmodel");
  sql += item_case("p2.FMeasureUnitName", "p1.FMeasureUnitName", "''", "fmeasureunitname");
  sql += item_case("p2.FAuxName", "p1.FAuxName", "''", "FAuxName");
  sql += item_case("round(p2.FPrice,p2.FPriceScale)", "round(p1.FPrice,p1.FPriceScale)", "0", "Fprice");
  sql += item_case("p2.FQuantity", "p1.FQuantity", "0", "FQuantity");
  sql += item_case("p2.FPriceScale", "p1.FPriceScale", "0", "FPriceScale");
  sql += item_case("p2.FQtyScale", "p1.FQtyScale", "0", "FQtyScale");
  sql += item_case("round(p2.FQuantity-isnull(p2.FCheckQuantity,0),p2.FQtyScale)",
                   "round(p1.FQuantity-isnull(p1.FCheckQuantity,0),p1.FQtyScale)", "0", "FRemainQuantity");
  return sql;
}

// The item columns of the made rows; the settlement, earlier-settlement and
// adjustment rows leave the two scales unnamed.
std::string BillStmtSql::zero_item_columns(bool named_scales) const {
  // Empty without show_detail, matching main_table and stream, which then also leave the item
  // columns out. The unnamed "0,0" form is harmless because a union takes its column names from
  // its first select.
  if (!o_.show_detail) return {};
  std::string sql = "0 FAmountIC,0 FAmountForIC,0 FRemainAmountIC,0 FRemainAmountForIC,'' FInvName,";
  sql += named_scales ? "''Fmodel,'' fmeasureunitname,'' FAuxName, 0 Fprice,0 FQuantity,0 FPriceScale,0 FQtyScale,0 "
                        "FRemainQuantity,"
                      : "''Fmodel,'' fmeasureunitname,'' FAuxName,0 Fprice,0 FQuantity,0,0,0 FRemainQuantity,";
  return sql;
}

// Adds two derived tables: p1 holds invoice lines and p2 holds initial-data invoice lines, each
// carrying line amounts with rate adjustments and checked amounts and quantities up to date_to.
// The item-number filter on f4.FNumber sits inside each derived table, so a document whose lines
// all fall outside the range still joins, with Null item columns. Each matching line gives its own
// row, so one document can yield several rows in #tempStmtMain.
std::string BillStmtSql::item_joins() const {
  std::string filter;
  if (!o_.item_from.empty() && !o_.item_to.empty()) {
    filter = "(f4.FNumber>='" + sql_escape(o_.item_from) + "' and f4.FNumber<='" + sql_escape(o_.item_to) + "')";
  } else if (!o_.item_from.empty()) {
    filter = " f4.FNumber>='" + sql_escape(o_.item_from) + "'";
  } else if (!o_.item_to.empty()) {
    filter = " f4.FNumber<='" + sql_escape(o_.item_to) + "'";
  } else {
    filter = " 1=1";
  }
  const std::string to = sql_date(o_.date_to);
  const bool arp = parts_.arp;
  std::string sql;
  sql += " left outer join (select f1.FNote FNote,f2.FInterID,f3.FName FName,f7.FName FAuxName,";
  sql +=
      " f4.FModel FModel,F4.FNumber,f6.FName FMeasureUnitName, f4.FPricedecimal FPriceScale,f4.FQtyDecimal "
      "FQtyScale,";
  sql += " f2.FAuxTaxPrice*(1-f2.FDisCountRate/100) FPrice,f2.FAuxQty FQuantity,f5.FCheckQuantity FCheckQuantity,";
  // When the invoice's class id equals this side's id, the tax-inclusive line amounts are used;
  // otherwise FAmount and FStdAmount are used.
  const char* tax_class = arp ? "1000002" : "1000004";
  sql += std::string(" (case f1.FClassTypeID when ") + tax_class +
         " then f2.FAmountIncludeTax  else FAmount end) FAmountFor,";
  sql += std::string(" (case f1.FClassTypeID when ") + tax_class +
         " then f2.FStdAmountIncludeTax+isnull(t10.FAdjustAmount,0)  else FStdAmount+isnull(t10.FAdjustAmount,0) end) "
         "FAmount,";
  sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor";
  sql += arp ? " from  ICSaleEntry f2" : " from  ICPurchaseEntry f2";
  sql += arp ? " left join ICSale f1 on f2.FInterID = f1.FInterID"
             : " left join ICPurchase f1 on f2.FInterID = f1.FInterID";
  sql += " left join t_item f3 on f2.FItemID = f3.FItemID";
  sql += " left join t_icitem f4 on f2.FItemID = f4.FItemID";
  sql += " left join t_measureunit f6 on f2.funitid=f6.fmeasureunitid";
  sql += " left join t_auxitem f7 on f2.FAuxpropID=f7.FItemID";
  // Sums rate adjustments per bill line up to date_to, restricted to non-initial entries of this
  // side's invoice type (3 or 4). The local amount below adds this sum.
  sql += " left join(select a.FBillID,a.FEntryID,sum(a.FAdjustAmount)FAdjustAmount";
  sql +=
      " from t_rp_AdjustRateEntry a join t_rp_adjustrate b on a.FType=b.FType and a.FBillID=b.FBillID and "
      "a.FIsinit=b.FIsinit";
  sql += std::string(" and a.FAdjustID=b.FAdjustID where a.FIsinit=0 and a.FType=") + (arp ? "3" : "4") +
         " and b.FDate<=" + to;
  sql += " group by a.FBillID,a.FEntryID)t10 on f2.FInterID=t10.FBillID and f2.FEntryID=t10.FEntryID";
  sql += " Left join (select f01.FBillID,f01.FEntryID,";
  sql += " sum(f01.Fcheckquantity) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
  // The receivable side adds bad-debt entries that are not reversed (FBack=0) to its checked
  // amounts and quantities; the payable side sums check entries only.
  if (arp) {
    sql += " sum(f01.fcheckAmountFor) FRAmountFor from (";
    sql += " select a.FCheckQuantity,a.FCheckAmount,a.FCheckAmountFor,a.FBillID,a.FEntryID,b.FCheckDate";
    sql += " from t_rp_checkentry a join t_rp_newcheckinfo b on a.FInterID=b.FInterID";
    sql += " where a.FIsinit=0 and a.FType=3 Union All";
    sql += " select a.FQty,a.FAmount,a.FAmountFor,a.FID_SRC,a.FEntryID_SRC,b.FDate";
    sql += " from  t_rp_newbaddebtentry a join t_rp_newbaddebt b on a.FDebtID=b.FDebtID";
    sql += " join t_rp_contact c on a.FContactID=c.FID";
    sql += " Where c.FISinit = 0 and c.FType=3 and b.FBack=0)f01";
    sql += " where f01.FCheckDate<=" + to;
  } else {
    sql += " sum(f01.fcheckAmountFor) FRAmountFor from  t_rp_checkEntry f01";
    sql += " join  t_rp_newcheckinfo f02 on f01.FInterID=f02.FInterID";
    sql += " where f01.FType=4 and f01.FIsinit=0 and f02.FCheckDate<=" + to;
  }
  sql += " group by f01.FBillID,f01.FEntryID) f5";
  sql += " on  f2.FInterID=f5.FBillID and  f2.FEntryID=f5.FEntryID";
  sql += " where  " + filter;
  sql += arp ? " )p1 on c.FInvoiceID=p1.FInterID and c.FType in(3,13)"
             : " )p1 on c.FInvoiceID=p1.FInterID and c.FType in(4,14)";

  // Lines of initial-data invoices, both sides.
  sql += " left outer join (select f1.FExplanation FExplanation,f1.FInterID,'' FAuxName,";
  sql +=
      " f3.FNumber,f3.fname fname,f4.fmodel fmodel,f6.fname FMeasureUnitName,f4.FPricedecimal "
      "FPriceScale,f4.FQtyDecimal FQtyScale,";
  sql += " f2.FRealTaxPriceFor fprice,f2.fquantity fquantity,f5.FcheckQuantity FcheckQuantity,";
  sql += " f2.fAmount +isnull(t10.FAdjustAmount,0) famount,f2.fAmountFor FAmountFor,";
  sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor";
  sql += " from t_rp_begDataEntry f2";
  sql += " join t_rp_begdata f1 on  f2.FInterID=F1.FInterID";
  sql += " left join t_item f3 on  f2.fproductID = f3.FItemID";
  sql += " left join t_icitem f4 on f2.fproductID = f4.FItemID";
  sql += " left join t_measureunit f6 on f2.funitid=f6.fmeasureunitid";
  sql += " left join(select a.FBillID,a.FEntryID,sum(a.FAdjustAmount)FAdjustAmount";
  sql +=
      " from t_rp_AdjustRateEntry a join t_rp_adjustrate b on a.FType=b.FType and a.FBillID=b.FBillID and "
      "a.FIsinit=b.FIsinit";
  sql += " and a.FAdjustID=b.FAdjustID where a.FIsinit=1 and b.FDate<=" + to;
  sql += " group by a.FBillID,a.FEntryID)t10 on f2.FInterID=t10.FBillID and f2.FEntryID=t10.FEntryID";
  sql += " Left join (select f01.FBillID,f01.FEntryID,";
  sql += " sum(f01.Fcheckquantity) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
  sql += " sum(f01.fcheckAmountFor) FRAmountFor from (";
  sql += " select a.FCheckQuantity,a.FCheckAmount,a.FCheckAmountFor,a.FBillID,a.FEntryID,b.FCheckDate";
  sql += " from t_rp_checkentry a join t_rp_newcheckinfo b on a.FInterID=b.FInterID";
  sql += " where a.FIsinit=1 Union All";
  sql += " select a.FQty,a.FAmount,a.FAmountFor,a.FID_SRC,a.FEntryID_SRC,b.FDate";
  sql += " from  t_rp_newbaddebtentry a join t_rp_newbaddebt b on a.FDebtID=b.FDebtID";
  sql += " join t_rp_contact c on a.FContactID=c.FID";
  sql += " Where c.FISinit = 1 and b.FBack=0)f01";
  sql += " where f01.FCheckDate<=" + to;
  sql += " group by f01.FBillID,f01.FEntryID) f5";
  sql += " on  f2.FInterID=f5.FBillID and  f2.FEntryID=f5.FEntryID ";
  // Initial-data lines serve both sides' invoice types (3, 4, 13, 14), and their adjustments are
  // taken without a type filter.
  sql += " where f1.FType in(3,13,4,14) and " + filter + ")p2 on c.FBegID=p2.FInterID and c.FType in(3,4,13,14)";
  return sql;
}

// Selects into #tempStmtMain the documents of this side within the date window chosen by kind.
// kPeriod with by_date uses FDate in [date_from, date_to]; kBalanceAt uses every finance date up
// to date_to; any other kind uses finance dates in [date_from, date_to]. The open amount is the
// amount less checks up to the day (t), plus adjustments y.FAdjustAmount dated up to date_to.
std::string BillStmtSql::main_table() const {
  const std::string m = std::to_string(o_.m());
  const std::string to = sql_date(o_.date_to);
  std::string sql =
      " select c.FCurrencyID,c.FInvoiceType,c.FID,c.FIsBad,c.FPre,c.FType,c.FIsinit,c.FICImport,c.FRP,c.FInvoiceID,"
      "c.FRPBillID,c.FBillID,c.FBegID,c.FDate,c.FFIncDate,c.FNumber,";
  sql +=
      " c.FCustomer,i.FNumber FCustomerNumber,i.FName FCustomerName,ii.FNumber FDepartmentNumber,ii.FName "
      "FDepartmentName,";
  sql += " iii.FNumber FEmployeeNumber,iii.FName FEmployeeName,v.FNumber FVchNumber,vg.FName FVchName,";
  sql += parts_.arp ? " (select max(FDate) from t_rp_plan_Ar where FOrgID=c.FID) FRPDate,"
                    : " (select max(FDate) from t_rp_plan_AP where FOrgID=c.FID) FRPDate,";
  sql += " c.FAmount,c.FAmountFor,";
  // For bad documents, o_.m() picks how much is subtracted from FRemainAmount. With 1, only the
  // adjustments dated after date_to (FBadAdjustAmount) are subtracted. With 0, those dated up to
  // date_to are also subtracted. Bad documents get 0 open foreign amount.
  sql += " case when c.FIsBad=1 and " + m +
         "=1 then c.FRemainAmount - isnull(y.FBadAdjustAmount,0) when c.FIsBad=1 and " + m +
         "=0 then c.FRemainAmount - isnull(y.FBadAdjustAmount,0)- isnull(y.FAdjustAmount,0) else "
         "c.FAmount-isnull(t.FCheckAmount,0) +isnull(y.FAdjustAmount,0) end  as FRemainAmount,";
  sql += " case when c.FIsBad=1 then 0 else c.FAmountFor-isnull(t.FCheckAmountFor,0) end as FRemainAmountFor,";
  sql += " isnull((select sum(FDiscount) from t_rp_arbillofsh where FBillID=c.FBillID),0) FDiscountAmount,";
  sql += " isnull((select sum(FDiscountFor) from t_rp_arbillofsh where FBillID=c.FBillID),0) FDiscountAmountfor,";
  if (o_.show_detail) sql += item_columns();
  sql += " c.FContractNo,0 FSortCheckID,c.FDate FSortDate,c.FType FSortType,c.FIsInit FSortIsInit,";
  // The sort id is the id of the document's own kind: FBegID for initial data, FRPBillID for types
  // 1–2, FInvoiceID for 3–4, else FBillID. Settlement rows sort by the same id.
  sql +=
      " (case c.FIsinit when 1 then c.FBegID else(case when c.FType>=1 and c.FType<=2 then c.FRPBillID when "
      "c.FType>=3 and c.FType<=4 then c.FInvoiceID else c.FBillID end) end)FSortBillID,";
  sql +=
      " c.FExplanation,(case c.FIsinit when 1 then t1.FClassTypeID else (case when c.FType>=1 and c.FType<=2 then "
      "t2.FClassTypeID when c.FType>=3 and c.FType<=4 then t3.FClassTypeID when c.FType>=5 and c.FType<=6 then "
      "t4.FClassTypeID end)end)FClassTypeID";
  sql += " into #tempStmtMain";
  sql += " from t_rp_contact c";
  sql +=
      " left join(select FContactID,sum(case when FDate<=" + to + " then FAdjustAmount else 0 end) as FAdjustAmount,";
  sql += " sum(case when FDate>" + to + " then FAdjustAmount else 0 end) as FBadAdjustAmount from t_rp_adjustRate";
  sql += " group by FContactID)y on c.FID=y.FContactID";
  sql += " join t_item i on c.FCustomer=i.FItemID";
  sql += " left join t_item ii on c.FDepartment=ii.FItemID";
  sql += " left join t_item iii on c.FEmployee=iii.FItemID";
  sql += " left join t_rp_begData t1 on c.FBegID=t1.FinterID";
  sql += " left join t_rp_arpbill t2 on c.FRPBillID=t2.FBillID";
  sql += parts_.access_from;
  sql += parts_.arp ? " left join icsale t3 on c.FInvoiceID=t3.FInterID"
                    : " left join icpurchase t3 on c.FInvoiceID=t3.FInterID";
  sql += " left join t_rp_newReceivebill t4 on c.FBillID=t4.FBillID";
  sql += " left join #tmpArContStmbak t on c.FID=t.FContactID";
  sql += voucher_joins("c.FVoucherID");
  if (o_.show_detail) sql += item_joins();
  sql += " where c.FRP=" + side();
  sql += contact_id_filter("c.FCustomer");
  if (o_.kind == BillStmtKind::kPeriod && o_.by_date) {
    sql += " and c.FDate>=" + sql_date(o_.date_from) + " and c.FDate<=" + to;
  } else if (o_.kind == BillStmtKind::kBalanceAt) {
    sql += " and c.FFincDate<=" + to;
  } else {
    sql += " and c.FFincDate>=" + sql_date(o_.date_from) + " and c.FFincDate<=" + to;
  }
  sql += parts_.access_where;
  if (o_.item_class_id > 0) sql += " and c.FItemClassID=" + sql_int(o_.item_class_id);
  if (!o_.include_self_settled) sql += " and c.FInvoiceType in(0,1,2)";
  if (o_.by_manager) sql += parts_.dept_emp_c;
  sql += contact_bounds("i");
  sql += range("ii.FNumber", o_.department_from, o_.department_to);
  sql += range("iii.FNumber", o_.employee_from, o_.employee_to);
  if (o_.currency_id > 0) sql += "  And c.FCurrencyID =" + sql_int(o_.currency_id);
  // include_not_audit keeps documents with status bit 16 clear; otherwise only documents with bit
  // 1 set are kept.
  sql += o_.include_not_audit ? " and ( c.FStatus & 16 )=0" : " and ( c.FStatus & 1 )=1";
  sql += parts_.company;
  if (o_.kind != BillStmtKind::kPosting) {
    // In remaining mode without settlement lines, a document is kept only while something is open.
    // Example: amount 100, no adjustment, checks 100 and foreign 0 make both tests 0, so the
    // document is dropped. Types 8 and 9 are excluded, and bad documents stay while their
    // remaining amount less later adjustments is non-zero. For kBalanceAt without a currency
    // filter, only the open foreign amount or a positive bad remaining keeps a row. kPosting skips
    // both tests.
    if ((o_.kind == BillStmtKind::kPeriod || o_.currency_filter) && o_.remaining_mode && !o_.settlement_lines) {
      sql +=
          " and ( (((c.FAmount+isnull(y.FAdjustAmount,0)-isnull(t.FCheckAmount,0))<>0 or "
          "(c.FAmountFor-isnull(t.FCheckAmountFor,0))<>0) and c.FType not in(8,9) and c.FIsBad<>1) or (c.FIsBad=1 "
          "and c.FRemainAmount-isnull(y.fbadadjustamount,0)<>0) ) ";
    } else if (o_.kind == BillStmtKind::kBalanceAt && !o_.currency_filter) {
      sql +=
          " and ((c.FAmountFor-isnull(t.FCheckAmountFor,0)<>0 and c.FType not in(8,9) and c.FIsBad<>1) or "
          "(c.FIsBad=1 and c.FRemainAmount>0)) ";
    }
  }
  sql += amount_bound_conditions(o_.amount_from, o_.amount_to, o_.bill_amount, o_.currency_id < 1, kBillAmountBounds);
  // The document types of each side; the two lists share 9 and 101.
  sql += parts_.arp ? " and c.FType in(1,3,5,11,13,15,8,9,101)" : " and c.FType in(2,4,6,12,14,16,9,101)";
  return sql;
}

// Deletes the rows whose FInvName is Null or empty. That includes documents with no line in the
// item range, and the types that item_case fills with ''.
std::string BillStmtSql::drop_rows_without_item_line() { return "delete #tempStmtMain where isnull(FInvname,'')=''"; }

// The settlement lines keep the period's settlements (a.FID, below). FID is a
// grouping column of both halves of their derived table, so the same filter
// inside each half, before the grouping, keeps the same groups: only the
// period's settlement entries are grouped.
constexpr const char* kPeriodCheckFilter = " and a.FID in(select FID from #tmpArContStmCheckID)";

// One row per grouped settlement entry whose check is in #tmpArContStmCheckID, with the checked
// amounts as FAmount. The first half keys entries by the check's contact, excluding transfers
// (FType_SRC<>9). The second half takes transfers, with FBillID_SRC used as the contact id.
// FSortDate is the settled document's date, read from #tempStmtMain through s1–s4 by type, and
// FSortBillID is the settled bill. Each line therefore sorts beside its document, and FBillType 1
// places it after the document's 0.
std::string BillStmtSql::settlement_lines() const {
  const bool arp = parts_.arp;
  std::string sql =
      " select b.FCurrencyID,0 FInvoiceType,b.FID,0 FIsBad, b.FPre,b.FType,b.FIsinit,b.FICImport,b.FRP,b.FInvoiceID,"
      "b.FRPBillID,b.FBillID,b.FBegID,b.FDate,b.FFIncDate,b.FNumber,";
  sql +=
      " b.FCustomer,i.FNumber FCustomerNumber,i.FName FCustomerName,ii.FNumber FDepartmentNumber,ii.FName "
      "FDepartmentName,b.FContractNo,";
  sql += " iii.FName EmployeeName,iii.FNumber FEmployeeNumber,v.FNumber FVchNumber,vg.FName FVchName,null FRPDate,";
  sql += " a.FCheckAmount FAmount,a.FCheckAmountFor FAmountFor,";
  sql += " 0 FRemaiAmount,0 FRemaiAmountFor,0 FDiscountAmount,0 FDiscountAmountfor,";
  if (o_.show_detail) {
    sql += "0  FAmountIC,0 FAmountForIC,0 FRemainAmountIC,0 FRemainAmountForIC,";
    sql += "'' FInvName,'' Fmodel,''FMeasureUnitName,''FAuxName, 0 Fprice,0 FQuantity,0,0,0 FRemainQuantity,";
  }
  sql += " 0 FSortCheckID,";
  sql +=
      " (case a.FIsinit when 1 then s3.FDate else (case a.FType when 1 then s2.FDate when 2 then s2.FDate when 3 "
      "then s1.FDate when 4 then s1.FDate else s4.FDate end)end)FSortDate,a.FType FSortType,a.FIsinit "
      "FSortIsInit,a.FBillID FSortBillID,";
  sql += " 1 FBillType,b.FExplanation,";
  sql +=
      " (case b.FIsinit when 1 then t1.FClassTypeID else (case when b.FType>=1 and b.FType<=2 then t2.FClassTypeID "
      "when b.FType>=3 and b.FType<=4 then t3.FClassTypeID when b.FType>=5 and b.FType<=6 then t4.FClassTypeID "
      "end)end)FClassTypeID";
  sql += " from (";
  sql +=
      " select c.FContactID,a.FinterID,a.FType FTypeSRC,a.FBillID_SRC FBillID,a.FType_SRC FType,a.FIsinit_SRC "
      "FIsinit,sum(a.FCheckAmount)FCheckAmount,sum(a.FCheckAmountFor)FCheckAmountFor,";
  sql += " sum(a.FCheckQuantity)FCheckQuantity,a.FID,isnull(b.FPre,0)FPre";
  sql += " from t_rp_checkEntry a";
  sql += " left join t_rp_newReceiveBill b on a.FBIllID_SRC=b.FBillID";
  sql += " join t_rp_newcheckinfo c on a.FInterID=c.FInterID";
  sql += parts_.access_from;
  sql += " where FType_SRC<>9";
  sql += parts_.access_where;
  sql += kPeriodCheckFilter;
  sql += " group by c.FContactID,a.FInterID,a.FBIllID_SRC,a.FType_SRC,a.FIsinit_SRC,a.FID,a.FType,b.FPre";
  sql += " union all";
  sql +=
      " select a.FBillID_SRC FContactID,a.FinterID,a.FType FTypeSRC,a.FBillID FBillID,a.FType FType,a.FIsinit "
      "FIsinit,sum(a.FCheckAmount)FCheckAmount,sum(a.FCheckAmountFor)FCheckAmountFor,";
  sql += " sum(a.FCheckQuantity)FCheckQuantity,a.FID,isnull(c.FPre,0)FPre";
  sql += " from t_rp_checkEntry a";
  sql += " left join t_rp_newReceiveBill c on a.FBIllID_SRC=c.FBillID";
  sql += parts_.access_from;
  sql += " where FType_SRC=9";
  sql += parts_.access_where;
  sql += kPeriodCheckFilter;
  sql += " group by a.FBillID_SRC,a.FInterID,a.FBIllID,a.FType,a.FIsinit,a.FID,a.FType,c.FPre";
  sql += " )a";
  sql += " join t_rp_contact b on a.FContactID=b.FID";
  sql += " join t_item i on b.FCustomer=i.FItemID";
  sql += " left join t_item ii on b.FDepartment=ii.FItemID";
  sql += " left join t_item iii on b.FEmployee=iii.FItemID";
  sql += " left join t_rp_begData t1 on b.FBegID=t1.FinterID";
  sql += " left join t_rp_arpbill t2 on b.FRPBillID=t2.FBillID";
  sql +=
      arp ? " left join icsale t3 on b.FInvoiceID=t3.FInterID" : " left join icpurchase t3 on b.FInvoiceID=t3.FInterID";
  sql += " left join t_rp_newReceivebill t4 on b.FBillID=t4.FBillID";
  sql += voucher_joins("b.FVoucherID");
  sql += std::string(" left join (select distinct FInvoiceID,FDate from #tempStmtMain where FIsinit=0 and FType=") +
         (arp ? "3" : "4") + ")s1 on a.FBillID=s1.FInvoiceID";
  sql += std::string(" left join (select distinct FRPBillID,FDate from #tempStmtMain where FIsinit=0 and FType=") +
         (arp ? "1" : "2") + ")s2 on a.FBillID=s2.FRPBillID";
  sql += " left join (select distinct FBegID,FDate from #tempStmtMain where FIsinit=1)s3 on a.FBillID=s3.FBegID";
  sql += std::string(" left join (select distinct FBillID,FDate from #tempStmtMain where FIsinit=0 and FType=") +
         (arp ? "5" : "6") + ")s4 on a.FBillID=s4.FBillID";
  // Keeps the settlements of this side's documents. It also keeps those of its receipt types (5/15
  // or 6/16) when the source is not a document type and FPre is not negative.
  sql += " where a.FID in(select FID from #tmpArContStmCheckID)";
  sql += " and b.FRP=" + side();
  sql += " and (a.FType in";
  sql += arp ? "(1,3,11,13)" : "(2,12,4,14)";
  sql += " or(a.FTypeSRC not in(1,2,3,4,11,12,13,14) and a.FType in";
  sql += arp ? "(5,15)" : "(6,16)";
  sql += " and a.FPre>=0))";
  return sql;
}

// Yields one row per contact, and per currency when all are shown, holding the balance of the
// audited, non-self-settled documents dated before date_from. Types 1–4 and 11–14 and type 100 add
// their amount less checks in #tmpArContStm h. Receipt types subtract it, and bad receipts add 0
// foreign and their remaining local. Local amounts add the adjustments dated before date_from.
// FSortIsInit 3 is the highest value, so under the descending sort this row leads its contact.
std::string BillStmtSql::opening_balance() const {
  const std::string from = sql_date(o_.date_from);
  std::string inner = " select i.FNumber FCustomerNo,i.FName FCustomerName,c.FCustomer FCustomer, ";
  inner += currency_column();
  inner += " sum(";
  inner += "   case";
  inner +=
      "   when c.ftype>=1  and c.ftype<=4 or c.ftype>=11  and c.ftype<=14 then "
      "c.FAmountFor-isnull(h.fcheckamountfor,0)";
  inner += "   when c.ftype=100 then c.FAmountFor";
  inner += "   when c.ftype=8   then c.FAmountFor*(-1)";
  inner += "   when c.ftype=9   then c.FAmountFor*(-1)";
  inner += "   when c.ftype=101 then c.FAmountFor*(-1)";
  inner +=
      "   when c.fIsBad=0 and (c.ftype>=5  and c.ftype<=6  or c.ftype>=15  and c.ftype<=16) then "
      "(c.FAmountFor-isnull(h.fcheckamountfor,0))*(-1)";
  inner += "   when c.fIsBad=1 and (c.ftype>=5  and c.ftype<=6  or c.ftype>=15  and c.ftype<=16) then 0 ";
  inner += "   end)  FEndBalFor,";
  inner += " sum(";
  inner += "   Case";
  inner +=
      "      when c.ftype>=1  and c.ftype<=4  or c.ftype>=11  and c.ftype<=14 then "
      "c.FAmount+isnull(y.FAdjustAmount,0)-isnull(h.fcheckamount,0)";
  inner += "      when c.ftype=100 then c.FAmount+isnull(y.FAdjustAmount,0)";
  inner += "      when c.ftype=8   then c.FAmount*(-1)+isnull(y.FAdjustAmount,0)";
  inner += "      when c.ftype=9   then c.FAmount*(-1)+isnull(y.FAdjustAmount,0)";
  inner += "      when c.ftype=101 then c.FAmount*(-1)+isnull(y.FAdjustAmount,0)";
  inner +=
      "      when c.fIsBad=1 and (c.ftype>=5  and c.ftype<=6  or c.ftype>=15  and c.ftype<=16) then "
      "(c.FRemainAmount+isnull(y.FAdjustAmount,0)+isnull(y.FBadAdjustAmount,0))";
  inner +=
      "      when c.fIsBad=0 and (c.ftype>=5  and c.ftype<=6  or c.ftype>=15  and c.ftype<=16) then "
      "(c.FAmount+isnull(y.FAdjustAmount,0)-isnull(h.fcheckamount,0))*(-1)";
  inner += "    end)  FEndBal";
  inner += "  From ";
  inner += "  t_rp_contact c";
  inner += parts_.access_from;
  inner +=
      " left join(select FContactID,sum(case when FDate<" + from + " then FAdjustAmount else 0 end) as FAdjustAmount,";
  inner += " sum(case when FDate>=" + from + " then FAdjustAmount else 0 end) as FBadAdjustAmount from t_rp_adjustRate";
  inner += " group by FContactID)y on c.FID=y.FContactID";
  inner += " join t_item i on c.FCustomer=i.FItemID";
  inner += " left join t_item ii on c.FDepartment=ii.fitemid";
  inner += " left join t_item iii on c.FEmployee=iii.fitemid";
  inner += " left join #tmpArContStm h on c.FID=h.FContactID";
  inner += " where c.FRP=" + side();
  inner += contact_id_filter("c.FCustomer");
  inner += parts_.access_where;
  inner += (o_.by_date ? " and c.FDate<" : " and c.FFincDate<") + from;
  if (o_.item_class_id > 0) inner += " and c.FItemClassID=" + sql_int(o_.item_class_id);
  inner += contact_bounds("i");
  inner += parts_.company;
  inner += dept_emp_bounds();
  if (o_.currency_id > 0) inner += " and c.FCurrencyID=" + sql_int(o_.currency_id);
  inner += o_.include_not_audit ? " and ( c.FStatus & 16 )=0" : " and ( c.FStatus & 1 )=1";
  inner += " and c.FInvoiceType in(0,1,2)";
  inner += " and c.FType not in(8,9) ";
  inner += " group by c.FCustomer,i.FNumber,i.FName";
  // Grouping by currency here matches currency_column above. Without it, the outer select sets
  // FCurrencyID to the literal o_.currency_id.
  if (o_.show_all_currencies) inner += " ,c.FCurrencyID";

  std::string sql = o_.show_all_currencies ? " select  a.FCurrencyID, 0 FInvoiceType,"
                                           : " select " + sql_int(o_.currency_id) + " FCurrencyID,  0 FInvoiceType,";
  sql += "  0 FID,0 FIsbad,0 FPre,-1 FType,3 FIsinit,0 Ficimport,0 FRP,0 FInvoiceID,0 FRPBillID,0 FBillID,0 FBegID, ";
  sql +=
      "  null FDate,null FFincDate,''FNumber,a.FCustomer,a.FCustomerNo FCustomerNumber,a.FCustomerName "
      "FCustomerNumber, ";
  sql +=
      " '' FDeptNumber,''FDeptName,'' FContractNO,''FEmpNumber,''FEmpName,''FVchNumber,''FVchName,null FRPDate,0 "
      "FAmount,0 FAmountFor,";
  sql += " a.FEndBal FRemainAmount,a.FEndBalFor FRemainAmountFor,0 FDiscountAmount,0 FDiscountAmountfor,";
  sql += zero_item_columns(true);
  sql += " 0 FSortID,null FSortDate,-1 FSortType,3 FSortIsInit,-2 FSortBillID,0 FBillType,";
  sql += " '' FExplanation,-1 FClassTypeID";
  // Contacts whose local and foreign balances are both 0 get no opening row.
  sql += " from (" + inner + ")a where (a.FEndBalFor<>0 or a.FEndBal<>0)";
  return sql;
}

// One row per contact (and per currency when all are shown) with the net of the settlements dated
// within the period against documents dated before date_from. FSortIsInit is 2, so it follows the
// opening row. The contact-range filters inside each part of the source union restrict rows early
// without changing which contacts survive the later t_item join.
std::string BillStmtSql::earlier_settlements() const {
  const std::string from = sql_date(o_.date_from);
  const std::string to = sql_date(o_.date_to);
  // The rows below are kept only for the contacts in range (c.fcustomer, the
  // union's column, joined to t_item i under contact_bounds("i")); each part
  // of the union takes the same condition on the column it gives as
  // FCustomer, and the first part's distinct entries (b) the settlements of
  // those contacts, which its join to d through a.fid=b.fid already implies.
  const std::string ids = contact_ids();
  const std::string entries_of_range =
      ids.empty() ? std::string() : " where fid in(select FID from t_rp_newcheckinfo where FCustomer in(" + ids + "))";
  std::string source = " select a.fcontactid fcontactid,";
  source +=
      "d.FCustomer , d.fdepartment, d.femployee, d.ftransfer, d.FCurrencyID, d.FType, d.fcheckdate, "
      "d.FItemClassID, d.frp, a.fcheckamount, a.fcheckamountfor  ";
  source += " from t_rp_checkentry a";
  source +=
      " join  (select distinct fid,fcontactid,fbillid,fentryid,ftype from t_rp_checkentry" + entries_of_range + ") b ";
  source +=
      " on a.fid=b.fid and a.fbillid_src=b.fbillid and b.fentryid=a.fentryid_src and a.ftype_src=b.ftype and "
      "a.ftype_src<>9 ";
  source += " join t_rp_newcheckinfo d on d.fcontactid=a.fcontactid and d.fid=a.fid and isnull(d.fisbad,0)<>1";
  source += o_.by_date
                ? " join t_rp_contact c on b.fcontactid=c.fid and c.fdate>=" + from + " and c.fdate<=" + to
                : " join t_rp_contact c on b.fcontactid=c.fid and c.fFincdate>=" + from + " and c.fFincdate<=" + to;
  if (!ids.empty()) source += " where 1=1" + contact_id_filter("d.FCustomer");
  source += " union all ";
  source +=
      " select FContactID,FCustomer,FDepartment,FEmployee,FTransfer,FCurrencyID,FType,FCheckDate,FItemClassID,FRP,"
      "FCheckAmount,FCheckAmountFor";
  source += " from t_rp_newcheckinfo where fisbad=1" + contact_id_filter("FCustomer");
  source += " union all ";
  // Transfer entries (ftype_src=9) whose check falls within the period.
  source +=
      " select a.fcontactid fcontactid,d.FCustomer , d.fdepartment, d.femployee, d.ftransfer, d.FCurrencyID, "
      "d.FType, d.fcheckdate, d.FItemClassID, d.frp, a.fcheckamount, a.fcheckamountfor  ";
  source += "     from t_rp_checkentry a";
  source += "     join t_rp_newcheckinfo d on d.fcontactid=a.fcontactid and d.fid=a.fid and d.fcheckdate>=" + from +
            " and d.fcheckdate<=" + to;
  source += "     where a.ftype_src=9" + contact_id_filter("d.FCustomer");
  source += " union all ";
  // Rate adjustments enter as checks on their own date. A document type maps to 5 and anything
  // else to 3, so the FBillType weights below give +1 or -1. Example: 50 on a type-1 document
  // becomes type 5, giving +50; on a type-5 receipt it becomes type 3, giving -50.
  source +=
      " select FContactID,FCustomer,FDepartment,FEmployee,0 FTransfer,FCurrencyID,(case when ((ftype>=1  and "
      "ftype<=4) or(ftype>=11  and ftype<=14)) then 5 else 3 end)FType, FDate FCheckDate,FItemClassID,FRP, "
      "FAdjustAmount FCheckAmount,0 FCheckAmountFor";
  source += " from t_rp_adjustRate ";
  if (!ids.empty()) source += " where 1=1" + contact_id_filter("FCustomer");

  std::string per_document = "select  c.FNumber,c.FName,c.FCustomer,";
  per_document += currency_column();
  // Weight per settled type: -1 for document types 1–4 and 11–14, +1 for receipt types 5–6 and
  // 15–16. For any other type FBillType is Null, so its product is Null and sum ignores it.
  per_document += " (case when ((c.ftype>=1  and c.ftype<=4) or(c.ftype>=11  and c.ftype<=14))  then -1";
  per_document += " when ((c.ftype>=5 and c.ftype<=6) or(c.ftype>=15  and c.ftype<=16)) then 1 end) FBillType,";
  per_document += " isnull(c.FCheckAmountFor,0) FCheckAmountFor,isnull(c.FCheckAmount,0) FCheckAmount";
  per_document += " from(select c.FContactID,c.FType,c.FCustomer,";
  per_document += currency_column();
  per_document +=
      " i.FNumber,i.FName,sum(isnull(c.FCheckAmount,0)) FCheckAmount,sum(isnull(c.FCheckAmountFor,0)) "
      "FCheckAmountFor";
  per_document += " from  ( " + source + ")c";
  per_document += " join t_rp_contact d on c.FContactID=d.FID";
  per_document += parts_.access_from;
  per_document += " join t_item i on c.fcustomer=i.fitemid";
  per_document += " left join t_item ii on c.FDepartment=ii.fitemid";
  per_document += " left join t_item iii on c.FEmployee=iii.fitemid";
  per_document += " where (c.FRP=" + side() + " or(c.FRP=" + other_side() + " and c.FTransfer>0))";
  per_document += " and d.FRP=" + side();
  per_document += parts_.access_where;
  per_document += " and c.FCheckDate>=" + from + " and c.FCheckDate<=" + to;
  // Only documents dated before the period count here; settlements of documents inside the period
  // appear through settlement_lines or the open amounts instead.
  per_document += (o_.by_date ? " and d.FDate<" : " and d.FFincDate<") + from;
  per_document += parts_.company;
  if (o_.item_class_id > 0) per_document += " and c.FItemClassID=" + sql_int(o_.item_class_id);
  per_document += contact_bounds("i");
  per_document += dept_emp_bounds();
  if (o_.currency_id > 0) per_document += " and c.FCurrencyID=" + sql_int(o_.currency_id);
  per_document += o_.include_not_audit ? " and ( d.FStatus & 16 )=0" : " and ( d.FStatus & 1 )=1";
  per_document += " group by c.FContactID,c.FType,i.FNumber,i.FName,c.FCustomer";
  if (o_.show_all_currencies) per_document += ",c.FCurrencyID";
  per_document += " )c";

  std::string per_contact = "select x.FNumber,x.FName,x.FCustomer,";
  if (o_.show_all_currencies) per_contact += "x.FCurrencyID,";
  per_contact += "isnull(sum(x.FCheckAmount*x.FBillType),0)FCheckAmount,";
  per_contact += "isnull(sum(x.FCheckAmountFor*x.FBillType),0)FCheckAmountFor from(" + per_document +
                 ") x group by x.FNumber,x.FName,x.FCustomer";
  if (o_.show_all_currencies) per_contact += ",x.FCurrencyID";

  std::string sql =
      o_.show_all_currencies ? " select a.FCurrencyID, " : " select " + sql_int(o_.currency_id) + " FCurrencyID, ";
  sql +=
      "  0 FInvoiceType,0 FID,0 FIsBad,0 FPre,-2 FType,2 FIsInit,0 Ficimport,0 FRP,0 FInvoiceID,0 FRPBillID,0 "
      "FBillID,0 FBegID, ";
  sql += "  null FDate,null FFincDate,''FNumber,a.FCustomer,a.FNumber FCustomerNumber,a.FName FCustomerNumber, ";
  sql +=
      " '' FDeptNumber,''FDeptName,'' FContractNo,''FEmpNumber,''FEmpName,''FVchNumber,''FVchName,null FRPDate,0 "
      "FAmount,0 FAmountFor,";
  sql += "a.FCheckAmount FRemainAmount,a.FCheckAmountFor FRemainAmountFor,0 FDiscountAmount,0 FDiscountAmountfor,";
  sql += zero_item_columns(false);
  sql += " 0 FSortCheckID,null FSortDate,-1 FSortType, 2 FSortIsInit,0 FSortBillID,0 FBillType,";
  sql += " '' FExplanation,0 FClassTypeID";
  sql += " from (" + per_contact + " ) a";
  return sql;
}

// Adjustment rows are left out whenever an item range is set. In kPeriod they are added when not
// in remaining mode. In kPosting they need a currency filter and a currency id other than 1.
bool BillStmtSql::has_adjustments() const {
  if (o_.has_item_bound()) return false;
  if (!o_.remaining_mode && o_.kind == BillStmtKind::kPeriod) return true;
  return o_.kind == BillStmtKind::kPosting && o_.currency_id != 1 && o_.currency_filter;
}

// Yields one row per non-zero rate adjustment of this side dated within the period. The adjusted
// amount goes in FAmount local, with foreign 0. The caption from parts_ is escaped and becomes
// FExplanation, and FClassTypeID is -1000. The contact id stands in the FID position.
std::string BillStmtSql::adjustments() const {
  std::string sql =
      " select c.FCurrencyID,0 FInvoiceType,c.FContactID, 0 FIsBad,d.FPre,c.FType,c.FIsinit,0 "
      "FICImport,c.FRP,d.FInvoiceID,d.FRPBillID,d.FBillID,d.FBegID,c.FDate,c.FDate FFIncDate,d.FNumber,";
  sql +=
      " c.FCustomer,i.FNumber FCustomerNumber,i.FName FCustomerName,ii.FNumber FDepartmentNumber,ii.FName "
      "FDepartmentName,d.FContractNO FContractNO,";
  sql += " iii.FName FEmployeeName,iii.FNumber FEmployeeNumber,v.FNumber FVchNumber,vg.FName FVchName,null FRPDate,";
  sql += " c.FAdjustAmount FAmount,0 FAmountFor,";
  sql += " 0 FRemainAmount,0 FRemainAmountFor,";
  sql += " 0 FDiscountAmount,0 FDiscountAmountfor,";
  sql += zero_item_columns(false);
  sql += " 0 FSortCheckID,c.FDate FSortDate,c.FType FSortType,0 FSortIsInit,";
  sql += " c.FBillID FSortBillID,0 FBillType,";
  sql += "'" + sql_escape(parts_.adjust_caption) + "' FExplanation,-1000 FClassTypeID";
  sql += " from t_rp_adjustRate c";
  sql += " join  t_rp_contact d on c.FContactID=d.FID";
  sql += parts_.access_from;
  sql += " join t_item i on c.FCustomer=i.FItemID";
  sql += " left join t_item ii on c.FDepartment=ii.fitemid";
  sql += " left join t_item iii on c.FEmployee=iii.fitemid";
  sql += voucher_joins("c.FVoucherID");
  sql += " where c.FAdjustAmount<>0 and c.FRP=" + side();
  sql += parts_.access_where;
  sql += " and c.FDate>=" + sql_date(o_.date_from) + " and c.FDate<=" + sql_date(o_.date_to);
  if (o_.item_class_id > 0) sql += " and c.FItemClassID=" + sql_int(o_.item_class_id);
  sql += contact_bounds("i");
  sql += parts_.company;
  sql += dept_emp_bounds();
  if (o_.currency_id > 0) sql += " and c.FCurrencyID=" + sql_int(o_.currency_id);
  return sql;
}

// Unions the rows in a fixed column order that every part must match by position. The opening rows
// are left out only for kBalanceAt. Earlier settlements are added in remaining mode for kinds
// ordered before kPosting in the enum.
std::string BillStmtSql::stream() const {
  std::string sql =
      " select FCurrencyID,FInvoiceType,FID,FIsbad,FPre,FType,FIsinit,FICImport,FRP,FInvoiceID,FRPBillID,FBillID,"
      "FBegID,FDate,FFIncDate,FNumber,";
  sql += " FCustomer,FCustomerNumber,FCustomerName,FDepartmentNumber,FDepartmentName,FContractNo,";
  sql += " FEmployeeName,FEmployeeNumber,FVchNumber,FVchName,FRPDate,";
  sql += " FAmount,FAmountFor,FRemainAmount,FRemainAmountFor,";
  sql += " FDiscountAmount,FDiscountAmountfor,";
  if (o_.show_detail) {
    sql += " FAmountIC,FAmountForIC ,FRemainAmountIC,FRemainAmountForIC,";
    sql += " FInvName, Fmodel,fmeasureunitname, FAuxName,Fprice, FQuantity,FPriceScale,FQtyScale,FRemainQuantity,";
  }
  sql += " FSortCheckID,FSortDate,FSortType,FSortIsInit,FSortBillID,0 FBillType,FExplanation,FClassTypeID";
  sql += " from #tempStmtMain ";
  if (o_.builds_settlement_lines()) sql += " union all " + settlement_lines();
  if (o_.kind != BillStmtKind::kBalanceAt) sql += " union all" + opening_balance();
  if (o_.kind < BillStmtKind::kPosting && o_.remaining_mode) sql += " union all" + earlier_settlements();
  if (has_adjustments()) sql += " union all" + adjustments();
  // Wraps the union so the order by can use the column names of its first select.
  sql = "select * from (" + sql + ")c";
  // The contact number follows the name, so that two contacts of one name
  // never interleave.
  if (o_.settlement_lines) {
    sql += o_.sort_by_number ? " order by c.FCustomerNumber,c.FSortIsInit Desc,c.FSortDate,c.FSortType,c.FSortBillID,"
                               "c.FBillType,c.FNumber"
                             : " order by c.FCustomerName,c.FCustomerNumber, c.FSortIsInit Desc,c.FSortDate,"
                               "c.FSortType,c.FSortBillID,c.FBillType,c.FNumber";
  } else {
    // Sorting by name here breaks ties on c.FBillID rather than c.FBillType.
    sql += o_.sort_by_number ? " order by c.FCustomerNumber,c.FSortIsInit desc,c.FSortDate,c.FSortType,c.FSortBillID,"
                               "c.FBillType,c.FNumber"
                             : " order by c.FCustomerName,c.FCustomerNumber, c.FSortIsInit desc,c.FSortDate,"
                               "c.FSortType,c.FSortBillID,c.FBillID,c.FNumber";
  }
  return sql;
}

}  // namespace qomar::statements
