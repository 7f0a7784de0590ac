/*
 * Builds the document layout's two statements: one on current remaining amounts, the other on
 * amounts rebuilt at the report date from #tempArCheck. Both end in kDocumentOrder, and
 * DocumentRows relies on that order. It merges consecutive rows of one customer, type and number,
 * and it closes subtotals on a change of customer or tag, so each group, customer and document
 * must stay contiguous.
 */
#include "aging/document/sql.h"

#include "aging/common/contact_filter.h"
#include "frame/rights_filter.h"
#include "frame/sql_literals.h"

namespace qomar::aging {

using frame::sql_date;
using frame::sql_int;

namespace {

// Customer, then the documents by date; c.FID keeps the plan lines of one
// document together.
constexpr const char* kDocumentOrder = "i.FNumber,c.FCustomer, c.FDate,c.FISinit Desc,c.FType,c.FNumber,c.FID  ";

// With a sum group, FSumTag leads the order so each tag's rows stay together; DocumentRows closes
// a group at every tag change.
std::string current_order(const ContactAgeOptions& o) {
  if (o.sum_group == SumGroup::None) return std::string(" order by ") + kDocumentOrder;
  return std::string(" order by FSumTag,  ") + kDocumentOrder;
}

// The at-date statement orders by the joined company info's region or trade column instead of
// FSumTag.
std::string at_date_order(const ContactAgeOptions& o) {
  switch (o.sum_group) {
    case SumGroup::Region: return std::string(" order by r.FRegion,") + kDocumentOrder;
    case SumGroup::Trade: return std::string(" order by r.FTrade,") + kDocumentOrder;
    case SumGroup::None: break;
  }
  return std::string(" order by ") + kDocumentOrder;
}

// The contact, department and employee rights filters on alias c are appended before the where
// clause.
std::string rights_joins(const frame::CDataSource& ds) {
  return frame::BuildRightsFilter(ds, frame::kRightsContact, "c", true) +
         frame::BuildRightsFilter(ds, frame::kRightsDepartment, "c", true) +
         frame::BuildRightsFilter(ds, frame::kRightsEmployee, "c", true);
}

// The receivable credit side is written "in(5,15 )" here.
std::string document_side_filter(bool arp, bool debit, bool all) {
  // Only the receivable credit side, with all unset, is written here; every other case goes to
  // side_filter.
  if (arp && !debit && !all) return " and c.FType in(5,15 ) ";
  return side_filter(arp, debit, all);
}

}  // namespace

std::string document_current_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp) {
  const ContactScope& s = o.scope;
  // Any currency id other than 0 makes the foreign remaining amount the one tested against zero.
  const bool foreign = s.currency_id != 0;
  std::string sql;
  switch (o.date_mode) {
    case AgeDateMode::Document:
      sql =
          " select c.FID,c.FRemainAmount,c.FRemainAmountFor, c.FIsinit,c.FCustomer, c.FDate ,c.FDate FRPDate ,"
          "c.FNumber,c.FType, i.FName FCustomerName, i.FNumber FCustomerNumber,c.FPre,c.FContractNo,"
          "c.FExplanation ";
      break;
    case AgeDateMode::Due:
      // In due-date mode each payment-plan line of t_RP_RPDetail is its own row, with its
      // remaining amount and due date as FRPDate. A document without plan lines falls back to its
      // own values through isnull.
      sql =
          " select c.FID,isnull(e.FRemainAmount,c.FRemainAmount) FRemainAmount,"
          "isnull(e.FRemainAmountFor,c.FRemainAmountFor) FRemainAmountFor,c.FIsinit,c.FCustomer,  c.FDate ,"
          "isnull(e.FDate,c.FDate) FRPDate ,"
          "c.FNumber,c.FType, i.FName FCustomerName,i.FNumber FCustomerNumber,c.FPre ,c.FContractNo,"
          "c.FExplanation  ";
      break;
    case AgeDateMode::Voucher:
      // Initial entries age from the beginning data's FFincDate, all others from their voucher's
      // date.
      sql =
          " select c.FID,c.FRemainAmount,c.FRemainAmountFor, c.FIsinit,c.FCustomer, c.FDate ,"
          "(case c.FIsinit when 1 then x.FFincDate else v.FDate end) FRPDate ,c.FNumber,c.FType,"
          " i.FName FCustomerName,i.FNumber FCustomerNumber,c.FPre,c.FContractNo,c.FExplanation   ";
      break;
  }
  sql += tag_column(o.sum_group);
  sql += " from t_RP_Contact c  join t_item i on c.FCustomer=i.FItemID ";
  if (o.date_mode == AgeDateMode::Due) sql += " left join t_RP_RPDetail e on  c.FID=e.FOrgID ";
  if (o.date_mode == AgeDateMode::Voucher) {
    sql += " left join t_voucher v on  c.FVoucherID=v.FVoucherID  left join t_rpbegData x on  c.FbegID=x.FID ";
  }
  if (o.sum_group != SumGroup::None) sql += " left join  vw_rp_companyinfo r on  c.FCustomer=r.FItemID ";
  sql += rights_joins(ds);
  sql += " where 1=1  ";
  if (o.date_mode == AgeDateMode::Due) {
    sql += foreign ? " and isnull(e.FRemainAmountFor,c.FRemainAmountFor)<>0 "
                   : " and isnull(e.FRemainAmount,c.FRemainAmount)<>0 ";
  }
  sql += " and c.FDate<=" + sql_date(o.date_to);
  sql += audit_condition(s.include_not_audit);
  if (o.date_mode == AgeDateMode::Voucher) sql += " and(c.FVoucherID>0 or c.FIsInit=1)";
  if (s.item_class_id > 0) sql += " and c.FItemClassID=" + sql_int(s.item_class_id);
  sql += dept_emp_condition(s);
  if (s.currency_id > 0) sql += " and c.FCurrencyID=" + sql_int(s.currency_id);
  // The document's own remaining amount must also be nonzero, so in due mode a plan line needs
  // itself and its document open.
  sql += foreign ? " and c.FRemainAmountFor<>0 " : " and c.FRemainAmount<>0 ";
  sql += document_side_filter(arp, o.debit, o.all) + BuildBillTypeFilter(o.bill_type);
  sql += number_and_company(ds, s);
  return sql + current_order(o);
}

