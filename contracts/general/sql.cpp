/*
 * Builds, as plain strings, the SQL text of the contract general ledger report. The seed functions
 * read balances from t_RP_ContactBal. The movement builders fill #TempGen with unions of contact
 * movements, settlements, stock estimates, goods on sale and processing costs, either for the
 * report range or for the window before the start, and read_movements_sql sums them back per item,
 * period and kind. The ledger functions create #TTempGenTable, insert BookRow values in batches
 * and read them back with the hide conditions. Callers pass filters that are spliced right after
 * the derived table b; these must bring in alias k and an open WHERE, because the builders append
 * "and ..." conditions and select k.FNumber after them.
 */
#include "contracts/general/sql.h"

#include "contracts/sources/ledger_sources.h"
#include "contracts/sources/on_sale.h"
#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;
using frame::sql_int;
using frame::sql_money;
using frame::sql_quote;

using frame::kCrlf;

// The literal is the same period index that frame::period_index_sql computes from columns, so
// whole periods compare with a single < or = instead of year and period separately.
std::string index_literal(frame::YearPeriod p, int32_t ppy) {
  return sql_int(frame::period_index(p.year, p.period, ppy));
}

// Used on the left side of comparisons against index_literal; both must use the same
// periods_per_year or the indexes will not line up.
std::string b_index(const GenLdgSqlParts& p) {
  return frame::period_index_sql("b.FYear", "b.FPeriod", p.periods_per_year);
}

// The FType values of t_rp_contact kept for each side; kind 9 is kept on both sides.
std::string side_kinds(bool receivable) { return receivable ? "(1,3,9)" : "(2,4,9)"; }

// The contact-movement subquery over t_rp_contact; `with_init` keeps the
// initial-data account branch of the range.
std::string contact_movements(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, bool in_range) {
  // Only the year, period, type, item, amounts and k's number and name leave this subquery; the
  // inner columns such as FIsinit and FStatus stay visible to the caller's conditions on b.
  std::string sql = " select b.FYear,b.FPeriod,b.FType," + seed_item_column(o);
  sql += std::string(kCrlf) + " b.FAmount FAmount,b.FAmountFor FAmountFor,";
  sql += std::string(kCrlf) + " k.FNumber,k.FName ";
  sql += std::string(kCrlf) + " from(select a.FAmount,a.FAmountFor,a.FIsinit,a.FType,a.FCustomer,a.FEmployee,";
  sql += std::string(kCrlf) + " a.FDepartment , a.FRP, a.FPeriod, a.FYear, a.FStatus, a.FItemClassID, a.FCurrencyID, ";
  // The in-range form takes the account of rows with FIsinit=1 from the initial-data row s1.
  // Otherwise, types 1 and 2 take it from the bill s2, types 3 and 4 from the invoice s3's current
  // account, and any other type from its own FAccountID.
  if (in_range) {
    sql += std::string(kCrlf) +
           " (case a.FIsinit when 1 then s1.FAccountID else(case when a.FType>=1 and a.FType<=2 then s2.FAccountID ";
    sql += std::string(kCrlf) +
           "  when a.FType=3 then s3.FCussentAcctID when a.FType=4 then s3.FCussentAcctID else a.FAccountID end "
           ")end)FAccountID";
  } else {
    sql += " (case when a.FType>=1 and a.FType<=2 then s2.FAccountID ";
    sql +=
        " when a.FType=3 then s3.FCussentAcctID when a.FType=4 then s3.FCussentAcctID else a.FAccountID end) "
        "FAccountID";
  }
  sql += std::string(kCrlf) + "  from  t_rp_contact a ";
  sql += std::string(kCrlf) + "  left join  t_rp_begData s1 on a.FBegId=s1.FInterID";
  sql += std::string(kCrlf) + "  left join  t_rp_arpbill s2 on a.FRPBillId=s2.FBillID";
  // s3 is the sales invoice on the receivable side and the purchase invoice on the payable side;
  // both give FCussentAcctID for types 3 and 4.
  sql += std::string(kCrlf) + (p.receivable ? " left join  icsale s3 on a.FInvoiceId=s3.FInterID"
                                            : " left join  icpurchase s3 on a.FInvoiceId=s3.FInterID");
  // Both branches exclude invoice type 3 on the receivable side and 4 on the payable side; they
  // differ only in the line break.
  if (in_range) {
    sql += std::string(kCrlf) + " where a.FInvoiceType<>" + (p.receivable ? "3" : "4");
  } else {
    sql += p.receivable ? " where a.FInvoiceType<>3 " : " where a.FInvoiceType<>4 ";
  }
  sql += std::string(kCrlf) + " )b ";
  return sql;
}

// Stock estimates join only when unbilled stock is asked for, the currency id is below 2, and the
// item class is 1 for receivables or 8 for payables. For example, a payable report with item class
// 1 gets no estimates.
bool stock_estimates(const ContractGenLdgOptions& o, const GenLdgSqlParts& p) {
  return o.stock_unbilled && o.currency_id < 2 && o.item_class == (p.receivable ? 1 : 8);
}

