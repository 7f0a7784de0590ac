/*
 * Builds the SQL for the contract ledgers' extra movement sources: instalment sale invoices,
 * estimated-receipt stock bills, stock bills not yet billed (as lines and as opening balances) and
 * processing costs. Most functions return text that the caller places into its own statement.
 * build_stock_hook_sql first creates three # work tables on the connection, so its text only runs
 * there afterwards. Periods are compared as ordinals from period_index, which folds year and
 * period together using the periods per year. Contact and account ranges compare numbers as
 * inclusive strings, and read_calendar_start supplies the calendar data that
 * stock_unbilled_opening_sql needs.
 */
#include "contracts/sources/ledger_sources.h"

#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;
using frame::sql_int;

using frame::kCrlf;

// Renders a year and period as the integer ordinal from frame::period_index. The SQL compares it
// against period_index_sql of the table's own columns.
std::string index_of(frame::YearPeriod p, int32_t periods_per_year) {
  return sql_int(frame::period_index(p.year, p.period, periods_per_year));
}

// " and I.FNumber>='..'" and " and I.FNumber<='..'" for the given bounds.
std::string number_bounds(const std::string& alias, const std::string& from, const std::string& to,
                          const char* from_op = " and ", const char* to_op = " and ") {
  // Each empty bound is skipped. For example, from "100" with an empty to gives " and
  // I.FNumber>='100'", and both empty give "". The operator arguments let a caller open the clause
  // with other text.
  std::string sql;
  if (!from.empty()) sql += from_op + alias + ".FNumber>='" + sql_escape(from) + "'";
  if (!to.empty()) sql += to_op + alias + ".FNumber<='" + sql_escape(to) + "'";
  return sql;
}

// The unhooked remaining amount of each stock bill line, summed per bill.
std::string remaining_amount(bool receivable) {
  // A line's remaining share is (quantity − hooked quantity) / quantity × amount, and
  // zero-quantity lines count 0. For example, quantity 10, hooked 4 and amount 500 give 300.
  // Receivables use FConsignAmount and payables FProcessCost.
  return std::string("sum(case when a.FQty=0 then 0  else ((a.FQty-isnull(b.FHookQty,0))/a.FQty)*a.") +
         (receivable ? "FConsignAmount" : "FProcessCost") + " end) FRemainAmount";
}

std::string hooked_quantities(const SourceOptions& o, const std::string& where_cutoff) {
  // Sums hooked quantities per stock bill line for contacts in range, joining the customer on the
  // receivable side and the supplier on the payable side. The caller supplies the WHERE through
  // where_cutoff, because the bounds only append "and" clauses, and it also adds the GROUP BY.
  std::string sql = " Select Sum(H.FHookQty) as FHookQty,FIBInterID,FEntryID from icHookRelations H";
  sql += std::string(" left join t_Item I on H.") + (o.receivable ? "FCustID" : "FSupplyID") + "=I.FItemID";
  sql += where_cutoff;
  sql += number_bounds("I", o.contact_from, o.contact_to);
  return sql;
}

// The stock bill transaction type per side: 21 for receivable, 5 for payable.
std::string stock_tran_type(bool receivable) { return receivable ? "21" : "5"; }

}  // namespace

// Rows are booked under department or employee of alias b, or under the caller's contact column
// for kContact.
std::string grouped_item_column(GroupBy group_by, const char* contact_column) {
  switch (group_by) {
    case GroupBy::kDepartment: return "b.FDepartment";
    case GroupBy::kEmployee: return "b.FEmployee";
    case GroupBy::kContact: break;
  }
  return contact_column;
}

