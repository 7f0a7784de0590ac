/*
 * Builds the two stock sections, 3 (stock not invoiced) and 4 (outsourced processing), for the
 * opening and the period phases. The two entry points choose a form by side and c.is_com.
 * Receivable section 3 reads sales deliveries less the quantities already hooked. The other
 * receivable sections, and any section when is_com is set, value receipts by hook quantities. The
 * payable side without is_com values them by estimate vouchers in t_makevouchtemp. Estimates holds
 * the constants that differ between sections 3 and 4, and the helpers keep the column lists of the
 * united SELECTs in step, with filters and time conditions coming from the context.
 */
#include "period_ledgers/sections/stock_sections.h"

#include "frame/caption.h"
#include "frame/sql_literals.h"
#include "period_ledgers/sections/sections.h"
#include "period_ledgers/sections/sources.h"
#include "period_ledgers/sections/time_condition.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_int;

using frame::kCrlf;

// What differs between estimated purchase receipts (section 3) and
// outsourced processing receipts (section 4) on the payable side.
struct Estimates {
  // The document source read as the derived table b in the hook forms.
  Source source;
  int tran_type;           // of the stock bills
  int reversal_tran_type;  // of the estimate vouchers that reverse one
  int estimate_voucher;    // tran type of the estimate voucher
  const char* amount;      // the line's valued column
  const char* caption;
  const char* reversal_caption;
  const char* hook_caption;
  const char* paired_caption;
  const char* kind;  // of the estimates themselves
};

// Any number other than kStockUnbilled gets the processing constants.
Estimates estimates_of(int number) {
  if (number == section::kStockUnbilled) {
    return {
        Source::PurchaseReceipts,   1,  -4000, 4000, "a.famount", "暂估入库单", "暂估冲回单", "暂估入库单的勾稽记录",
        "暂估入库单的对等勾稽记录", "5"};
  }
  return {Source::ProcessingReceipts,
          5,
          301,
          5,
          "a.FProcessCost",
          "委外加工入库单",
          "委外加工冲回单",
          "委外入库单的勾稽记录",
          "委外入库单的对等勾稽记录",
          "6"};
}

std::string caption(const SectionContext& c, const char* text) {
  return "'" + frame::sql_escape(frame::GetCaption(text, c.language)) + "'";
}

// Turns year and period into one ordinal for range tests: with 12 periods per year, year 5 period
// 3 gives 63.
std::string hook_key(const SectionContext& c) { return "(Fyear*" + sql_int(c.periods_per_year) + " + FPeriod)"; }

// Hooked quantities per stock bill line up to a bound on the hook period.
std::string hooked_quantities(const SectionContext& c, std::string_view bound) {
  // Sums the hooked quantity of each stock bill line (FIBTag 1) whose hook period passes the
  // bound; as a left join, lines with no hooks get a NULL quantity, which remaining() reads as 0.
  return " left join (select fibinterid,fentryid, sum(fhookqty) as fhookqty from  icHookRelations\r\n"
         "                  where FIBTag=1 and " +
         hook_key(c) + " " + std::string(bound) +
         "\r\n                  group by fibinterid,fentryid ) tz on b.finterid=tz.fibinterid and "
         "b.fentryid=tz.fentryid";
}

// The part of a line whose quantity is not yet hooked to an invoice.
std::string remaining(std::string_view column) {
  // Apportions the line value to the quantity not yet hooked: quantity 10, hooked 4 and value 200
  // give (10-4)*200/10 = 120; a line with quantity 0 gives 0.
  return "(case when b.FQty=0  then 0 else ((b.FQty-isnull(tz.FHookQty,0))*b." + std::string(column) + "/b.FQty) end)";
}

// Opening rows have eleven columns: year, contact, department, employee, then the two amounts, two
// zeros, the two amounts again, and the currency.
std::string opening_row(const std::string& due_for, const std::string& due) {
  return "select b.FYear,b.FCustomer,b.FDepartment,b.FEmployee," + due_for + "," + due + ",0,0," + due_for + "," + due +
         ",b.FCurrencyID";
}

// Wraps the source SELECT as the derived table b that all the column lists refer to.
std::string from(const SectionContext& c, Source source) {
  return std::string(kCrlf) + "From (" + period_source(c, source) + ") b" + kCrlf;
}

// Ends with a comma so that summed() can supply the remaining columns.
std::string period_columns(const std::string& caption_sql) {
  return "select b.FDate,b.FFincDate," + caption_sql +
         ",b.FNumber,'',b.FVoucherNo,t.fName,b.FExplanation,b.FDepartment,b.FEmployee,'',d.FName,0,b.FTranType,"
         "b.FInterID,0,e.fName,";
}

