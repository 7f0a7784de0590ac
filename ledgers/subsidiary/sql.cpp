/*
 * Builds the SQL text of the subsidiary ledger. The free functions make the filters and sums over
 * the balance table t_RP_ContactBal and the contact table t_rp_contact, keyed by customer,
 * department, employee, currency and side (FRP). SubLdgSql combines the options with the query
 * parts. document_query joins the select list, the filtered source table c and its joins, then
 * optionally the advance-application and estimate unions, and ends with an ordering. Values enter
 * the text through sql_int, sql_escape and sql_date.
 */
#include "ledgers/subsidiary/sql.h"

#include <algorithm>

#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::ledgers {

namespace {

using frame::sql_date;
using frame::sql_escape;
using frame::sql_int;

bool is_blank(const std::string& text) { return trim(text).empty(); }

// The voucher a document row names (`voucher_column`), as vz.FN, and its
// group, as vzg.FName: the rows of a left join to the join of the two tables,
// each voucher kept only when a group matches it, as an inner join keeps it.
// Joined one table at a time, an embedded database looks up the document's
// voucher instead of joining every voucher to its group first.
std::string voucher_joins(std::string_view voucher_column) {
  std::string sql = " left outer join (select FVoucherID,FNumber FN,FGroupID from t_voucher) vz on ";
  sql += std::string(voucher_column) + "=vz.FVoucherID";
  sql += " and exists(select 1 from t_vouchergroup g where g.fgroupid=vz.fgroupid)";
  sql += " left outer join (select FGroupID,FName from t_vouchergroup) vzg on vz.fgroupid=vzg.fgroupid ";
  return sql;
}
// An aggregate without grouping returns one row even when nothing matches, and isnull turns those
// empty sums into 0. Callers append a condition that starts with where.
constexpr const char* kBalanceSums =
    " select isnull(sum(FBeginBalance),0) FBeginBalance,"
    " isnull(sum(FBeginBalanceFor),0) FBeginBalanceFor, "
    " isnull(sum(FYtdDebitFor),0) FYtdDebitFor,"
    " isnull(sum(FYtdDebit),0) FYtdDebit,"
    " isnull(sum(FYtdCreditFor),0) FYtdCreditFor ,"
    " isnull(sum(FYtdCredit),0) FYtdCredit, "
    " isnull(sum(FEndBalance),0) FEndBalance ,"
    " isnull(sum(FEndBalanceFor),0) FEndBalanceFor "
    " from t_RP_ContactBal ";

// Supplies s.FName, read as FSubBillType, from the money type of each row.
constexpr const char* kMoneyTypeJoin =
    " left join (select FName,FItemID from t_rp_systemenum) s on c.FBillType=s.FItemID ";

}  // namespace

// With the by-manager flag the whole filter comes from BuildDeptEmpFilter. Otherwise a department
// number prefix and an employee id above 0 each add one condition.
std::string dept_emp_condition(const DeptEmpScope& scope) {
  if (scope.query_by_manager) {
    return frame::BuildDeptEmpFilter("", scope.department_id, scope.employee_id, scope.department_prefix, "FCustomer",
                                     "", "", "", "");
  }
  std::string sql;
  // Without a prefix the documents of every department (and of none) count.
  if (!is_blank(scope.department_prefix)) {
    sql += " and FDepartment in(select FItemID from t_item where FItemClassID=";
    sql += "2";
    // The prefix is escaped and matched as the start of the department number through LIKE.
    sql += " and FNumber Like '" + sql_escape(scope.department_prefix) + "%') ";
  }
  if (scope.employee_id > 0) sql += " and FEmployee=" + sql_int(scope.employee_id);
  return sql;
}

// Starts with where, so callers append further and-conditions. A currency id of 0 or less leaves
// every currency in.
std::string balance_condition(const ContactScope& scope) {
  std::string sql = " where FCustomer=" + sql_int(scope.customer_id);
  sql += dept_emp_condition(scope.dept_emp);
  if (scope.currency_id > 0) sql += " and FCurrencyID=" + sql_int(scope.currency_id);
  sql += " and FRP=";
  sql += scope.arp ? "1" : "0";
  return sql;
}

std::string balance_sums_sql(const std::string& condition) { return kBalanceSums + condition; }

