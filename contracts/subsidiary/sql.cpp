/*
 * Builds the SQL text of the contract subsidiary ledger as strings for the caller to run.
 * sub_ldg_filters turns the options into WHERE clauses on the source alias k. sub_source_sql and
 * stock_rows_sql wrap a detail source in a grouped select whose columns follow kColumns.
 * opening_rows_sql, document_rows_sql and total_rows_sql produce inserts into #tempSubTable, so
 * that table must exist first. The opening needs the number that latest_balance_index_sql returns,
 * the totals must run after the opening and document inserts because they sum rows already present
 * by FSumSort, and read_rows_sql reads everything back in display order.
 */
#include "contracts/subsidiary/sql.h"

#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;
using frame::sql_int;

using frame::kCrlf;
// The 31 columns that every insert into the row table names, in the order of create_sub_table_sql;
// each select built below must yield its values in exactly this order.
const char* const kColumns =
    "(FDate,FFincDate,FBillType,FNumber,FSubBillType,FVoucherNo,FAccountName,FExplanation,FContractNo,FDeptName,"
    "FClassTypeID,FTranType,FInterID,FImport,FEmpName,FMustRPAmountFor,FMustRPAmount,FRPAmountFor,FRPAmount,"
    "FDiscountAmountFor,FDiscountAmount,FSumSort,FEndBalanceFor,FEndBalance,FBillID,FType,FPre,FYear,FPeriod,"
    "FCurrencyName,FCustomer)\r\n";

// The period of a source row as one SQL expression over k.FYear and k.FPeriod, so periods compare
// with <, = and >; the literals it is compared with come from index_of with the same periods per
// year.
std::string k_index(const SubLdgSqlParts& p) {
  return frame::period_index_sql("k.FYear", "k.FPeriod", p.periods_per_year);
}
// A null year and period are read as 0, so such a row compares as year 0 period 0 instead of
// failing every comparison as null.
std::string k_index_or_zero(const SubLdgSqlParts& p) {
  return frame::period_index_sql("isnull(k.FYear,0)", "isnull(k.FPeriod,0)", p.periods_per_year);
}
int64_t index_of(frame::YearPeriod yp, int32_t ppy) { return frame::period_index(yp.year, yp.period, ppy); }

// The caller's text ends in an open quote, which is closed here after the escaped value; an empty
// value adds nothing, so an unset bound never filters. For example bound(" And k.DeptNo >= '",
// "02") gives " And k.DeptNo >= '02'".
std::string bound(const char* text, const std::string& value) {
  return value.empty() ? std::string() : text + sql_escape(value) + "'";
}

// " And k.FCustomer in (ids of the number range)" when a bound is given. Every
// source names as ItemNo the number of the t_item row its FCustomer joins, so
// the bounds on k.ItemNo already imply the condition; it lets the database
// read the contact rows of the range through the contact index.
std::string contacts_in_range(const ContractSubLdgOptions& o) {
  const std::string bounds = bound(" and FNumber >= '", o.item_from) + bound(" and FNumber <= '", o.item_to);
  // With neither bound set the subquery is left out entirely.
  return bounds.empty() ? std::string() : " And k.FCustomer in (select FItemID from t_item where 1=1" + bounds + ")";
}

// Posting-date mode filters on FFincDate; any other mode that reaches the date branch filters on
// the document date FDate.
std::string date_column(const ContractSubLdgOptions& o) {
  return o.mode == SubRangeMode::kPostingDate ? "k.FFincDate" : "k.FDate";
}

