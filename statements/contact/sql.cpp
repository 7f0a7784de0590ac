/*
 * Builds the SQL text of the contact statement from the options and from the parts the caller
 * prepares. statement() unions the documents of the date range (document_select over
 * document_query, plus item_joins in detail mode), one opening row per contact and, with
 * bBillRemainAmount, the in-range settlements of earlier documents, then orders the whole.
 * document_query and opening_balance join the check-sum tables #tmpArContStmbak and #tmpArContStm
 * by fixed name, so check_sum_table must have built both first. The pairing methods build, count,
 * test and extend the table named in parts.pairing_table, which document_query joins in paired
 * mode.
 */
#include "statements/contact/sql.h"

#include <utility>

#include "frame/sql_literals.h"
#include "platform/text.h"
#include "statements/common/amount_bounds.h"
#include "statements/common/check_scope.h"

namespace qomar::statements {

namespace {

// The open amount is the document's amount (an opening document's remaining
// amount, b) less its checks up to the day (t).
constexpr AmountBoundSql kContactAmountBounds = {
    .billed_local_from = " and c.FAmount>=",
    .billed_local_to = " and c.FAmount<=",
    .billed_foreign_from = " and c.FAmountFor>=",
    .billed_foreign_to = " and c.FAmountFor<=",
    .open_local_from =
        " and ((case c.FIsInit when 1 then b.FRemainAmount else c.FAmount end)-isnull(t.FCheckAmount,0))>=",
    .open_local_to =
        " and ((case c.FIsInit when 1 then b.FRemainAmount else c.FAmount end)-isnull(t.FCheckAmount,0))<=",
    .open_foreign_from =
        " and ((case c.FIsInit when 1 then b.FRemainAmountFor else c.FAmountFor end)-isnull(t.FCheckAmountFor,0))>=",
    .open_foreign_to =
        " and ((case c.FIsInit when 1 then b.FRemainAmountFor else c.FAmountFor end)-isnull(t.FCheckAmountFor,0))<=",
};

using frame::sql_date;
using frame::sql_escape;
using frame::sql_int;

constexpr const char* kCrLf = "\r\n";

// A bound of only spaces counts as absent; a bound that is used is escaped as given, spaces
// included.
bool is_blank(const std::string& text) { return trim(text).empty(); }

// The financial date of a document of `table` by its type; `init` is the
// alias of its initial data.
std::string finc_date_case(const std::string& table, const std::string& init) {
  auto line = [&](int type, const char* source) {
    return " when " + std::to_string(type) + " then (Case " + table + ".FIsInit when 1 then " + init +
           ".FFincDate else  " + source + ".FFincDate end)";
  };
  // The case expression is left open: each caller appends its own further when branches or else
  // and the closing end, and must join x1, p, q and r as the sources. For type 3 on alias c with
  // init b, for example, this yields when 3 then (Case c.FIsInit when 1 then b.FFincDate else
  // p.FFincDate end).
  std::string sql = " (case " + table + ".FType  ";
  for (int type : {1, 2, 11, 12}) sql += line(type, "x1");
  for (int type : {3, 13}) sql += line(type, "p");
  for (int type : {4, 14}) sql += line(type, "q");
  for (int type : {5, 6, 15, 16}) sql += line(type, "r");
  return sql;
}

}  // namespace

// Returns the subquery of contact ids within CustomerNumberFrom and CustomerNumberTo, or an empty
// string when both are blank, which every caller takes as no restriction. A lower bound of A100
// alone gives select FItemID from t_item where 1=1 and FNumber >= 'A100'.
std::string contact_ids_in_range(const ContactStmtOptions& o) {
  std::string bounds;
  if (!is_blank(o.customer_from)) bounds += " and FNumber >= '" + sql_escape(o.customer_from) + "'";
  if (!is_blank(o.customer_to)) bounds += " and FNumber <= '" + sql_escape(o.customer_to) + "'";
  return bounds.empty() ? std::string() : "select FItemID from t_item where 1=1" + bounds;
}

// Wraps that subquery as an and condition on the given column, or returns empty, so it can be
// appended to any where clause unconditionally.
std::string contact_in_range(const ContactStmtOptions& o, const char* column) {
  const std::string ids = contact_ids_in_range(o);
  return ids.empty() ? std::string() : std::string(" and ") + column + " in(" + ids + ")";
}

// Columns for document rows joined to the pairing table d. A receipt (types 5, 6, 15 and 16) that
// pairs with several invoices (FCount>1) shows the amount settled on the invoice of its row;
// otherwise it shows its own settled amount. A receipt's remaining amount is 0 on a row tied to an
// invoice, and FRAmt on the unsettled-rest row, which has FRPID 0. Other documents keep their own
// amount, and stored_remaining picks between their stored and their computed open remaining
// amount.
std::string ContactStmtSql::paired_columns(bool stored_remaining) {
  const char* receipt = "(case when  c.FType=5 or c.FType=6 or c.FType=15 or c.ftype=16 ";
  std::string sql;
  sql += receipt;
  sql += "  then  (case when d.FCount>1 then d.FAmt else d.FRamt end)";
  sql += "  Else c.FAmount";
  sql += " end) FAmount,";
  sql += " (case when  c.FType=5 or c.FType=6 or c.FType=15 or c.ftype=16";
  sql += "  then  (case when d.FCount>1 then d.FAmtFor else d.FRamtFor end)";
  sql += "  Else c.FAmountFor";
  sql += " end) FAmountFor,";
  sql += receipt;
  sql += "  then  (case when d.FRPID>0 then 0 else d.FRamt end)";
  sql += stored_remaining
             ? "  Else c.FRemainAmount"
             : "  Else (case c.FIsInit when 1 then b.FRemainAmount else c.FAmount end)-isnull(t.FCheckAmount,0)";
  sql += " end) FRemainAmount,";
  sql += receipt;
  sql += "  then  (case when d.FRPID>0 then 0 else d.FRamtFor end)";
  sql +=
      stored_remaining
          ? "  Else c.FRemainAmountFor"
          : "  Else (case c.FIsinit when 1 then b.FRemainAmountFor else c.FAmountFor end)-isnull(t.FCheckAmountFor,0)";
  sql += " end) FRemainAmountFor,";
  // A receipt row paired with an invoice sorts under that invoice's number; a receipt row with no
  // invoice gets a constant text, so all such rows sort together.
  sql +=
      " (case when  c.FType=5 or c.FType=6 or c.FType=15 or c.ftype=16  then  (case when d.FRPID>0 then d.FRPNumber "
      "else ( case when d.FRPID=0 then 'zzzzz' else 'zzzzz' end) end)  Else c.FNumber    end) FRPNumber, ";
  // FCheckID is 0 for other documents and for receipt rows tied to an invoice. For the remaining
  // receipt rows the inner case yields Null, and the pairing row's FCheckID is used instead, or 0
  // when there is no pairing row.
  sql +=
      "  isnull((case when  c.FType=5 or c.FType=6 or c.FType=15 or c.ftype=16  then  (case when d.FRPID>0 then 0 "
      "else null end)  else 0 end),isnull(d.FCheckID,0)   )  FCheckID, ";
  // Initial-data kinds 11 to 16 sort as 1 to 6; 15 gives 5, for example, so an invoice sorts
  // before a receipt that carries its number.
  sql += " (case when c.FType>10 then c.FType-10 else c.FType end) FActualType,";
  return sql;
}

namespace {

// Unpaired columns: the document's own amounts, and its open amount through DateTo. For opening
// documents (FIsInit 1) that open amount is the initial remaining amount, less the checks from t.
constexpr const char* kPlainColumns =
    "c.FAmount,c.FAmountFor,((case c.FIsinit when 1 then b.FRemainAmount else c.FAmount end)-isnull(t.FCheckAmount,0)) "
    "FRemainAmount,((case c.FIsInit when 1 then b.FRemainAmountFor else c.FAmountFor end)-isnull(t.FCheckAmountFor,0))"
    "FRemainAmountFor,";

// Item columns in detail mode, taken from the initial-data lines h when FIsInit is 1 and from the
// invoice lines s otherwise; item_joins joins both. The remaining amount and quantity are the
// line's own less what was settled through DateTo, and the price and remaining quantity are
// rounded to the item's own decimals. An invoice whose lines are all filtered out still comes back
// once, with these columns Null.
constexpr const char* kItemColumns =
    "case c.FIsInit when 1 then h.FAmount else s.FAmount End FAmountIC ,"
    "case c.FIsInit when 1 then h.FAmountFor else s.FAmountFor End FAmountForIC,"
    "case c.FIsInit when 1 then h.FAmount-(isnull(h.FRAmount,0)) else s.FAmount-(isnull(s.FRAmount,0)) End "
    "FRemainAmountIC,"
    "case c.FIsInit when 1 then h.FAmountFor-(isnull(h.FRAmountFor,0)) else s.FAmountFor-(isnull(s.FRAmountFor,0)) "
    "End FRemainAmountForIC,"
    "case c.FIsInit when 1 then h.fname else s.fname End FInvName,"
    "case c.FIsInit when 1 then h.fmodel else  s.fmodel End Fmodel,"
    "case c.FIsInit when 1 then h.fmeasureunitname else s.fmeasureunitname End fmeasureunitname,"
    "case c.FIsInit when 1 then round(h.FPrice,h.FPriceScale) else round(s.FPrice,s.FPriceScale) End Fprice,"
    "case c.FIsInit when 1 then h.FQuantity else  s.FQuantity End FQuantity,"
    "case c.FIsInit when 1 then round((h.FQuantity-isnull(h.FCheckQuantity,0)),h.FQtyScale) else "
    "round((s.FQuantity-isnull(s.FCheckQuantity,0)),s.FQtyScale) End FRemainQuantity,";

}  // namespace

ContactStmtSql::ContactStmtSql(const ContactStmtOptions& options, ContactStmtParts parts)
    : o_(options), parts_(std::move(parts)) {}

// The FRP value of the statement's own side, and of the other side, whose transferred checks also
// count.
std::string ContactStmtSql::side() const { return parts_.arp ? "1" : "0"; }
std::string ContactStmtSql::other_side() const { return parts_.arp ? "0" : "1"; }

// The same contact number bounds as contact_ids_in_range, as bare conditions for a t_item subquery
// that already has where 1=1.
std::string ContactStmtSql::contact_bounds() const {
  std::string sql;
  if (!is_blank(o_.customer_from)) sql += " and FNumber >= '" + sql_escape(o_.customer_from) + "'";
  if (!is_blank(o_.customer_to)) sql += " and FNumber <= '" + sql_escape(o_.customer_to) + "'";
  return sql;
}

// Creates, in one batch, a table of check amounts summed per document (FContactID), dropping any
// table of that name first. It counts checks of this side and transferred checks of the other
// side. With strict it takes checks dated before the date, for the opening balance at DateFrom;
// otherwise it takes checks through the date, for open amounts at DateTo. The item-class and
// check-scope filters apply, but the table is not limited to the contact range.
std::string ContactStmtSql::check_sum_table(const Date& date, const std::string& table, bool strict) const {
  std::string sql = " if exists (select * from sysobjects where id = object_id(N'[dbo].[" + table +
                    "]') and OBJECTPROPERTY(id, N'IsUserTable') = 1) ";
  sql += kCrLf;
  sql += " drop table [dbo].[" + table + "] ";
  sql += " ; ";
  sql += " select FContactID,sum(FCheckAmount) as FCheckAmount,";
  sql += " sum(FCheckAmountFor) as FCheckAmountFor into " + table + " from t_rp_newcheckinfo c ";
  sql += " join t_rp_contact d on c.FContactID=d.FID";
  sql += " join t_item i on c.fcustomer=i.fitemid ";
  sql += " where (c.FRP=" + side() + " or(c.FRP=" + other_side() + " and c.FTransfer>0))";
  sql += kCrLf;
  sql += (strict ? " and c.FCheckDate<" : " and c.FCheckDate<=") + sql_date(date);
  if (o_.item_class_id > 0) sql += " and d.FItemClassID=" + sql_int(o_.item_class_id);
  sql += check_scope_conditions(o_, parts_.dept_emp_c);
  sql += " group by c.FContactID ";
  return sql;
}

// The documents of this side as a derived table aliased c. Contact bounds, access, item class,
// department or manager scope, currency, status, remaining-amount and amount filters all apply
// here. columns picks either the paired amount columns, which need the pairing table join, or the
// plain ones.
std::string ContactStmtSql::document_query(DocumentColumns columns) const {
  const bool paired = columns == DocumentColumns::kPaired;
  std::string sql = " ( ";
  sql +=
      " select c.FID,c.fcustomer,c.FType,c.FPre,c.FBegID,c.FInvoiceID,c.FRPBillID,c.FBillID,c.FContractNo,"
      "c.FExplanation,";
  sql += paired ? paired_columns(false) : std::string(kPlainColumns);
  sql += " c.FIsBad,c.FCurrencyID,c.FICImport,c.FVoucherID,";
  sql += " c.FIsInit,c.FDate,c.FNumber,i.FName,i.FNumber FCustomerNumber   from t_RP_Contact c ";
  sql += " inner join (select FNumber,FName,FItemID from t_item where 1=1 " + contact_bounds() +
         " ) i  on c.FCustomer=i.FItemID ";
  // The check sums through DateTo, which check_sum_table builds under this name before the
  // statement runs.
  sql += " left join #tmpArContStmbak t on c.FID=t.FContactID";
  sql += " left join t_rpbegData b on c.FbegID=b.FID";
  sql += parts_.access_from;
  if (paired) {
    // Joined only for receipts; other documents get Null pairing columns, and paired_columns gives
    // them their own amounts instead.
    sql += " left join  " + parts_.pairing_table + "  d ";
    sql += " on c.FType in(5,6,15,16) and c.FID=d.FReceiveID ";
  }
  sql += " where c.FRP=" + side();
  sql += contact_in_range(o_, "c.FCustomer");
  sql += parts_.access_where;
  if (o_.item_class_id > 0) sql += " and c.FItemClassID=" + sql_int(o_.item_class_id);
  if (o_.query_by_manager) {
    sql += parts_.dept_emp;
  } else {
    if (o_.department_id > 0) sql += " and c.FDepartment=" + sql_int(o_.department_id);
    if (o_.employee_id > 0) sql += " and c.FEmployee=" + sql_int(o_.employee_id);
  }
  if (o_.currency_id > 0) sql += " and c.FCurrencyID=" + sql_int(o_.currency_id);
  // Without bIncludeNotAudit a document needs bit 1 of FStatus set; with it, any document whose
  // bit 16 is clear is kept.
  sql += o_.include_not_audit ? " and ( c.FStatus & 16 )=0 " : " and ( c.FStatus & 1 )=1 ";
  // With bBillRemainAmount and without bIncludeCheck, only open documents are kept. With receipt
  // bills, documents other than receipts and types 8 and 9 need a nonzero stored FRemainAmountFor,
  // while those kinds always stay. Without receipt bills, a document stays when its computed open
  // foreign amount or its stored local remaining amount is nonzero; types 8 and 9 and bad debts
  // are dropped.
  if (o_.bill_remain_amount && !o_.include_check) {
    if (o_.include_receive_bill) {
      sql += " and ((c.FType not in(5,6,15,16,9,8) and c.FRemainAmountFor<>0) or (c.FType in(5,6,15,16,9,8)) ) ";
    } else {
      sql +=
          " and ((((case c.FIsInit when 1 then b.FRemainAmountFor else c.FAmountFor end)-isnull(t.FCheckAmountFor,0))"
          "<>0)or(c.FRemainAmount<>0)) and c.FType not in(8,9) and c.FIsBad<>1 ";
    }
  }
  sql +=
      amount_bound_conditions(o_.amount_from, o_.amount_to, o_.bill_amount, o_.currency_id < 1, kContactAmountBounds);
  // The document kinds of each side; 9 and 101 appear on both.
  sql += parts_.arp ? " and c.FType in(1,3,5,11,13,15,8,9,101) " : " and c.FType in(2,4,6,12,14,16,9,101) ";
  sql += parts_.company;
  sql += " ) c ";
  return sql;
}

// Creates the pairing table with SELECT INTO, so the table must not exist yet. Each settlement row
// of a receipt of this side (a) is joined to every invoice-side row of the same settlement (b).
// One receipt settled against two invoices therefore gives two rows, both with the receipt's FRAmt
// and each with its own invoice's FAmt. A receipt with no invoice in its settlement gets FRPID 0,
// an empty number and FAmt 0. Both counts start at 0 for pairing_count.
std::string ContactStmtSql::pairing_create() const {
  const std::string& name = parts_.pairing_table;
  std::string sql =
      "select a.FID as FCheckID,a.FContactID as FReceiveID,a.FCheckAmount FRAmt,a.FCheckAmountFor FRAmtFor,";
  sql +=
      "        isnull(b.FContactID,0) as FRPID, isnull(b.FNumber,'') FRPNumber,isnull(b.FCheckAmount,0) "
      "FAmt,isnull(b.FCheckAmountFor,0) FAmtFor,";
  sql += "        0 as FRCount,0 as FCount into " + name + " From";
  sql += " (select c.FID,c.FContactID,c.FCheckAmount,c.FCheckAmountFor";
  sql += " from t_Rp_newcheckinfo c";
  sql += " join t_rp_contact d on c.FContactID=d.fid";
  sql += " where d.frp=" + side() + " and c.FTransfer  not in(2,3) ";
  sql += " and c.FPreToPre=0 ";
  sql += "  and d.ftype in";
  sql += parts_.arp ? "(5,15)" : "(6,16)";
  sql += settlements_of_range("c.FID");
  sql += ") a";
  sql += " left Join";
  sql += " (select c.FID,c.FContactID,c.FCheckAmount,c.FCheckAmountFor,d.FNumber ";
  sql += " from t_Rp_newcheckinfo c";
  sql += " join t_rp_contact d on c.FContactID=d.fid";
  sql += " where d.frp=" + side() + " and d.ftype in";
  sql += parts_.arp ? "(1,3,11,13)" : "(2,4,12,14)";
  // Joined by settlement to the receipts' rows, which hold only these.
  sql += settlements_of_range("c.FID");
  sql += ") b";
  sql += "     on a.FID=b.FID";
  return sql;
}

// The pairings are read only for documents of the contacts in range: by the
// receipt (FReceiveID) or the invoice (FRPID) of a settlement. Each count
// groups the rows of one settlement (FCheckID), so keeping the settlements
// that touch a document in range, whole, keeps every row read and its counts.
std::string ContactStmtSql::settlements_of_range(const char* settlement_column) const {
  const std::string ids = contact_ids_in_range(o_);
  if (ids.empty()) return {};
  return std::string(" and ") + settlement_column +
         " in(select FID from t_rp_newcheckinfo where FContactID in(select FID from t_rp_contact where FCustomer in(" +
         ids + ")))";
}

// For example, one settlement of receipts R1 and R2 against invoices I1 and I2 gives four rows,
// each with FRCount 2 and FCount 2, so pairing_test_over counts them as many-to-many. One receipt
// against two invoices gives FRCount 1 and FCount 2.
std::string ContactStmtSql::pairing_count() const {
  const std::string& name = parts_.pairing_table;
  // Each row's count of rows with its settlement and document, and with its
  // settlement and receipt: one grouped pass per count rather than a count
  // per row, which grows with the square of the settlements. A row whose key
  // holds a NULL matches no group and keeps its 0, as the count would give.
  std::string sql = " update  a  set FRCount=b.FRows from " + name +
                    " a join (select FRPID,FCheckID,count(*) FRows from " + name +
                    " group by FRPID,FCheckID) b on b.FRPID=a.FRPID and b.FCheckID=a.FCheckID";
  sql += ";";
  sql += " update  a  set FCount=b.FRows from " + name + " a join (select FReceiveID,FCheckID,count(*) FRows from " +
         name + " group by FReceiveID,FCheckID) b on b.FReceiveID=a.FReceiveID and b.FCheckID=a.FCheckID";
  return sql;
}

// Counts the documents of `documents` that are the receipt or the invoice of a pairing row with
// both counts above 1. The text is followed directly by where, so it must end in the alias c.
// ReceiptPairing keeps pairing in force only on a count of 0.
std::string ContactStmtSql::pairing_test_over(const std::string& documents) const {
  const std::string& name = parts_.pairing_table;
  std::string sql = " select count(*) from " + documents;
  sql += "where c.fid in(select freceiveid as FID from " + name + " where FRCount>1 and FCount>1 ";
  sql += "         union select FRPID as FID from " + name + " where FRCount>1 and FCount>1 )";
  return sql;
}

// Adds one row per receipt of this side that has an unsettled rest, with FCheckID and FRPID 0 and
// both counts 1. It then evens out the amounts of receipts paired with several invoices.
std::string ContactStmtSql::pairing_add_unsettled() const {
  const std::string& name = parts_.pairing_table;
  // Pairs with settled invoices stay: dropping them would drop the receipt's
  // amount from the statement and change its closing balance, where pairing
  // only changes how the rows are shown. The unsettled rest of a receipt
  // comes as a row of its own.
  std::string sql =
      " insert into " + name + "(FCheckID,FReceiveID,FRAmt,FRAmtFor,FRPID,FAmt,FAmtFor,FRCount,FCount,FRPNumber) ";
  sql += " select 0,FID,FRemainAmount,FRemainAmountFor,0,0,0,1,1,'' from t_rp_contact ";
  sql += " where FRP=" + side() + " and FType in";
  sql += parts_.arp ? "(5,15)" : "(6,16)";
  // A local-only rest (an exchange adjustment) counts as well.
  sql += " and (FRemainAmountFor<>0 or FRemainAmount<>0) ";
  // These rows are read only by receipts of the contacts in range.
  sql += contact_in_range(o_, "FCustomer");
  // A receipt shown under several invoices shows the invoices' settled
  // amounts; the difference to its own (an exchange difference in local
  // currency) goes on its last pair, so that its rows add up to the receipt.
  sql += " ; update a set FAmt=a.FAmt+(a.FRAmt-s.FAmt),FAmtFor=a.FAmtFor+(a.FRAmtFor-s.FAmtFor) from " + name +
         " a join (select FReceiveID,FCheckID,max(FRPID) FRPID,sum(FAmt) FAmt,sum(FAmtFor) FAmtFor from " + name +
         " where FCount>1 group by FReceiveID,FCheckID) s on a.FReceiveID=s.FReceiveID and a.FCheckID=s.FCheckID"
         " and a.FRPID=s.FRPID where a.FCount>1";
  return sql;
}

// Returns a bare condition on the item number of alias f4, without a leading and, or empty when
// neither bound is set; callers prefix and or where. A lower bound A alone gives f4.FNumber>='A'.
std::string ContactStmtSql::item_filter() const {
  const std::string& lower = o_.item_from;
  const std::string& upper = o_.item_to;
  if (!lower.empty() && !upper.empty()) {
    return "(f4.FNumber>='" + sql_escape(lower) + "' and f4.FNumber<='" + sql_escape(upper) + "')";
  }
  if (!lower.empty()) return " f4.FNumber>='" + sql_escape(lower) + "'";
  if (!upper.empty()) return " f4.FNumber<='" + sql_escape(upper) + "'";
  return {};
}

// The item lines are joined to documents of the contacts in range only: the
// invoice lines by c.FInvoiceID, the initial-data lines by c.FBegID. Each
// derived table keeps the lines of those invoices alone, its settled sums
// group only their settlement entries (the invoice is a grouping column),
// and the settlement dates are read only for the settlements of those
// invoices' entries.
std::string ContactStmtSql::item_joins() const {
  // Joins s, the invoice lines of this side, and h, the initial-data lines, each as a left outer
  // join with one row per line; this is how detail mode splits an invoice into several rows. Each
  // of them carries f5, the settled quantity and amounts of the line's item, summed over
  // settlements dated through DateTo.
  const std::string filter = item_filter();
  const std::string to = sql_date(o_.date_to);
  const std::string ids = contact_ids_in_range(o_);
  // The documents as the joins below take them, by kind: a settlement entry
  // of another kind names no invoice (0), and would read every settlement.
  const std::string kinds = parts_.arp ? "(3,13)" : "(4,14)";
  // Empty when no contact bounds are set; every filter built from it is then empty too, and the
  // joins read all lines.
  const auto documents_of_range = [&](const char* column, const std::string& condition) {
    return ids.empty()
               ? std::string()
               : std::string("select ") + column + " from t_rp_contact where FCustomer in(" + ids + ")" + condition;
  };
  const std::string invoices = documents_of_range("FInvoiceID", " and FType in" + kinds);
  const std::string initial = documents_of_range("FBegID", " and FIsInit=1 and FType in" + kinds);
  const auto lines_of = [](const char* column, const std::string& documents) {
    return documents.empty() ? std::string() : std::string(" and ") + column + " in(" + documents + ")";
  };
  // Limits the distinct settlements read for their dates to those with an entry that names one of
  // the given invoices.
  const auto checks_of = [](const std::string& documents) {
    return documents.empty() ? std::string()
                             : " where FID in(select FID from t_rp_checkEntry where FInvoiceID in(" + documents + "))";
  };
  std::string sql;
  if (parts_.arp) {
    sql += " left outer join (select f1.fsalestyle,f1.FNote FNote,f2.FInterID FInterID,f3.FName FName,";
    sql +=
        " f4.FModel FModel,F4.FNumber,f6.FName FMeasureUnitName, f4.FPricedecimal FPriceScale,f4.FQtyDecimal "
        "FQtyScale,";
    sql += " f2.FAuxTaxPrice*(1-f2.FDisCountRate/100) FPrice,f2.FAuxQty FQuantity,f5.FCheckQuantity FCheckQuantity,";
    // For the listed transaction types the amounts include tax. FAmountFor comes from the line
    // amount and FAmount from the standard amount, and they feed the foreign and local item
    // amounts.
    sql +=
        " (case f1.FTranType when 80 then f2.FAmountIncludeTax when 602 then f2.FAmountIncludeTax else FAmount end) "
        "FAmountFor, ";
    sql +=
        " (case f1.FTranType when 80 then f2.FStdAmountIncludeTax when 602 then f2.FStdAmountIncludeTax else "
        "FStdAmount end) FAmount, ";
    sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor from  ICSaleEntry f2 ";
    sql += " left join ICSale f1 on f2.FInterID = f1.FInterID ";
    sql += " left join t_item f3 on f2.FItemID = f3.FItemID ";
    sql += " left join t_icitem f4 on f2.FItemID = f4.FItemID ";
    sql += " left join t_measureunit f6 on f2.funitid=f6.fmeasureunitid ";
    sql += " Left join (select f02.FInterID finvoiceid,f02.FItemID fproductid,";
    sql += " sum(f01.Fcheckquantity ) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
    sql += " sum(f01.fcheckAmountFor) FRAmountFor from ICSaleEntry f02 ";
    sql += " join t_rp_checkEntry f01 on f01.finvoiceid=f02.FInterID and f02.fEntryid=f01.fEntryid ";
    sql += " join(select Distinct FID,FCheckDate from  t_rp_newcheckinfo" + checks_of(invoices) +
           ") f03 on f01.FID=f03.FID ";
    // Only settlement entries of types 1 and 3 dated through DateTo count toward the settled sums.
    sql += " where f01.FType in(1,3) and f03.FCheckDate<=" + to;
    sql += lines_of("f02.FInterID", invoices);
    sql += "  group by f02.FInterID,f02.FItemID) f5 ";
    sql += " on  f2.FInterID=f5.FInvoiceID and  f2.FItemID=f5.fproductid  ";
    sql += " where  f1.fsalestyle not in (100,20298)  ";
    if (!filter.empty()) sql += " and  " + filter;
    sql += lines_of("f2.FInterID", invoices);
    // ICSale lines attach only to documents of types 3 and 13.
    sql += ") s on c.FInvoiceID=s.FInterID and c.FType in(3,13) ";

    // The h subquery opens here with side-specific columns and continues after the branch with the
    // columns both sides share.
    sql += " left outer join (select f1.FExplanation FExplanation,f1.FID FInvoiceID,f3.fname fname,";
    sql +=
        " f4.fmodel fmodel,f4.FNumber,f6.fname FMeasureUnitName,f4.FPricedecimal FPriceScale,f4.FQtyDecimal "
        "FQtyScale,";
  } else {
    sql +=
        " left outer join (select f1.fpostyle,f1.FNote FNote,f2.FInterID FInterID,f3.fname fname,f4.fmodel "
        "fmodel,f6.fname FMeasureUnitName,";
    sql +=
        " f2.FAuxTaxPrice*(1-f2.FDisCountRate/100) FPrice,f2.FAuxQty FQuantity,f5.FcheckQuantity "
        "FcheckQuantity,f4.FPricedecimal FPriceScale,f4.FQtyDecimal FQtyScale,";
    sql +=
        " (case f1.FTranType when 75 then f2.FAmountIncludeTax when 604 then f2.FAmountIncludeTax else f2.FAmount "
        "end) FAmountFor, ";
    sql +=
        " (case f1.FTranType when 75 then f2.FStdAmountIncludeTax when 604 then f2.FStdAmountIncludeTax else "
        "f2.FStdAmount end)FAmount, ";
    sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor from ICPurChaseEntry f2";
    sql += " left join ICPurChase f1 on f2.FInterID = f1.FInterID";
    sql += " left join t_item f3 on f2.FItemID = f3.FItemID";
    sql += " left join t_icitem f4 on f2.FItemID = f4.FItemID";
    sql += " left join t_measureunit f6 on f2.funitid=f6.fmeasureunitid";
    sql += " left join (select f02.FInterID finvoiceid,f02.FItemID fproductid,";
    sql += " sum(f01.Fcheckquantity ) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
    sql += " sum(f01.fcheckAmountFor) FRAmountFor from ICPurChaseEntry f02 ";
    sql += " join t_rp_checkEntry f01 on f01.finvoiceid=f02.FInterID and f02.fEntryid=f01.fEntryid ";
    sql += " join (select Distinct FID,FCheckDate from  t_rp_newcheckinfo" + checks_of(invoices) +
           ") f03 on f01.FID=f03.FID ";
    sql += "  where f01.FType in(2,4) and f03.FCheckDate<=" + to;
    sql += lines_of("f02.FInterID", invoices);
    sql += "  group by f02.FInterID,f02.FItemID) f5 ";
    sql += "  on  f2.FInterID=f5.FInvoiceID and f2.FItemID=f5.fproductid ";
    sql += " where f1.fpostyle<>251 ";
    if (!filter.empty()) sql += " and  " + filter;
    sql += lines_of("f2.FInterID", invoices);
    sql += ") s on c.FInvoiceID=s.FInterID and c.ftype in(4,14)  ";

    sql += " left outer join (select f1.FExplanation FExplanation,f1.FID FInvoiceID,";
    sql +=
        " f3.FNumber,f3.fname fname,f4.fmodel fmodel,f6.fname FMeasureUnitName,f4.FPricedecimal "
        "FPriceScale,f4.FQtyDecimal FQtyScale,";
  }
  // Lines of initial-data invoices.
  sql += " f2.fprice fprice,f2.fquantity fquantity,f5.FcheckQuantity FcheckQuantity,";
  sql += " f2.famountIncludeTax famount,f2.famountIncludeTaxFor FAmountFor, ";
  sql += " f5.FRAmount FRAmount,f5.FRAmountFor FRAmountFor from  t_rpbegdetail f2 ";
  sql += " left join t_rpbegdata f1 on  f2.finvoiceid=f1.fid ";
  sql += " left join t_item f3 on  f2.fproductID = f3.FItemID ";
  sql += " left join t_icitem f4  on f2.fproductID = f4.FItemID ";
  sql += " left join t_measureunit f6 on f2.funitid=f6.fmeasureunitid ";
  sql += " Left join (select f02.finvoiceid finvoiceid,f02.fproductid fproductid,";
  sql += " sum(f01.Fcheckquantity ) FcheckQuantity,sum(f01.fcheckAmount) FRAmount,";
  sql += " sum(f01.fcheckAmountFor) FRAmountFor from t_rpbegdetail f02 ";
  sql += " join t_rp_checkEntry f01 on f01.finvoiceid=f02.finvoiceid and f02.fDetailid=f01.fEntryid ";
  sql += " join (select Distinct FID,FCheckDate from  t_rp_newcheckinfo" + checks_of(initial) +
         ") f03 on f01.FID=f03.FID ";
  // Initial-data settlements are entries of type 21 when arp is set and of type 22 otherwise,
  // again dated through DateTo.
  sql += std::string(" where f01.FType=") + (parts_.arp ? "21" : "22") + " and f03.FCheckDate<=" + to;
  sql += lines_of("f02.finvoiceid", initial);
  sql += "  group by f02.finvoiceid,f02.fproductid) f5 ";
  sql += " on f2.finvoiceid=f5.FInvoiceID and f2.fproductid=f5.fproductid  ";
  if (!filter.empty()) sql += " where  " + filter;
  // Without an item filter a where 1=1 is added, so the range condition, which begins with and,
  // has a clause to join.
  if (!initial.empty()) sql += (filter.empty() ? " where 1=1" : "") + lines_of("f2.finvoiceid", initial);
  // Initial-data lines attach only to opening documents (FIsInit 1), through FBegID.
  sql += parts_.arp ? ") h on c.fbegid=h.finvoiceid and c.FIsInit=1 and c.ftype in(3,13)  "
                    : ") h on c.fbegid=h.finvoiceid and c.FIsInit=1 and c.ftype in(4,14)  ";
  return sql;
}

// Selects the statement columns of each document in the same order that opening_balance and
// earlier_settlements use, since UNION ALL matches columns by position, not by name. It adds the
// discount and financial date of receipt bills (r), and the financial dates of bills and invoices
// (x1, p, q). It also adds the bad-debt record of type 8 rows (bad), the voucher (v) and the
// initial data (b).
std::string ContactStmtSql::document_select(bool paired, bool shown) const {
  std::string sql = " select ";
  sql +=
      " c.FAmount,c.FAmountFor,c.FRemainAmountFor,c.FRemainAmount,isnull(bad.FAmount,0) "
      "FBadAmount,c.FIsBad,c.FCurrencyID, ";
  // Without shown pairing the sort columns are constants, which keeps the same column list for the
  // union.
  sql += shown ? "c.FRPNumber , c.FCheckID, c.FActualType," : " '' FRPNumber ,  0 FCheckID, 0 FActualType,";
  if (parts_.show_detail) sql += kItemColumns;
  // A type 8 row takes both of its dates from the matched bad-debt record.
  sql += " c.FType,(case c.FType when 8 then bad.FDate else c.FDate end)FDate,c.FNumber,c.FCustomerNumber, ";
  sql += finc_date_case("c", "b");
  sql += " when 8 then bad.FDate ";
  sql += " else c.FDate end) FFincDate,";
  sql += " c.FInvoiceID,c.FRPBillID,c.FBillID,c.FBegID,c.FContractNo, ";
  sql += " c.FIsInit,c.FICImport,c.FName,c.fcustomer, ";
  sql += " v.FNumber FVchNumber , ";
  sql += " v.FGroupID ,c.FPre,  ";
  sql += " isnull(b.FRemainAmount,0) FInitAmount,";
  sql += " isnull(b.FRemainAmountFor,0) FInitAmountFor, ";
  sql += " isnull(r.FSettleDiscount,0) FDiscountAmount,isnull(r.FSettleDiscountFor,0) FDiscountAmountfor,";
  sql += " c.FExplanation ";
  sql += " from ";
  sql += document_query(paired ? DocumentColumns::kPaired : DocumentColumns::kPlain);
  if (parts_.show_detail) sql += item_joins();
  sql += " left outer join (select FBillID,FSettleDiscount,FSettleDiscountFor,FFincDate from t_rp_newreceivebill ) r";
  sql += " on c.FBillID=r.FBillID ";
  sql += " left outer join (select  FBillID,FFincDate from t_rp_arpbill ) x1  on c.FRPBillID=x1.FBillID ";
  sql += " left outer join (select  FInterID,FFincDate from ICSale) p  on c.FinvoiceID=p.FInterID ";
  sql += " left outer join (select  FInterID,FFincDate from ICPurchase) q  on c.FinvoiceID=q.FInterID ";
  sql +=
      " left join (select bad1.FDate,bad2.Fnumber FBadNumber,bad2.FInvoiceID,bad2.FRPBillID,bad2.FBegID,"
      "bad1.FAmount,bad1.FAmountFor FBadAmountFor,bad1.FVoucherID ";
  sql += "  from  t_rp_newBadDebt bad1 join t_rp_contact bad2 on bad1.FContactID=bad2.fid ) bad  ";
  // The bad-debt record matches a type 8 row by number, invoice, bill, foreign amount and voucher.
  // Other rows get Null there, and so FBadAmount 0 through isnull.
  sql += " on c.FNumber=bad.FBadNumber and c.FInvoiceID=bad.FInvoiceID and c.FRPBillID=bad.FRPBillID ";
  sql += " and c.FAmountFor=bad.FBadAmountFor and c.FVoucherID=bad.FVoucherID and c.FType=8 ";
  sql += " left outer join (select FNumber,FGroupID,FVoucherID from t_voucher) v ";
  sql += " on c.FVoucherID=v.FVoucherID ";
  sql += " left outer join (select FRemainAmountFor,FRemainAmount,FID,FFIncDate from t_rpbegdata) b ";
  sql += " on c.FBegID=b.FID ";
  // In paired mode a receipt with no row in the pairing table gets a Null FAmountFor from
  // paired_columns, and is left out here.
  if (paired) sql += " where not  c.FAmountFor is null ";
  return sql;
}

// Constant item columns for the opening row in detail mode, in the same order as kItemColumns, so
// the union keeps one column list.
std::string ContactStmtSql::made_item_columns() const {
  if (!parts_.show_detail) return {};
  return "0 FAmountIC,0 FAmountForIC,0 FRemainAmountIC,0 FRemainAmountForIC,'' FInvName,"
         "''Fmodel,'' fmeasureunitname,0 Fprice,0 FQuantity,0 FRemainQuantity,";
}

// Builds one row per contact holding its balance before DateFrom, over the documents dated before
// it (by FDate, or by the financial date when bFDate is off). Invoices add and receipts subtract
// their amount less the checks in #tmpArContStm, which are dated before DateFrom. For example, an
// invoice of 1000 with 300 checked and an unchecked receipt of 200 give 500. A contact with no
// earlier document gets no row.
std::string ContactStmtSql::opening_balance() const {
  const std::string from = sql_date(o_.date_from);
  auto branch = [](const char* amount, const char* checks) {
    const std::string a = amount;
    const std::string h = checks;
    // Types not listed give Null, which sum skips, so they add nothing.
    std::string sql = "         case ";
    sql += "             when c.ftype>=1  and c.ftype<=4  then " + a + "-isnull(" + h + ",0) ";
    sql += "             when c.ftype>=11  and c.ftype<=14  then " + a + "-isnull(" + h + ",0) ";
    sql += "             when c.ftype=100  then " + a + " ";
    sql += "             when c.ftype=101  then -" + a + " ";
    sql += "             when (c.ftype>=5  and c.ftype<=6) or (c.ftype>=15  and c.ftype<=16)  then -(" + a +
           "-isnull(" + h + ",0)) ";
    sql += "         End ";
    return sql;
  };
  // Documents taken over from initial data count their initial remaining
  // amount; the module's own initial-data kinds (11-16) count only then.
  auto own = [](const char* amount, const char* checks) {
    const std::string a = amount;
    const std::string h = checks;
    std::string sql = "         case ";
    sql += "             when c.ftype>=1  and c.ftype<=4  then " + a + "-isnull(" + h + ",0) ";
    sql += "             when c.ftype=100  then " + a + " ";
    sql += "             when c.ftype=101  then -" + a + " ";
    sql += "             when c.ftype>=5  and c.ftype<=6  then -(" + a + "-isnull(" + h + ",0)) ";
    sql += "         End ";
    return sql;
  };
  std::string inner = " select i.FNumber FCustomerNo,i.FName FCustomerName,c.FCustomer FCustomer, sum(case c.fisinit ";
  inner += "     when 1 then  " + branch("b.FRemainAmountFor", "h.fcheckamountfor");
  inner += "     when 0 then  " + own("c.FAmountFor", "h.fcheckamountfor");
  inner += "    end)  FEndBalFor,";
  inner += " sum(case c.fisinit ";
  inner += "     when 1 then  " + branch("b.FRemainAmount", "h.fcheckamount");
  inner += "     when 0 then  " + own("c.FAmount", "h.fcheckamount");
  inner += "    end)  FEndBal ";
  inner += "  From  ";
  if (o_.by_date) {
    inner += " t_rp_contact c";
  } else {
    // The stored FFincDate of the document is left out of the derived
    // table, which takes the financial date by the document's type instead.
    inner += "(select * from (";
    inner +=
        " select d.FID,d.FRP,d.FType,d.FIsInit,d.FBegID,d.FCustomer,d.FItemClassID,d.FDepartment,d.FEmployee,"
        "d.FCurrencyID,d.FAmount,d.FAmountFor,d.FStatus,d.FIsBad,d.FDate,";
    inner += finc_date_case("d", "t");
    inner += " else d.FDate end) FFincDate ";
    inner += "  from t_rp_contact d ";
    inner += "  left join t_rpbegData t on d.FBegID=t.FID ";
    inner += " left  join (select FBillID,FFincDate from t_rp_newreceivebill ) r on d.FBillID=r.FBillID ";
    inner += " left outer join (select  FBillID,FFincDate from t_rp_arpbill ) x1  on d.FRPBillID=x1.FBillID ";
    inner += " left outer join (select  FInterID,FFincDate from icsale) p  on d.FinvoiceID=p.FInterID ";
    inner += " left outer join (select  FInterID,FFincDate from ICpurchase) q  on d.FinvoiceID=q.FInterID ";
    // In this mode the financial-date filter applies inside the derived table; the outer where
    // adds the FDate test only in the by-date mode.
    inner += ")x2  where x2.FFincDate<" + from + ")c ";
  }
  inner += " inner join (select * from t_item  where  1=1" + contact_bounds() + ")i on c.FCustomer=i.FItemID ";
  // Initial data is joined only for opening documents, so the sums read b only where FIsInit is 1.
  inner += " left join t_rpbegdata b on c.FIsInit=1 and c.FBegID=b.FID ";
  inner += " left join #tmpArContStm h on c.FID=h.FContactID ";
  // The opening rows are restricted like the document rows.
  inner += parts_.access_from;
  inner += " where c.FRP=" + side();
  inner += contact_in_range(o_, "c.FCustomer");
  if (o_.by_date) inner += " and c.FDate<" + from;
  inner += parts_.access_where;
  if (o_.item_class_id > 0) inner += " and c.FItemClassID=" + sql_int(o_.item_class_id);
  if (o_.query_by_manager) {
    inner += parts_.dept_emp_c;
  } else {
    if (o_.department_id > 0) inner += " and c.FDepartment=" + sql_int(o_.department_id);
    if (o_.employee_id > 0) inner += " and c.FEmployee=" + sql_int(o_.employee_id);
  }
  if (o_.currency_id > 0) inner += " and c.FCurrencyID=" + sql_int(o_.currency_id);
  inner += o_.include_not_audit ? " and ( c.FStatus & 16 )=0 " : " and ( c.FStatus & 1 )=1 ";
  // Bad debts and types 8 and 9 never enter the opening balance.
  inner += " and c.FIsBad<>1  and c.FType<>8 and c.FType<>9";
  inner += parts_.company;
  inner += " group by c.FCustomer,i.FNumber,i.FName";

  std::string sql = " select ";
  sql +=
      " 0 FAmount,0 FAmountFor,a.FEndBalFor FRemainAmountFor,a.FEndBal FRemainAmount,0 FBadAmount,0 FIsBad,0 "
      "FCurrencyID,'' FRPNumber, 0 FCheckID, 0 FActualType,";
  sql += made_item_columns();
  // Marker values are FType -1, FPre -3 and FIsInit 3, the highest FIsInit of any row, so ordering
  // by FIsInit descending puts this row first for its contact. Its dates are Null, so statement()
  // adds it after the date-range filter.
  sql += " -1 FType,null  FDate,'' FNumber,a.FCustomerNo FCustomerNumber,null FFincDate,";
  sql += " 0 FInvoiceID,0 FRPBillID,0 FBillID, 0 FBegID,'' FContractNo, ";
  sql += " 3 FIsInit,0 FICImport, a.FCustomerName  FName,a.FCustomer FCustomer, ";
  sql += " ''FVchNumber,0 FGroupID ,-3 FPre,0 FInitAmount,0 FInitAmountFor, ";
  sql += " 0 FDiscountAmount,0 FDiscountAmountfor,";
  sql += " '' FExplanation ";
  sql += " from (" + inner + ")a";
  return sql;
}

// Used only with bBillRemainAmount, and gives one row per contact. The row sums the settlements
// dated within the range against documents dated before DateFrom (by FDate, or by the financial
// date when bFDate is off). Checks on invoice kinds count negative and checks on receipt kinds
// count positive; other kinds get a Null factor and add nothing. For example, 200 settled within
// the range on an earlier invoice gives -200.
std::string ContactStmtSql::earlier_settlements() const {
  const std::string from = sql_date(o_.date_from);
  const std::string to = sql_date(o_.date_to);
  std::string inner =
      "select  c.FNumber,c.FName,c.FCustomer,(case when ((c.ftype>=1  and c.ftype<=4) or(c.ftype>=11  and "
      "c.ftype<=14))  then -1 ";
  inner += kCrLf;
  inner += " when ((c.ftype>=5 and c.ftype<=6) or(c.ftype>=15  and c.ftype<=16)) then 1 end) FBillType,";
  inner += kCrLf;
  inner += " isnull(c.FCheckAmountFor,0) FCheckAmountFor,isnull(c.FCheckAmount,0) FCheckAmount ";
  inner +=
      " from(select c.FContactID,d.FType,c.FCustomer,i.FNumber,i.FName,sum(isnull(c.FCheckAmount,0)) "
      "FCheckAmount,sum(isnull(c.FCheckAmountFor,0)) FCheckAmountFor ";
  inner += "      from t_rp_newcheckinfo c";
  if (o_.by_date) {
    inner += " join t_rp_contact d on c.FContactID=d.FID";
  } else {
    // The computed financial date is exposed as FDate, so the d.FDate test below compares
    // financial dates in this mode.
    inner += " join (select t.FID,t.FType,t.FStatus,(case t.FType  ";
    inner += " when 1 then (Case t.FIsInit when 1 then b.FFincDate else  x1.FFincDate end)";
    inner += " when 2 then (case t.FIsInit when 1 then b.FFincDate  else  x1.FFincDate end)";
    inner += " when 11 then b.FFincDate  when 12 then  b.FFincDate ";
    inner += " when 3 then (case t.FIsInit when 1 then b.FFincDate  else p.FFincDate end)";
    inner += " when 4 then (case t.FIsInit when 1 then b.FFincDate  else q.FFincDate  end)";
    inner += " when 13 then b.FFIncDate when 14 then b.FFincDate ";
    inner += " when 5 then (case t.FIsInit when 1 then b.FFincDate  else r.FFincDate  end)";
    inner += " when 6 then (case t.FIsInit when 1 then b.FFincDate  else r.FFincDate end)";
    inner += " when 15 then b.FFincDate  when 16 then  b.FFincDate";
    inner += " else t.FDate end) FDate ";
    inner += "  from t_rp_contact t ";
    inner += " left  join (select FBillID,FFincDate from t_rp_newreceivebill ) r on t.FBillID=r.FBillID ";
    inner += " left  join (select FID,FFincDate  from  t_rpbegData) b on t.FBegID=b.FID ";
    inner += " left outer join (select  FBillID,FFincDate from t_rp_arpbill ) x1  on t.FRPBillID=x1.FBillID ";
    inner += " left outer join (select  FInterID,FFincDate from icsale) p  on t.FinvoiceID=p.FInterID ";
    inner += " left outer join (select  FInterID,FFincDate from ICpurchase) q  on t.FinvoiceID=q.FInterID ";
    inner += " )d  on c.FContactID=d.FID";
  }
  inner += "      join (select * from t_item  where  1=1";
  inner += kCrLf;
  if (!is_blank(o_.customer_from)) inner += " and FNumber >= '" + sql_escape(o_.customer_from) + "'" + kCrLf;
  if (!is_blank(o_.customer_to)) inner += " and FNumber <= '" + sql_escape(o_.customer_to) + "'" + kCrLf;
  inner += " )i on c.FCustomer=i.FItemID";
  // The settlements are restricted like the document rows.
  inner += parts_.access_from;
  inner += " where (c.FRP=" + side() + " or(c.FRP=" + other_side() + " and c.FTransfer>0))";
  inner += kCrLf;
  inner += "  and c.FCheckDate>=" + from + kCrLf;
  inner += " and c.FCheckDate<=" + to + kCrLf;
  inner += " and d.FDate<" + from + kCrLf;
  inner += parts_.access_where;
  inner += parts_.company;
  if (o_.item_class_id > 0) inner += " and c.FItemClassID=" + sql_int(o_.item_class_id) + kCrLf;
  if (o_.query_by_manager) {
    inner += parts_.dept_emp_c;
  } else {
    if (o_.department_id > 0) inner += " and c.FDepartment=" + sql_int(o_.department_id) + kCrLf;
    if (o_.employee_id > 0) inner += " and c.FEmployee=" + sql_int(o_.employee_id) + kCrLf;
  }
  if (o_.currency_id > 0) inner += " and c.FCurrencyID=" + sql_int(o_.currency_id) + kCrLf;
  // Audit status is tested on the document d, not on the settlement.
  inner += o_.include_not_audit ? " and ( d.FStatus & 16 )=0 " : " and ( d.FStatus & 1 )=1 ";
  inner += kCrLf;
  inner += " group by c.FContactID,d.FType,i.FNumber,i.FName,c.FCustomer)c";

  // Sums the signed checks of each contact into one local and one foreign amount.
  std::string middle = "select x.FNumber,x.FName,x.FCustomer,isnull(sum(x.FCheckAmount*x.FBillType),0)FCheckAmount, ";
  middle += "isnull(sum(x.FCheckAmountFor*x.FBillType),0)FCheckAmountFor from( " + inner +
            ") x group by x.FNumber,x.FName,x.FCustomer";

  std::string sql = " select ";
  sql += kCrLf;
  sql += " 0 FAmount,0 FAmountFor,a.FCheckAmountFor FRemainAmountFor,";
  sql += kCrLf;
  sql += "a.FCheckAmount FRemainAmount,0 FBadAmount,0 FIsBad,0 FCurrencyID,'' FRPNumber, 0 FCheckID, 0 FActualType,";
  sql += kCrLf;
  if (parts_.show_detail) {
    sql += "0 FAmountIC,0 FAmountForIC,0 FRemainAmountIC,0 FRemainAmountForIC,'' FInvName,";
    sql += kCrLf;
    sql += "''Fmodel,'' fmeasureunitname,0 Fprice,0 FQuantity,0 FRemainQuantity,";
    sql += kCrLf;
  }
  // Marker values are FType -2, FPre -2 and FIsInit 2, so this row sorts after the opening row and
  // before documents whose FIsInit is 0 or 1.
  sql += " -2 FType,null  FDate,'' FNumber,a.FNumber FCustomerNumber,null FFincDate,";
  sql += kCrLf;
  sql += " 0 FInvoiceID,0 FRPBillID,0 FBillID, 0 FBegID,'' FContractNo, ";
  sql += kCrLf;
  sql += " 2 FIsInit,0 FICImport, a.FName  FName,a.FCustomer FCustomer, ";
  sql += kCrLf;
  sql += " ''FVchNumber,0 FGroupID ,-2 FPre,0 FInitAmount,0 FInitAmountFor, ";
  sql += kCrLf;
  sql += " 0 FDiscountAmount,0 FDiscountAmountfor,";
  sql += " '' FExplanation ";
  sql += " from (" + middle + " ) a ";
  return sql;
}

std::string ContactStmtSql::ordering(bool shown) const {
  // The contact number follows the name, so that two contacts of one name
  // never interleave.
  if (!shown) {
    if (!o_.sort_by_number) return " order by FName,FCustomerNumber, FDate,FNumber ";
    return o_.contract_no ? " order by FCustomerNumber,FIsInit Desc,FContractNo,FDate,FNumber "
                          : " order by FCustomerNumber,FIsInit Desc,FDate,FNumber ";
  }
  if (!o_.sort_by_number) {
    return " order by FName,FCustomerNumber, FIsInit desc,FRPNumber,FCheckID,FActualType, FDate,FNumber ";
  }
  return o_.contract_no ? " order by FCustomerNumber,FIsInit desc,FContractNo,FCheckID, FActualType, FDate,FNumber "
                        : " order by FCustomerNumber,FIsInit desc,FRPNumber,FCheckID,FActualType, FDate,FNumber ";
}

// The document rows are filtered by date inside x6, by FDate or by the financial date as bFDate
// picks. The opening and earlier-settlement rows, whose dates are Null, are unioned after that
// filter, and the order by applies to the whole union.
std::string ContactStmtSql::statement(bool paired, bool shown) const {
  std::string sql = "select * from ( " + document_select(paired, shown) + " )x6 where ";
  if (o_.by_date) {
    sql += "  x6.FDate>=" + sql_date(o_.date_from) + "  and x6.FDate<=" + sql_date(o_.date_to);
  } else {
    sql += "  x6.FFincDate>=" + sql_date(o_.date_from) + "  and x6.FFincDate<=" + sql_date(o_.date_to);
  }
  sql += " union all " + opening_balance();
  if (o_.bill_remain_amount) sql += " union all " + earlier_settlements();
  sql += ordering(shown);
  return sql;
}

}  // namespace qomar::statements