// Matches the rows of exactly one year and period, with the same contact filter as
// balance_condition.
std::string year_to_date_sums_sql(const ContactScope& scope, frame::YearPeriod at) {
  std::string sql = kBalanceSums;
  sql += " where FCustomer=" + sql_int(scope.customer_id);
  sql += dept_emp_condition(scope.dept_emp);
  if (scope.currency_id > 0) sql += " and FCurrencyID=" + sql_int(scope.currency_id);
  sql += " and FYear=" + sql_int(at.year) + " and FPeriod=" + sql_int(at.period);
  sql += " and FRP=";
  sql += scope.arp ? "1" : "0";
  return sql;
}

std::string at_period_condition(frame::YearPeriod at) {
  return " and FYear=" + sql_int(at.year) + " and FPeriod=" + sql_int(at.period);
}

// Max gives one row that is Null when no balance row matches.
std::string last_balance_year_sql(const std::string& condition) {
  return " select Max(FYear) FYear from t_RP_ContactBal " + condition;
}

std::string last_balance_period_in_year_sql(const std::string& condition, int32_t year) {
  return " select Max(FPeriod) FPeriod from t_RP_ContactBal " + condition + "  and FYear=" + sql_int(year);
}

std::string balance_rows_sql(const std::string& condition, frame::YearPeriod at) {
  return " select * from t_RP_ContactBal " + condition + at_period_condition(at);
}

// Selects the balance periods up to and including at, compared by period index, with the newest
// first so the first row is the latest one.
std::string balance_periods_through_sql(const ContactScope& scope, frame::YearPeriod at) {
  const std::string index = frame::period_index_sql("FYear", "FPeriod", scope.periods_per_year);
  const int64_t at_index = frame::period_index(at.year, at.period, scope.periods_per_year);
  return " select FYear,FPeriod from t_RP_ContactBal " + balance_condition(scope) + " and " + index +
         "<=" + sql_int(at_index) + " order by FYear desc,FPeriod desc";
}

// Reads only the amounts, remains and type. The condition is placed before the side filter, so it
// must begin with and.
std::string contact_documents_sql(const ContactScope& scope, const std::string& condition) {
  std::string sql = " select FAmount,FAmountFor, FRemainAmount, FRemainAmountFor,FType ";
  sql += " from t_rp_contact ";
  sql += " where FCustomer=" + sql_int(scope.customer_id);
  sql += dept_emp_condition(scope.dept_emp);
  if (scope.currency_id > 0) sql += " and FCurrencyID=" + sql_int(scope.currency_id);
  sql += condition;
  sql += " and FRP=";
  sql += scope.arp ? "1" : "0";
  return sql;
}

// Keeps periods strictly after `after`, up to `through`, which is included only when
// through_included is set. same_year also limits the year to that of `through`. Only checked,
// non-initial documents count.
std::string checked_after_condition(const ContactScope& scope, frame::YearPeriod after, frame::YearPeriod through,
                                    bool through_included, bool same_year) {
  const std::string index = frame::period_index_sql("FYear", "FPeriod", scope.periods_per_year);
  std::string condition = " and " + index + ">" +
                          sql_int(frame::period_index(after.year, after.period, scope.periods_per_year)) + " and " +
                          index + (through_included ? "<=" : "<") +
                          sql_int(frame::period_index(through.year, through.period, scope.periods_per_year));
  if (same_year) condition += " and FYear=" + sql_int(through.year);
  condition += " and ( FStatus & 1 )=1 and FIsInit=0";
  return condition;
}

// all_years keeps every earlier year and the earlier periods of the given year. Otherwise only the
// earlier periods of that year count. Status bit 16 must be clear and bit 1 unset.
std::string unchecked_before_condition(int32_t year, int32_t period, bool all_years) {
  std::string condition;
  if (all_years) {
    condition =
        " and (FYear<" + sql_int(year) + " or (FYear=" + sql_int(year) + " and FPeriod<" + sql_int(period) + " ))";
  } else {
    condition = " and FYear=" + sql_int(year) + " and FPeriod<" + sql_int(period);
  }
  condition += "  and ( FStatus & 16 )=0  and ( FStatus & 1 )<>1";
  return condition;
}

// The settlement row whose FTransferID is the document's id holds the side of an offset.
std::string offset_side_sql(int32_t document_id) {
  return "select FRP from t_rp_newcheckinfo where FTransferID=" + sql_int(document_id);
}

std::string ic_setting_sql(std::string_view key) {
  return "select * from t_SystemProfile where fkey='" + sql_escape(key) + "' and FCategory='IC' ";
}