// The source of a bill type code.
std::string source_of(const SubLdgSqlParts& p, int32_t code, const ContractSubLdgOptions& o) {
  // Code 5 has no case here and yields an empty string; stock rows are built through
  // stock_rows_sql with a source the caller passes.
  switch (code) {
    case 0: return invoice_source(p.sources);
    case 1: return bill_source(p.sources);
    case 2:
    case 3:
    case 4: return settlement_source(p.sources);
    case 6: return adjustment_source(p.sources);
    case 7: return bad_debt_source(p.sources);
    case 8: return offset_source(p.sources);
    // Initial data is chosen by class type from the bill type and side: bills and prepayments read
    // one class each, and any other bill type reads the pair of its side.
    case 9: {
      const bool r = p.receivable;
      switch (o.bill_type) {
        case SubBillType::kBills: return initial_data_source(r ? "1000520" : "1000521");
        case SubBillType::kPrepayments: return initial_data_source(r ? "1000510" : "1000511");
        default: return initial_data_source(r ? "1000500,1000501" : "1000502,1000503");
      }
    }
    default: break;
  }
  return {};
}

}  // namespace

// Builds every filter from one base in stages, copying it between stages. t14 has no account
// bounds or status and feeds the settlement-line filters; t15 adds the account bounds; t13 then
// adds status and sub bill type, and t16 copies that. Later additions to one copy do not reach the
// others, so moving a line across a copy changes which filters carry it.
SubLdgFilters sub_ldg_filters(const ContractSubLdgOptions& o, const SubLdgSqlParts& p) {
  // Every filter starts with the side's FRP test, so every later part can begin with And.
  std::string t13 = p.receivable ? " Where k.FRP=1 " : " Where k.FRP=0 ";
  if (o.item_class > 0) t13 += " And k.ItemClassID = " + sql_int(o.item_class);
  // With by_manager the prepared dept_emp condition replaces the department and employee number
  // bounds.
  if (o.by_manager) {
    t13 += p.dept_emp;
  } else {
    t13 += bound(" And k.DeptNo >= '", o.department_from) + bound(" And k.DeptNo <= '", o.department_to) +
           bound(" And k.EmpNo >='", o.employee_from) + bound(" And k.EmpNo <= '", o.employee_to);
  }
  t13 += bound(" And k.ItemNo >= '", o.item_from) + bound(" And k.ItemNo <='", o.item_to);
  t13 += contacts_in_range(o);
  std::string t14 = t13;
  t13 += bound(" And k.FAccountNo >='", o.account_from) + bound(" And k.FAccountNo <='", o.account_to);
  const std::string t15 = t13;
  // Without include_unchecked a document must be checked (bit 1 set); either way bit 16 must be
  // clear. For example FStatus 3 passes both settings, and 17 passes neither.
  t13 += o.include_unchecked ? " and ( k.FStatus & 16 )=0 " : " and ( k.FStatus & 1 )=1 and ( k.FStatus & 16 )=0 ";
  // The sub bill type only narrows bills and settlements, and only when it is above 0.
  if ((o.bill_type == SubBillType::kBills || o.bill_type == SubBillType::kSettlements) && o.sub_bill_type > 0) {
    t13 += " And k.SubBilllTypeID =" + sql_int(o.sub_bill_type);
  }
  std::string t16 = t13;
  const std::string s = sql_int(index_of(p.start, p.periods_per_year));
  const std::string e = sql_int(index_of(p.end, p.periods_per_year));

  SubLdgFilters f;
  const std::string index = " And " + k_index(p);
  const std::string cur = sql_int(index_of(p.current, p.periods_per_year));
  f.accounts = t15;
  // Both branches exclude the start period itself (< s); they differ only in whether unchecked
  // documents of any earlier period are added.
  f.documents_before_start =
      t15 + (o.include_unchecked ? " And ((( k.FStatus & 1 )=1" + index + " >" + cur + index + " <" + s +
                                       ") or (( k.FStatus & 1 )=0 and ( k.FStatus & 16 )=0" + index + " <" + s + "))"
                                 : " And ( k.FStatus & 1 )=1" + index + " >" + cur + index + " <" + s);
  // Built on t16, so these rows keep the status and sub bill type tests but not the period range
  // added below.
  f.balance_year_to_date = t16 + index + " =" + sql_int(index_of(opening_year_to_date_period(p), p.periods_per_year));
  // Settlement lines ignore account bounds and status because they come from t14.
  f.settlement_lines_before_start = t14 + index + " <" + s;
  f.settlement_lines_of_start = t14 + index + " =" + s;
  std::string t20, t21, t22;
  // Period mode bounds documents and settlement lines by period index from s to e, both inclusive.
  if (o.mode == SubRangeMode::kPeriod) {
    t13 += " And " + k_index(p) + " >=" + s + " And " + k_index(p) + " <=" + e;
    t14 += " And " + k_index(p) + " >=" + s + " And " + k_index(p) + " <=" + e;
    // This is the same condition as from_beginning in opening_rows_sql: the opening then takes the
    // start period's rows and reads their begin balance; otherwise it takes every period before
    // the start.
    const bool opening_from_balances = o.bill_type == SubBillType::kAll &&
                                       index_of(p.use, p.periods_per_year) >= index_of(p.start, p.periods_per_year);
    // t20, t21 and t22 copy t16 before its period condition, so the balance, initial and date-mode
    // opening filters carry status but no period.
    t20 = t21 = t22 = t16;
    t16 += std::string(" And ") + k_index_or_zero(p) + (opening_from_balances ? " =" : " <") + s;
  } else {
    t20 = t21 = t22 = t16;
    t16 += " And " + k_index_or_zero(p) + " =" + s;
    // Date mode bounds documents and settlement lines by the chosen date column with both ends
    // inclusive, and bounds the opening filter t22 to dates before date_from.
    const std::string column = date_column(o);
    const std::string range =
        " And " + column + " >=" + frame::sql_date(o.date_from) + " And " + column + " <=" + frame::sql_date(o.date_to);
    t13 += range;
    t14 += range;
    t22 += " And " + column + " <" + frame::sql_date(o.date_from);
  }
  // A currency below 1 means all currencies. Otherwise every filter is narrowed to it, including
  // those already stored in f, and the currency is compared as a quoted literal.
  if (o.currency_id >= 1) {
    const std::string currency = " And k.FCurrencyID ='" + sql_int(o.currency_id) + "'";
    for (std::string* t : {&t13, &t14, &t16, &t20, &t21, &t22, &f.accounts, &f.documents_before_start,
                           &f.balance_year_to_date, &f.settlement_lines_before_start, &f.settlement_lines_of_start}) {
      *t += currency;
    }
  }
  f.documents = t13;
  // Period mode opens from t16's period condition and date mode from t22's date condition; initial
  // and balances keep no period or date limit of their own.
  f.before_start = o.mode == SubRangeMode::kPeriod ? t16 : t22;
  f.initial = t21;
  f.balances = t20;
  f.settlement_lines = t14;
  return f;
}