// Groups by every column of period_columns that is not a constant, plus the year, period, currency
// and contact that summed() appends.
constexpr const char* kSourceGroupBy =
    "\r\n Group By b.FDate,b.FFincDate,b.FNumber,b.FVoucherNo,t.fName,b.FExplanation,b.FDepartment,b.FEmployee,"
    "d.FName,b.FTranType,b.FInterID,e.fName,b.FYear,b.FPeriod,b.FCurrencyID,b.FCustomer";

// The value fills four amount columns; kind becomes FType, and the tail supplies the year, period,
// currency and contact columns.
std::string summed(const std::string& value, std::string_view kind, std::string_view year_period_currency_contact) {
  return "sum(" + value + "),sum(" + value + "),0,0,0,0,0,sum(" + value + "),sum(" + value + "),0 FBillID," +
         std::string(kind) + " FType,0 FPre," + std::string(year_period_currency_contact);
}

// ---- receivable: sales deliveries not invoiced ----

std::string opening_deliveries(const SectionContext& c) {
  // Hooks up to the end of the range are subtracted, so only the part still not invoiced at the
  // end is left.
  std::string s = opening_row(remaining("FAmountFor"), remaining("FAmount"));
  s += from(c, Source::SalesDeliveries);
  s += hooked_quantities(c, "<=" + sql_int(c.end_index()));
  s += c.filter.from + kCrlf + c.filter.where + opening_time_condition(c, section::kStockUnbilled);
  return s;
}

std::string period_deliveries(const SectionContext& c) {
  // Unlike remaining(), a line with quantity 0 keeps its full amount here.
  const std::string value =
      "case when b.FQty=0  then b.FAmount else (b.FQty-isnull(tz.FHookQty,0))*b.FAmount/b.FQty end";
  std::string s = "--已出库未开票 \r\n";
  s += period_columns(caption(c, "销售出库单"));
  s += summed(value, "5", "b.FYear FYear,b.FPeriod FPeriod,b.FCurrencyID,b.FCustomer");
  s += from(c, Source::SalesDeliveries);
  s += c.filter.from + hooked_quantities(c, "<=" + sql_int(c.end_index())) + kCrlf;
  s += c.filter.where + " and b.FTranType = 21" + period_time_condition(c, false);
  // Lines whose quantity is fully hooked come to 0 and are dropped.
  s += " and (" + value + ")<>0";
  s += kSourceGroupBy;
  return s;
}

// ---- payable, valued by hook quantities ----

std::string opening_hooked(const SectionContext& c, int number) {
  // Only hooks before the start are subtracted, so quantities hooked within or after the range
  // still count in the opening.
  const Estimates e = estimates_of(number);
  std::string s = opening_row(remaining("FAmountFor"), remaining("FAmount"));
  s += from(c, e.source);
  s += hooked_quantities(c, "<" + sql_int(c.start_index()));
  if (number == section::kStockUnbilled) {
    s += " left join (select fibinterid,FEquityHook from  icHookRelations\r\n"
         "                  group by fibinterid,FEquityHook ) ty on b.finterid=ty.fibinterid";
  }
  s += c.filter.from + kCrlf + c.filter.where;
  // Section 3 keeps only lines whose voucher id is -1 or positive.
  s += number == section::kStockUnbilled ? " and (b.FVoucherID=-1  or b.FVoucherID>0)"
                                         : " and (b.FVoucherID=-1  or b.FVoucherID<>-1)";
  s += opening_time_condition(c, number);
  return s;
}

std::string hook_range(const SectionContext& c) {
  // Inclusive at both ends, using the same ordinal as hook_key.
  return hook_key(c) + " <=" + sql_int(c.end_index()) + " and " + hook_key(c) + " >=" + sql_int(c.start_index());
}

