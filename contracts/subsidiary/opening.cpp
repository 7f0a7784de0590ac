/*
 * Builds the SQL for the opening side of the contract subsidiary ledger. #TempInitForSubTable
 * holds per-year, per-contact totals of documents before the start: create_init_table_sql makes
 * it, and it is filled by init_insert_head followed by documents_before_start_source and a closing
 * parenthesis. Other statements turn those totals into the opening row (FSumSort 100) of
 * #tempSubTable, add them onto rows already in that table, or add them onto the year-to-date rows
 * (103) of the first document period, whose index first_document_period_sql finds. The remaining
 * queries return year-to-date sums, and opening_year_to_date_sql writes them into the opening row.
 */
#include "contracts/subsidiary/opening.h"

#include "contracts/subsidiary/sources.h"
#include "frame/period_index.h"
#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;
using frame::sql_int;
using frame::sql_money;

using frame::kCrlf;

// Contact movements of the side as due (offsets of kind 9 as settled); bills
// made from invoices of goods sent out, with "chkOnSale", as due and settled.
std::string contact_movements(const ContractSubLdgOptions& o, const SubLdgSqlParts& p) {
  // FInvoiceType 3 on the receivable side and 4 on the payable side marks bills made from invoices
  // of goods sent out.
  const std::string invoice_type = p.receivable ? "3" : "4";
  // Movements of kind 9 add nothing to the due amount, so an offset of 50 gives due 0 and settled
  // 50.
  const auto due = [&](const char* column) {
    return std::string("(case when a.FType=9 then 0 else a.") + column + " end)";
  };
  // A bill made from an invoice of goods sent out counts as both due and settled. An amount of 100
  // gives due 100 and settled 100, so the balance does not change.
  const auto settled = [&](const char* column) {
    return std::string("(case when a.FType=9 or isnull(a.FInvoiceType,0)=") + invoice_type + " then a." + column +
           " else 0 end)";
  };
  std::string sql =
      " select a.FYear,a.FPeriod,a.FCustomer,a.FDepartment,a.FEmployee,isnull(a.FCurrencyID,1) FCurrencyID,";
  sql += " a.FRP,a.FItemClassID ItemClassID,a.FStatus,t2.FNumber DeptNo,t3.FNumber EmpNo,t4.FNumber ItemNo,";
  sql += " t.FNumber FAccountNo,isnull(a.FInvoiceType,0) FInvoiceType,";
  sql += due("FAmountFor") + " FDueFor," + due("FAmount") + " FDue," + settled("FAmountFor") + " FSettledFor," +
         settled("FAmount") + " FSettled";
  sql += " from t_rp_contact a";
  sql += " left join t_rp_arpbill s2 on a.FRPBillID=s2.FBillID";
  sql += p.receivable ? " left join ICSale s3 on a.FInvoiceID=s3.FInterID"
                      : " left join ICPurchase s3 on a.FInvoiceID=s3.FInterID";
  sql += " left join t_Item t2 on a.FDepartment=t2.FItemID left join t_Item t3 on a.FEmployee=t3.FItemID";
  sql += " left join t_Item t4 on a.FCustomer=t4.FItemID";
  // The account depends on the kind: kinds 1 and 2 take the bill's account, kinds 3 and 4 take the
  // invoice's FCussentAcctID, and any other kind takes the movement's own FAccountID.
  sql +=
      " left join t_account t on (case when a.FType>=1 and a.FType<=2 then s2.FAccountID"
      " when a.FType in (3,4) then s3.FCussentAcctID else a.FAccountID end)=t.FAccountID";
  sql += std::string(" where a.FType in ") + (p.receivable ? "(1,3,9)" : "(2,4,9)") + " and a.FIsinit=0";
  // Without "chkOnSale", bills of goods sent out are dropped entirely rather than netted.
  if (!o.on_sale) sql += " and isnull(a.FInvoiceType,0)<>" + invoice_type;
  return sql;
}

