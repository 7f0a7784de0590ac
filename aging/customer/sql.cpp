/*
 * Builds the two statements of the customer layout. customer_current_sql reads the remaining
 * amounts stored on t_RP_Contact. customer_at_date_sql rebuilds each document's amount open at the
 * report date by subtracting its #tempArCheck amount. Both return the aging date as FRPDate,
 * chosen by date_mode, and FSumTag through tag_column. Both order by tag and then customer, which
 * the row grouping in CustomerRows depends on.
 */
#include "aging/customer/sql.h"

#include "aging/common/contact_filter.h"
#include "frame/sql_literals.h"

namespace qomar::aging {

using frame::sql_date;
using frame::sql_int;

namespace {

// Any nonzero currency id, including 1, moves the non-zero filters onto the foreign columns.
bool foreign_amounts(const ContactAgeOptions& o) { return o.scope.currency_id != 0; }

std::string current_order(const ContactAgeOptions& o) {
  // The number follows the name, so customers of the same name stay apart.
  const std::string customer = o.sort_by_name ? "i.FName,i.FNumber" : "FCustomerNumber";
  if (o.sum_group == SumGroup::None) return " order by  " + customer + "  ";
  // FSumTag sorts first, so the rows of one tag arrive adjacent and each subtotal closes exactly
  // once.
  return " order by FSumTag," + customer + "  ";
}

std::string at_date_order(const ContactAgeOptions& o) {
  const std::string customer = o.sort_by_name ? "i.FName,i.FNumber" : "i.FNumber";
  switch (o.sum_group) {
    // The at-date statement sorts on the same company column that tag_column selects as FSumTag.
    case SumGroup::Region: return " order by r.FRegion," + customer + "  ";
    case SumGroup::Trade: return " order by r.FTrade," + customer + "  ";
    case SumGroup::None: break;
  }
  return " order by " + customer + "  ";
}

}  // namespace

std::string customer_current_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp) {
  const ContactScope& s = o.scope;
  std::string sql;
  switch (o.date_mode) {
    case AgeDateMode::Document: sql = " select c.FRemainAmount, c.FRemainAmountFor,c.FDate FRPDate, "; break;
    // A document without plan lines (a receipt, an adjustment) ages by its own date.
    case AgeDateMode::Due:
      sql =
          " select isnull(e.FRemainAmount,c.FRemainAmount) FRemainAmount,"
          " isnull(e.FRemainAmountFor,c.FRemainAmountFor) FRemainAmountFor,isnull(e.FDate,c.FDate) FRPDate, ";
      break;
    case AgeDateMode::Voucher:
      sql =
          " select c.FRemainAmount, c.FRemainAmountFor,(case c.FIsInit when 0 then v.FDate else b.FFincDate end) "
          "FRPDate, ";
      break;
  }
  sql +=
      " c.FDate,c.FExchangeRate,c.FCustomer, i.FNumber FCustomerNumber,i.FName, "
      " r.FMaxDebtAmount,r.FmaxDebtDays, d.FOperator,c.FType,c.FPre ";
  sql += tag_column(o.sum_group);
  sql +=
      " from t_RP_Contact c  join t_item i on c.FCustomer=i.FItemID "
      " join t_Currency d on c.FCurrencyID=d.FCurrencyID  left join t_rpbegData b on c.FBegID=b.FID "
      " left join  vw_rp_companyinfo r on  c.FCustomer=r.FItemID ";
  switch (o.date_mode) {
    // "where 1=1" lets every later condition start with " and", whichever date mode is active.
    case AgeDateMode::Document: sql += " where 1=1 "; break;
    case AgeDateMode::Due:
      // The plan join comes after the common joins, so each document can yield one row per plan
      // line, each with its own due date.
      sql += arp ? " left join t_RP_Plan_AR e on c.FID=e.FOrgID " : " left join t_RP_plan_AP e on c.FID=e.FOrgID ";
      sql += foreign_amounts(o) ? " where isnull(e.FRemainAmountFor,c.FRemainAmountFor)<>0 "
                                : " where isnull(e.FRemainAmount,c.FRemainAmount)<>0 ";
      break;
    case AgeDateMode::Voucher: sql += " left join t_voucher v  on c.FVoucherID=v.FVoucherID  where 1=1 "; break;
  }
  sql += " and c.FDate<=" + sql_date(o.date_to);
  sql += audit_condition(s.include_not_audit);
  if (s.item_class_id > 0) sql += " and c.FItemClassID=" + sql_int(s.item_class_id);
  // Only documents with a voucher or opening items are kept, since only these have a date in the
  // voucher case expression.
  if (o.date_mode == AgeDateMode::Voucher) sql += " and(c.FVoucherID>0 or c.FIsInit=1)";
  sql += dept_emp_condition(s);
  if (s.currency_id > 0) sql += " and c.FCurrencyID=" + sql_int(s.currency_id);
  // This second check applies to the document's own remaining amount, on top of any plan-line
  // check in the where clause.
  sql += foreign_amounts(o) ? " and c.FRemainAmountFor<>0 " : " and c.FRemainAmount<>0 ";
  sql += rights_conditions(ds);
  sql += side_filter(arp, o.debit, o.all) + BuildBillTypeFilter(o.bill_type);
  sql += number_and_company(ds, s);
  return sql + current_order(o);
}