// Carries the options into the SourceOptions taken by the shared source builders. The start comes
// from the parts, where it is already raised, and the end comes from the options.
SourceOptions source_options(const ContractGenLdgOptions& o, const GenLdgSqlParts& p) {
  SourceOptions s;
  s.receivable = p.receivable;
  s.include_unchecked = o.include_unchecked;
  s.account_from = o.account_from;
  s.account_to = o.account_to;
  s.is_com = p.settings.is_com;
  s.roll_back_by_bill = p.settings.roll_back_by_bill;
  s.start = p.start;
  s.end = o.end;
  s.contact_from = o.contact_from;
  s.contact_to = o.contact_to;
  s.opening_caption = p.opening_caption;
  s.delivery_caption = p.delivery_caption;
  s.periods_per_year = p.periods_per_year;
  return s;
}

// In the inner select, b.FType holds the voucher temp row's FTranType, which is restricted to 4000
// or -4000. FAmount*FType/4000 therefore keeps or flips the entry amount: an amount of 150 with
// -4000 gives -150. The output kind is always 80. The filter must leave an open WHERE for the
// voucher condition appended after it.
std::string payable_estimates_in_range_without_hooks(const ContractGenLdgOptions& o, const std::string& filter) {
  std::string sql = std::string(kCrlf) + " select b.Fyear,b.FPeriod,80 FType," + seed_item_column(o);
  sql +=
      std::string(kCrlf) + " isnull(f2.FAmount,0)*b.FType/4000 FAmount,isnull(f2.FAmount,0)*b.FType/4000 FAmountFor, ";
  sql += std::string(kCrlf) + " k.FNumber,k.FName ";
  sql += std::string(kCrlf) + " from(";
  sql +=
      std::string(kCrlf) + "      select a.FCussentAcctID FAccountID,a.FInterID,c.FYear,c.FPeriod,c.FTranType FType,";
  sql += std::string(kCrlf) + "      a.FSupplyID FCustomer,isnull(FDeptID,0) FDepartment,isnull(FEmpID,0) FEmployee,";
  sql += std::string(kCrlf) + "      8 FItemClassID,0 FRP, isnull(a.FCurrencyID,1)FCurrencyID,c.FVchInterID ";
  sql += std::string(kCrlf) + "      from icstockBill a ";
  sql += std::string(kCrlf) + "      join t_MakeVouchTemp c on a.FInterID=c.FScBillInterID ";
  sql += std::string(kCrlf) + "      where c.FVchInterID<>-1 and(c.FtranTYpe=4000 or c.FtranTYpe=-4000)";
  sql += std::string(kCrlf) + " ) b";
  sql += std::string(kCrlf) + " join (select FInterID,FAmount from icstockBillEntry)f2  on b.FInterID=f2.FInterID";
  sql += filter;
  sql += std::string(kCrlf) + " and b.FVchInterID>0 ";
  return sql;
}