SubLdgSql::SubLdgSql(const SubLdgOptions& options, SubLdgQueryParts parts)
    : options_(options), parts_(std::move(parts)) {}

// The period index uses the periods per year of the query parts, so it agrees with index_sql in
// the generated text.
int64_t SubLdgSql::index_of(frame::YearPeriod p) const {
  return frame::period_index(p.year, p.period, parts_.periods_per_year);
}

int64_t SubLdgSql::start_index() const { return index_of(parts_.start); }

std::string SubLdgSql::index_sql(std::string_view year, std::string_view period) const {
  return frame::period_index_sql(year, period, parts_.periods_per_year);
}

// Lists the FType codes per bill type and side. Any other bill type adds no type filter.
std::string SubLdgSql::type_condition() const {
  const bool arp = parts_.arp;
  switch (options_.bill_type) {
    case kBillTypeBills: return arp ? " and FType in(1,3,11,13,5,15) " : " and FType in(2,4,12,14,6,16) ";
    case kBillTypeAll:
      // The payable side lists type 16 too, as the narrower choice does.
      return arp ? " and FType in(1,3,5,8,9,101,11,13,15) " : " and FType in(2,4,6,9,101,12,14,16) ";
    // Advances also require FPre=1.
    case kBillTypeAdvances: return std::string(arp ? " and FType in(5,15)" : " and FType in(6,16)") + " and FPre=1 ";
    default: return {};
  }
}

// Keeps documents whose voucher has an entry on an account within the bounds. Account numbers are
// compared as strings, and a blank bound adds no limit.
std::string SubLdgSql::account_condition(std::string_view voucher_column) const {
  std::string sql = " and exists(select 1 from t_voucherentry e,t_account a ";
  sql += " where e.FVoucherID=" + std::string(voucher_column) + " and  e.FAccountid=a.FAccountID ";
  if (!is_blank(options_.account_from)) sql += " and a.FNumber>='" + sql_escape(options_.account_from) + "'";
  if (!is_blank(options_.account_to)) sql += " and a.FNumber<='" + sql_escape(options_.account_to) + "'";
  sql += ") ";
  return sql;
}

// Starts with where, so it must come first in a derived table. include_not_check keeps every row
// with status bit 16 clear; otherwise only rows with bit 1 set (checked) are kept.
std::string SubLdgSql::document_condition() const {
  const SubLdgOptions& o = options_;
  std::string sql = " where FCustomer=" + sql_int(o.customer_id);
  if (o.item_class_id > 0) sql += " and FItemClassID=" + sql_int(o.item_class_id);
  sql += dept_emp_condition(o.scope);
  if (o.currency_id >= 1) sql += " and FCurrencyID=" + sql_int(o.currency_id);
  sql += o.include_not_check ? " and ( FStatus & 16 )=0 " : " and ( FStatus & 1 )=1 ";
  sql += type_condition();
  if (o.money_type > 0) sql += " and FBillType=" + sql_int(o.money_type);
  // An account bound requires a voucher, so documents without one drop out.
  if (o.has_account_bound()) {
    sql += " and FVoucherID>0 ";
    sql += account_condition("t_RP_Contact.FVoucherID");
  }
  return sql;
}

// Within one year it compares periods directly, for example 2024 periods 3 to 5. Across years it
// compares period indexes. With bDate a row also passes when dated inside the date range, or when
// it is of the start period or later and dated no later than DateTo.
std::string SubLdgSql::period_condition() const {
  const frame::YearPeriod start = parts_.start;
  const frame::YearPeriod end = parts_.end;
  const std::string index = index_sql("FYear", "FPeriod");
  std::string sql = " and ( ";
  if (start.year == end.year) {
    sql += " ( FYear=" + sql_int(start.year) + " and FPeriod>=" + sql_int(start.period) +
           " and FPeriod<=" + sql_int(end.period) + " ) ";
  } else {
    sql += "  (     (" + index + ">=" + sql_int(start_index()) + ")";
    sql += "    and (" + index + "<=" + sql_int(index_of(end)) + ")";
    sql += "  ) ";
  }
  if (options_.by_date) {
    sql += " or ( ";
    sql += "  FDate>=" + sql_date(options_.date_from);
    sql += "  and FDate<=" + sql_date(options_.date_to);
    sql += " ) ";
    sql += " or ( ";
    sql += "  " + index + ">=" + sql_int(start_index());
    sql += "  and FDate<=" + sql_date(options_.date_to);
    sql += " ) ";
  }
  sql += " ) ";
  return sql;
}