std::string customer_at_date_sql(const frame::CDataSource& ds, const ContactAgeOptions& o, bool arp) {
  const std::string date = sql_date(o.date_to);
  std::string inner = " select c.FID,c.FCurrencyID,FIsinit,";
  if (o.date_mode == AgeDateMode::Due) {
    // In Due mode the amounts come from the t_RP_RPDetail lines joined below, so FRPDate is a
    // line's due date.
    inner += due_amounts_at_date();
  } else {
    inner += document_amounts_at_date();
    inner += o.date_mode == AgeDateMode::Voucher ? "(case c.FIsInit when 0 then v.FDate when 1 then b.FFIncDate end) "
                                                   "FRPDate,"
                                                 : "c.FDate FRPDate,";
  }
  inner +=
      " c.FDate,c.FExchangeRate,c.FCustomer,c.FType,c.FPre,c.FVoucherID  from t_RP_Contact c "
      " join t_item i on c.FCustomer=i.FItemID  ";
  if (o.date_mode == AgeDateMode::Voucher) inner += " Left join t_voucher v on c.FVoucherID=v.FVoucherID ";
  if (o.date_mode == AgeDateMode::Due) inner += " left join  t_RP_RPDetail e on c.FID=e.FOrgID ";
  inner += " left join t_rpbegdata b on c.FBegID=b.FID ";
  inner += " where 1=1 ";
  if (o.date_mode == AgeDateMode::Voucher) inner += " and(c.FVoucherID>0 or c.FIsInit=1)";
  inner += BuildAgeContactFilter(ds, o.scope) + side_filter(arp, o.debit, o.all) + BuildBillTypeFilter(o.bill_type);
  inner += " and (c.FIsBad=0 or (c.FIsBad=1 and c.FDate>" + date + ")) ";

  std::string sql =
      " select (c.FAmount-isnull(hx.FCheckAmount,0)) FRemainAmount,"
      "  (c.FAmountFor-isnull(hx.FCheckAmountFor,0)) FRemainAmountFor, c.FRPDate,c.FCustomer, c.FType,c.FPre,"
      " r.FMaxDebtAmount,r.FmaxDebtDays, d.FOperator,c.FExchangeRate,  i.FNumber FCustomerNumber,i.FName ";
  sql += tag_column(o.sum_group);
  sql += " from (" + inner + ") c  join t_item i on c.FCustomer=i.FItemID ";
  // In Due mode, check rows also match on the due date, because one document has several lines and
  // each must be reduced only by its own checks.
  sql += o.date_mode == AgeDateMode::Due ? " left join #tempArCheck hx on c.FID=hx.FContactID and c.FRPDate=hx.FARDate "
                                         : " left join #tempArCheck hx on c.FID=hx.FContactID ";
  sql +=
      " left join t_currency d on c.FCurrencyID=d.FCurrencyID "
      " left join vw_rp_companyinfo r on c.FCustomer=r.FItemID ";
  // Documents fully settled by the report date drop out here.
  sql += foreign_amounts(o) ? " where c.FAmountFor<>isnull(hx.FCheckAmountFor,0) "
                            : " where c.FAmount<>isnull(hx.FCheckAmount,0) ";
  sql += " and c.FDate<=" + date;
  return sql + at_date_order(o);
}

}  // namespace qomar::aging