frame::YearPeriod opening_year_to_date_period(const SubLdgSqlParts& p) {
  // The check is strict, so a current period equal to the start returns the start.
  return index_of(p.current, p.periods_per_year) < index_of(p.start, p.periods_per_year) ? p.current : p.start;
}

namespace {

// The exchange adjustments (code 6), one row per adjustment as the source
// gives it: no number of their own, the note the source writes, and the
// adjusted account's id in FBillID.
std::string adjustment_rows_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, const std::string& source,
                                const std::string& filter) {
  // Each adjustment is grouped by all of its descriptive columns plus FAccountID and FCustomer, so
  // adjustments that differ only in account stay separate rows. FType is 13, and the balance is
  // due minus settled.
  std::string sql = std::string(kCrlf) +
                    " Select k.FDate,k.FFincDate,k.BillTypeName,'' as FBillNo, k.DetailTypeName,k.FVoucherNo,"
                    "k.AccountName, k.FNote,k.FContractNo,k.DeptName,";
  sql += std::string(kCrlf) + " k.FClassTypeID,k.FTranType, k.FInterID,k.FImport,";
  sql += std::string(kCrlf) +
         " k.EmpName,sum(k.FAmountFor),sum(k.FAmount),sum(k.ReceiveAmountFor),sum(k.ReceiveAmount), 0,0,0,"
         "sum(k.FAmountFor)-sum(k.ReceiveAmountFor),sum(k.FAmount)-sum(k.ReceiveAmount),k.FAccountID,13,0,k.FYear,"
         "k.FPeriod,";
  // Without a currency filter the currency is the constant 1, and the grouping below adds
  // FCurrencyID only when a filter is set.
  sql += std::string(o.currency_id >= 1 ? " k.FCurrencyID" : "1 FCurrencyID") + ",k.FCustomer  from (";
  // access_from follows the alias and access_where follows the filter, so row access joins and
  // conditions apply to k like any other filter.
  sql += std::string(kCrlf) + source + ") k" + p.access_from;
  sql += std::string(kCrlf) + filter + p.access_where;
  sql += std::string(kCrlf) +
         " group by k.FDate, k.FFincDate, k.BillTypeName ,k.DetailTypeName,k.FVoucherNo,k.AccountName, k.FNote,"
         "k.FContractNo,k.DeptName,";
  sql += std::string(kCrlf) + " k.FYear,k.FPeriod,k.EmpName";
  sql += std::string(kCrlf) + " ,k.FClassTypeID,k.FTranType, k.FInterID,k.FImport,k.FCustomer,k.FAccountID";
  if (o.currency_id >= 1) sql += " ,k.FCurrencyID";
  return sql;
}