std::string payable_estimates_before_start(const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                                           const std::string& filter) {
  // item is the grouped item column without an alias; both shapes below alias it as FCustomer
  // themselves.
  const std::string item = grouped_item_column(o.group_by);
  const std::string s = index_literal(p.start, p.periods_per_year);
  const std::string rp = p.receivable ? "1" : "0";
  std::string sql;
  // Company form: sums, per voucher, the unhooked part of each stock entry, (FQty -
  // hooked)/FQty*FAmount, and takes the whole amount when FQty is 0 so that it never divides by
  // zero. For example, qty 10, hooked 4 and amount 200 give 120. Bills with a voucher take their
  // period from t_voucher and skip those already in #tempGenc. Bills without a voucher (-1) take
  // the year of their date and period 0.
  if (p.settings.is_com) {
    sql += std::string(kCrlf) + " Select";
    sql += std::string(kCrlf) + "  b.Fyear,b.FPeriod,80 FType," + item +
           " FCustomer,b.FAmount,b.FAmountFor,t4.FNumber, t4.FName";
    sql += std::string(kCrlf) + " from(";
    sql += std::string(kCrlf) +
           "     select sum((case when c.FQty=0  then c.FAmount else (c.FQty-isnull(t9.FHookQty,0))/c.FQty*c.FAMount "
           "end))FAmountFor";
    sql += std::string(kCrlf) +
           "     ,sum((case when c.FQty=0  then c.FAmount else (c.FQty-isnull(t9.FHookQty,0))/c.FQty*c.FAMount "
           "end))FAmount";
    sql += std::string(kCrlf) +
           "     ,y.FYear,y.FPeriod,y.FCustomer,1 FCurrencyID,y.FcussentAcctID FAccountID,y.FDepartment,y.FEmployee";
    sql += std::string(kCrlf) + "     ," + rp + " frp,3 fstatus,y.fvchinterid ";
    sql += std::string(kCrlf) + "     from  icstockbillEntry c";
    sql += std::string(kCrlf) + "     inner join(select a.FInterID,b.FYear,b.FPeriod,a.FBillNo,a.Fsupplyid FCustomer,";
    sql +=
        std::string(kCrlf) + "                a.FDeptID FDepartment,a.FEmpID FEmployee,a.FcussentAcctID,a.fvchinterid";
    sql += std::string(kCrlf) + "                from icstockbill a  ";
    sql += std::string(kCrlf) + "                join t_voucher b on a.FvchInterID=b.FVoucheriD";
    sql += std::string(kCrlf) +
           "                where a.FvchInterID>0 and a.FTranType=1 and a.FInterID not in (select FInterID from "
           "#tempGenc)";
    sql += std::string(kCrlf) + " union all";
    sql += std::string(kCrlf) + " select a.FInterID, year(a.fdate) FYear,0 FPeriod,a.FBillNo,a.Fsupplyid FCustomer,";
    sql +=
        std::string(kCrlf) + "                a.FDeptID FDepartment,a.FEmpID FEmployee,a.FcussentAcctID,a.fvchinterid";
    sql += std::string(kCrlf) + "                from icstockbill a  ";
    sql += std::string(kCrlf) + "                where a.FvchInterID=-1 and a.FTranType=1";
    sql += std::string(kCrlf) + " )y on c.FInterID=y.FInterID";
    sql += " left join (select fibinterid,fentryid,sum(fhookqty) as fhookqty from  icHookRelations";
    const std::string hook_index = "(" + frame::period_index_sql("fyear", "fperiod", p.periods_per_year) + ")";
    // Rolling back by bill counts only hooks before the start; otherwise every hook up to the
    // report end is deducted.
    if (p.settings.roll_back_by_bill) {
      sql += " where " + hook_index + "< " + s + " group by fibinterid,fentryid ) t9";
      sql += " on c.FInterID=t9.FIBInterID and c.FEntryID=t9.FEntryID ";
    } else {
      sql += " where " + hook_index + "<= " + index_literal(o.end, p.periods_per_year) +
             " group by fibinterid,fentryid ) t9";
      sql += " on c.FInterID=t9.FIBInterID  and c.FEntryID=t9.FEntryID";
    }
    sql += std::string(kCrlf) +
           "    group by y.FYear,y.FPeriod,y.FCustomer,y.FDepartment,y.FEmployee,y.FcussentAcctID,y.fvchinterid)b";
    sql += std::string(kCrlf) + "    join t_item t4 on b.FCustomer=t4.FItemID";
    sql += std::string(kCrlf) + "    left join t_account t5 on b.FAccountID=t5.FAccountID";
    sql += filter;
    // Only rows before the start are kept, then the contact and account ranges apply to t4 and t5.
    sql += std::string(kCrlf) + "  and " + b_index(p) + " <" + s;
    if (!o.contact_from.empty()) sql += " and  t4.FNumber>='" + sql_escape(o.contact_from) + "' ";
    if (!o.contact_to.empty()) sql += " and t4.FNumber<='" + sql_escape(o.contact_to) + "' ";
    if (!o.account_from.empty()) sql += " and t5.FNumber>='" + sql_escape(o.account_from) + "'";
    if (!o.account_to.empty()) sql += " and t5.FNumber<='" + sql_escape(o.account_to) + "'";
    // Local currency only, counting a null currency as 1.
    sql += " and isnull(b.FCurrencyID,1)=1";
    return sql;
  }
  // Non-company form: keeps voucher temp rows with no voucher yet (-1), or with a voucher period
  // before the start. Since FtranTYpe is only 4000 or -4000, FtranTYpe/4000 is exactly 1 or -1 and
  // signs each entry amount.
  const std::string t1_index = frame::period_index_sql("t1.Fyear", "t1.FPeriod", p.periods_per_year);
  // Both outer sums are named FAmount. The INSERT into #TempGen takes the columns by position, so
  // the second sum fills FAmountFor.
  sql += std::string(kCrlf) + "Select b.Fyear,b.FPeriod,b.Ftype," + item +
         " FCustomer,sum(b.FAmount) FAmount,sum(b.FAmountFor) FAmount,b.FNumber,b.Fname from (";
  sql += std::string(kCrlf) + " Select";
  sql += std::string(kCrlf) + " t1.Fyear,t1.FPeriod,80 FType,  t2.FSupplyID FCustomer," + rp +
         " frp,3 fstatus,t2.fcussentacctid faccountid,t2.fvchinterid,";
  sql += std::string(kCrlf) + " isnull(sum(t3.FAmount * (t1.FtranTYpe/4000)),0) FAmount,";
  sql += std::string(kCrlf) + " isnull(sum(t3.FAmount * (t1.FtranTYpe/4000)),0) FAmountFor,";
  sql += std::string(kCrlf) + " t4.FNumber , t4.FName,t2.FDeptid FDepartment,t2.FEmpid FEmployee,1 FCurrencyid";
  sql += std::string(kCrlf) + " from ICStockBill t2 ";
  sql += std::string(kCrlf) + " inner join t_MakeVouchTemp t1 on  t2.FInterID=t1.FSCBillInterID ";
  sql += std::string(kCrlf) + " inner join ICstockBillENtry t3 on t2.FInterID = t3.FInterID";
  sql += std::string(kCrlf) + " join t_Item t4 on t2.FSupplyID=t4.FItemID";
  sql += std::string(kCrlf) + " left join t_account t5 on t2.FcussentAcctID=t5.FAccountID";
  sql += std::string(kCrlf) + " Where 1=1 ";
  sql += std::string(kCrlf) + " And (t1.FtranTYpe = 4000 Or t1.FtranTYpe = -4000) ";
  sql += std::string(kCrlf) + " and (t1.FVchInterID=-1  or (t1.FVchInterID<>-1 and " + t1_index + " <" + s + " ))";
  if (!o.contact_from.empty()) sql += " and t4.FNumber>='" + sql_escape(o.contact_from) + "'";
  if (!o.contact_to.empty()) sql += " and t4.FNumber<='" + sql_escape(o.contact_to) + "'" + kCrlf;
  if (!o.account_from.empty()) sql += " and t5.FNumber>='" + sql_escape(o.account_from) + "'";
  if (!o.account_to.empty()) sql += " and t5.FNumber<='" + sql_escape(o.account_to) + "'";
  sql += std::string(kCrlf) + " and isnull(t2.FCurrencyID,1)=1";
  sql += std::string(kCrlf) +
         " group by t1.FYear,t1.FPeriod,t1.FVchInterID,t2.FSupplyID,t1.FTranType,t4.FNumber,t4.FName,t2.fdeptid,"
         "t2.fempid,t2.fcurrencyid,t2.fcussentacctid,t2.fvchinterid";
  sql += ") b ";
  sql += std::string(kCrlf) + filter;
  // The outer group re-sums the inner per-voucher rows per period, item, kind and contact.
  sql += std::string(kCrlf) + "Group by b.Fyear,b.FPeriod," + item + ",b.FType,b.Fnumber,b.FName";
  return sql;
}

}  // namespace