std::string sale_invoice_sql(bool receivable, const std::string& filter, GroupBy group_by, frame::YearPeriod start,
                             bool include_unchecked, int32_t periods_per_year) {
  // Instalment sale invoices (type 60) are t_rp_contact lines of invoice type 3 on the receivable
  // side or 4 on the payable side. k.FNumber and k.FName must come from a table that the filter
  // text joins as k.
  std::string sql = " select b.Fyear,b.FPeriod,60 FType, " + grouped_item_column(group_by) + " FCustomer, ";
  sql += " b.FAmount,b.FAmountFor, ";
  sql += " k.FNumber,k.FName ";
  sql +=
      " from(select a.FAmount,a.FAmountFor,a.FIsinit,a.FType,a.FCustomer,a.FEmployee,a.FDepartment,a.FRP,a.FPeriod,"
      "a.FYear,a.FStatus,a.FitemClassID,a.FCurrencyID,";
  // The account comes from the linked bill for kinds 1 and 2 and from the invoice for kinds 3 and
  // 4; other kinds keep the line's own account.
  sql += " (case when a.FType>=1 and a.FType<=2 then s2.FAccountID ";
  sql +=
      " when a.FType=3 then s3.FCussentAcctID when a.FType=4 then s3.FCussentAcctID else a.FAccountID end) FAccountID";
  sql += "  from  t_rp_contact a ";
  sql += "  left join  t_rp_begData s1 on a.FBegId=s1.FInterID";
  sql += "  left join  t_rp_arpbill s2 on a.FRPBillId=s2.FBillID";
  sql += receivable ? " left join  icsale s3 on a.FInvoiceId=s3.FInterID"
                    : " left join  icpurchase s3 on a.FInvoiceId=s3.FInterID";
  sql += receivable ? " where a.FInvoiceType=3 " : " where a.FInvoiceType=4 ";
  sql += " )b ";
  // The filter must open the WHERE clause, because every condition added after it starts with
  // "and".
  sql += filter;
  // FStatus bit 1 is required unless unchecked documents are included; rows with bit 16 set are
  // always left out.
  if (!include_unchecked) sql += " and b.FStatus&1 = 1 ";
  sql += " and b.FStatus&16 <> 16 ";
  // Only periods strictly earlier than the start period are taken.
  sql += " and " + frame::period_index_sql("b.FYear", "b.FPeriod", periods_per_year) + "<" +
         index_of(start, periods_per_year);
  return sql;
}