// Its column order and names must match the two unions and the names read by
// read_sub_ldg_documents. FSortType is computed only as an ordering key. Bad-debt rows take their
// dates from the bad join.
std::string SubLdgSql::select_list() const {
  std::string sql = " select ";
  sql += " FAmount,FAmountFor,FRemainAmount,FRemainAmountFor,FICImport,FStatus,FContractNo,";
  sql += " FType,FID,";
  sql += " (case c.Ftype when 1 then 9 when 2 then 10 ";
  sql += " when 3 then (case p.FTranType when 86 then 1 when 601 then 1 else 3 end)";
  sql += " when 4 then (case q.FTranType when 76 then 2 when 603 then 2 when 605 then 6 when 606 then 8 else 4 end)";
  sql += " when 5 then (case c.FPre when 0 then 11 when 1 then 13  when -1 then 15 End )";
  sql += " when 6 then (case c.FPre when 0 then 12 when 1 then 14  when -1 then 16 end) ";
  sql += " when 8 then 19";
  sql += " when 9 then 17";
  sql += " when 11 then 9 when 12 then 10";
  sql += " when 13 then (case p.FTranType when 86 then 1 when 601 then 1 else 3 end)";
  sql += " when 14 then (case q.FTranType when 76 then 2 when 603 then 2 when 605 then 6 when 606 then 8 else 4 end)";
  sql += " when 15 then (case c.FPre when 0 then 11 when 1 then 13  when -1 then 15 End )";
  sql += " when 16 then (case c.FPre when 0 then 12 when 1 then 14  when -1 then 16 end) ";
  sql += " else 20 end)FSortType,";
  sql += " (case c.FType when 8 then bad.FDate else c.FDate end) FDate,";
  sql += " (case c.FType when 1 then x.FFincDate when 2 then x.FFincDate  when 11 then x.FFincDate";
  sql += "  when 12 then x.FFincDate ";
  sql += "  when 3 then p.FFincDate ";
  sql += "  when 8 then bad.FDate ";
  sql += "  when 4 then q.FFincDate ";
  sql += "  when 13 then p.FFincDate";
  sql += "  when 14 then q.FFincDate when 5 then r.FFincDate when 6 then r.FFincDate when 15 then r.FFincDate";
  sql += "  when 16 then r.FFincDate else c.FDate end) FFincDate,";
  sql += "  FNumber,FYear,FPeriod,FPre,c.FInvoiceID,";
  // Added only when the currency option is -1; the joins and both unions add their currency parts
  // under the same test, so the column counts stay equal.
  if (options_.with_currency_name()) sql += " cur.FName FCurrencyName,";
  sql += " c.FRPBillID,c.FBillID,FIsBad , ";
  sql += " vzg.Fname FVoucherName,vz.fn FVoucherNo,";
  sql += " r.FDiscountAmount FDiscountAmount,r.FDiscountAmountfor FDiscountAmountfor,";
  sql += " c.FExplanation,ICs='',s.FName FSubBillType  ";
  return sql;
}

// c is t_RP_Contact after the rights joins, the document condition, the non-initial filter and the
// period condition, in that order.
std::string SubLdgSql::source() const {
  std::string sql = " from ";
  sql += " ( ";
  sql += " select t_RP_Contact.* from t_RP_Contact  ";
  sql += parts_.rights_joins;
  sql += document_condition();
  sql += " and FIsInit=0 ";
  sql += period_condition();
  sql += " ) c ";
  return sql;
}