std::string document_at_date_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp) {
  const std::string date = sql_date(o.date_to);
  std::string inner = " select c.FID,c.FContractNo,c.FIsinit,";
  if (o.date_mode == AgeDateMode::Due) {
    inner += due_amounts_at_date();
  } else {
    inner += document_amounts_at_date();
    inner += o.date_mode == AgeDateMode::Voucher
                 ? " (case c.FIsInit when 0 then v.FDate when 1 then b.FFincDate end) FRPDate,"
                 : " c.FDate FRPDate,";
  }
  inner +=
      " c.FDate,c.FCustomer,c.FType,c.FPre,c.FVoucherID, c.FNumber,c.FExplanation  from t_RP_Contact c "
      " join t_item i on c.FCustomer=i.FItemID  ";
  if (o.date_mode == AgeDateMode::Due) inner += " left join t_RP_RPDetail e on c.FID=e.FOrgID ";
  inner += " left join t_rpbegdata b on c.FBegID=b.FID ";
  if (o.date_mode == AgeDateMode::Voucher) inner += " Left join t_voucher v on c.FVoucherID=v.FVoucherID ";
  inner += " where 1=1 ";
  if (o.date_mode == AgeDateMode::Voucher) inner += " and(c.FVoucherID>0 or c.FIsInit=1)";
  inner += BuildAgeContactFilter(ds, o.scope) + side_filter(arp, o.debit, o.all) + BuildBillTypeFilter(o.bill_type);
  inner += " and (c.FIsBad=0 or (c.FIsBad=1 and c.FDate>" + date + ")) ";

  // Subtracts each row's settled amounts in #tempArCheck from the inner select's amounts, giving
  // what was open at the report date.
  std::string sql =
      " select c.FID,(c.FAmount-isnull(hx.FCheckAmount,0)) FRemainAmount,"
      "        (c.FAmountFor-isnull(hx.FCheckAmountFor,0)) FRemainAmountFor,"
      " c.FRPDate,c.FDate, c.FCustomer,c.FType,c.FPre,c.FContractNo,c.FExplanation,"
      " c.FNumber,i.FName FCustomerName,i.FNumber FCustomerNumber";
  sql += tag_column(o.sum_group);
  sql += " from (" + inner + ") c  join t_item i on c.FCustomer=i.FItemID ";
  // In due mode a settlement is matched to its plan line by due date as well as document id.
  // Otherwise all of a document's settlements apply to its one row.
  sql += o.date_mode == AgeDateMode::Due ? " left join #tempArCheck hx on c.FID=hx.FContactID and c.FRPDate=hx.FARDate "
                                         : " left join #tempArCheck hx on c.FID=hx.FContactID ";
  if (o.sum_group != SumGroup::None) sql += " left join vw_rp_companyinfo r on c.FCustomer=r.FItemID ";
  // Rows fully settled by the report date drop out; the foreign amounts are compared when a
  // currency is chosen.
  sql += o.scope.currency_id != 0 ? " where c.FAmountFor<>isnull(hx.FCheckAmountFor,0) "
                                  : " where c.FAmount<>isnull(hx.FCheckAmount,0) ";
  sql += " and c.FDate<=" + date;
  return sql + at_date_order(o);
}

}  // namespace qomar::aging
