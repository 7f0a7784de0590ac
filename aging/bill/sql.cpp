/*
 * Builds the SQL text of the bill aging. Each layout has a current-balance query and a
 * balance-at-date query. bill_settled_sql builds #tempArCheck, the settled amounts the
 * balance-at-date queries join and subtract, so its statements must run first on the same
 * connection. Every query selects FRPDate, the date rows are aged by: the document date, the
 * voucher date (the begin data's finance date for initial rows), or in Due mode a plan line's
 * date. The ORDER BY clauses keep group, customer and document rows together, which the row
 * builders' break checks rely on.
 */
#include "aging/bill/sql.h"

#include "aging/bill/conditions.h"
#include "frame/sql_literals.h"

namespace qomar::aging {

using frame::sql_date;

namespace {

// Departments and employees are left joins: a document without them stays.
constexpr const char* kItemJoins =
    " join t_item i on c.FCustomer=i.FItemID "
    " left join t_item ii on c.FDepartment=ii.FItemID "
    " left join t_item iii on c.FEmployee=iii.FItemID ";

// Only the document layout selects these.
constexpr const char* kDeptEmpColumns =
    " ii.FName FDepartmentName, ii.FNumber FDepartmentNumber,\n iii.FName FEmployeeName, iii.FNumber FEmployeeNumber\n";

// Plan lines belong to contact rows only: a stock bill's id is no contact id.
std::string plan_join(bool arp) {
  return arp ? " left join  t_RP_plan_AR e on c.FID=e.FOrgID and c.FType<>80 "
             : " left join  t_RP_plan_AP e on c.FID=e.FOrgID and c.FType<>80 ";
}

// sort_by_name orders by item name then number; otherwise by the given number column.
std::string contact_order(const BillAgeOptions& o, const std::string& number_column) {
  return o.sort_by_name ? "i.FName,i.FNumber" : number_column;
}

std::string current_customer_order(const BillAgeOptions& o) {
  const std::string customer = contact_order(o, "FCustomerNumber");
  // With grouping, FSumTag leads so each group's rows are contiguous for group_changes.
  if (o.sum_group == SumGroup::None) return " order by  " + customer + ",c.FCustomer  ";
  return " order by FSumTag," + customer + ",c.FCustomer  ";
}

// Within a customer, rows go by date, initial rows first, then type, number and id. Rows of one
// type and number on a date stay adjacent.
constexpr const char* kDocumentOrder = ",c.FCustomer, c.FDate,c.FISinit Desc,c.FType,c.FNumber,c.FID ";

std::string at_date_order(const BillAgeOptions& o, bool documents) {
  const std::string customer = contact_order(o, "i.FNumber") + (documents ? kDocumentOrder : ",c.FCustomer  ");
  switch (o.sum_group) {
    // Balance-at-date queries group by the company-info region or trade column, not by FSumTag.
    case SumGroup::Region: return " order by r.FRegion," + customer;
    case SumGroup::Trade: return " order by r.FTrade," + customer;
    case SumGroup::None: break;
  }
  return " order by " + customer;
}

std::string bad_debt_now(const Date& date) {
  // Ordinary rows always pass. A bad debt passes only when dated after `date` or still carrying a
  // remaining amount.
  return " and (c.FIsBad=0 or (c.FIsBad=1 and (c.FDate>" + sql_date(date) + " or c.FRemainAmount<>0))) ";
}

std::string adjustments(const BillAgeOptions& o) {
  const std::string date = sql_date(o.date_to);
  // Per contact, splits the adjustments into those dated on or before date_to and those after it.
  return " left join(select FContactID,sum(case when FDate<=" + date +
         " then FAdjustAmount else 0 end) as FAdjustAmount,"
         " sum(case when FDate>" +
         date +
         " then FAdjustAmount else 0 end) as FBadAdjustAmount from t_rp_adjustRate"
         " group by FContactID)y on c.FID=y.FContactID";
}

std::string at_date_amounts(const BillAgeOptions& o) {
  if (o.date_mode == AgeDateMode::Due) {
    // Plan-line amounts win over the contact's own. The adjustment is spread evenly over the plan
    // lines: 90 over 3 lines adds 30 to each, and an FCount of 0 takes it whole. Bad debts count 0
    // foreign and their remainder less both adjustments.
    return " isnull(e.FAmountFor,case when c.FIsBad=1 then 0 else c.FAmountFor end ) FAmountFor,"
           " isnull(e.FAmount +(case when e1.FCount=0 then isnull(y.FAdjustAmount,0) else "
           "isnull(y.FAdjustAmount,0)/e1.FCount end),case when c.FIsBad=1 then "
           "c.FRemainAmount-isnull(y.FBadAdjustAmount,0)-isnull(y.FAdjustAmount,0)  else "
           "c.FAmount+isnull(y.FAdjustAmount,0) end) FAmount,"
           " isnull(e.FDate,c.FDate) FRPDate,";
  }
  std::string sql =
      " case when c.FIsBad=1 then c.FRemainAmount-isnull(y.FBadAdjustAmount,0)-isnull(y.FAdjustAmount,0) else "
      "c.FAmount+isnull(y.FAdjustAmount,0) end FAmount,"
      " case when c.FIsBad=1 then 0 else c.FAmountFor end as FAmountFor ,";
  // Voucher mode ages by the voucher date, or by the begin data's finance date for initial rows;
  // Document mode ages by the document date.
  sql += o.date_mode == AgeDateMode::Voucher
             ? "(case c.FIsInit when 0 then v.FDate when 1 then b.FFIncDate end) FRPDate,"
             : "c.FDate FRPDate,";
  return sql;
}

std::string at_date_plan_joins(const BillAgeOptions& o, bool arp) {
  // Only Due mode joins plan lines. e1 counts each contact's plan lines for spreading the
  // adjustment.
  if (o.date_mode != AgeDateMode::Due) return "";
  const std::string table = arp ? "t_rp_plan_ar" : "t_rp_plan_ap";
  return "  left join " + table +
         " e on c.FID=e.FOrgID   left join (select FOrgID,isnull(count(FOrgID),1) FCount from " + table +
         " group by FOrgID)e1 on c.FID=e1.FOrgID";
}

std::string bad_debt_at_date(const BillAgeOptions& o) {
  // Like bad_debt_now, except the remainder first drops the adjustments dated after date_to.
  return " and (c.FIsBad=0 or (c.FIsBad=1 and (c.FDate>" + sql_date(o.date_to) +
         " or c.FRemainAmount-isnull(y.FBadAdjustAmount,0)<>0))) ";
}

// The date of the bad-debt write-off (FIsBad=1) a settlement line belongs
// to, as bad.FCheckDate. The rows of one write-off share its date, so the
// least is the date of any of them; read once for all write-offs rather than
// by a sub-select per settlement line, which walks every row of the line's
// settlement.
std::string bad_debt_dates_join() {
  return " left join (select FID,min(FCheckDate) FCheckDate from t_Rp_NewCheckInfo where FIsBad=1 group by FID) bad"
         " on bad.FID=d.FCheckID ";
}

std::string at_date_where(const BillAgeOptions& o) {
  // Keeps rows not wholly settled by date_to, comparing foreign amounts when a currency is chosen.
  return o.currency_id > 0 ? " where c.FAmountFor<>isnull(hx.FCheckAmountFor,0) "
                           : " where c.FAmount<>isnull(hx.FCheckAmount,0) ";
}

std::string hx_join(const BillAgeOptions& o) {
  // In Due mode #tempArCheck is grouped by contact and AR date, so settlements also match on the
  // plan date.
  return o.date_mode == AgeDateMode::Due ? " left join #tempArCheck hx on c.FID=hx.FContactID and c.FRPDate=hx.FARDate "
                                         : " left join #tempArCheck hx on c.FID=hx.FContactID ";
}

// The class type and internal id of a document's originating bill.
constexpr const char* kOriginColumns =
    " (case c.FIsinit when 1 then beg.FClassTypeID else (case c.FType when 1 then t1.FClassTypeID when 2 then "
    "t1.FClassTypeID when 3 then t2.FClassTypeID when 4 then t3.FClassTypeID  when 5 then t4.FClassTypeID when 6 "
    "then t4.FClassTypeID end)end)FClassTypeID,"
    " (case c.FIsinit when 1 then beg.FInterID else (case c.FType when 1 then t1.FBillID when 2 then t1.FBillID "
    "when 3 then t2.FInterID when 4 then t3.FInterID when 5 then t4.FBillID when 6 then t4.FBillID end)end)FInterID";
// The source tables kOriginColumns picks from, by FIsinit and FType.
constexpr const char* kOriginJoins =
    " left join t_rp_begData beg on c.FBegID=beg.FInterID"
    " left join t_rp_arpbill t1 on c.FRPBillID=t1.FBillID"
    " left join icsale t2 on c.FInvoiceID=t2.FInterID"
    " left join icpurchase t3 on c.FInvoiceID=t3.FInterID"
    " left join t_rp_newReceiveBill t4 on c.FBillID=t4.FBillID";

}  // namespace

// Current-balance customer layout: remaining amounts straight from the contact rows, with credit
// fields and the currency operator.
std::string bill_customer_current_sql(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp,
                                      const BillSqlParts& parts) {
  std::string sql;
  switch (o.date_mode) {
    case AgeDateMode::Document:
      sql = " select c.FInvoiceType,c.FRemainAmount, c.FRemainAmountFor,c.FDate FRPDate, \n";
      break;
    case AgeDateMode::Voucher:
      sql =
          " select c.FInvoiceType,c.FRemainAmount, c.FRemainAmountFor,"
          "(case c.FIsInit when 0 then v.FDate else b.FFincDate end) FRPDate, \n";
      break;
    case AgeDateMode::Due:
      sql =
          " select c.FInvoiceType,isnull(e.FRemainAmount,c.FRemainAmount)FRemainAmount, "
          "isnull(e.FRemainAmountFor,c.FRemainAmountFor)FRemainAmountFor, \n isnull(e.FDate,c.FDate) FRPDate, \n";
      break;
  }
  sql +=
      " c.FDate,c.FExchangeRate,c.FCustomer,\n i.FNumber FCustomerNumber,i.FName,  \n"
      " r.FMaxDebtAmount,r.FmaxDebtDays, d.FOperator,c.FType,c.FPre \n";
  sql += bill_tag_column(o.sum_group, parts.other_tag);
  // Stock bills are unioned in a derived table; the bad-debt filter then goes inside it rather
  // than after the common condition.
  if (o.kinds.stock) {
    sql +=
        " from (select c.FInvoiceType,c.FID,c.FBegID,c.FRP,c.FDate,c.FFIncDate,c.FCustomer,c.FDepartment,"
        "c.FEmployee,c.FStatus,c.FVoucherID,c.FISinit, c.FPre , c.FType, c.FItemClassID,c.FCurrencyID, "
        "c.FExchangeRate, c.FRemainAmount, c.FRemainAmountFor from t_rp_contact c where 1=1 " +
        bad_debt_now(o.date_to) + " Union All" + stock_bill_branch(arp, false) + " )c";
  } else {
    sql += " from t_RP_Contact c  ";
  }
  sql += kItemJoins;
  sql +=
      " left join t_Currency d on c.FCurrencyID=d.FCurrencyID "
      " left join t_rp_begdata b on c.FBegID=b.FInterID "
      " left join t_voucher v on c.FVoucherID=v.FVoucherID "
      " left join  vw_rp_companyinfo r on  c.FCustomer=r.FItemID ";
  if (o.date_mode == AgeDateMode::Due) sql += plan_join(arp);
  sql += parts.access_from;
  sql += bill_common_condition(ds, o, arp);
  if (!o.kinds.stock) sql += bad_debt_now(o.date_to);
  // Local-currency reports need only a local remainder; otherwise both must be non-zero.
  sql += o.currency_id < 1 ? " and c.FRemainAmount<>0" : " and c.FRemainAmountFor<>0 and c.FRemainAmount<>0";
  sql += parts.access_where;
  return sql + current_customer_order(o);
}

// Current-balance document layout: each row carries its originating bill through kOriginColumns,
// and department and employee through left joins.
std::string bill_document_current_sql(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp,
                                      const BillSqlParts& parts) {
  std::string sql;
  switch (o.date_mode) {
    case AgeDateMode::Document:
      sql =
          " select c.FID,c.FInvoiceType,c.FRemainAmount,c.FRemainAmountFor, c.FIsinit,c.FCustomer,\n"
          " c.FDate ,c.FFincDate,c.FDate FRPDate ,c.FNumber,c.FType,c.FPre,c.FExplanation, c.FInterID,"
          "c.FClassTypeID,\n i.FName FCustomerName, i.FNumber FCustomerNumber,\n";
      break;
    case AgeDateMode::Voucher:
      sql =
          " select c.FID,c.FInvoiceType,c.FRemainAmount,c.FRemainAmountFor, c.FIsinit,c.FCustomer,\n"
          " c.FDate ,c.FFincDate,(case c.FIsinit when 1 then x.FFincDate else v.FDate end) FRPDate ,c.FNumber,"
          "c.FType,c.FInterID,c.FClassTypeID,\n i.FName FCustomerName,i.FNumber FCustomerNumber,c.FPre,"
          "c.FExplanation,  \n";
      break;
    case AgeDateMode::Due:
      sql =
          " select c.FID,c.FInvoiceType,isnull(e.FRemainAmount,c.FRemainAmount)FRemainAmount, "
          "isnull(e.FRemainAmountFor,c.FRemainAmountFor)FRemainAmountFor, \n c.FISinit , c.FCustomer,c.FDate ,"
          "c.FFincDate,isnull(e.FDate,c.FDate) FRPDate ,c.FNumber,c.FType,c.FPre ,c.FExplanation,c.FInterID,"
          "c.FClassTypeID,\n i.FName FCustomerName,i.FNumber FCustomerNumber, \n";
      break;
  }
  sql += kDeptEmpColumns;
  sql += bill_tag_column(o.sum_group, parts.other_tag);
  sql +=
      " from (select c.FInvoiceType,c.FExplanation,c.FNumber,c.FID,c.FBegID,c.FRP,c.FDate,c.FFIncDate,"
      "c.FCustomer,c.FDepartment,c.FEmployee,c.FStatus,c.FVoucherID,c.FISinit, c.FPre , c.FType, c.FItemClassID,"
      "c.FCurrencyID, c.FExchangeRate, c.FRemainAmount, c.FRemainAmountFor,";
  sql += kOriginColumns;
  sql += " from t_rp_contact c";
  sql += kOriginJoins;
  // The bad-debt filter here is dated by date_aga.
  sql += " where  (c.FIsBad=0 or (c.FIsBad=1 and (c.FDate>" + sql_date(o.date_aga) + " or c.FRemainAmount<>0))) ";
  if (o.kinds.stock) sql += " Union All" + stock_bill_branch(arp, true);
  sql += "  )c";
  sql += kItemJoins;
  sql +=
      " left join t_voucher v on  c.FVoucherID=v.FVoucherID "
      " left join t_rp_begdata x on  c.FbegID=x.FInterID "
      " left join  vw_rp_companyinfo r on  c.FCustomer=r.FItemID ";
  sql += parts.access_from;
  // In Due mode the plan lines join after the access joins.
  if (o.date_mode == AgeDateMode::Due) sql += plan_join(arp);
  sql += bill_common_condition(ds, o, arp);
  sql += o.currency_id != 0 ? " and c.FRemainAmountFor<>0 and c.FRemainAmount<>0" : " and c.FRemainAmount<>0";
  sql += parts.access_where;
  const std::string customer = contact_order(o, "i.FNumber");
  // kDocumentOrder follows the customer order, keeping each customer's documents together.
  if (o.sum_group == SumGroup::None) return sql + " order by " + customer + kDocumentOrder;
  return sql + " order by FSumTag,  " + customer + kDocumentOrder;
}

// The statements run in order. In Due mode the table is created, then filled from check details
// grouped by contact and AR date, plus settlement rows of the listed FType values grouped by
// contact and document date. A check detail of a bad-debt write-off is dated by the write-off.
// Otherwise one SELECT INTO creates it, grouped by contact only.
std::vector<std::string> bill_settled_sql(const BillAgeOptions& o) {
  const std::string date = sql_date(o.date_to);
  const std::string numbers = bill_number_condition(o);
  if (o.date_mode == AgeDateMode::Due) {
    return {
        " Create table #tempArCheck(FContactID int,FARDate smallDateTime,FCheckAmount money,FCheckAmountFor "
        "money)",
        "insert into #tempArCheck(FContactID ,FARDate,FCheckAmount,FCheckAmountFor) "
        " select d.FContactID,d.FARDate, sum(d.FBegAmount-d.FRemainAmount) as FCheckAmount,"
        " sum(d.FBegAmountFor-d.FRemainAmountFor) as FCheckAmountFor  "
        " from t_rp_checkdetail d  join t_rp_contact c on d.fcontactid=c.fid " +
            std::string(kItemJoins) + bad_debt_dates_join() + " where isnull(bad.FCheckDate,d.FCheckDate)<=" + date +
            numbers +
            " group by d.FContactID,d.FARDate "
            " union all "
            " select d.FContactID,c.FDate, sum(d.FCheckAmount) as FCheckAmount,"
            " sum(d.FCheckAmountFor) as FCheckAmountFor  "
            " from t_rp_newcheckinfo d  join t_rp_contact c on d.fcontactid=c.fid " +
            kItemJoins + " where d.FCheckDate<=" + date + " and d.FType in(5,15,6,16)" + numbers +
            " group by d.FContactID,c.FDate "};
  }
  return {
      "  select FContactID,sum(FCheckAmount) as FCheckAmount, sum(FCheckAmountFor) as FCheckAmountFor "
      "into #tempArCheck  from t_rp_newcheckinfo d  join t_rp_contact c on d.fcontactid=c.fid " +
      std::string(kItemJoins) + " where  d.FCheckDate<=" + date + numbers + " group by d.FContactID "};
}

// The inner query gives each contact row its adjusted amount and aging date. The outer query
// subtracts the settled amounts to get the remainder at date_to and adds the credit fields and
// currency operator.
std::string bill_customer_at_date_sql(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp,
                                      const BillSqlParts& parts) {
  std::string inner = " select c.FInvoiceType,c.FID,c.FCurrencyID,c.FIsinit," + at_date_amounts(o) +
                      " c.FDate,c.FExchangeRate,c.FCustomer,c.FType,c.FPre,c.FVoucherID  from t_RP_Contact c " +
                      adjustments(o) + kItemJoins +
                      " left join t_voucher v on c.FVoucherID=v.FVoucherID "
                      " left join t_rp_begdata b on c.FBegID=b.FInterID " +
                      at_date_plan_joins(o, arp) + parts.access_from + bill_common_condition(ds, o, arp) +
                      parts.access_where + bad_debt_at_date(o);
  std::string sql =
      " select (c.FAmount-isnull(hx.FCheckAmount,0)) FRemainAmount,"
      "  (c.FAmountFor-isnull(hx.FCheckAmountFor,0)) FRemainAmountFor, c.FInvoiceType,c.FRPDate,c.FCustomer,"
      " c.FType,c.FPre, r.FMaxDebtAmount,r.FmaxDebtDays, d.FOperator,c.FExchangeRate,  i.FNumber FCustomerNumber,"
      "i.FName ";
  sql += bill_tag_column(o.sum_group, parts.other_tag);
  sql += " from (" + inner + ") c  join t_item i on c.FCustomer=i.FItemID " + hx_join(o) +
         " left join t_currency d on c.FCurrencyID=d.FCurrencyID "
         " left join vw_rp_companyinfo r on c.FCustomer=r.FItemID ";
  return sql + at_date_where(o) + at_date_order(o, false);
}

// Same shape as the customer version, with document, department, employee and origin columns.
std::string bill_document_at_date_sql(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp,
                                      const BillSqlParts& parts) {
  std::string inner = " select c.FInvoiceType,c.FID,c.FContractNo,c.FIsinit," + at_date_amounts(o) +
                      " c.FDate,c.FFincDate,c.FCustomer,c.FEmployee,c.FDepartment,c.FType,c.FPre,c.FVoucherID,"
                      " c.FNumber,c.FExplanation ," +
                      kOriginColumns + " from t_rp_contact c" + adjustments(o) + kItemJoins + kOriginJoins +
                      parts.access_from + " left join t_rp_begdata b on c.FBegID=b.FInterID " +
                      at_date_plan_joins(o, arp) + " Left join t_voucher v on c.FVoucherID=v.FVoucherID " +
                      bill_common_condition(ds, o, arp) + bad_debt_at_date(o) + parts.access_where;
  std::string sql =
      " select c.FID,c.FInvoiceType,(c.FAmount-isnull(hx.FCheckAmount,0)) FRemainAmount,c.FClassTypeID,c.FInterID,"
      "        (c.FAmountFor-isnull(hx.FCheckAmountFor,0)) FRemainAmountFor,"
      " c.FRPDate,c.FDate,c.FFincDate, c.FIsinit,c.FCustomer,c.FDepartment,c.FEmployee,c.FType,c.FPre,"
      "c.FExplanation, c.FNumber,i.FName FCustomerName,i.FNumber FCustomerNumber,"
      " ii.FName FDepartmentName,ii.FNumber FDepartmentNumber, iii.FName FEmployeeName,iii.FNumber FEmployeeNumber";
  sql += bill_tag_column(o.sum_group, parts.other_tag);
  sql += " from (" + inner + ") c " + kItemJoins + hx_join(o);
  // at_date_order uses r.FRegion or r.FTrade, so r is joined only when grouping.
  if (o.sum_group != SumGroup::None) sql += " left join vw_rp_companyinfo r on c.FCustomer=r.FItemID ";
  return sql + at_date_where(o) + at_date_order(o, true);
}

}  // namespace qomar::aging