// Every join is a left join, except the correlated exists on the bad-debt join, so each document
// row of c is kept.
std::string SubLdgSql::joins() const {
  std::string sql = " left outer join (select  FBillID,FFincDate from t_rp_arpbill ) x  on c.FRPBillID=x.FBillID ";
  if (options_.with_currency_name()) {
    sql += " left outer join (select  FCurrencyID,FName from t_currency) cur  on c.FCurrencyID=cur.FCurrencyID";
  }
  sql += " left outer join (select  FInterID,FFincDate,FTranType from ICSale) p  on c.FinvoiceID=p.FInterID ";
  sql += " left outer join (select  FInterID,FFincDate,FTranType from ICPurchase) q  on c.FinvoiceID=q.FInterID ";
  sql +=
      " left outer join (select  FBillID,FFincDate,isnull(FDiscountAmount,0) FDiscountAmount,"
      "isnull(FDiscountAmountFor,0) FDiscountAmountFor  from t_rp_newreceivebill ) r";
  sql += " on c.FBillID=r.FBillID ";
  sql += voucher_joins("c.FVoucherID");
  sql += kMoneyTypeJoin;
  // The write-off of a bad-debt row: the bad debt of its amount and voucher
  // whose written-off document (tested by FID, its primary key: at most one
  // row, as the join to it gave) has its number, invoice and bill. The bad
  // debts are listed distinct with their key, which is every row once: a
  // distinct derived table is not merged into the outer query, so an embedded
  // database reads it once into an indexed table instead of scanning it for
  // each document, and no longer looks up the document of every bad debt.
  sql +=
      " left join (select distinct FDebtID,FDate,FContactID,FAmountFor FBadAmountFor,FVoucherID "
      "from t_rp_newBadDebt) bad ";
  sql += " on c.FAmountFor=bad.FBadAmountFor and c.FVoucherID=bad.FVoucherID and c.FType=8 ";
  sql += " and exists(select 1 from t_rp_contact bad2 where bad2.FID=bad.FContactID ";
  sql += " and c.Fnumber=bad2.FNumber and c.FInvoiceID=bad2.FInvoiceID and c.FRPBillID=bad2.FRPBillID) ";
  return sql;
}

// Adds one row per application (FTransfer=1, FTransferID=0) of a listed document, carrying the
// application's amount, date, voucher and explanation. The row has FType -1 and FID 0, so
// pre_date_amounts ignores it. Its period filter has no date alternatives.
std::string SubLdgSql::advance_applications_union() const {
  const frame::YearPeriod start = parts_.start;
  const frame::YearPeriod end = parts_.end;
  std::string sql = " union ";
  sql += " select ";
  sql += " hx.FCheckAmount FAmount,hx.FCheckAmountFor FAmountFor,";
  sql += " FRemainAmount,FRemainAmountFor,FICImport,FStatus,FContractNo,";
  sql +=
      " -1 FType,0,30 FSortType,hx.FCheckDate FDate,hx.FCheckDate FFincDate,FNumber,FYear,FPeriod,FPre,c.FInvoiceID,";
  if (options_.with_currency_name()) sql += " cur.FName FCurrencyName,";
  sql += " c.FRPBillID,c.FBillID,FIsBad , ";
  sql += " vzg.Fname FVoucherName,vz.fn FVoucherNo,";
  sql += " r.FDiscountAmount FDiscountAmount,r.FDiscountAmountfor FDiscountAmountfor,";
  sql += " hx.FExplanation,ICs='',s.FName FSubBillType  ";
  sql += " from ";
  sql += " ( ";
  sql += " select * from t_RP_Contact  ";
  sql += document_condition();
  sql += " and FIsInit=0 ";
  if (start.year == end.year) {
    sql += " and FYear=" + sql_int(start.year) + " and FPeriod>=" + sql_int(start.period) +
           " and FPeriod<=" + sql_int(end.period);
  } else {
    const std::string index = index_sql("FYear", "FPeriod");
    sql += " and ( (" + index + ">=" + sql_int(start_index()) + ")";
    sql += " and (" + index + "<=" + sql_int(index_of(end)) + "))";
  }
  sql += " ) c ";
  sql +=
      " inner join (select FCheckDate,FCheckAmountFor,FCheckAmount,FContactID,FVoucherID,FExplanation from "
      "t_rp_newcheckinfo where FTransfer=1 and FTransferID=0) hx on c.FID=hx.FContactID ";
  sql +=
      " left outer join (select  FFincDate,FBillID,FDiscountAmount,FDiscountAmountfor from t_rp_newreceivebill ) r "
      "on c.FBillID=r.FBillID ";
  if (options_.with_currency_name()) {
    sql += " join (select  FCurrencyID,FName from t_currency ) cur on c.FCurrencyID=cur.FCurrencyID ";
  }
  sql += voucher_joins("hx.FVoucherID");
  sql += kMoneyTypeJoin;
  return sql;
}