// The rows of bill type `code` over `source`: grouped per document, or for
// estimates and processing costs (5) per stock bill and period.
std::string grouped_rows_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, int32_t code,
                             const std::string& source, const std::string& filter) {
  const std::string currency = o.currency_id >= 1 ? " Min(k.FCurrencyID)" : "1";
  // Code 9 gives one row per contact (and per currency when one is chosen) holding only the summed
  // balances, with FType -3 and the start year and period; its other columns are null, empty or 0.
  if (code == 9) {
    std::string sql = std::string(kCrlf) +
                      " Select null FDate , null FFincDate, null BillTypeName, null FBillNo, null DetailTypeName, null "
                      "FVoucherNo, null AccountName, null FNote,null FContractNo,null DeptName, ";
    sql += std::string(kCrlf) + " 0 FClassTypeID,0 FTranType, 0 FInterID,0 FImport,";
    sql += std::string(kCrlf) + " '' EmpName,0 FMustRpAmountFor,0 FMustRpAmount,";
    sql += std::string(kCrlf) + " 0 FRpAmountFor,0 FRpAmount,";
    sql += std::string(kCrlf) + " 0 FDiscountAmountFor,0 FDiscountAmount,0 FSumSort,";
    sql += std::string(kCrlf) + " sum(k.FEndBalanceFor) FEndBalanceFor,sum(k.FEndBalance) FEndBalance,";
    sql += std::string(kCrlf) + " 0 FBillID,-3 FType,0 FPre," + sql_int(p.start.year) + "," + sql_int(p.start.period) +
           "," + (o.currency_id >= 1 ? " k.FCurrencyID" : "1") + " FCurrencyID,k.FCustomer From (";
    sql += std::string(kCrlf) + source + ") k " + p.access_from;
    sql += std::string(kCrlf) + filter + p.access_where;
    sql += std::string(kCrlf) + " Group by k.FCustomer" + (o.currency_id >= 1 ? " ,k.FCurrencyID" : "");
    return sql;
  }
  // Every other code gives one row per document (FInterID): descriptive columns take their minimum
  // over the document's lines and amounts take their sums. The balance is due minus settled, so
  // due 1000 and settled 300 give 700.
  std::string sql =
      std::string(kCrlf) +
      " Select min(k.FDate) FDate, Min(k.FFincDate) FFincDate,Min(k.BillTypeName) BillTypeName,Min(k.FBillNo) FBillNo,";
  sql += std::string(kCrlf) +
         " Min(k.DetailTypeName) DetailTypeName,Min(k.FVoucherNo) FVoucherNo,Min(k.AccountName) AccountName, ";
  sql += std::string(kCrlf) + " Min(k.FNote) FNote,Min(k.FContractNo) FContractNo,Min(k.DeptName) DeptName,";
  sql += std::string(kCrlf) + " Min(k.FClassTypeID) FClassTypeID,Min(k.FTranType) FTranType, ";
  // For code 5, FInterID, FYear and FPeriod are grouping columns, so one stock bill yields one row
  // per period.
  sql += std::string(kCrlf) + (code == 5 ? " k.FInterID, " : " Min(k.FInterID)FInterID,");
  sql += std::string(kCrlf) + "Min(k.FImport) FImport,";
  sql +=
      std::string(kCrlf) + " Min(k.EmpName) EmpName,sum(k.FAmountFor) FMustRpAmountFor,sum(k.FAmount) FMustRpAmount,";
  sql += std::string(kCrlf) + " sum(k.ReceiveAmountFor) FRpAmountFor,sum(k.ReceiveAmount) FRpAmount,";
  sql += std::string(kCrlf) + " 0 FDiscountAmountFor,0 FDiscountAmount,0 FSumSort,";
  sql += std::string(kCrlf) +
         " sum(k.FAmountFor)-sum(k.ReceiveAmountFor) FEndBalanceFor,sum(k.FAmount)-sum(k.ReceiveAmount) FEndBalance,";
  // FType marks the row kind and orders rows of one date in read_rows_sql. Invoices get -2 or -1
  // for the listed class types and 0 otherwise; settlements get 2, 3 or 4 by class type; bad debts
  // get 12 and offsets 11; any other code keeps its own number.
  switch (code) {
    case 0:
      sql +=
          " 0 FBillID,case when min(k.FClassTypeID) in (1000000,1000003) then -2 when min(k.FClassTypeID) = 1007140 "
          "then -1 else 0 end FType,0 FPre,";
      break;
    case 2:
      sql +=
          " 0 FBillID,case when min(k.FClassTypeID) in (1000016,1000005) then 2 when min(FClassTypeID) in "
          "(1000017,1000015) then 3 else 4 end FType,0 FPre,";
      break;
    case 7: sql += " 0 FBillID,12 FType,0 FPre,"; break;
    case 8: sql += " 0 FBillID,11 FType,0 FPre,"; break;
    default: sql += " 0 FBillID," + sql_int(code) + " FType,0 FPre,"; break;
  }
  sql += std::string(kCrlf) + (code == 5 ? "k.FYear ,k.FPeriod ," : "Min(k.FYear) FYear,Min(k.FPeriod) FPeriod,") +
         currency + " FCurrencyID,Min(k.FCustomer) FCustomer from (";
  sql += std::string(kCrlf) + source + ") k" + p.access_from;
  sql += std::string(kCrlf) + filter;
  // Codes 2, 3 and 4 read the same settlement source and split it by FPre: code 2 takes 0, 1 and
  // -1, code 3 takes only -1, and code 4 takes only 1.
  if (code == 2) sql += std::string(kCrlf) + " And k.FPre in (0,1,-1) ";
  if (code == 3) sql += " And k.FPre=-1 ";
  if (code == 4) sql += " And k.FPre=1 ";
  sql += p.access_where;
  // Stock rows drop bill-period groups whose FAmountFor sums to zero, such as lines that cancel
  // within one period.
  if (code == 5) {
    sql += std::string(kCrlf) + " Group by k.FInterID,k.FYear,k.FPeriod";
    sql += std::string(kCrlf) + " Having sum(k.FAmountFor)<>0 ";
    return sql;
  }
  sql += std::string(kCrlf) + " group by k.FInterID";
  return sql;
}

}  // namespace