std::string build_stock_hook_sql(db::Connection& cn, const StockHookOptions& o) {
  // The three work tables are dropped first because the SELECT INTO statements below fail if the
  // tables already exist.
  for (const char* table : {"#tempGenA", "#tempGenB", "#tempGenc"}) frame::DropTempTable(cn, table);
  // #tempGenA holds each hook group of FIBTag 1 together with its stock bills' FROB.
  cn.execute(
      "select a.FGroupNo FGroupID,b.FROB into #tempGenA  from icHookRelations a"
      " join icstockbill  b on a.FIBInterID=b.FInterID Where a.FIBTag = 1"
      " group by a.FGroupNo,b.FROB");
  // #tempGenB holds each stock bill hooked with FIBTag 4, with its group and FROB.
  cn.execute(
      "select b.FInterID,a.FGroupNo FGroupID,b.FROB into #tempGenB  from icHookRelations a"
      " join icstockbill  b on a.FIBInterID=b.FInterID Where a.FIBTag = 4"
      " group by b.FInterID,a.FGroupNo,b.FROB");
  // #tempGenc keeps the FIBTag 4 bills whose group also has an FIBTag 1 hook and whose FROB values
  // multiply to 1. Those bills are left out of the roll-back-by-bill union.
  cn.execute(
      "select a.FInterID into #tempGenc  from #tempGenB a"
      " join #tempGenA  b on a.FGroupID=b.FGroupID  and a.FROB*b.FROB=1 ");

  std::string sql = " ";
  sql += " select b.Fyear,b.FPeriod,80 FType,";
  sql += std::string(kCrlf) + grouped_item_column(o.group_by) + " FCustomer,";
  sql += std::string(kCrlf) + " b.FAmount,b.FAmountFor, ";
  sql += std::string(kCrlf) + " k.FNumber,k.FName ";
  sql += std::string(kCrlf) + " from(";
  // When reversing by bill, each bill counts its whole entry amount. Otherwise each line counts
  // only its share not hooked by the end period.
  if (o.roll_back_by_bill) {
    sql += std::string(kCrlf) + "  select sum(famount) FAmountFor,sum(famount) FAmount";
  } else {
    sql += std::string(kCrlf) +
           " select sum((case when c.FQty=0  then c.FAmount else (c.FQty-isnull(b.FHookQty,0))/c.FQty*c.FAMount "
           "end))FAmountFor";
    sql += std::string(kCrlf) +
           "     ,sum((case when c.FQty=0  then c.FAmount else (c.FQty-isnull(b.FHookQty,0))/c.FQty*c.FAMount "
           "end))FAmount";
  }
  // Every row is local currency 1 and FRP 0, with the stock bill's current account as the account.
  sql += std::string(kCrlf) +
         "     ,y.FYear,y.FPeriod,y.FCustomer,y.FDepartment,y.FEmployee,1 FCurrencyID,0 FRP,y.FAccountID FAccountID";
  sql += std::string(kCrlf) + "     from  icstockbillEntry c";
  sql += std::string(kCrlf) +
         "     inner join(select distinct a.FInterID,b.FYear,b.FPeriod,a.FBillNo,a.Fsupplyid FCustomer,";
  sql += std::string(kCrlf) + "                a.FDeptID FDepartment,a.FEmpID FEmployee,a.fcussentacctid FAccountID";
  sql += std::string(kCrlf) + "                from icstockbill a  ";
  sql += std::string(kCrlf) + "                join t_voucher b on a.FvchInterID=b.FVoucheriD";
  // The base set is vouchered stock bills of FTranType 1, with year and period taken from their
  // voucher.
  sql += std::string(kCrlf) + "                where a.FvchInterID>0 and a.FTranType=1 ";
  // Reversing by bill also adds the FIBTag 4 hooked bills, with year and period from the hook,
  // except those in #tempGenc.
  if (o.roll_back_by_bill) {
    sql += std::string(kCrlf) + " union all";
    sql += std::string(kCrlf) + " select distinct a.FInterID,b.FYear,b.FPeriod,a.FBillNo,a.Fsupplyid FCustomer,";
    sql += std::string(kCrlf) + " a.FDeptID FDepartment,a.FEmpID FEmployee,a.fcussentacctid FAccountID";
    sql += std::string(kCrlf) + " from icstockbill a";
    sql += std::string(kCrlf) + " join ichookrelations b on a.FInterID=b.FIBInterID";
    sql += std::string(kCrlf) +
           " where b.FIBTag=4 and a.FTranType=1 and a.FInterID not in (select FInterID from #tempGenc)";
  }
  sql += std::string(kCrlf) + " )y on c.FInterID=y.FInterID";
  // The unhooked share uses FIBTag 1 hook quantities summed up to the end period.
  if (!o.roll_back_by_bill) {
    sql += " left join (select fibinterid,fentryid,sum(fhookqty) as fhookqty from  icHookRelations";
    sql += " where (" + frame::period_index_sql("fyear", "fperiod", o.periods_per_year) +
           ")<= " + index_of(o.end, o.periods_per_year);
    sql += " and FIBTag=1 group by fibinterid,fentryid ) b";
    sql += " on c.FInterID=b.FIBInterID and c.FEntryID=b.FEntryID ";
  }
  // Grouping per period, customer, department, employee and account gives one amount per group.
  // The outer column list matches sale_invoice_sql, and the caller must append the k join and
  // filter here as well.
  sql += std::string(kCrlf) + " group by y.FYear,y.FPeriod,y.FCustomer,y.FDepartment,y.FEmployee,y.FAccountID)b";
  return sql;
}