std::string SubLdgSql::estimates_union() const {
  const SubLdgOptions& o = options_;
  const frame::YearPeriod start = parts_.start;
  const frame::YearPeriod end = parts_.end;
  std::string sql =
      " union select t2.FAmount * t1.FtranTYpe/4000,t2.FAmount* t1.FtranTYpe/4000,t2.FAmount* t1.FtranTYpe/4000,"
      "t2.FAmount* t1.FtranTYpe/4000,1,5,";
  sql +=
      " t2.FSendBillNo FContractNo,80,0,30,t2.FDate,t2.FDate FFincDate,t2.FbillNo,t1.FYear,t1.FPeriod,t2.FtranTYpe,"
      "t2.FInterID,";
  if (o.with_currency_name()) {
    sql +=
        " (case isnull(t2.FCurrencyID,-1) when -1 then (select FName from t_currency where FCurrencyID=1) else "
        "(select FName from t_currency where FCurrencyID=t2.FCurrencyID) end) FCurrencyName,";
  }
  sql += " 0 , 0, 0,vz.Fname FVoucherName,vz.fn FVoucherNo, 0,0, t2.FNote,'','' FSubBillType ";
  sql += " from t_MakeVouchTemp t1,";
  sql +=
      "(select isnull(f1.FCurrencyID,1) FCurrencyID,f1.FInterID,f1.FSupplyID,f1.FdeptID,f1.FEmpID,sum(f2.Famount) "
      "Famount,f1.FtranTYpe, f1.FSendBillNo,";
  sql += "f1.Fdate,f1.FbillNo,";
  sql += "f1.FNote from ICStockBill f1,";
  sql += "ICstockBillENtry f2 ";
  sql += "where f1.FInterID=f2.FInterID";
  sql +=
      " group by f1.FInterID,f1.FSupplyID,f1.FdeptID,f1.FEmpID,f1.Fdate,f1.FbillNo,f1.FtranTYpe,f1.FNote,"
      "f1.FCurrencyID,";
  sql += "f1.FSendBillNo) t2,";
  sql +=
      "(select t_voucher.FVoucherID,t_voucher.FNumber FN,t_vouchergroup.Fname FName from t_voucher,t_vouchergroup "
      "where t_voucher.fgroupid=t_vouchergroup.fgroupid) vz";
  sql += " where t1.FSCBillInterID=t2.FInterID and t1.FVchInterID=vz.FVoucherID";
  sql += " and (t1.FtranTYpe=4000 or t1.FtranTYpe=-4000) and t1.FVchInterID<>-1 ";
  sql += " and t2.FSupplyID=" + sql_int(o.customer_id);
  if (o.currency_id >= 1) sql += " and t2.FCurrencyID=" + sql_int(o.currency_id);
  if (o.scope.query_by_manager) {
    sql += frame::BuildDeptEmpFilter("t2", o.scope.department_id, o.scope.employee_id, o.scope.department_prefix,
                                     "FSupplyID", "", "", "", "");
  } else {
    if (!is_blank(o.scope.department_prefix)) {
      sql += " and t2.FDeptID in(select FItemID from t_item where FItemClassID=";
      sql += "2";
      sql += " and FNumber Like '" + sql_escape(o.scope.department_prefix) + "%') ";
    }
    if (o.scope.employee_id > 0) sql += " and t2.FEmpID=" + sql_int(o.scope.employee_id);
  }
  if (start.year == end.year) {
    sql += " and t1.FYear=" + sql_int(start.year) + " and t1.FPeriod>=" + sql_int(start.period) +
           " and t1.FPeriod<=" + sql_int(end.period);
  } else {
    // Across years this keeps the start year from the start period on, every whole year in
    // between, and the end year up to the end period.
    sql += "and ( ";
    sql += "(t1.FYear=" + sql_int(start.year) + " and t1.FPeriod>=" + sql_int(start.period) + ")";
    sql += " or (t1.FYear>" + sql_int(start.year) + " and t1.FYear<" + sql_int(end.year) + ")";
    sql += " or (t1.FYear=" + sql_int(end.year) + " and t1.FPeriod<=" + sql_int(end.period) + ")";
    sql += ")";
  }
  if (o.has_account_bound()) {
    sql += " and t1.FVchInterID>0 ";
    sql += account_condition("t1.FVchInterID");
  }
  return sql;
}