// Ungrouped, and when grouped by contact, the item is the customer column. Grouping by department
// or employee renames that column to FCustomer, so every later step treats it as the item.
std::string seed_item_column(const ContractGenLdgOptions& o) {
  if (!o.grouped) return " b.FCustomer, ";
  switch (o.group_by) {
    case GroupBy::kDepartment: return "b.FDepartment FCustomer,";
    case GroupBy::kEmployee: return "b.FEmployee FCustomer,";
    case GroupBy::kContact: break;
  }
  return "b.FCustomer,";
}

// Unlike seed_item_column, this ignores o.grouped and always follows group_by. The text starts
// with "b.", which settlement_lines_insert_sql relies on.
std::string seed_item_group(const ContractGenLdgOptions& o) {
  switch (o.group_by) {
    case GroupBy::kDepartment: return "b.FDepartment ";
    case GroupBy::kEmployee: return "b.FEmployee ";
    case GroupBy::kContact: break;
  }
  return "b.FCustomer";
}

// Finds the highest balance period before the start for the item class, with the contact range
// matched through t_Item.
std::string latest_balance_index_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p) {
  std::string sql = "Select Max(" + frame::period_index_sql("FYear", "FPeriod", p.periods_per_year) +
                    ") from t_rp_Contactbal a left join t_Item t1 on a.FCustomer=t1.FItemID";
  sql += " where  a.FItemClassID=" + sql_int(o.item_class);
  if (!o.contact_from.empty()) sql += " and t1.FNumber >= '" + sql_escape(o.contact_from) + "'";
  if (!o.contact_to.empty()) sql += "  and t1.FNumber <= '" + sql_escape(o.contact_to) + "'";
  sql += "  And " + frame::period_index_sql("a.FYear", "a.FPeriod", p.periods_per_year) + " < " +
         index_literal(p.start, p.periods_per_year);
  return sql;
}