std::string period_hooked(const SectionContext& c, int number) {
  const Estimates e = estimates_of(number);
  // Two SELECTs are united: the receipts of the range, then their hook records as negative amounts
  // in each hook's own period.
  std::string s = number == section::kStockUnbilled ? "--暂估 \r\n" : "--委外暂估 \r\n";
  // The receipts themselves.
  s += period_columns(caption(c, e.caption));
  s += summed("b.FAmount", e.kind, "b.FYear FYear,b.FPeriod FPeriod,b.FCurrencyID,b.FCustomer");
  s += from(c, e.source);
  s += c.filter.from + kCrlf + c.filter.where;
  // A receipt is also kept when it has an equity hook within the range, whatever its voucher id.
  s += " and ( b.FVoucherID=-1 or b.FVoucherID > 0 or b.FInterID in ( select distinct FIBInterID from  "
       "icHookRelations\r\n                  where FIBTag=1 and FEquityHook=1 and " +
       hook_range(c) + "                  ))";
  s += " and b.FAmount <> 0" + period_time_condition(c, false);
  s += kSourceGroupBy;
  s += std::string(kCrlf) + " Union all" + kCrlf;
  // Their hook records, in the hook's period.
  const std::string value = "case b.FQty when 0 then 0 else -tz.FHookQty*b.FAmount/b.FQty end";
  // A hook record is dated at the end date of its hook period, because it has no document date of
  // its own.
  s += "select tp.FEndDate,tp.FEndDate," + caption(c, e.hook_caption) + ",b.FNumber,'',NULL,t.fName," +
       caption(c, "勾稽序号:") +
       "+cast(tz.FGroupNo as varchar(10)),b.FDepartment,b.FEmployee,'',d.FName,0,"
       "b.FTranType,b.FInterID,0,e.fName,";
  s += summed(value, "5", "tz.FYear,tz.FPeriod,b.FCurrencyID,b.FCustomer");
  s += from(c, e.source);
  s += c.filter.from;
  s += "join (select FGroupNO,fibinterid,FEquityHook,fyear,fperiod,fentryid, sum(fhookqty) as fhookqty from  "
       "icHookRelations\r\n                  where FIBTag=1 and FEquityHook<>1 and " +
       hook_range(c) + "\r\n                  group by FGroupNO,fibinterid,FEquityHook,fyear,fperiod,fentryid) ";
  s += "tz on b.finterid=tz.fibinterid and b.fentryid=tz.fentryid\r\n";
  s += "join t_perioddate tp on tz.FYear=tp.FYear and tz.FPeriod=tp.FPeriod\r\n";
  s += c.filter.where + " and ( b.FVoucherID=-1 or b.FVoucherID > 0) " + " and (" + value + ")<>0";
  s += "\r\n Group By tp.FEndDate,b.FNumber,t.fName,tz.FGroupNo,b.FDepartment,b.FEmployee,d.FName,b.FTranType,"
       "b.FInterID,e.fName,tz.FYear,tz.FPeriod,b.FCurrencyID,b.FCustomer";
  return s;
}

// ---- payable, valued by estimate vouchers ----

std::string voucher_amount(const Estimates& e, std::string_view amount) {
  // The estimate voucher counts the amount and its reversal counts it negated; any other tran
  // type, or no voucher row at all, gives 0.
  return "case when tz.FTrantype=" + sql_int(e.estimate_voucher) + " then " + std::string(amount) +
         " when tz.FTrantype=" + sql_int(e.reversal_tran_type) + " then -" + std::string(amount) + " else 0 end";
}

// Bills that have an equity hook before the start; opening_vouchers values all their lines at 0.
std::string equity_hooks_before_start(const SectionContext& c) {
  return " left join (select fibinterid,FEquityHook from  icHookRelations\r\n"
         "                  where FIBTag=1 and FEquityHook=1 and " +
         hook_key(c) + " <" + sql_int(c.start_index()) +
         "\r\n                  group by fibinterid,FEquityHook) ty on b.finterid=ty.fibinterid";
}

std::string opening_vouchers(const SectionContext& c, int number) {
  const Estimates e = estimates_of(number);
  const std::string value = "(case when ty.FEquityHook=1 then 0 else " + voucher_amount(e, "b.famount") + " end)";
  std::string s = opening_row(value, value);
  s += from(c, e.source);
  // The inner join of section 3 drops bills that have no voucher row; the left join of section 4
  // keeps them, but voucher_amount gives 0 for them.
  s += number == section::kStockUnbilled ? " inner join t_makevouchtemp tz on b.finterid=tz.fscbillinterid"
                                         : " left join t_makevouchtemp tz on b.finterid=tz.fscbillinterid";
  s += equity_hooks_before_start(c);
  s += c.filter.from + kCrlf + c.filter.where + opening_time_condition(c, number);
  return s;
}

