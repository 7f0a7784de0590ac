/*
 * Builds SQL text fragments for the bill aging statements from the options: the document-kind
 * filter, the number ranges, the full common WHERE clause that chains both, the subtotal tag
 * column and the stock-bill UNION member. Option values are inlined through sql_date, sql_int and
 * sql_escape. Each condition opens with " and" and each extra column with ",", so the pieces can
 * be appended in turn after " where 1=1".
 */
#include "aging/bill/conditions.h"

#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::aging {

using frame::sql_date;
using frame::sql_escape;
using frame::sql_int;

// Each IN list opens with a placeholder (-1, or -100 for FPre), so the list stays valid even when
// every box is off and the branch then matches only that placeholder. Example, receivable with
// only refunds checked: a="-1", b="-1,5", p="-100,-1", c="-1". With refunds and receipts both
// checked, b becomes "-1,5,5", and the repeated code matches the same rows. The first branch
// ignores FIsinit, the second takes only rows with FIsinit 0, and the third takes only rows with
// FIsinit 1.
std::string bill_kind_filter(const BillKinds& k, bool arp) {
  std::string a = "-1";
  if (k.rp_bills) a += arp ? ",1,11" : ",2,12";
  if (k.invoices) a += arp ? ",3,13" : ",4,14";
  if (k.stock) a += ",80";
  const std::string settlement = arp ? ",5" : ",6";
  std::string b = "-1";
  std::string p = "-100";
  if (k.refunds) {
    b += settlement;
    p += ",-1";
  }
  if (k.receipts) {
    b += settlement;
    p += ",0";
  }
  if (k.advances) {
    b += settlement;
    p += ",1";
  }
  std::string c = "-1";
  if (k.advances) c += arp ? ",5,15" : ",6,16";
  return " and ( (c.Ftype in (" + a + "))or (c.Ftype in (" + b + ") and c.FPre in (" + p +
         ") and c.FIsinit = 0)or (c.Ftype in (" + c + ") and c.FIsinit = 1))";
}

std::string bill_number_condition(const BillAgeOptions& o) {
  std::string sql;
  // A bound is skipped when its value is empty or only whitespace after trim, but the untrimmed
  // value is the one escaped and quoted into the SQL.
  const auto bound = [&sql](const char* column, const char* op, const std::string& value) {
    if (!trim(value).empty()) sql += std::string(" and ") + column + op + "'" + sql_escape(value) + "'\n";
  };
  bound("i.FNumber", ">=", o.item_from);
  bound("i.FNumber", "<=", o.item_to);
  // With by_manager set, the department and employee bounds go through BuildDeptEmpFilter on the
  // contact's FCustomer instead of the ii and iii aliases.
  if (o.by_manager) {
    sql += frame::BuildDeptEmpFilter("c", 0, 0, "", "FCustomer", o.dept_from, o.dept_to, o.emp_from, o.emp_to) + "\n";
  } else {
    bound("ii.FNumber", ">=", o.dept_from);
    bound("ii.FNumber", "<=", o.dept_to);
    bound("iii.FNumber", ">=", o.emp_from);
    bound("iii.FNumber", "<=", o.emp_to);
  }
  // Only a positive currency id filters; 0 or a negative value leaves every currency in.
  if (o.currency_id > 0) sql += " and  c.FCurrencyID=" + sql_int(o.currency_id) + "\n";
  return sql;
}