std::string seed_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, const std::string& filter,
                     bool seeded_form) {
  // The seeded form reports every row as the start period. It turns each row's end balance into
  // its begin balance and zeroes debits and credits, so the latest earlier balance becomes the
  // opening at the start.
  std::string sql = seeded_form ? " select " + sql_int(p.start.year) + " FYear," + sql_int(p.start.period) + " FPeriod,"
                                : std::string(" select b.FYear,b.FPeriod,");
  sql += seed_item_column(o);
  sql += " sum(b.FBeginBalance) FBeginBalance, sum(b.FBeginBalanceFor) FBeginBalanceFor,";
  sql += " sum(b.FDebitFor) FDebitFor,sum(b.FDebit) FDebit, sum(b.FCreditFor) FCreditFor,sum(b.FCredit) FCredit,";
  // When the module's current year is before the start year, the year-to-date figures are reported
  // as 0 rather than summed.
  if (p.current.year < p.start.year) {
    sql += " 0 FYtdDebitFor,0 FYtdDebit, 0 FYtdCreditFor,0 FYtdCredit, ";
  } else {
    sql += " sum(b.FYtdDebitFor) FYtdDebitFor,sum(b.FYtdDebit) FYtdDebit,";
    sql += " sum(b.FYtdCreditFor) FYtdCreditFor,sum(b.FYtdCredit) FYtdCredit, ";
  }
  sql += " sum(b.FEndBalanceFor) FEndBalanceFor, sum(b.FEndBalance) FEndBalance, k.FNumber,k.FName ";
  sql += " from  (  select FRP,FCustomer,FDepartment,FEmployee,FCurrencyID, FYear,FPeriod,";
  sql += seeded_form ? " 0 FCreditFor,0 FCredit, 0 FDebitFor,0 FDebit," : " FCreditFor, FCredit, FDebitFor,FDebit,";
  sql += " FYtdCreditFor,FYtdCredit, FYtdDebitFor,FYtdDebit,";
  sql +=
      seeded_form ? " FEndBalanceFor FBeginBalanceFor,FEndBalance FBeginBalance," : " FBeginBalanceFor,FBeginBalance,";
  sql += " FEndBalanceFor,FEndBalance, FItemClassID,FAccountID,1 FPos, 1 FStatus from t_RP_ContactBal ) b ";
  sql += filter;
  // Items that share a number stay apart: the id breaks ties.
  sql += " group by b.FYear,b.FPeriod,k.FName,k.FNumber," + seed_item_group(o);
  // Number first, then item, then period, so each item's rows come out together and in time order.
  sql += " order by k.FNumber," + seed_item_group(o) + ",b.FYear,b.FPeriod ";
  return sql;
}

// Narrows the filter to one item and to periods strictly before `before`, using the unseeded form.
// For example, before = 2024/3 keeps only rows whose index is below that of 2024/3.
std::string earlier_balance_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, const std::string& filter,
                                int32_t item, frame::YearPeriod before) {
  std::string sql = seed_sql(o, p,
                             filter + " and " + seed_item_group(o) + "=" + sql_int(item) + "  and " + b_index(p) + "<" +
                                 index_literal(before, p.periods_per_year),
                             false);
  return sql;
}

// Fixes the period to the module's current one and the item to `item`, so grouping by year and
// period yields at most one row. Department, employee and account ranges match through their
// t_item and t_account joins.
std::string current_balance_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, int32_t item) {
  std::string sql =
      " select b.FYear,b.FPeriod,sum(b.FYtdDebitFor) FYtdDebitFor,sum(b.FYtdDebit) FYtdDebit,sum(b.FYtdCreditFor) "
      "FYtdCreditFor,sum(b.FYtdCredit) FYtdCredit, sum(b.FEndBalance) FEndBalance,sum(b.FEndBalanceFor)FEndBalanceFor";
  sql += std::string(kCrlf) + " from t_rp_contactbal b ";
  sql += std::string(kCrlf) + " left join t_item ii on b.FDepartment=ii.FItemID";
  sql += std::string(kCrlf) + " left join t_item iii on b.FEmployee=iii.FItemID";
  sql += std::string(kCrlf) + " left join t_account t on b.FAccountID=t.FAccountID";
  sql += std::string(kCrlf) + " where b.FRP=" + (p.receivable ? "1" : "0");
  sql += std::string(kCrlf) + " and b.FItemClassID=" + sql_int(o.item_class);
  sql += std::string(kCrlf) + " and " + seed_item_group(o) + "=" + sql_int(item);
  sql += std::string(kCrlf) + " and " + b_index(p) + "=" + index_literal(p.current, p.periods_per_year);
  // Each prefix ends in an open quote that this closes; an empty bound adds no condition.
  auto bound = [&sql](const char* text, const std::string& value) {
    if (!value.empty()) sql += std::string(kCrlf) + text + sql_escape(value) + "'";
  };
  bound(" and ii.FNumber>='", o.department_from);
  bound(" and ii.FNumber<='", o.department_to);
  bound(" and iii.FNumber>='", o.employee_from);
  bound(" and iii.FNumber<='", o.employee_to);
  bound(" and t.FNumber>='", o.account_from);
  bound(" and t.FNumber<='", o.account_to);
  sql += std::string(kCrlf) + " group by FYear,FPeriod";
  return sql;
}