// Gives one row per stock bill of the side that still has an unhooked amount up to the end period,
// with that remainder as the due amount.
std::string stock_unbilled_sql(const SourceOptions& o) {
  const bool acct = o.account_given();
  std::string sql = " select a.FDate,a.FDate as FFincDate, '" + sql_escape(o.delivery_caption) +
                    "' as BillTypeName , a.FBillNo, '' DetailTypeName,";
  sql += std::string(o.receivable ? "1" : "8") + " as ItemClassID ,c.FYear,";
  sql += std::string(o.receivable ? "1" : "0") +
         " as FRP,c.FPeriod, t2.FNumber as DeptNo,t4.FNumber as ItemNo, t3.FNumber as EmpNo, ";
  // Account number and ID are filled only when account bounds are given; otherwise they are empty
  // strings and the inner t_account join is skipped.
  sql += std::string(acct ? "t.FNumber" : "''") + " as FAccountNo,";
  sql +=
      " CAST(tvg.FName AS Nvarchar(30))+'-'+CAST(tv.FNumber AS Nvarchar(30))  as FVoucherNo , isnull(t.FName,'') as "
      "AccountName, a.FNote, '' as FContractNo,";
  sql += " t2.FName as DeptName,t3.FName as EmpName,";
  sql += " b.FRemainAmount FAmountFor, b.FRemainAmount FAmount, 0 as ReceiveAmountFor, 0 as ReceiveAmount,";
  sql += " 0 as BalanceAmountFor, 0 as BalanceAmount";
  sql += " ,0 as FClassTypeID, a.FTranType, a.FInterID,0 as FImport,a.FStatus,a.FSupplyID as FCustomer,";
  sql += "1 FCurrencyID,isnull(a.FDeptID,0) FDepartment,isnull(a.FEMPID,0) FEmployee,";
  sql += std::string(acct ? "t.FAccountID" : "''") + " FAccountID";
  sql += ",0 as SubBilllTypeID ";
  sql += " from icstockBill a" + std::string(kCrlf);
  sql += "   left join t_voucher tv on a.FVchInterID=tv.FVoucherID " + std::string(kCrlf);
  sql += "   left join t_VoucherGroup tvg on tv.FGroupID=tvg.FGroupID " + std::string(kCrlf);
  sql += "   inner join ( select a.FInterID," + remaining_amount(o.receivable);
  sql += " from icstockbillEntry a left join (";
  sql += hooked_quantities(o, " Where  H.FIBTag=1  and " +
                                  frame::period_index_sql("H.FYear", "H.FPeriod", o.periods_per_year) +
                                  "<=" + index_of(o.end, o.periods_per_year));
  sql += " Group By FIBInterID,FEntryID) b on a.FInterID=b.FIBInterID and a.FEntryID=b.FEntryID";
  sql += " inner join icstockbill H on H.FInterID=a.FInterID";
  if (acct) sql += " inner  join t_account t on H.FCussentAcctID=t.FAccountID";
  sql += " inner join t_Item I on H.FSupplyID=I.FItemID where ";
  sql += " H.FTranType=" + stock_tran_type(o.receivable);
  // Without include_unchecked, bills with FStatus 0 are left out.
  if (!o.include_unchecked) sql += " and H.FStatus>0";
  sql += number_bounds("I", o.contact_from, o.contact_to);
  if (acct) sql += number_bounds("t", o.account_from, o.account_to);
  sql += " group by a.FInterID";
  sql += " ) b on a.FInterID=b.FInterID";
  sql += " left join t_PeriodDate c on a.FDate>=c.FStartDate and a.FDate<=c.FEndDate";
  sql += " left join t_Item t2 on a.FDeptID=t2.FItemID";
  sql += " left join t_Item t3 on a.FEmpID=t3.FItemID";
  sql += " left join t_Item t4 on a.FSupplyID=t4.FItemID";
  sql += " left join t_account t on a.FCussentAcctID=t.FAccountID";
  // Bills with an equity hook of FIBTag 1 are left out entirely.
  sql += " where a.FInterID not in(select FIBInterID from icHookRelations where FEquityHook=1 and  FIBTag=1 ) ";
  sql += " and a.FCancellation = 0 and a.FTranType=";
  // On the payable side the extra a.FDate>=c.FStartDate also drops bills whose date falls in no
  // calendar period, because c is then null.
  sql += o.receivable ? "21" : "5 and a.FDate>=c.FStartDate ";
  return sql;
}

// Returns the earliest calendar period and the day before it starts, or a default value when
// t_PeriodDate is empty.
CalendarStart read_calendar_start(db::Connection& cn) {
  const db::Rowset first =
      frame::query_rows(cn, "select top 1 FYear,FPeriod,FStartDate from t_PeriodDate order by FYear,FPeriod");
  if (first.rows.empty()) return {};
  const frame::RowsetColumns c(first);
  const db::Value& start = c.value(0, "FStartDate");
  // FStartDate may arrive as a database date or as text, and either form is turned into a Date.
  const auto* date = std::get_if<db::DateTime>(&start);
  const std::string day_before =
      frame::sql_date((date != nullptr ? Date::from_db(*date) : Date::parse(c.text(0, "FStartDate"))).add_days(-1));
  // sql_date yields a quoted literal; the substr drops its first and last characters so that the
  // opening SQL can place the text inside its own quotes.
  return {{c.integer(0, "FYear"), c.integer(0, "FPeriod")}, day_before.substr(1, day_before.size() - 2)};
}

