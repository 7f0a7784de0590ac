/*
 * Builds the SQL text of the stock-bill sources on the payable side: purchase estimates and
 * processing costs, each as a detail source of document lines and as an opening source per contact
 * and year. Line sources wrap a derived table `e` of per-bill amounts in stock_bill_detail and
 * pass it to detail_select; opening sources pass a derived table `b` to opening_select. o.is_com
 * chooses between voucher-generation rows of t_MakeVouchTemp, signed by their transaction type,
 * and amounts computed from receipts, their vouchers and the hook relations. Several queries read
 * #tempGenc, so that table must exist when they run.
 */
#include "contracts/subsidiary/stock_sources.h"

#include "contracts/subsidiary/detail_source.h"
#include "frame/period_index.h"
#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

using frame::sql_int;
using frame::sql_quote;

// index_literal gives the literal period index of a YearPeriod and index_sql the SQL expression
// over two columns; both use the source's periods per year, so the two compare directly.
std::string index_literal(frame::YearPeriod p, int32_t periods_per_year) {
  return sql_int(frame::period_index(p.year, p.period, periods_per_year));
}

std::string index_sql(const SourceOptions& o, const char* year, const char* period) {
  return frame::period_index_sql(year, period, o.periods_per_year);
}

// A stock bill `a` joined to its amounts `e` (FInterID, FYear, FPeriod,
// FAmount, FVoucher) as a payable detail row.
Detail stock_bill_detail(const std::string& from, const std::string& bill_type_name) {
  // Each field is a SQL expression over `a` and `e`: the amount is due with nothing settled, the
  // side is payable (rp 0), the contact is the supplier, the currency is 1, and year and period
  // come from `e`, so one bill can appear once per period. The where clause keeps bills whose
  // currency is 1 or null.
  Detail d;
  d.date = "a.FDate";
  d.finc_date = "a.FDate";
  d.bill_type_name = bill_type_name;
  d.bill_no = "a.FBillNo";
  d.detail_type = "''";
  d.voucher = "e.FVoucher";
  d.account = "a.FCussentAcctID";
  d.note = "a.FNote";
  d.contract = "''";
  d.department = "a.FDeptID";
  d.employee = "a.FEmpID";
  d.due_for = "e.FAmount";
  d.due = "e.FAmount";
  d.settled_for = "0";
  d.settled = "0";
  d.class_type = "0";
  d.tran_type = "a.FTranType";
  d.inter_id = "a.FInterID";
  d.import = "0";
  d.status = "a.FStatus";
  d.customer = "a.FSupplyID";
  d.currency = "1";
  d.year = "e.FYear";
  d.period = "e.FPeriod";
  d.rp = "0";
  d.sub_type = "0";
  d.pre = "0";
  d.from = from + " e join ICStockBill a on a.FInterID=e.FInterID";
  d.where = " isnull(a.FCurrencyID,1)=1";
  return d;
}

// The remaining amount of a receipt line `c` after the hooks `h` (the whole
// amount for a line without quantity).
const char* const kRemaining =
    "(case when c.FQty=0 then c.FAmount else (c.FQty-isnull(h.FHookQty,0))/c.FQty*c.FAmount end)";

std::string hooks_up_to(const SourceOptions& o, const std::string& condition) {
  // Sums the hooked quantity per receipt line (FIBTag=1) over hook periods that meet `condition`,
  // for example "<=" plus the end index. The left join gives lines without hooks a null, which
  // kRemaining reads as 0.
  return " left join (select FIBInterID,FEntryID,sum(FHookQty) FHookQty from icHookRelations where FIBTag=1 and " +
         index_sql(o, "FYear", "FPeriod") + condition +
         " group by FIBInterID,FEntryID) h on c.FInterID=h.FIBInterID and c.FEntryID=h.FEntryID";
}

// The columns of an opening over `b` (FYear, FCustomer, FDepartment,
// FEmployee, FAccountID, FAmount), grouped per contact and year.
std::string opening_select(const std::string& from) {
  // FStatus 3 has bit 1 set and bit 16 clear, so these rows pass the status test of either setting
  // in sub_ldg_filters. Due and end balance both equal the summed amount and settled is 0. The
  // left joins keep rows whose department, employee, contact or account has no number.
  return " select b.FYear,b.FCustomer,sum(b.FAmount) FMustRPAmountFor,sum(b.FAmount) FMustRPAmount,0 FRPAmountFor,"
         "0 FRPAmount,sum(b.FAmount) FEndBalanceFor,sum(b.FAmount) FEndBalance,0 FRP,8 ItemClassID,t2.FNumber DeptNo,"
         "t3.FNumber EmpNo,t4.FNumber ItemNo,t.FNumber FAccountNo,b.FDepartment,b.FEmployee,1 FCurrencyID,3 FStatus"
         " from " +
         from +
         " b left join t_Item t2 on b.FDepartment=t2.FItemID left join t_Item t3 on b.FEmployee=t3.FItemID"
         " left join t_Item t4 on b.FCustomer=t4.FItemID left join t_account t on b.FAccountID=t.FAccountID"
         " group by b.FYear,b.FCustomer,t2.FNumber,t3.FNumber,t4.FNumber,t.FNumber,b.FDepartment,b.FEmployee";
}

}  // namespace