std::string bill_common_condition(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp) {
  std::string sql = " where 1=1\n";
  if (o.item_class_id > 0) sql += " and c.FItemClassID=" + sql_int(o.item_class_id) + "\n";
  // On the accounting date a non-zero multi_rpt drops the lower bound, leaving only
  // FFincDate<=date_to; on the document date both bounds always apply.
  if (o.by_finc_date) {
    if (o.multi_rpt == 0) sql += " and c.FFincDate>=" + sql_date(o.date_from) + "\n";
    sql += " and c.FFincDate<=" + sql_date(o.date_to) + "\n";
  } else {
    sql += "  and c.FDate>=" + sql_date(o.date_from) + "\n";
    sql += "  and c.FDate<=" + sql_date(o.date_to) + "\n";
  }
  if (o.current_balance) {
    // Here any non-zero currency_id selects the document-currency remaining amount, which differs
    // from the > 0 test in bill_number_condition. The Due mode prefers e's remaining amount and
    // falls back to c's when e has none.
    const bool foreign = o.currency_id != 0;
    if (o.date_mode == AgeDateMode::Due) {
      sql += foreign ? " and isnull(e.FRemainAmountFor,c.FRemainAmountFor)<>0 \n"
                     : " and isnull(e.FRemainAmount,c.FRemainAmount)<>0 \n";
    } else {
      sql += foreign ? " and c.FRemainAmountFor<>0 \n" : " and c.FRemainAmount<>0 \n";
    }
  }
  sql += " and c.FInvoiceType not in(3,4)\n";
  // Including unaudited documents keeps rows whose status bit 16 is clear; otherwise status bit 1
  // must be set.
  sql += o.include_not_audit ? " and (c.fstatus & 16 )=0 \n" : " and (c.fstatus & 1)=1 \n";
  // The voucher-date mode needs a voucher or an initial row, since those are what it dates from.
  if (o.date_mode == AgeDateMode::Voucher) sql += " and(c.FVoucherID>0 or c.FIsInit=1)\n";
  sql += bill_kind_filter(o.kinds, arp) + "\n";
  sql += bill_number_condition(o);
  sql += frame::BuildCompanyFilter(ds, o.region, o.trade, "c", false, o.region, o.trade, false, true) + "\n";
  return sql;
}

// Region and Trade read the company's r alias and fall back to the escaped `other` caption; None
// gives every row an empty tag.
std::string bill_tag_column(SumGroup group, const std::string& other) {
  switch (group) {
    case SumGroup::Region: return " ,isnull(r.FRegion,'" + sql_escape(other) + "') FSumTag ";
    case SumGroup::Trade: return " ,isnull(r.FTrade,'" + sql_escape(other) + "') FSumTag ";
    case SumGroup::None: break;
  }
  return " ,'' FSumTag ";
}

std::string stock_bill_branch(bool arp, bool document_layout) {
  // The selected columns are positional, so each layout's list must line up with the UNION ALL
  // member it joins; the document layout adds the explanation, number, class type and id.
  std::string sql = document_layout ? " select 0 FInvoiceType,''FExplanation,c.FBillNo FNumber,c.FInterID,0,"
                                    : " select 0 FInvoiceType,c.FInterID,0,";
  sql += arp ? "1" : "0";
  sql += ",c.FDate,c.FDate,c.FSupplyID,c.FDeptID,c.FEmpID,c.FStatus,c.FVchInterID,0, 0,80,";
  // The item class is 1 for receivables and 8 for payables, the same two codes as the ItemClassID
  // option.
  sql += arp ? "1" : "8";
  sql += document_layout ? ",1,1,a.FRemainAmount,a.FRemainAmount,c.FTranType FClassTypeID,c.FInterID"
                         : ",1,1,a.FRemainAmount,a.FRemainAmount";
  // The hooked quantities are summed per line first, so a line hooked by
  // several invoices counts once.
  sql +=
      " from icstockbill c"
      " join (select a.FInterID,sum((case when a.FQty=0 then a.FConsignAmount else "
      "(a.FQty-isnull(b.FHookQty,0))/a.FQty*a.FConsignAmount end))FRemainAmount"
      " from icstockbillEntry a"
      " inner join  icstockbill z on a.Finterid = z.Finterid "
      " left join (select FIBInterID,FEntryID,FIBNo,sum(FHookQty) FHookQty from icHookRelations"
      " group by FIBInterID,FEntryID,FIBNo) b on a.FInterID=b.FIBInterID and a.FEntryID=b.FEntryID"
      " AND z.FbillNo=b.FibNo "
      " group by a.FInterID)a on c.FInterID=a.FInterID"
      " where c.FInterID not in(select FIBInterID from icHookRelations where FEquityHook=1 and  FIBTag=1 ) ";
  // Stock bills with FTranType 21 are taken for receivables and those with 1 for payables.
  sql += document_layout ? " and  c.FTranType = " : " and c.FTranType=";
  sql += arp ? "21" : "1";
  return sql;
}

}  // namespace qomar::aging