std::string stock_rows_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, const std::string& source,
                           const std::string& documents_filter) {
  // Stock bills count once saved, checked or not.
  std::string filter = documents_filter;
  // Only the first match is replaced. The documents filter holds the checked test once, or not at
  // all with include_unchecked, in which case the filter stays as is. (k.FStatus>0) admits any
  // nonzero status, and the bit-16 test after it still applies.
  const std::string checked = "( k.FStatus & 1 )=1";
  if (const std::size_t at = filter.find(checked); at != std::string::npos) {
    filter.replace(at, checked.size(), "(k.FStatus>0)");
  }
  return grouped_rows_sql(o, p, 5, source, filter);
}

std::string sub_source_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, int32_t code,
                           const std::string& filter) {
  // Adjustments need their own per-adjustment select; every other code goes through
  // grouped_rows_sql with the source that source_of picks.
  if (code == 6) return adjustment_rows_sql(o, p, source_of(p, code, o), filter);
  return grouped_rows_sql(o, p, code, source_of(p, code, o), filter);
}

std::string sub_table_columns() { return kColumns; }

std::string create_sub_table_sql(const char* name) {
  // Names and order follow kColumns. Text columns are varchar(355) and amounts decimal(28,4). The
  // inserts in this file all target #tempSubTable, so that is the name they need.
  return std::string(" Create Table ") + name +
         "(\r\n   FDate DateTime, FFincDate DateTime, FBillType varchar(355), FNumber varchar(355),"
         " FSubBillType varchar(355), FVoucherNo varchar(355), FAccountName varchar(355), FExplanation varchar(355),"
         " FContractNo varchar(355), FDeptName varchar(355), FClassTypeID int default(0), FTranType int default(0),"
         " FInterID int default(0), FImport int default(0), FEmpName varchar(355), FMustRPAmountFor decimal(28,4),"
         " FMustRPAmount decimal(28,4), FRPAmountFor decimal(28,4), FRPAmount decimal(28,4),"
         " FDiscountAmountFor decimal(28,4), FDiscountAmount decimal(28,4), FSumSort int default(0),"
         " FEndBalanceFor decimal(28,4), FEndBalance decimal(28,4), FBillID int default(0), FType int default(0),"
         " FPre int default(0), FYear int default(0), FPeriod int default(0), FCurrencyName varchar(355),"
         " FCustomer varchar(355))";
}