std::string payable_estimate_source(const SourceOptions& o, const StockSourceCaptions& c) {
  // Without is_com the amounts come from t_MakeVouchTemp, and rows with voucher -1 are left out.
  // FAmount*FTranType/4000 keeps the sign of the type, so an amount of 250 shows as 250 on type
  // 4000 and -250 on type -4000, under the reversal caption.
  if (!o.is_com) {
    const std::string from =
        "(select t1.FSCBillInterID FInterID,t1.FYear,t1.FPeriod,t1.FTranType FVchType,t1.FVchInterID FVoucher,"
        "sum(t3.FAmount*t1.FTranType/4000) FAmount from t_MakeVouchTemp t1"
        " join ICStockBillEntry t3 on t3.FInterID=t1.FSCBillInterID"
        " where (t1.FTranType=4000 or t1.FTranType=-4000) and t1.FVchInterID<>-1"
        " group by t1.FSCBillInterID,t1.FYear,t1.FPeriod,t1.FTranType,t1.FVchInterID)";
    return detail_select(stock_bill_detail(from, "(case when e.FVchType=-4000 then " + sql_quote(c.estimate_reversal) +
                                                     " else " + sql_quote(c.estimate) + " end)"),
                         false);
  }
  // With is_com each receipt (FTranType 1) that has a voucher becomes a row in its voucher's year
  // and period, with FReversal 0.
  std::string receipts =
      "select distinct a.FInterID,v.FYear,v.FPeriod,a.FVchInterID FVoucher,0 FReversal from ICStockBill a"
      " join t_voucher v on a.FVchInterID=v.FVoucherID where a.FVchInterID>0 and a.FTranType=1";
  // Rolling back by bill adds a row flagged FReversal 1 in the period of each FIBTag 4 hook,
  // except for bills listed in #tempGenc. Each line then counts its full amount, and the flagged
  // rows carry the reversal caption.
  if (o.roll_back_by_bill) {
    receipts +=
        " union all select distinct a.FInterID,r.FYear,r.FPeriod,a.FVchInterID,1 from ICStockBill a"
        " join icHookRelations r on a.FInterID=r.FIBInterID"
        " where r.FIBTag=4 and a.FTranType=1 and a.FInterID not in (select FInterID from #tempGenc)";
  }
  std::string from = "(select y.FInterID,y.FYear,y.FPeriod,y.FVoucher,y.FReversal,sum(";
  // Otherwise each line counts only its unhooked share: quantity 10 with 4 hooked and amount 500
  // counts (10-4)/10*500 = 300. A line with quantity 0 counts its whole amount, which also avoids
  // dividing by 0.
  from += o.roll_back_by_bill ? std::string("c.FAmount") : kRemaining;
  from += ") FAmount from ICStockBillEntry c join (" + receipts + ") y on c.FInterID=y.FInterID";
  if (!o.roll_back_by_bill) from += hooks_up_to(o, "<=" + index_literal(o.end, o.periods_per_year));
  from += " group by y.FInterID,y.FYear,y.FPeriod,y.FVoucher,y.FReversal)";
  return detail_select(stock_bill_detail(from, "(case when e.FReversal=1 then " + sql_quote(c.estimate_reversal) +
                                                   " else " + sql_quote(c.estimate) + " end)"),
                       false);
}