std::string period_vouchers(const SectionContext& c, int number) {
  const Estimates e = estimates_of(number);
  // Only estimate vouchers and their reversals are joined, so each bill line appears once for each
  // such voucher row.
  const std::string tran_types = "(" + sql_int(e.estimate_voucher) + "," + sql_int(e.reversal_tran_type) + ")";
  std::string s = number == section::kStockUnbilled ? "--暂估 \r\n" : "--委外暂估 \r\n";
  // The estimate vouchers of the stock bills.
  const std::string value = voucher_amount(e, e.amount);
  s += "select b.FDate,isnull(v.FDate,b.FDate) FFincDate,case tz.FTranType when " + sql_int(e.estimate_voucher) +
       " then " + caption(c, e.caption) + " else " + caption(c, e.reversal_caption) + " end,";
  s += "b.FBillNO,'',CAST(v1.FName AS Nvarchar(30))+'-'+CAST(v.FNumber AS Nvarchar(30)),t.fName,b.FExplanation,";
  s += "b.FDeptID,b.FEmpID,'',d.FName,0,b.FTrantype,b.FInterID,0,e.fName,";
  s += summed(value, e.kind, "tz.FYear,tz.FPeriod,1,b.FSupplyID");
  // Reads ICStockBill directly instead of through a source, so the filter has to be the stock
  // variant, which uses the raw column names such as FDeptID and FSupplyID.
  s += "\r\nFrom ICStockBill b\r\njoin ICStockBillEntry a on a.FInterID=b.FInterID\r\n";
  s += c.filter.stock_from;
  s += " join t_makevouchtemp tz on b.finterid=tz.fscbillinterid and tz.ftrantype in " + tran_types;
  s += " left join t_voucher v on tz.FVchInterID=v.FVoucherID left join t_VoucherGroup v1 on "
       "v.FGroupID=v1.FGroupID\r\n";
  s += c.filter.stock_where + " and b.FTranType=" + sql_int(e.tran_type);
  if (number == section::kStockUnbilled) {
    s += " and (b.FVchInterID=-1 or b.FVchInterID > 0 or b.FVchInterID is null) ";
  }
  s += period_time_condition(c, true);
  // The stock amount decides whether a line counts, also for processing costs.
  s += " and (" + voucher_amount(e, "a.famount") + ") <> 0";
  s += "\r\n Group By b.FDate,v.FDate,tz.FTranType,b.FBillNO,v1.FName,v.FNumber,t.fName,b.FExplanation,b.FDeptID,"
       "b.FEmpID,d.FName,b.FTrantype,b.FInterID,e.fName,tz.FYear,tz.FPeriod,b.FSupplyID";
  s += std::string(kCrlf) + " Union all" + kCrlf;
  // The stock bills paired within one hook group: each one's amount in the hook's period.
  const std::string pairs_where = " from ICHookRelations where FEquityHook = 1 And FIBTag = 1 and " + hook_range(c) +
                                  " group by FGroupNo,FYear,FPeriod";
  const std::string amount = std::string("a.") + (number == section::kStockUnbilled ? "FAmount" : "FProcessCost");
  s += "select tp.FEndDate,tp.FEndDate," + caption(c, e.paired_caption) + ",b.FBillNO,'',NULL,t.fName," +
       caption(c, "勾稽序号:") +
       "+cast(tz.FGroupNo as varchar(10)),b.FDeptID,b.FEmpID,'',d.FName,0,b.FTrantype,"
       "b.FInterID,0,e.fName,";
  s += summed(amount, "5", "tz.FYear,tz.FPeriod,1,b.FSupplyID");
  s += "\r\nFrom ICStockBill b\r\njoin ICStockBillEntry a on a.FInterID=b.FInterID\r\n";
  s += c.filter.stock_from;
  s += " join (select FGroupNo,FYear,FPeriod,min(FIBInterID) FInterID_Src,max(FIBInterID) FInterID_Dest" + pairs_where +
       "\r\n Union select FGroupNo,FYear,FPeriod,max(FIBInterID),min(FIBInterID)" + pairs_where +
       ") tz on b.FInterID=tz.FInterID_Dest\r\n";
  s += " join ICStockbill ic on tz.FInterID_src = ic.FInterID\r\n";
  s += " join t_perioddate tp on tz.FYear=tp.FYear and tz.FPeriod=tp.FPeriod\r\n";
  s += c.filter.stock_where + " and b.FTranType=" + sql_int(e.tran_type);
  s += " and (" + amount + ")<>0";
  // The paired bill must have a voucher and at least one row in t_makevouchtemp.
  s += " and Isnull(ic.FVchInterID,0)<>0";
  s += " and ic.FInterID in (Select FSCBillInterID From t_makevouchtemp )";
  s += "\r\n Group By tp.FEndDate,b.FBillNO,t.fName,tz.FGroupNo,b.FDeptID,b.FEmpID,d.FName,b.FTrantype,b.FInterID,"
       "e.fName,tz.FYear,tz.FPeriod,b.FSupplyID";
  return s;
}

}  // namespace

// Receivable section 3 has a form of its own; the rest go by is_com and side.
std::string opening_stock_section(const SectionContext& c, int number) {
  // The receivable side has no estimate vouchers: its processing section is the hook form (no rows).
  if (c.receivable && number == section::kStockUnbilled) return opening_deliveries(c);
  return c.is_com || c.receivable ? opening_hooked(c, number) : opening_vouchers(c, number);
}

std::string period_stock_section(const SectionContext& c, int number) {
  if (c.receivable && number == section::kStockUnbilled) return period_deliveries(c);
  return c.is_com || c.receivable ? period_hooked(c, number) : period_vouchers(c, number);
}

}  // namespace qomar::period_ledgers