// Receipts (payments) per settlement account as settled, reversed prepayments negative.
std::string settlements(const SubLdgSqlParts& p) {
  // Columns are matched to contact_movements by position, 18 in each branch. FInvoiceType and both
  // due amounts are 0 here, so settlements add to the settled side only.
  std::string sql = " select b.FYear,b.FPeriod,b.FCustomer,b.FDepartment,b.FEmployee,isnull(b.FCurrencyID,1),";
  sql += " b.FRP,b.FItemClassID,b.FStatus,t2.FNumber,t3.FNumber,t4.FNumber,t.FNumber,0,0,0,a.FAmountFor,a.FAmount";
  sql += " from t_rp_newReceivebill b join (select a.FBillID,a.FAccountID,";
  // A bill with FPre -1 is negated: a discount of 30 and a settled amount of 70 give -100.
  sql +=
      " case b.FPre when -1 then -sum(a.FDiscountFor + a.FSettleAmountFor) else sum(a.FDiscountFor + "
      "a.FSettleAmountFor) end FAmountFor,";
  sql +=
      " case b.FPre when -1 then -sum(a.FDiscount + a.FSettleAmount) else sum(a.FDiscount + a.FSettleAmount) end"
      " FAmount";
  sql += " from t_rp_arbillofsh a inner join t_rp_newReceivebill b on a.FBillID=b.FBillID";
  // The inner query sums per bill and account, so a bill gives one row for each settlement
  // account.
  sql += " group by a.FBillID,a.FAccountID,b.FPre) a on b.FBillID=a.FBillID";
  sql += " left join t_Item t2 on b.FDepartment=t2.FItemID left join t_Item t3 on b.FEmployee=t3.FItemID";
  sql += " left join t_Item t4 on b.FCustomer=t4.FItemID left join t_account t on a.FAccountID=t.FAccountID";
  sql += std::string(" where b.FRP=") + (p.receivable ? "1" : "0");
  return sql;
}

}  // namespace

// Every amount defaults to 0. FYear and FCustomer are the keys that the later updates group and
// join on.
std::string create_init_table_sql() {
  return std::string("Create Table #TempInitForSubTable(") + kCrlf + "FYear int default(0)," + kCrlf +
         "FMustRPAmountFor decimal(28,4) default(0)," + kCrlf + "FMustRPAmount decimal(28,4) default(0)," + kCrlf +
         "FRPAmountFor decimal(28,4) default(0)," + kCrlf + "FRPAmount decimal(28,4) default(0)," + kCrlf +
         "FEndBalanceFor decimal(28,4) default(0)," + kCrlf + "FEndBalance decimal(28,4) default(0)," + kCrlf +
         "FCustomer int default(0)" + kCrlf + ")";
}

// The statement is left open after "from(": the caller appends a source and the closing
// parenthesis with an alias.
std::string init_insert_head() {
  return std::string(
             " insert into #TempInitForSubTable(FYear,FCustomer,FMustRPAmountFor,FMustRPAmount,FRPAmountFor,FRPAmount,"
             "FEndBalanceFor,FEndBalance)") +
         kCrlf +
         " select FYear,FCustomer,FMustRPAmountFor,FMustRPAmount,FRPAmountFor,FRPAmount,FEndBalanceFor,FEndBalance" +
         kCrlf + " from(";
}

// The end balance is due minus settled, so due 500 and settled 200 give 300. The number,
// department, employee and currency columns are grouped on here but are not taken into
// #TempInitForSubTable by the select of init_insert_head.
std::string documents_before_start_source(const ContractSubLdgOptions& o, const SubLdgSqlParts& p,
                                          const std::string& filter) {
  std::string sql =
      " select k.FYear,k.FCustomer,k.ItemNo FNumber,k.FDepartment,k.FEmployee,k.FCurrencyID,"
      "sum(k.FDueFor) FMustRPAmountFor,sum(k.FDue) FMustRPAmount,sum(k.FSettledFor) FRPAmountFor,"
      "sum(k.FSettled) FRPAmount,sum(k.FDueFor)-sum(k.FSettledFor) FEndBalanceFor,sum(k.FDue)-sum(k.FSettled) "
      "FEndBalance from (";
  // The filter comes right after alias k, so its conditions refer to the union's column names.
  sql += contact_movements(o, p) + kCrlf + " union all" + settlements(p) + ") k";
  sql += filter;
  sql += " group by k.FYear,k.FCustomer,k.ItemNo,k.FDepartment,k.FEmployee,k.FCurrencyID";
  return sql;
}

