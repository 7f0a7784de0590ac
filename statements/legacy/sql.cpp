/*
 * Builds the SQL text of the older contact statement. document_query selects the documents of
 * t_RP_Contact on the chosen side, applying every option filter and the prepared rights, company
 * and department/employee conditions. statement wraps that query and joins finance dates,
 * discounts, vouchers, initial remainders and bad-debt dates. With details shown it also adds the
 * item lines from item_joins, and it orders the result through ordering. checks_before_start
 * builds a separate batch that fills a temporary table with the checks dated before the period.
 * Option values are spliced in through sql_escape, sql_int and sql_date.
 */
#include "statements/legacy/sql.h"

#include <utility>

#include "frame/sql_literals.h"
#include "platform/text.h"
#include "statements/common/amount_bounds.h"
#include "statements/common/check_scope.h"
#include "statements/contact/sql.h"

namespace qomar::statements {

namespace {

// The stored amounts of the documents, as they stand now.
constexpr AmountBoundSql kLegacyAmountBounds = {
    .billed_local_from = " and FAmount>=",
    .billed_local_to = " and FAmount<=",
    .billed_foreign_from = " and FAmountFor>=",
    .billed_foreign_to = " and FAmountFor<=",
    .open_local_from = " and FRemainAmount>=",
    .open_local_to = " and FRemainAmount<=",
    .open_foreign_from = " and FRemainAmountFor>=",
    .open_foreign_to = " and FRemainAmountFor<=",
};

using frame::sql_date;
using frame::sql_escape;
using frame::sql_int;

// Blank means empty after trim, so a customer bound made of spaces sets no condition.
bool is_blank(const std::string& text) { return trim(text).empty(); }

// Each item column is chosen by source: the s lines when FICImport is 1, otherwise the f lines
// (FIsInit 0) or the h lines (FIsInit 1). A remaining amount is the amount minus the checked
// amount, with a missing checked sum counted as 0; remaining quantity works the same way. The text
// ends with a comma because statement continues the column list after it.
constexpr const char* kItemColumns =
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.FAmount when 1 then h.FAmount End when 1 then s.FAmount "
    "End FAmountIC ,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.FAmountFor when 1 then h.FAmountFor End when 1 then "
    "s.FAmountFor End FAmountForIC,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.FAmount-isnull(F.FRAmount,0) when 1 then "
    "h.FAmount-isnull(h.FRAmount,0) End when 1 then s.FAmount-isnull(s.FRAmount,0) End FRemainAmountIC,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.FAmountFor-isnull(F.FRAmountFor,0) when 1 then "
    "h.FAmountFor-isnull(h.FRAmountFor,0) End when 1 then s.FAmountFor-isnull(s.FRAmountFor,0) End "
    "FRemainAmountForIC,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.fname when 1 then h.fname End when 1 then s.fname End "
    "FInvName,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.fmodel when 1 then h.fmodel End when 1 then s.fmodel "
    "End Fmodel,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.fmeasureunitname when 1 then h.fmeasureunitname End "
    "when 1 then s.fmeasureunitname End fmeasureunitname,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.FPrice when 1 then h.FPrice End  when 1 then s.FPrice "
    "End Fprice,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then f.FQuantity when 1 then h.FQuantity End when 1 then "
    "s.FQuantity End FQuantity,"
    "case c.FICImport when 0 then case c.FIsInit when 0 then (f.FQuantity-isnull(f.FCheckQuantity,0)) when 1 then "
    "(h.FQuantity-isnull(h.FCheckQuantity,0)) End when 1 then (s.FQuantity-isnull(s.FCheckQuantity,0)) End "
    "FRemainQuantity,";

}  // namespace

// Keeps a reference to the options, which must outlive the builder; the parts are moved in.
LegacyStmtSql::LegacyStmtSql(const ContactStmtOptions& options, LegacyStmtParts parts)
    : o_(options), parts_(std::move(parts)) {}

// The FRP value of the requested side: 1 when arp is set, 0 otherwise.
std::string LegacyStmtSql::side() const { return parts_.arp ? "1" : "0"; }

// Returns a parenthesized derived table aliased c, meant to follow a from. In paired mode,
// ContactStmtSql's paired column list takes the place of the four amount columns.
std::string LegacyStmtSql::document_query(bool paired) const {
  std::string sql = " ( ";
  sql += " select FID,fcustomer,FType,FPre,FBegID,FInvoiceID,FRPBillID,FBillID,FContractNo,FExplanation,";
  sql +=
      paired ? ContactStmtSql::paired_columns(true) : std::string("FAmount,FAmountFor,FRemainAmount,FRemainAmountFor,");
  sql += " FIsBad,FCurrencyID,FICImport,FVoucherID,";
  sql += " FIsInit,FDate,c.FNumber,i.FName,i.FNumber FCustomerNumber   from t_RP_Contact c ";
  // Customer number bounds filter t_item inside the join, so documents of contacts outside the
  // bounds drop out.
  sql += " inner join (select FNumber,FName,FItemID from t_item where 1=1 ";
  if (!is_blank(o_.customer_from)) sql += " and FNumber >= '" + sql_escape(o_.customer_from) + "'";
  if (!is_blank(o_.customer_to)) sql += " and FNumber <= '" + sql_escape(o_.customer_to) + "'";
  sql += " ) i  on c.FCustomer=i.FItemID ";
  if (paired) {
    // Pairing rows attach only to kinds 5, 6, 15 and 16, matched by receive id; rows of other
    // kinds get nulls from d.
    sql += " left join  " + parts_.pairing_table + "  d ";
    sql += " on c.FType in(5,6,15,16) and c.FID=d.FReceiveID ";
  }
  sql += " where FRP=" + side();
  sql += contact_in_range(o_, "c.FCustomer");
  if (o_.item_class_id > 0) sql += " and FItemClassID=" + sql_int(o_.item_class_id);
  // Otherwise an id of 0 or below sets no department or employee condition.
  if (o_.query_by_manager) {
    sql += parts_.dept_emp;
  } else {
    if (o_.department_id > 0) sql += " and FDepartment=" + sql_int(o_.department_id);
    if (o_.employee_id > 0) sql += " and FEmployee=" + sql_int(o_.employee_id);
  }
  sql += parts_.rights;
  if (o_.currency_id > 0) sql += " and FCurrencyID=" + sql_int(o_.currency_id);
  // With include_not_audit, any document whose status flag 16 is clear is kept; otherwise only
  // documents with flag 1 set are kept.
  sql += o_.include_not_audit ? " and ( FStatus & 16 )=0 " : " and ( FStatus & 1 )=1 ";
  // Without checks, documents with no foreign remainder are dropped. With receive bills included,
  // kinds 5, 6, 15, 16, 9 and 8 stay whatever their remainder.
  if (!o_.include_check) {
    sql += o_.include_receive_bill
               ? " and ( (FType not in(5,6,15,16,9,8) and FRemainAmountFor<>0) or (FType in(5,6,15,16,9,8)) ) "
               : " and FRemainAmountFor<>0 ";
  }
  // With by_date the document date is bounded here; otherwise statement bounds the computed
  // finance date on an outer select.
  if (o_.by_date) sql += " and FDate>=" + sql_date(o_.date_from) + " and FDate<=" + sql_date(o_.date_to);
  // The fourth argument is true when no single currency was chosen, that is, when currency_id is
  // below 1.
  sql += amount_bound_conditions(o_.amount_from, o_.amount_to, o_.bill_amount, o_.currency_id < 1, kLegacyAmountBounds);
  // Each side admits its own list of kinds; 9 and 101 appear on both lists.
  sql += parts_.arp ? " and FType in(1,3,5,11,13,15,8,9,101) " : " and FType in(2,4,6,12,14,16,9,101) ";
  sql += parts_.company;
  sql += " ) c ";
  return sql;
}

// The batch drops the table if it exists, then creates it with select into: one row per
// FContactID, summing the checked local and foreign amounts.
std::string LegacyStmtSql::checks_before_start(const std::string& table) const {
  std::string sql = " if exists (select * from sysobjects where id = object_id(N'[dbo].[" + table +
                    "]') and OBJECTPROPERTY(id, N'IsUserTable') = 1) ";
  sql += "\r\n drop table [dbo].[" + table + "] ";
  sql += " ; ";
  sql += " select FContactID,sum(FCheckAmount) as FCheckAmount,";
  sql += " sum(FCheckAmountFor) as FCheckAmountFor into " + table + " ";
  sql += " from t_rp_newcheckinfo c ";
  sql += " join t_item i on c.fcustomer=i.fitemid ";
  // Strictly before date_from, so checks dated on the start day fall inside the period.
  sql += " where FRP=" + side() + " and FCheckDate<" + sql_date(o_.date_from);
  if (o_.item_class_id > 0) sql += " and c.FItemClassID=" + sql_int(o_.item_class_id);
  // The c-aliased department/employee filter is used because the check table is aliased c here.
  sql += check_scope_conditions(o_, parts_.dept_emp_c);
  sql += " group by c.FContactID ";
  return sql;
}

// Empty strings skip a bound; unlike the customer bounds, a string of spaces still sets one.
std::string LegacyStmtSql::item_filter() const {
  std::string sql;
  if (!o_.item_from.empty()) sql += " and f4.FNumber>='" + sql_escape(o_.item_from) + "'";
  if (!o_.item_to.empty()) sql += " and f4.FNumber<='" + sql_escape(o_.item_to) + "'";
  return sql;
}

// The item lines are joined to documents of the contacts in range only: the
// invoice lines by c.FInvoiceID, the initial-data lines by c.FBegID. Each
// derived table keeps the lines of those invoices alone, and its settled
// sums group only their entries (the invoice is a grouping column).
std::string LegacyStmtSql::item_joins() const {
  // ids lists the contacts in range. When it is empty no restriction is built, and the derived
  // tables cover all invoices.
  const std::string filter = item_filter();
  const std::string ids = contact_ids_in_range(o_);
  // Yields a subselect of the given document id column over those contacts, or empty text when
  // there are none.
  const auto documents_of_range = [&](const char* column) {
    return ids.empty() ? std::string()
                       : std::string("select ") + column + " from t_rp_contact where FCustomer in(" + ids + ")";
  };
  const std::string invoices = documents_of_range("FInvoiceID");
  const std::string initial = documents_of_range("FBegID");
  // Turns that subselect into a condition led by where or and, or into nothing.
  const auto lines_of = [](const char* lead, const char* column, const std::string& documents) {
    return documents.empty() ? std::string() : std::string(lead) + column + " in(" + documents + ")";
  };
  std::string sql;
  // The arp side joins the sale tables and the other side joins the purchase tables. In each, s
  // serves c rows with FICImport 1 and f serves rows with FICImport 0, limited to kinds 3 and 13
  // or 4 and 14.
  if (parts_.arp) {
    sql +=
        " left outer join (select f1.FNote FNote,f1.FInterID FInterID,f3.fname fname,f4.fmodel "
        "fmodel,f6.fname FMeasureUnitName, ";
    sql += "f2.fprice fprice,f2.fqty fquantity,f5.FcheckQuantity FcheckQuantity,";
    // Tax is added only for FTranType 80, and 86 adds 0. Multiplying by FExchangeRate turns the
    // foreign amount into the local one.
    sql += "(f2.famount+case f1.FTranType when 86 then 0 when 80 then f2.FTaxAmount end)*f1.FExchangeRate famount, ";
    sql += "(f2.famount+case f1.FTranType when 86 then 0 when 80 then f2.FTaxAmount end) FAmountFor, ";
    sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor from icsale f1,";
    sql += "icsaleentry f2,t_item f3,t_icitem f4,t_measureunit f6,";
    // f5 sums checked quantity and checked amounts per invoice and item. The left join keeps lines
    // that have no check entries, with null sums.
    sql += "(select f02.FInterID finvoiceid,f02.FItemID fproductid,";
    sql += "sum(f01.Fcheckquantity ) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
    sql += "sum(f01.fcheckAmountFor) FRAmountFor from icsaleentry f02 ";
    sql += "left join t_rp_checkEntry f01 on f01.finvoiceid=f02.FInterID ";
    sql += "and f02.fentryid=f01.fentryid" + lines_of(" where ", "f02.FInterID", invoices) +
           " group by f02.FInterID,f02.FItemID) f5 ";
    sql += "Where f1.FInterID = f2.FInterID And f2.FItemID = f3.FItemID ";
    sql += "And f2.FItemID = f4.FItemID and f1.FInterID=f5.FInvoiceID ";
    sql += "and f2.FItemID=f5.fproductid and f2.funitid=f6.fmeasureunitid ";
    // The item number filter and the range restriction are the last conditions of the derived
    // table before it is joined to c.
    sql += filter + lines_of(" and ", "f1.FInterID", invoices) +
           ") s on c.FInvoiceID=s.FInterID and c.FICImport=1 and c.ftype in(3,13) ";

    sql +=
        "left outer join (select f1.FExplanation FExplanation,f1.FInvoiceID FInvoiceID,f3.fname fname,f4.fmodel "
        "fmodel,f6.fname FMeasureUnitName,";
    sql += "f2.fprice fprice,f2.fquantity fquantity,f5.FcheckQuantity FcheckQuantity,";
    sql += "f2.famountIncludeTax famount,f2.famountIncludeTaxFor FAmountFor, ";
    sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor from stinvoice f1,";
    sql += "stinvoicedetail f2,t_item f3,t_icitem f4,t_measureunit f6,";
    sql += "(select f02.finvoiceid finvoiceid,f02.fproductid fproductid,";
    sql += "sum(f01.Fcheckquantity ) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
    sql += "sum(f01.fcheckAmountFor) FRAmountFor from stinvoicedetail f02 ";
    sql += "left join t_rp_checkEntry f01 on f01.finvoiceid=f02.finvoiceid ";
    sql += "and f02.fDetailid=f01.fentryid" + lines_of(" where ", "f02.finvoiceid", invoices) +
           " group by f02.finvoiceid,f02.fproductid) f5 ";
    sql += "Where f1.finvoiceid = f2.finvoiceid And f2.fproductID = f3.FItemID ";
    sql += "And f2.fproductID = f4.FItemID and f1.FInvoiceID=f5.FInvoiceID ";
    sql += "and f2.fproductid=f5.fproductid and f2.funitid=f6.fmeasureunitid ";
    sql += filter + lines_of(" and ", "f1.FInvoiceID", invoices) +
           ") f on c.finvoiceid=f.finvoiceid and c.FICImport=0 and c.ftype in(3,13)  ";
  } else {
    sql +=
        " left outer join (select f1.FNote FNote,f1.FInterID FInterID,f3.fname fname,f4.fmodel "
        "fmodel,f6.fname FMeasureUnitName, ";
    sql += "f2.fprice fprice,f2.fqty fquantity,f5.FcheckQuantity FcheckQuantity,";
    // Purchase lines always add their tax.
    sql += "(f2.famount+f2.FTaxAmount)*f1.FExchangeRate famount,(f2.famount+f2.FTaxAmount) FAmountFor, ";
    sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor from ICPurChase f1,";
    sql += "ICPurChaseEntry f2,t_item f3,t_icitem f4,t_measureunit f6,";
    sql += "(select f02.FInterID finvoiceid,f02.FItemID fproductid,";
    sql += "sum(f01.Fcheckquantity ) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
    sql += "sum(f01.fcheckAmountFor) FRAmountFor from ICPurChaseEntry f02 ";
    sql += "left join t_rp_checkEntry f01 on f01.finvoiceid=f02.FInterID ";
    sql += "and f02.fentryid=f01.fentryid" + lines_of(" where ", "f02.FInterID", invoices) +
           " group by f02.FInterID,f02.FItemID) f5 ";
    sql += "Where f1.FInterID = f2.FInterID And f2.FItemID = f3.FItemID ";
    sql += "And f2.FItemID = f4.FItemID and f1.FInterID=f5.FInvoiceID ";
    sql += "and f2.FItemID=f5.fproductid and f2.funitid=f6.fmeasureunitid ";
    sql += filter + lines_of(" and ", "f1.FInterID", invoices) +
           ") s on c.FInvoiceID=s.FInterID and c.FICImport=1 and c.ftype in(4,14)  ";

    sql +=
        " left outer join (select f1.FExplanation FExplanation,f1.FInvoiceID FInvoiceID,f3.fname fname,f4.fmodel "
        "fmodel,f6.fname FMeasureUnitName,";
    sql += "f2.fprice fprice,f2.fquantity fquantity,f5.FcheckQuantity FcheckQuantity,";
    sql += "f2.famountIncludeTax famount,f2.famountIncludeTaxFor FAmountFor, ";
    sql +=
        " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor from ICPurBill f1,ICPurEntry f2,t_item f3,t_icitem "
        "f4,t_measureunit f6,";
    sql += "(select f02.finvoiceid finvoiceid,f02.fproductid fproductid,";
    sql += "sum(f01.Fcheckquantity ) FcheckQuantity,sum(f01.fcheckAmount) ";
    sql += "FRAmount,sum(f01.fcheckAmountFor) FRAmountFor from ICPurEntry f02 ";
    sql += "left join t_rp_checkEntry f01 on f01.finvoiceid=f02.finvoiceid ";
    sql += "and f02.fentryid=f01.fentryid" + lines_of(" where ", "f02.finvoiceid", invoices) +
           " group by f02.finvoiceid,f02.fproductid) f5 ";
    sql += "Where f1.finvoiceid = f2.finvoiceid And f2.fproductID = f3.FItemID ";
    sql += "And f2.fproductID = f4.FItemID and f1.FInvoiceID=f5.FInvoiceID ";
    sql += "and f2.fproductid=f5.fproductid and f2.funitid=f6.fmeasureunitid ";
    sql += filter + lines_of(" and ", "f1.FInvoiceID", invoices) +
           ") f on c.finvoiceid=f.finvoiceid and c.FICImport=0 and c.ftype in(4,14) ";
  }
  // Initial-data invoices, both sides.
  sql +=
      "left outer join (select f1.FExplanation FExplanation,f1.FID FInvoiceID,f3.fname fname,f4.fmodel "
      "fmodel,f6.fname FMeasureUnitName,";
  sql += "f2.fprice fprice,f2.fquantity fquantity,f5.FcheckQuantity FcheckQuantity,";
  sql += "f2.famountIncludeTax famount,f2.famountIncludeTaxFor FAmountFor, ";
  sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor from t_rpbegdata f1,";
  sql += "t_rpbegdetail f2,t_item f3,t_icitem f4,t_measureunit f6,";
  sql += "(select f02.finvoiceid finvoiceid,f02.fproductid fproductid,";
  sql += "sum(f01.Fcheckquantity ) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
  sql += "sum(f01.fcheckAmountFor) FRAmountFor from t_rpbegdetail f02 ";
  sql += "left join t_rp_checkEntry f01 on f01.finvoiceid=f02.finvoiceid ";
  // Only check entries with ftype above 20 count against initial-data lines.
  sql += "and f02.fDetailid=f01.fentryid and f01.ftype>20" + lines_of(" where ", "f02.finvoiceid", initial) +
         " group by f02.finvoiceid,f02.fproductid) f5 ";
  sql += "Where f1.fid = f2.finvoiceid And f2.fproductID = f3.FItemID ";
  sql += "And f2.fproductID = f4.FItemID and f1.FID=f5.FInvoiceID ";
  sql += "and f2.fproductid=f5.fproductid and f2.funitid=f6.fmeasureunitid ";
  sql += filter + lines_of(" and ", "f1.FID", initial);
  // h joins on FBegID for rows with FIsInit 1 and the side's invoice kinds.
  sql += parts_.arp ? ") h on c.fbegid=h.finvoiceid and c.FIsInit=1 and c.ftype in(3,13)  "
                    : ") h on c.fbegid=h.finvoiceid and c.FIsInit=1 and c.ftype in(4,14)  ";
  return sql;
}

std::string LegacyStmtSql::ordering(bool paired, const char* alias) const {
  // The contact number follows the name, so that two contacts of one name
  // never interleave.
  const std::string a = alias;
  // Without pairing, rows sort by name and contact number, or by contact number alone when
  // sort_by_number is set, then by date and document number. The contract number is a sort key
  // only in number order with contract_no set. Paired orders insert FRPNumber, FCheckID and
  // FActualType ahead of the date.
  if (!paired) {
    if (!o_.sort_by_number)
      return " order by " + a + ".FName," + a + ".FCustomerNumber,  " + a + ".FDate," + a + ".FNumber ";
    return o_.contract_no
               ? " order by " + a + ".FCustomerNumber," + a + ".FContractNo," + a + ".FDate," + a + ".FNumber "
               : " order by " + a + ".FCustomerNumber," + a + ".FDate," + a + ".FNumber ";
  }
  if (!o_.sort_by_number) {
    return " order by " + a + ".FName," + a + ".FCustomerNumber, " + a + ".FRPNumber," + a + ".FCheckID," + a +
           ".FActualType, " + a + ".FDate," + a + ".FNumber ";
  }
  return o_.contract_no ? " order by " + a + ".FCustomerNumber," + a + ".FContractNo," + a + ".FRPNumber," + a +
                              ".FCheckID, " + a + ".FActualType, " + a + ".FDate," + a + ".FNumber "
                        : " order by " + a + ".FCustomerNumber," + a + ".FRPNumber," + a + ".FCheckID," + a +
                              ".FActualType, " + a + ".FDate," + a + ".FNumber ";
}

// The FDate of kind 8 comes from the bad-debt record. FFincDate comes from the bill for kinds 1
// and 2 unless FICImport is set, from ICSale for kind 3 and from ICPurchase for kind 4; other
// kinds use the document date.
std::string LegacyStmtSql::statement(bool paired) const {
  std::string sql = " select ";
  sql += " c.FAmount,c.FAmountFor,c.FRemainAmount,c.FIsBad,c.FCurrencyID, ";
  // Paired columns are listed only when document_query(true) selects them.
  if (paired) sql += "c.FRPNumber , c.FCheckID, c.FActualType,";
  if (parts_.show_detail) sql += kItemColumns;
  sql += " c.FType,(case c.FType when 8 then bad.FDate else c.FDate end) FDate,c.FNumber,c.FCustomerNumber, ";
  sql += " (case c.FType when 1 then (case c.FICImport when 0 then x1.FFincDate else c.FDate end) ";
  sql += " when 2 then (case c.FICImport when 0 then x1.FFincDate else c.FDate end) ";
  sql += " when 3 then p.FFincDate ";
  sql += " when 4 then q.FFincDate ";
  sql += " else c.FDate end) FFincDate,";
  sql += " c.FInvoiceID,c.FRPBillID,c.FBillID,c.FContractNo, ";
  sql += " c.FIsInit,c.FICImport,c.FName,c.fcustomer, ";
  sql += " v.FNumber FVchNumber , ";
  sql += " v.FGroupID ,c.FRemainAmountFor,c.FPre,  ";
  // Initial remainders and discounts become 0 when no row joins.
  sql += " isnull(b.FRemainAmount,0) FInitAmount,";
  sql += " isnull(b.FRemainAmountFor,0) FInitAmountFor, ";
  sql += " isnull(r.FSettleDiscount,0) FDiscountAmount,isnull(r.FSettleDiscountFor,0) FDiscountAmountfor,";
  sql += " c.FExplanation ";
  sql += " from " + document_query(paired);
  if (parts_.show_detail) sql += item_joins();
  sql += " left outer join (select FBillID,FSettleDiscount,FSettleDiscountFor from t_rp_newreceivebill ) r";
  sql += " on c.FBillID=r.FBillID ";
  sql += " left outer join (select  FBillID,FFincDate from t_rp_arpbill ) x1  on c.FRPBillID=x1.FBillID ";
  sql += " left outer join (select  FInterID,FFincDate from ICSale) p  on c.FinvoiceID=p.FInterID ";
  sql += " left outer join (select  FInterID,FFincDate from ICPurchase) q  on c.FinvoiceID=q.FInterID ";
  // Each kind 8 row is matched to its bad-debt record through the same number, invoice id and bill
  // id, to supply its date.
  sql +=
      " left join (select bad1.FDate,bad2.Fnumber FBadNumber,bad2.FInvoiceID,bad2.FRPBillID,bad2.FBegID from  "
      "t_rp_newBadDebt bad1 join t_rp_contact bad2 ";
  sql +=
      " on bad1.FContactID=bad2.fid ) bad on c.Fnumber=bad.Fbadnumber and c.FInvoiceID=bad.FInvoiceID and "
      "c.FRPBillID=bad.FRPBillID  and c.FType=8 ";
  sql += " left outer join (select FNumber,FGroupID,FVoucherID from t_voucher) v ";
  sql += " on c.FVoucherID=v.FVoucherID ";
  sql += " left outer join (select FRemainAmountFor,FRemainAmount,FID from t_rpbegdata) b ";
  sql += " on c.FBegID=b.FID ";
  // With pairing, rows whose FAmountFor is null are dropped.
  if (paired) sql += " where not  c.FAmountFor is null ";
  // With by_date the document date was already filtered in document_query. Otherwise the whole
  // select is wrapped as x6 so the computed finance date can be bounded, and the ordering names
  // x6.
  if (o_.by_date) return sql + ordering(paired, "c");
  return "select * from ( " + sql + " )x6 where   x6.FFincDate>=" + sql_date(o_.date_from) +
         "  and x6.FFincDate<=" + sql_date(o_.date_to) + ordering(paired, "x6");
}

}  // namespace qomar::statements