// The settlement columns default to 0, so movement inserts that set only FAmount leave them 0 and
// only the settlement lines insert fills them.
std::string create_movement_table_sql() {
  return "Create table #tempGen  (FYear int , FPeriod int , FType int , FCustomer int,"
         " FMustRPAmount decimal(28,4) Default(0), FMustRPAmountFor decimal(28,4) Default(0),"
         " FRPAmount decimal(28,4) Default(0), FRPAmountFor decimal(28,4) Default(0),"
         " FAmount decimal(28,4), FAmountFor decimal(28,4), FNumber varchar(255), FName VarChar(255) )";
}

// The first branch keeps the contact movements of this side after the closed period up to the end,
// and excludes initial-data rows.
std::string in_range_movements_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, const GenLdgFilters& f,
                                   const std::string& stock_hook) {
  std::string sql = " INSERT INTO #TempGen(FYear,FPeriod,FType,FCustomer,FAmount,FAmountFor,FNumber,FName)";
  sql += contact_movements(o, p, true) + f.after_closed;
  sql += std::string(kCrlf) + " And b.FType in " + side_kinds(p.receivable);
  sql += std::string(kCrlf) + "  and b.FIsinit=0";

  // Settlements are kind 5 on the receivable side and 6 on the payable side: discount plus settled
  // amount per bill and account, negated when the bill's FPre is -1. When an account is given, the
  // filter variant that puts the account on a is used.
  sql += std::string(kCrlf) + " Union ALL select b.FYear,b.FPeriod," + (p.receivable ? "5 FType," : "6 FType,") +
         seed_item_column(o);
  sql += " (case b.FPre when -1 then a.FAmount*(-1) else  a.FAmount  end )FAmount,";
  sql += " (case b.FPre when -1 then a.FAmountFor*(-1) else a.FAmountFor end)FAmountFor,";
  sql += " k.FNumber,k.FName from";
  sql += " (select FBillID,FAccountID,Sum(FDiscountFor + FSettleAmountFor)FAmountFor,";
  sql += " Sum(FDiscount + FSettleAmount)FAmount from t_rp_arbillofsh group by  FBillID,FAccountID";
  sql += " )a   join t_rp_newReceivebill b on a.FBillID=b.FBillID ";
  sql += o.account_given() ? f.after_closed_account : f.after_closed;

  // Receivable estimates come from stock_unbilled_sql and need FStatus above 0 unless unchecked
  // bills are included. Company payables use the caller's stock_hook SELECT. Any other payable
  // uses the no-hooks builder.
  if (stock_estimates(o, p)) {
    sql += " union all";
    if (p.receivable) {
      sql += " select b.Fyear,b.FPeriod,80 FType," + seed_item_column(o) +
             " B.FAmount,B.FAmountFor,  k.FNumber,k.FName From (";
      SourceOptions s = source_options(o, p);
      sql += stock_unbilled_sql(s) + ") b " + f.range + kCrlf;
      if (!o.include_unchecked) sql += " And b.FStatus >0" + std::string(kCrlf);
    } else if (p.settings.is_com) {
      sql += std::string(kCrlf) + stock_hook + kCrlf + f.range;
    } else {
      sql += payable_estimates_in_range_without_hooks(o, f.range);
    }
  }
  if (o.on_sale) {
    sql += " union all";
    sql += on_sale_sql(p.receivable, {o.group_by, o.include_unchecked}, f.range_stock);
  }
  // Processing costs join only on the payable side, with expense on and a currency id below 2.
  if (o.expense && !p.receivable && o.currency_id < 2) {
    sql += " union all";
    sql += " select b.FYear,b.FPeriod,80 FType," + grouped_item_column(o.group_by) +
           " FCustomer ,  b.FAmount,b.FAmountFor,";
    sql += " k.FNumber , k.FName from (" + processing_cost_sql(source_options(o, p), true) + " ) b " + f.range;
  }
  return sql;
}