// Gives opening rows (FSumSort 100, explanation from the opening caption) per contact, voucher,
// department and employee. Each row sums the unhooked amounts of stock bills dated up to the end
// of the period just before the start.
std::string stock_unbilled_opening_sql(const SourceOptions& o, bool with_period, const CalendarStart& calendar) {
  const frame::YearPeriod first_period = calendar.period;
  const std::string& day_before_first = calendar.day_before;
  const bool acct = o.account_given();
  // The WHERE keeps the joined c period whose ordinal is start_index − 1. Bills then match that
  // period when their date is on or before its end date.
  const int64_t start_index = frame::period_index(o.start.year, o.start.period, o.periods_per_year);
  // When the start is the calendar's first period, the period before it is
  // made up: it ends the day before the calendar starts.
  const std::string periods = first_period == o.start ? "(select " + sql_int(first_period.year) + " as FYear," +
                                                            sql_int(first_period.period - 1) + " as FPeriod,'" +
                                                            day_before_first + "' as FEndDate)"
                                                      : std::string("t_PeriodDate");
  std::string sql = " select  3 FStatus,";
  sql += "  null FDate,null FFincDate,'' FBillType,t4.FNumber,'' FSubBillType,'' FVoucherNo,'' FAccountName,'" +
         sql_escape(o.opening_caption) + "' FExplanation,";
  sql += " t20.FNumber DeptNo,t21.Fnumber Empno, '' FContractNo,'' FDeptName,";
  sql += " 0 FClassTypeID,0 FTranType,0 FInterID,0 FImport,'' FEmpName,";
  sql += " sum(b.FRemainAmount) FMustRPAmountFor,sum(b.FRemainAmount) FMustRPAmount,0 FRPAmountFor,0 FRPAmount,";
  sql += " 0 FDiscountAmountFor,0 FDiscountAmount,100 FSumSort,";
  sql += " sum(b.FRemainAmount) as FEndBalanceFor, sum(b.FRemainAmount) as FEndBalance,";
  // With periods the rows are FType 80 with the bill's period and account -1; without them they
  // are FType 0 and period 0.
  sql += std::string(" 0 FBillID,") + (with_period ? "80" : "0") + " FType,0 FPre,";
  sql += std::string("isnull(tp.FYear,c.FYear) FYear,") + (with_period ? "c.FPeriod" : "0") +
         " FPeriod,1 FCurrencyID,a.FSupplyID FCustomer,";
  sql += std::string(o.receivable ? "1" : "0") + " as FRP,";
  sql += std::string(o.receivable ? "1" : "8") + " AS FItemClassID,";
  sql += std::string(o.receivable ? "1" : "8") + " AS ItemClassID,a.FVchInterID,t4.FNumber ItemNo,b.fAccountNo";
  if (with_period) sql += ",-1 FAccountID";
  sql += " ,isnull(a.FEmpID,0) as FEmployee,isnull(a.FDeptID,0) as FDepartment";
  sql += " from  icstockBill a ";
  sql += " left join t_department t20 on (isnull(a.FDeptID,0)=t20.fitemid) ";
  sql += " left join t_emp t21 on (isnull(a.FEmpID,0)=t21.fitemid) ";
  sql += " inner join  ( select 1 FStatus,a.FInterID," + remaining_amount(o.receivable);
  sql += " ,1 FCurrencyID,t.fnumber faccountno from icstockbillEntry a left join (";
  sql += hooked_quantities(o, " Where H.FIBTag=1 and " +
                                  frame::period_index_sql("H.FYear", "H.FPeriod", o.periods_per_year) +
                                  "<=" + index_of(o.end, o.periods_per_year));
  sql += " Group by FIBInterID,FEntryID) b";
  sql += " on a.FInterID=b.FIBInterID and a.FEntryID=b.FEntryID ";
  sql += " inner join icstockbill H on H.FInterID=a.FInterID";
  sql += " inner join t_Item I on H.FSupplyID=I.FItemID";
  sql += " left join t_account t on h.FCussentAcctID=t.FAccountID";
  sql += " where 1=1 ";
  sql += number_bounds("I", o.contact_from, o.contact_to);
  if (acct) sql += number_bounds("t", o.account_from, o.account_to);
  // The inner remaining-amount query only counts bills with FStatus bit 16 clear.
  sql += " and H.FTranType=" + stock_tran_type(o.receivable) + " and (H.FStatus & 16 )=0";
  sql += " group by a.FInterID,t.fnumber )";
  sql += " b on a.FInterID=b.FInterID";
  sql += " left join " + periods + " c on a.FDate<=c.FEndDate";
  sql += " left join  t_PeriodDate tp on a.FDate<=tp.FEndDate and a.FDate>=tp.FStartDate ";
  sql += " left join t_Item t2 on isnull(a.FDeptID,0)=t2.FItemID";
  sql += " left join t_Item t3 on isnull(a.FEmpID,0)=t3.FItemID";
  sql += " left join t_Item t4 on a.FSupplyID=t4.FItemID";
  sql += " where a.FInterID not in(select FIBInterID from icHookRelations where FEquityHook=1 and  FIBTag=1 ) ";
  sql += " and a.FCancellation = 0 and a.FTranType=" + stock_tran_type(o.receivable);
  // Including unchecked documents needs only bit 16 clear; otherwise FStatus must be above 0.
  sql += o.include_unchecked ? " and ( a.FStatus & 16 )=0 " : " and a.FStatus >0 ";
  // The contact range is applied again on the outer bill's supplier item t4.
  sql += number_bounds("t4", o.contact_from, o.contact_to, " And ", " and ");
  sql += " And " + frame::period_index_sql("isnull(c.FYear,0)", "isnull(c.FPeriod,0)", o.periods_per_year) + "=" +
         sql_int(start_index - 1);
  // Both groupings keep isnull(tp.FYear,c.FYear): the year of the period containing the bill's
  // date, or the matched period's year when none does.
  sql += with_period ? " Group by isnull(tp.FYear,c.FYear),c.FPeriod,a.FSupplyID,a.FVchInterID,b.FCurrencyID,"
                       "isnull(a.FEmpID,0),isnull(a.FDeptID,0),t20.FNumber,t21.Fnumber,t4.FNumber,b.faccountno"
                     : " Group by a.FSupplyID,t4.FNumber,a.FVchInterID,isnull(a.FEmpID,0),isnull(a.FDeptID,0),"
                       "t20.FNumber,t21.Fnumber,isnull(tp.FYear,c.FYear),b.faccountno  ";
  return sql;
}