std::string latest_balance_index_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p) {
  // Only item_from is used, so the result covers one contact: the highest period index among its
  // balance rows of the item class that lie strictly before the start. Max over no rows gives
  // null.
  return "Select Max(" + frame::period_index_sql("FYear", "FPeriod", p.periods_per_year) +
         ") from t_rp_Contactbal a left join t_Item t1 on a.FCustomer=t1.FItemID where  a.FItemClassID=" +
         sql_int(o.item_class) + " and t1.FNumber = '" + sql_escape(o.item_from) + "'  And " +
         frame::period_index_sql("a.FYear", "a.FPeriod", p.periods_per_year) + " < " +
         sql_int(index_of(p.start, p.periods_per_year));
}

std::string opening_rows_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, const SubLdgFilters& f,
                             int64_t latest_balance_index) {
  const bool all = o.bill_type == SubBillType::kAll;
  const bool from_beginning = all && index_of(p.use, p.periods_per_year) >= index_of(p.start, p.periods_per_year);
  // One row per contact, with the caption in FExplanation, FSumSort 100, the start year with
  // FPeriod 0 and FCurrencyName 1, and the summed balance as its end balance.
  std::string sql = std::string(" Insert into #tempSubTable ") + kColumns + " select null,null,'','','','','','" +
                    sql_escape(p.opening_caption) + "','',''," + " 0,0,0,0,'',0,0,0,0,0,0,100,";
  // With from_beginning the start period's begin balances form the opening; otherwise the end
  // balances of the rows selected below do.
  sql += from_beginning ? " isnull(Sum(k.FBeginBalanceFor),0),isnull(sum(k.FBeginBalance),0),"
                        : " isnull(Sum(k.FEndBalanceFor),0),isnull(sum(k.FEndBalance),0),";
  sql += "0,0,0," + sql_int(p.start.year) + ",0,1,k.FCustomer From (";
  // Every branch except kAll unions grouped document rows with optional initial data, and the
  // outer select sums their balances per contact.
  switch (o.bill_type) {
    case SubBillType::kInvoices:
      sql +=
          sub_source_sql(o, p, 0, f.before_start) + kCrlf + " Union All" + kCrlf + sub_source_sql(o, p, 9, f.initial);
      break;
    case SubBillType::kBills:
      sql += sub_source_sql(o, p, 1, f.before_start);
      // Initial data joins the bills only when there is no sub bill type or the side's own code
      // (995 receivable, 992 payable). Its filter drops the sub bill type test, which
      // sub_ldg_filters added with this same text.
      if (o.sub_bill_type == 0 || o.sub_bill_type == (p.receivable ? 995 : 992)) {
        std::string initial = f.initial;
        const std::string sub = " And k.SubBilllTypeID =" + sql_int(o.sub_bill_type);
        if (const std::size_t at = initial.find(sub); at != std::string::npos) initial.erase(at, sub.size());
        sql += std::string(kCrlf) + " Union All" + kCrlf + sub_source_sql(o, p, 9, initial);
      }
      break;
    case SubBillType::kSettlements:
    case SubBillType::kReversedPrepayments:
      // The cast relies on these bill type values equalling the codes that source_of maps.
      sql += sub_source_sql(o, p, static_cast<int32_t>(o.bill_type), f.before_start);
      break;
    case SubBillType::kPrepayments:
      sql +=
          sub_source_sql(o, p, 4, f.before_start) + kCrlf + " Union All" + kCrlf + sub_source_sql(o, p, 9, f.initial);
      break;
    case SubBillType::kAll:
      // The whole-ledger opening reads the balance table instead of documents and closes the
      // subquery itself. Without from_beginning it takes the rows at the period that
      // latest_balance_index_sql found.
      sql += balance_source() + ") k" + p.access_from;
      if (from_beginning) {
        sql += f.before_start;
      } else {
        sql += f.balances + " and " + k_index(p) + "=" + sql_int(latest_balance_index);
      }
      sql += p.access_where + " Group by k.FCustomer";
      return sql;
  }
  sql += ") k Group by k.FCustomer";
  return sql;
}