std::string opening_movements_sql(const ContractGenLdgOptions& o, const GenLdgSqlParts& p, const GenLdgFilters& f) {
  std::string sql = " INSERT INTO #TempGen(FYear,FPeriod,FType,FCustomer,FAmount,FAmountFor,FNumber,FName)";
  // Same contact movements without the initial-data branch, restricted by the before-start filter.
  sql += contact_movements(o, p, false) + f.before_start;
  sql += " And FType  in " + side_kinds(p.receivable);

  // Here the FPre sign is applied inside the grouped subquery, which groups by FPre too. The
  // account-on-a filter is always used.
  sql += std::string(" Union  all select b.FYear,b.FPeriod,") + (p.receivable ? "5 FType," : "6 FType,") +
         seed_item_column(o) + " a.FAmount,a.FAmountFor,k.FNumber,k.FName";
  sql += " from t_rp_newReceivebill b  join (select a.FBillID, a.FAccountID,";
  sql +=
      " case b.FPre when -1 then -sum(a.FDiscountFor + a.FSettleAmountFor) else sum(a.FDiscountFor + "
      "a.FSettleAmountFor) end FAmountFor,";
  sql +=
      " case b.FPre when -1 then -sum(a.FDiscount + a.FSettleAmount) else sum(a.FDiscount + a.FSettleAmount) end "
      "FAmount";
  sql += " from t_rp_arbillofsh a inner join  t_rp_newReceivebill b on a.FBillID=b.FBillID";
  sql += " group by a.FBillID,a.FAccountID,b.FPre )a on b.FBillID=a.FBillID ";
  sql += f.before_start_account;

  // The receivable opening estimate reports each end balance as the amount, using the calendar
  // start for periods before the calendar's first.
  if (stock_estimates(o, p)) {
    sql += " union all";
    if (p.receivable) {
      sql += " SELECT b.FYEAR,b.FPERIOD,80 FTYPE," + grouped_item_column(o.group_by) +
             " FCUSTOMER,b.FEndBalance FAMOUNT,b.FEndBalanceFor FAMOUNTFOR,k.FNUMBER,k.FNAME FROM (";
      sql += stock_unbilled_opening_sql(source_options(o, p), true, p.calendar_start) + ") b" + f.none;
    } else {
      sql += payable_estimates_before_start(o, p, f.none);
    }
  }
  if (o.expense && !p.receivable && o.currency_id < 2) {
    sql += " union all";
    sql += " select b.FYear,b.FPeriod,80 FType," + grouped_item_column(o.group_by) +
           " FCustomer ,  b.FAmount,b.FAmountFor,";
    sql += " k.FNumber , k.FName from (" + processing_cost_sql(source_options(o, p), false) + " ) b " + f.none;
  }
  // The sales invoice branch is appended whatever the options are.
  sql += std::string(kCrlf) + " union all " +
         sale_invoice_sql(p.receivable, f.none, o.group_by, p.start, o.include_unchecked, p.periods_per_year);
  return sql;
}

// Wraps the check-info SELECT as k and inserts it as kind 9998, with the end balance summed into
// FAmount. The item column and group are rewritten from b to k.
std::string settlement_lines_insert_sql(const ContractGenLdgOptions& o, const std::string& check_info_select) {
  std::string item = seed_item_column(o);
  // Replaces the b of each "b." with k. For example, "b.FDepartment FCustomer," becomes
  // "k.FDepartment FCustomer,". The search resumes two characters on, past the prefix just
  // rewritten.
  for (std::size_t at = item.find("b."); at != std::string::npos; at = item.find("b.", at + 2)) item[at] = 'k';
  std::string group = seed_item_group(o);
  // seed_item_group always starts with "b.", so changing only the first character is enough.
  group[0] = 'k';
  std::string sql = std::string(kCrlf) +
                    " INSERT INTO #TempGen(FYear,FPeriod,FType,FCustomer,FMustRPAmount,FMustRPAmountFor,FRPAmount,"
                    "FRPAmountFor,FAmount,FAmountFor,FNumber,FName)" +
                    kCrlf;
  sql += " Select k.FYear, k.FPeriod ,9998 FType, " + item;
  sql +=
      " sum(k.FMustRpAmount) FMustRpAmount, sum(k.FMustRpAmountFor) FMustRpAmountFor,Sum(FRpAmount) FRpAmount,"
      "Sum(FRpAmountFor) FRpAmountFor, sum(k.FEndBalance) FAmount, sum(k.FEndBalanceFor) FAmountFor,k.FNumber,k.FName";
  sql += " from (" + check_info_select + " ) k ";
  sql += " Group by k.FYear,k.FPeriod," + group + ",k.FNumber,k.FName";
  return sql;
}

std::string read_movements_sql(const ContractGenLdgOptions& o) {
  std::string sql =
      "select b.FCustomer,b.FNumber,b.FName,b.FYear,b.Fperiod,sum(isnull(b.FAmount,0)) "
      "FAmount,sum(isnull(b.FAmountFor,0)) "
      "FAmountFor,sum(isnull(b.FRpAmount,0)) FRpAmount,sum(isnull(b.FRpAmountFor,0)) "
      "FRpAmountFor,sum(isnull(b.FMustRpAmount,0)) "
      "FMustRpAmount,sum(isnull(b.FMustRpAmountFor,0)) FMustRpAmountFor,FType from #TempGen b where ";
  // With an account given, rows whose only amounts are settlement figures are kept too; otherwise
  // only rows with a nonzero FAmount count.
  sql += o.account_given() ? " b.FAmount<>0 or b.FMustRpAmount<>0 or b.FRpAmount<>0" : " b.FAmount<>0 ";
  sql +=
      " group by b.FCustomer,FNumber,FName,b.FYear,b.Fperiod,b.FType order by "
      "b.FNumber,b.FCustomer,b.FYear,b.FPeriod,b.FType ";
  return sql;
}