std::string opening_row_from_init_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p) {
  // Inserts one opening row summed over all init rows, with FSumSort 100, the start year and the
  // chosen currency. isnull makes an empty init table give balances of 0, and the caption is
  // escaped because it is written as a literal.
  return " Insert into #tempSubTable " + sub_table_columns() + " select null,null,'','','','','','" +
         sql_escape(p.opening_caption) +
         "','','', 0,0,0,0,'',0,0,0,0,0,0,100,isnull(Sum(FEndBalanceFor),0),isnull(sum(FEndBalance),0),0,0,0," +
         sql_int(p.start.year) + ",0," + sql_int(o.currency_id) + ",'' From #TempInitForSubTable";
}

std::string add_init_to_opening_rows_sql() {
  // There is no WHERE, so every row now in #tempSubTable gets the whole init total added. The
  // one-row aggregate supplies the sums, and isnull makes an empty init table add 0.
  return " Update a Set a.FEndBalance=a.FEndBalance+isnull(b.FEndBalance,0)"
         ",a.FEndBalanceFor=a.FEndBalanceFor+isnull(b.FEndBalanceFor,0) from #tempSubTable a,"
         "(select sum(FEndBalanceFor) FEndBalanceFor,sum(FEndBalance) FEndBalance from #TempInitForSubTable)b";
}

std::string first_document_period_sql(int32_t periods_per_year) {
  // Finds the smallest period index among document rows (FSumSort 0). The result is NULL when
  // there are none.
  return "select Min(" + frame::period_index_sql("FYear", "FPeriod", periods_per_year) +
         ")FYearPeriod from #tempSubTable where FSumSort=0";
}

// Only init rows of the start year are summed per contact. The inner join leaves contacts without
// such rows unchanged, and only the 103 rows of the period with first_index are updated.
std::string add_init_to_first_year_to_date_sql(const SubLdgSqlParts& p, int64_t first_index) {
  std::string sql = "update a set a.FMustRPAmountFor=a.FMustRPAmountFor+b.FMustRPAmountFor,";
  sql += std::string(kCrlf) + " a.FMustRPAmount=a.FMustRPAmount+b.FMustRPAmount,";
  sql += std::string(kCrlf) + " a.FRPAmountFor=a.FRPAmountFor+b.FRPAmountFor,";
  sql += std::string(kCrlf) + " a.FRPAmount=a.FRPAmount+b.FRPAmount";
  sql += std::string(kCrlf) + " from #tempSubTable a inner join";
  sql += std::string(kCrlf) +
         "(select fcustomer,sum(FMustRPAmountFor) FMustRPAmountFor,sum(FMustRPAmount) FMustRPAmount,"
         "sum(FRPAmountFor) FRPAmountFor,sum(FRPAmount) FRPAmount from  #TempInitForSubTable where FYear=" +
         sql_int(p.start.year) + " group by fcustomer)b on a.FCustomer=b.fcustomer";
  sql += std::string(kCrlf) + " where a.FSumSort=103 and " +
         frame::period_index_sql("a.FYear", "a.FPeriod", p.periods_per_year) + "=" + sql_int(first_index);
  return sql;
}

std::string balance_year_to_date_sql(const SubLdgSqlParts& p, const std::string& filter) {
  // The access clauses wrap the caller's filter: p.access_from, then the filter, then
  // p.access_where.
  return "select isnull(Sum(k.FYtdDebit),0) FYtdDebit, isnull(Sum(k.FYtdDebitFor),0) FYtdDebitFor,"
         " isnull(Sum(k.FYtdCredit),0) FYtdCredit, isnull(Sum(k.FYtdCreditFor),0) FYtdCreditFor From (" +
         balance_source() + ") k" + p.access_from + filter + p.access_where;
}