std::string document_rows_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p, const SubLdgFilters& f) {
  // A single bill type gives one insert under its own code. The whole ledger gives six separate
  // inserts, one per code, on separate lines; codes 5 and 9 are not among them.
  const std::string head = std::string(" Insert into #tempSubTable ") + kColumns;
  if (o.bill_type != SubBillType::kAll) {
    return head + sub_source_sql(o, p, static_cast<int32_t>(o.bill_type), f.documents);
  }
  std::string sql;
  for (int32_t code : {0, 2, 1, 7, 8, 6}) {
    if (!sql.empty()) sql += kCrlf;
    sql += head + sub_source_sql(o, p, code, f.documents);
  }
  return sql;
}

std::string total_rows_sql(const SubLdgSqlParts& p) {
  // Each insert sums the rows already in the table per contact, year and period: period totals
  // (101) cover all rows but the opening, and year-to-date rows (103) cover all rows but the
  // opening and the period totals.
  auto totals = [&](const std::string& caption, int32_t sum_sort, const char* where) {
    return std::string(" Insert into #tempSubTable ") + kColumns + " select null,null,'','','','','','" +
           sql_escape(caption) +
           "','','', 0,0,0,0,'',Sum(FMustRPAmountFor),Sum(FMustRPAmount),Sum(FRPAmountFor),"
           "Sum(FRPAmount),0,0," +
           sql_int(sum_sort) + ",0,0,0,0,0,FYear,FPeriod,1,FCustomer From #tempSubTable where " + where +
           " Group by FCustomer,FYear,FPeriod ";
  };
  // Order matters: the first insert excludes only FSumSort 100, so running the year totals first
  // would count the 103 rows into the period totals.
  return totals(p.period_total_caption, 101, "FSumSort<>100") + kCrlf +
         totals(p.year_total_caption, 103, "FSumSort not in(100,101)");
}

std::string read_rows_sql(int32_t periods_per_year) {
  // Within one period the rows sort by FSumSort, so documents (0) come before period totals (101)
  // and year-to-date rows (103); after that they sort by date, FType and number.
  return "select * from #tempSubTable order by " + frame::period_index_sql("FYear", "FPeriod", periods_per_year) +
         ",FSumSort,FDate,FType,FNumber,FDeptName,FEmpName,FAccountName";
}

}  // namespace qomar::contracts