std::string payable_estimate_opening_source(const SourceOptions& o) {
  // Openings count only amounts from periods before the start (index < s).
  const std::string s = index_literal(o.start, o.periods_per_year);
  std::string from;
  // With is_com, receipts with a voucher take the voucher's year and period and skip bills in
  // #tempGenc. Receipts with voucher -1 are placed in the year of their date with period 0. Hooks
  // count before the start when rolling back by bill and up to the end otherwise.
  if (o.is_com) {
    from = std::string("(select y.FYear,y.FPeriod,y.FCustomer,y.FDepartment,y.FEmployee,y.FAccountID,sum(") +
           kRemaining + ") FAmount from ICStockBillEntry c join (";
    from +=
        "select a.FInterID,v.FYear,v.FPeriod,a.FSupplyID FCustomer,isnull(a.FDeptID,0) FDepartment,"
        "isnull(a.FEmpID,0) FEmployee,a.FCussentAcctID FAccountID from ICStockBill a"
        " join t_voucher v on a.FVchInterID=v.FVoucherID"
        " where a.FVchInterID>0 and a.FTranType=1 and a.FInterID not in (select FInterID from #tempGenc)"
        " union all select a.FInterID,year(a.FDate),0,a.FSupplyID,isnull(a.FDeptID,0),isnull(a.FEmpID,0),"
        "a.FCussentAcctID from ICStockBill a where a.FVchInterID=-1 and a.FTranType=1";
    from += ") y on c.FInterID=y.FInterID";
    from += hooks_up_to(o, o.roll_back_by_bill ? "<" + s : "<=" + index_literal(o.end, o.periods_per_year));
    // Only bills whose currency is 1 or null, and only periods before the start, enter the
    // opening.
    from += " join ICStockBill sb on sb.FInterID=y.FInterID where isnull(sb.FCurrencyID,1)=1 and " +
            index_sql(o, "y.FYear", "y.FPeriod") + "<" + s;
    from += " group by y.FYear,y.FPeriod,y.FCustomer,y.FDepartment,y.FEmployee,y.FAccountID)";
  } else {
    // Without is_com, voucher-generation rows count when their voucher is -1 in any period or when
    // they fall before the start; they are signed by FTranType/4000 as in payable_estimate_source.
    from =
        "(select t1.FYear,t2.FSupplyID FCustomer,isnull(t2.FDeptID,0) FDepartment,isnull(t2.FEmpID,0) FEmployee,"
        "t2.FCussentAcctID FAccountID,sum(t3.FAmount*t1.FTranType/4000) FAmount from ICStockBill t2"
        " join t_MakeVouchTemp t1 on t2.FInterID=t1.FSCBillInterID join ICStockBillEntry t3 on t2.FInterID=t3.FInterID"
        " where (t1.FTranType=4000 or t1.FTranType=-4000) and (t1.FVchInterID=-1 or " +
        index_sql(o, "t1.FYear", "t1.FPeriod") + "<" + s +
        ") and isnull(t2.FCurrencyID,1)=1"
        " group by t1.FYear,t2.FSupplyID,isnull(t2.FDeptID,0),isnull(t2.FEmpID,0),t2.FCussentAcctID)";
  }
  return opening_select(from);
}

std::string processing_cost_source(const SourceOptions& o, const StockSourceCaptions& c) {
  if (!o.is_com) {
    // Without is_com, processing costs come from t_MakeVouchTemp rows that have a voucher. Type 5
    // adds the cost and type 301 subtracts it under the reversal caption, so a cost of 80 shows as
    // 80 and -80.
    const std::string from =
        "(select t1.FSCBillInterID FInterID,t1.FYear,t1.FPeriod,t1.FTranType FVchType,t1.FVchInterID FVoucher,"
        "sum(case t1.FTranType when 5 then t3.FProcessCost else -t3.FProcessCost end) FAmount from t_MakeVouchTemp t1"
        " join ICStockBillEntry t3 on t3.FInterID=t1.FSCBillInterID"
        " where t1.FVchInterID>0 and (t1.FTranType=5 or t1.FTranType=301)"
        " group by t1.FSCBillInterID,t1.FYear,t1.FPeriod,t1.FTranType,t1.FVchInterID)";
    return detail_select(stock_bill_detail(from, "(case when e.FVchType=301 then " + sql_quote(c.processing_reversal) +
                                                     " else " + sql_quote(c.processing) + " end)"),
                         false);
  }
  const std::string index = index_sql(o, "t1.FYear", "t1.FPeriod");
  // With is_com, the cost of each bill and period from start to end is its summed process cost
  // less the amount hooked up to the end. h has one row per bill, repeated on every entry row, so
  // max takes it once where sum would count it per entry; entries of 60 and 40 with 30 hooked give
  // 70.
  std::string from =
      "(select t1.FSCBillInterID FInterID,t1.FYear,t1.FPeriod,t1.FVchInterID FVoucher,"
      "sum(t3.FProcessCost)-isnull(max(h.FAmount),0) FAmount from t_MakeVouchTemp t1"
      " join ICStockBillEntry t3 on t3.FInterID=t1.FSCBillInterID"
      " left join (select FIBInterID,sum(FHookAmount) FAmount from icHookRelations where FTranType=5 and " +
      index_sql(o, "FYear", "FPeriod") + "<=" + index_literal(o.end, o.periods_per_year) +
      " group by FIBInterID) h on h.FIBInterID=t1.FSCBillInterID";
  from += " where t1.FTranType=5 and t1.FVchInterID<>-1 and " + index +
          ">=" + index_literal(o.start, o.periods_per_year) + " and " + index +
          "<=" + index_literal(o.end, o.periods_per_year);
  from += " group by t1.FSCBillInterID,t1.FYear,t1.FPeriod,t1.FVchInterID)";
  return detail_select(stock_bill_detail(from, sql_quote(c.processing)), false);
}

std::string processing_cost_opening_source(const SourceOptions& o) {
  // Reads the six columns that opening_select needs from the rows of processing_cost_sql and
  // groups them per contact and year like the other openings.
  return opening_select("(select FYear,FCustomer,FDepartment,FEmployee,FAccountID,FAmount from (" +
                        processing_cost_sql(o, false) + ") p)");
}

}  // namespace qomar::contracts