// The unions come after the main select, so the final order by applies to the whole result.
std::string SubLdgSql::document_query() const {
  std::string sql = select_list() + source() + joins();
  if (options_.bill_type == kBillTypeAdvances) sql += advance_applications_union();
  if (estimates_included()) sql += estimates_union();
  // With bFincDate the union is wrapped as k and filtered on FFincDate: inside the date range, or
  // in the start period or later and no later than DateTo.
  if (options_.by_finc_date) {
    const std::string to = sql_date(options_.date_to);
    std::string wrapped = "select * from ( ";
    wrapped += sql;
    wrapped += " )k where ";
    wrapped += "  (k.FFincDate>=" + sql_date(options_.date_from);
    wrapped += "  and k.FFincDate<=" + to;
    wrapped += " ) ";
    wrapped += " or ( ";
    wrapped += "  " + index_sql("FYear", "k.FPeriod") + ">=" + sql_int(start_index());
    wrapped += "  and k.FFincDate<=" + to;
    wrapped += " ) order by k.FYear,k.FPeriod,k.FDate,k.FSortType,k.FNumber ";
    return wrapped;
  }
  // FSortType is a name of the select list, not a column of c: it is written
  // without the prefix, which SQL Server has rejected since version 2005.
  return sql + " order by c.FYear,c.FPeriod,c.FDate,FSortType,c.FNumber ";
}

// Sums the remains of documents before the start period, and of initial documents of any period,
// under the document condition. bills_only drops the listed invoice and bill types and keeps
// FPre=1. A current_year above 0 limits the sum to that year.
std::string SubLdgSql::remaining_advances_sql(bool bills_only, int32_t current_year) const {
  std::string sql = "select sum(FRemainAmount) as FAmount,sum(FRemainAmountFor) as FAmountFor ";
  sql += " from t_rp_contact ";
  sql += document_condition();
  if (bills_only) {
    sql += parts_.arp ? " and  FType not in(1,3,11,13) " : " and  FType not in(2,4,12,14) ";
    sql += " and FPre=1 ";
  }
  sql += " and (" + index_sql("FYear", "FPeriod") + "<" + sql_int(start_index()) + " or FIsInit=1 ) ";
  if (current_year > 0) sql += " and FYear=" + sql_int(current_year);
  return sql;
}

// Sums the check amounts of the settlement rows whose FID is also used by a row of this document,
// keeping those whose contact is a listed document of the given types. A refund counts type 5 or 6
// with FPre=1, and anything else counts types 1 and 3, or 2 and 4.
std::string SubLdgSql::applications_sql(int32_t document_id, bool refund) const {
  std::string sql = "select  isnull(Sum(FCheckAmount),0) FCheckAmt,";
  sql += " isnull(Sum(FCheckAmountFor),0) FCheckAmtFor";
  sql += " from t_rp_newcheckinfo a";
  sql += " join (select * from t_RP_Contact ";
  sql += document_condition();
  sql += " and FIsInit=0 ";
  sql += period_condition();
  sql += ") b on a.FContactID=b.FID";
  sql += " where a.fid in (select FID from t_rp_newcheckinfo";
  sql += " where fContactID=" + sql_int(document_id) + ")";
  sql += " and b.FType in(";
  if (refund) {
    sql += parts_.arp ? "5" : "6";
  } else {
    sql += parts_.arp ? "1,3" : "2,4";
  }
  sql += ")";
  if (refund) sql += " and b.FPre=1";
  return sql;
}

// Sums the estimates that have no voucher, or whose voucher lies before the later of the IC start
// and the ledger start. isnull gives 0 when nothing matches.
std::string SubLdgSql::estimate_opening_sql() const {
  const int64_t ic_start = frame::period_index(parts_.ic_start_year, parts_.ic_start_period, parts_.periods_per_year);
  std::string sql = "select isnull(sum(t3.FAmount * (t1.FtranTYpe/4000)),0) FAmt ";
  sql += " from t_MakeVouchTemp t1,ICStockBill t2,ICstockBillENtry t3";
  sql += " where t1.FSCBillInterID=t2.FInterID and t2.FInterID=t3.FInterID";
  sql += " and (t1.FtranTYpe=4000 or t1.FtranTYpe=-4000) and (t1.FVchInterID=-1 ";
  sql += " or (t1.FVchInterID<>-1 and " + index_sql("t1.Fyear", "t1.FPeriod") + " <" +
         sql_int(std::max(ic_start, start_index())) + " ))and t2.FSupplyID=" + sql_int(options_.customer_id);
  // A stock bill without a currency counts as currency 1.
  if (options_.currency_id >= 1) sql += " and isnull(t2.FCurrencyID,1)=" + sql_int(options_.currency_id);
  return sql;
}

}  // namespace qomar::ledgers