// Gives processing-cost rows (FType 80, FRP 0) in local currency only, where FCurrencyID is 1 or
// null. in_range selects movements inside the start-to-end window; otherwise it selects those not
// vouchered or vouchered before the start.
std::string processing_cost_sql(const SourceOptions& o, bool in_range) {
  const std::string s0 = index_of(o.start, o.periods_per_year);
  const std::string e0 = index_of(o.end, o.periods_per_year);
  const std::string a_index = frame::period_index_sql("a.Fyear", "a.FPeriod", o.periods_per_year);
  const std::string t1_index = frame::period_index_sql("t1.Fyear", "t1.FPeriod", o.periods_per_year);
  std::string sql;
  // The is_com branch takes costs per stock bill and period from t_makevouchtemp entries of type
  // 5. It then subtracts the hooked amounts of type 5 up to the end period.
  if (o.is_com) {
    sql += std::string(kCrlf) + " Select";
    sql +=
        std::string(kCrlf) + " t1.Fyear,t1.FPeriod,80 FType,  t2.FSupplyID FCustomer,0 FRP,t2.FStatus,t1.FVchInterID,";
    sql += std::string(kCrlf) + " isnull(sum(isnull(t1.FAmount,0)-isnull(t3.FAmount,0)),0) FAmount,";
    sql += std::string(kCrlf) + " isnull(sum(isnull(t1.FAmount,0)-isnull(t3.FAmount,0)),0) FAmountFor,";
    sql += std::string(kCrlf) +
           " t4.FNumber , t4.FName,isnull(t2.FDeptid,0) FDepartment,isnull(t2.FEmpid,0) FEmployee,1 "
           "FCurrencyid,t2.FCussentAcctID FAccountID";
    sql +=
        " from ( select  a.fyear,a.fperiod,a.FSCBillInterID,a.fvchinterid,sum(b.fqty) as FQty,sum(b.FProcessCost) as "
        "FAmount " +
        std::string(kCrlf);
    sql += "       from t_makevouchtemp a,icstockbillentry b where a.fscbillinterid=b.finterid and a.ftrantype=5 " +
           std::string(kCrlf);
    if (in_range) {
      sql += "       and ((a.FVchInterID<>-1 and " + a_index + " <= " + e0 + " and " + a_index + " >= " + s0 + "  )) " +
             kCrlf;
    } else {
      sql += "       and (a.FVchInterID=-1  or (a.FVchInterID<>-1 and " + a_index + " < " + s0 + " )) " + kCrlf;
    }
    sql += "       group by a.fyear,a.fperiod,a.FSCBillInterID,a.fvchinterid ) t1 " + std::string(kCrlf);
    sql += " inner join ICStockBill t2 on t1.FSCBillInterID = t2.FInterID " + std::string(kCrlf);
    sql += " left join  (select fIBInterID,sum(FHookQty) as FQty,sum(FHookAmount) as FAmount  " + std::string(kCrlf);
    sql += "       from ichookrelations   where ftrantype=5 and (" +
           frame::period_index_sql("fyear", "fperiod", o.periods_per_year) + ")<= " + e0 + kCrlf;
    sql += "       group by fibinterid) t3 on t1.FSCBillInterID=t3.fIBInterID " + std::string(kCrlf);
    sql += std::string(kCrlf) + " join t_Item t4 on t2.FSupplyID=t4.FItemID";
    sql += std::string(kCrlf) + " Where 1=1 ";
    sql += std::string(kCrlf) + " and isnull(t2.FCurrencyID,1)=1";
    sql += std::string(kCrlf) +
           " group by t1.FYear,t1.FPeriod,t1.FVchInterID,t2.FSupplyID,t4.FNumber,t4.FName,isnull(t2.fdeptid,0),"
           "isnull(t2.fempid,0),t2.FCussentAcctID,t2.FStatus";
    return sql;
  }
  // The other branch sums entry processing costs: positive for voucher-temp rows of type 5 and
  // negative for any other type.
  sql += std::string(kCrlf) + " Select";
  sql += std::string(kCrlf) + " t1.Fyear,t1.FPeriod,80 FType,  t2.FSupplyID FCustomer,0 FRP,t2.FStatus,t1.FVchInterID,";
  sql += std::string(kCrlf) +
         " isnull(sum(case t1.ftrantype when 5 then t3.FProcessCost else -t3.FProcessCost end),0) FAmount,";
  sql += std::string(kCrlf) +
         " isnull(sum(case t1.ftrantype when 5 then t3.FProcessCost else -t3.FProcessCost end),0) FAmountFor,";
  sql += std::string(kCrlf) +
         " t4.FNumber , t4.FName,isnull(t2.FDeptid,0) FDepartment,isnull(t2.FEmpid,0) FEmployee, 1 "
         "FCurrencyid,t2.FCussentAcctID FAccountID";
  sql += std::string(kCrlf) + " from ICStockBill t2 ";
  sql += std::string(kCrlf) +
         (in_range ? " inner join t_MakeVouchTemp t1 on  t2.FInterID=t1.FSCBillInterID and t1.FVchInterID>0 "
                   : " inner join t_MakeVouchTemp t1 on  t2.FInterID=t1.FSCBillInterID ");
  sql += std::string(kCrlf) + " inner join ICstockBillENtry t3 on t2.FInterID = t3.FInterID";
  sql += std::string(kCrlf) + " join t_Item t4 on t2.FSupplyID=t4.FItemID";
  sql += std::string(kCrlf) + " Where 1=1 ";
  if (in_range) {
    // In range keeps voucher-temp types 5 and 301; out of range keeps rows not vouchered (-1) or
    // vouchered before the start period.
    sql += std::string(kCrlf) + " And (t1.FtranTYpe = 5 Or t1.FtranTYpe = 301) ";
  } else {
    sql +=
        std::string(kCrlf) + " and (t1.FVchInterID=-1  or (t1.FVchInterID<>-1 and " + t1_index + " < " + s0 + " ))  ";
  }
  sql += std::string(kCrlf) + " and isnull(t2.FCurrencyID,1)=1";
  sql += std::string(kCrlf) +
         " group by t1.FYear,t1.FPeriod,t1.FVchInterID,t2.FSupplyID,t1.FTranType,t4.FNumber,t4.FName,"
         "isnull(t2.fdeptid,0),isnull(t2.fempid,0),t2.FCussentAcctID,t2.FStatus";
  return sql;
}

}  // namespace qomar::contracts