// The row inserts name no level columns, so these pairs start out null.
std::string create_ledger_table_sql(const ContractGenLdgOptions& o, int32_t scale) {
  std::string sql = "CREATE TABLE #TTempGenTable(";
  sql += "FSonCompany VarChar(255) null, FLngYear int null, FLngPeriod int null, FCustomer int null,";
  sql += " FPeriod varchar(255) null, FNumber Varchar(255) null, FName varchar(255) null,";
  sql += " FExplanation Varchar(200) null, FLevelID int not null default(0),";
  sql += " FBegAmount money null, FBegAmountFor money null, FMustRPAmount money null, FMustRPAmountFor money null,";
  sql += " FRPAmount money null, FRPAmountFor money null, FEndBalance money null, FEndBalanceFor money null,";
  sql += " FYearRPAmount money null, FYearRPAmountFor money null, FYearMustRPAmount money null,";
  sql += " FYearMustRPAmountFor money null,";
  if (o.grouped) {
    // One FNumberN/FNameN pair per level from level_from to level_to inclusive. For example,
    // levels 1 to 3 add FNumber1 through FName3, and level_from above level_to adds none.
    for (int32_t i = o.level_from; i <= o.level_to; ++i) {
      sql += " FNumber" + sql_int(i) + " VarChar(255) null, FName" + sql_int(i) + " VarChar(255) null,";
    }
  }
  sql += " FDispRPAmtFor bit null, FDispAmtFor money null, FDispEndBal money null, FType int null,";
  // FAmountDecimal defaults to the given scale on every inserted row.
  sql += " FIsNewYear int null, FSumSort int null default(0), FAmountDecimal int default(" + sql_int(scale) + "))";
  return sql;
}

// Joins the inserts 200 to a batch, each ended by CRLF. For example, 450 rows give batches of 200,
// 200 and 50, and no rows give an empty vector.
std::vector<std::string> insert_ledger_rows_sql(const ContractGenLdgOptions& o, const std::vector<BookRow>& rows) {
  std::vector<std::string> batches;
  std::string batch;
  int in_batch = 0;
  for (const BookRow& r : rows) {
    batch +=
        " Insert into #TTempGenTable(FSonCompany,FLngYear,FLngPeriod,FCustomer,FPeriod ,FNumber,FName,"
        "FExplanation ,FLevelID,FBegAmount,FBegAmountFor,FMustRPAmount,FMustRPAmountFor,FRPAmount,FRPAmountFor,"
        "FYearMustRPAmount,FYearMustRPAmountFor,FYearRPAmount,FYearRPAmountFor,FEndBalance,FEndBalanceFor,FType,"
        "FIsNewYear)Values(";
    batch += sql_quote(o.son_company) + "," + sql_int(r.period.year) + "," + sql_int(r.period.period) + "," +
             sql_int(r.item.id) + ",";
    // FPeriod is the text year.period, such as "2024.3", and FLevelID is always 0.
    batch += sql_quote(sql_int(r.period.year) + "." + sql_int(r.period.period)) + "," + sql_quote(r.item.number) + "," +
             sql_quote(r.item.name) + "," + sql_quote(r.explanation) + ",0,";
    // This order must match the column list: opening to FBegAmount, debit to FMustRPAmount, credit
    // to FRPAmount, year debit to FYearMustRPAmount, year credit to FYearRPAmount and ending to
    // FEndBalance, each local then foreign.
    for (const frame::MoneyPair* m : {&r.opening, &r.debit, &r.credit, &r.ytd_debit, &r.ytd_credit, &r.ending}) {
      batch += sql_money(m->local) + "," + sql_money(m->foreign) + ",";
    }
    batch += sql_int(r.type) + "," + sql_int(r.is_new_year) + ")\r\n";
    if (++in_batch == 200) {
      batches.push_back(std::move(batch));
      // Clearing after the move returns the string to a known empty state for the next batch.
      batch.clear();
      in_batch = 0;
    }
  }
  if (!batch.empty()) batches.push_back(std::move(batch));
  return batches;
}

std::string read_ledger_sql(const ContractGenLdgOptions& o) {
  std::string sql = " select * from #TTempGenTable";
  const char* occ = "(FRPAmountFor<>0 or FRPAmount<>0 or FMustRPAmountFor<>0 or FMustRPAmount<>0)";
  const char* bal = "(FEndBalanceFor<>0 or FEndBalance<>0)";
  // With both hide options set, a row needs a nonzero balance and a nonzero occurrence.
  if (o.hide_occ_zero && o.hide_balance_zero) {
    sql += std::string(" Where ") + bal + " and " + occ;
  } else if (o.hide_occ_zero) {
    sql += std::string(" Where ") + occ;
  } else if (o.hide_balance_zero) {
    sql += std::string(" Where ") + bal;
  }
  // Grouped output sorts by number descending and then FSumSort; ungrouped output sorts by number
  // ascending.
  sql += o.grouped ? " order by FNumber Desc,FSumSort,FCustomer,FLngYear,FlngPeriod,FType "
                   : " order by FNumber,FCustomer,FLngYear,FlngPeriod,FType";
  return sql;
}

}  // namespace qomar::contracts