std::string documents_of_period_sql(frame::YearPeriod at) {
  // Summary rows (100, 101, 103) and the transaction types listed are left out, so only the
  // documents of that one period are summed.
  return "select isnull(Sum(FMustRPAmountFor),0) FMustRPAmountFor,isnull(Sum(FMustRPAmount),0) FMustRPAmount,"
         "isnull(Sum(FRPAmountFor),0) FRPAmountFor,isnull(Sum(FRPAmount),0) FRPAmount From #tempSubTable "
         " where FSumSort not in(100,101,103) and FYear=" +
         sql_int(at.year) + " And FPeriod=" + sql_int(at.period) + " And isnull(FTranType,0) not in(1,21,5) ";
}

std::string settlement_lines_year_to_date_sql(const std::string& check_info_select) {
  return " SELECT isnull(Sum(FMustRpAmount),0) FYtdDebit, isnull(Sum(FMustRpAmountFor),0) FYtdDebitFor,"
         " isnull(Sum(FRpAmount),0) FYtdCredit, isnull(Sum(FRpAmountFor),0) FYtdCreditFor From (" +
         check_info_select + ") k";
}

std::string unbooked_year_to_date_sql(const ContractSubLdgOptions& o, const SubLdgSqlParts& p,
                                      const std::string& accounts_filter, frame::YearPeriod at) {
  const std::string index = frame::period_index_sql("k.FYear", "k.FPeriod", p.periods_per_year);
  const std::string at_index = sql_int(frame::period_index(at.year, at.period, p.periods_per_year));
  std::string unbooked;
  // The balance table counts checked, unbooked bills of goods sent out on neither side, while the
  // ledger counts them on both. Their year-to-date sums are returned so the two can be reconciled.
  if (o.on_sale) {
    // Checked bills of goods sent out of the year up to `at`: the balance
    // table counts them on neither side, the ledger on both.
    unbooked = std::string("(k.FInvoiceType=") + (p.receivable ? "3" : "4") +
               " and ( k.FStatus & 1 )=1 and ( k.FStatus & 16 )=0 and k.FYear=" + sql_int(at.year) + " And " + index +
               "<=" + at_index + ")";
  }
  // Unchecked documents before the start open the ledger and the first
  // year-to-date row; those of the start period are listed, and subtracted.
  if (o.include_unchecked && at == p.start) {
    if (!unbooked.empty()) unbooked += " or ";
    unbooked += "(( k.FStatus & 1 )=0 and ( k.FStatus & 16 )=0 And " + index + "=" + at_index + ")";
  }
  // When neither case applies the result is empty, and the caller must test for that before
  // running it. accounts_filter must end in a condition that " And (" can extend.
  if (unbooked.empty()) return {};
  return "select isnull(sum(k.FDue),0) FYtdDebit,isnull(sum(k.FDueFor),0) FYtdDebitFor,isnull(sum(k.FSettled),0) "
         "FYtdCredit,isnull(sum(k.FSettledFor),0) FYtdCreditFor from (" +
         contact_movements(o, p) + kCrlf + " union all" + settlements(p) + ") k" + accounts_filter + " And (" +
         unbooked + ")";
}

std::string opening_year_to_date_sql(const frame::MoneyPair& due, const frame::MoneyPair& settled) {
  // The values replace what the opening rows hold; they are not added. Every row with FSumSort 100
  // receives them.
  return " Update #tempSubTable set FMustRPAmountFor=" + sql_money(due.foreign) +
         ",FMustRPAmount=" + sql_money(due.local) + ",FRPAmountFor=" + sql_money(settled.foreign) +
         ",FRPAmount=" + sql_money(settled.local) + " Where FSumSort=100";
}

}  // namespace qomar::contracts
