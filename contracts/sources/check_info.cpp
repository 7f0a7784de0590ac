/*
 * Turns settlement check entries into ledger movement lines in two steps. check_info_fill_sql
 * copies each entry of t_rp_checkentry, joined to its t_rp_newCheckInfo head and to the source
 * documents, into #tempCheckInfo with the ledger's column set. check_info_select_sql reads that
 * table back, summed per document under the caller's alias, filters and account bounds.
 * build_check_info_sql drops the table, runs the fill on the connection and returns the SELECT.
 * The returned text therefore only works on that same connection after that call.
 */
#include "contracts/sources/check_info.h"

#include "frame/sql_literals.h"
#include "frame/temp_table.h"
#include "platform/text.h"

namespace qomar::contracts {

namespace {

// The alias "B" or "b" switches the SELECT to name rows after the contact item. It also adds the
// department, employee and item-number columns.
bool is_b(const std::string& alias) { return alias == "B" || alias == "b"; }

}  // namespace

std::string check_info_fill_sql(const CheckInfoSource& s) {
  std::string sql;
  sql += "SELECT b.FCheckDate FDate, b.FCheckDate FFincDate, b.FExplanation FBillTypeName,";
  // The document number is the escaped caption followed by the settlement's FID. For example,
  // caption "核销序号:" and FID 42 give "核销序号:42".
  sql += " '" + frame::sql_escape(s.number_caption) + "'+ CAST(b.FID AS nvarchar(20)) FBillNo, null FDetailTypeName,";
  sql += " v1.FName+'-'+cast(v.FNumber as nvarchar(10)) FVoucherNo,";
  sql +=
      " null FNote,null FContractNo,t2.Fnumber DeptNo ,t2.FName FDeptName,t3.FNumber EmpNo, t3.FName FEmpName, 0 "
      "FClassTypeID,0 FTranType, 0 FInterID,0 FImport,";
  // FPre is 1 for initial settlement bills (FIsinit 1, kinds 5 and 6). Otherwise it is the receive
  // bill's FPre, or -2 when no receive bill joins; c only joins non-initial kinds 5 and 6.
  sql +=
      " 0 FBillID,a.FType, (case when a.FIsinit=1 and a.FType>=5 and a.FType<=6 then  1 else isnull(c.FPre,-2) end) "
      "FPre,t4.FYear,t4.FPeriod, b.FCurrencyID,b.FCustomer,";
  sql += " b.FDepartment,b.FEmployee,";
  sql += " t1.FName ItemName,";
  sql += " b.Frp,b.FItemClassID ItemClassID,t1.FNumber ItemNo,1 as FStatus,";
  // For non-initial entries the account comes from the source document by kind: kinds 1 and 2 from
  // t_rp_arpbill, 3 from ICSale, 4 from ICPurchase, 5 and 6 from the t_rp_arbillofsh line. Initial
  // entries take it from t_rp_begdata.
  sql += " (case  a.FIsinit when 0 then  ( case when a.FType>=1 and  a.FType<=2 then e.FAccountID";
  sql += " when a.FType=3 then f.FCussentAcctID";
  sql += " when a.FType=4 then g.FCussentAcctID";
  sql += " when a.FType>=5 and  a.FType<=6 then d.FAccountID";
  sql += " end)";
  sql += " when 1 then h.FAccountID end) FAccountID,";
  // Both FPre branches give the same value, so the due amount is the checked amount for kinds 5
  // and 6 and 0 for every other kind.
  sql += " case when b.FType in(5,6) then  case when c.FPre=-1 then";
  sql += " (a.FCheckAmountFor)   else  (a.FCheckAmountFor) end ";
  sql += " else 0 end FMustRpAmountFor,case when b.FType in(5,6) then case when c.FPre=-1 then ";
  sql += " (a.FCheckAmount)  else (a.FCheckAmount) end ";
  sql += " else 0 end FMustRpAmount,";
  sql +=
      " case when b.FType in(1,2,3,4)  then (a.FCheckAmountFor) else 0 end FRpAmountFor, case when b.FType in(1,2,3,4)";
  sql += " then (a.FCheckAmount) else 0 end FRpAmount, 0 FDiscountAmountFor,0 FDiscountAmount,0 FSumSort,";
  sql += " case when b.FType in(5,6) then case when c.FPre=-1 then ";
  sql += " (a.FCheckAmountFor)  else (a.FCheckAmountFor) end ";
  // The ending balance moves by the checked amount: up for kinds 5 and 6, down for every other
  // kind. For example, a checked invoice of 100 gives FRpAmount 100 and FEndBalance -100.
  sql += " else -1*(a.FCheckAmountFor) end FEndBalanceFor,case when b.FType in(5,6) then case when c.FPre=-1 then";
  sql += " (a.FCheckAmount)  else (a.FCheckAmount) end else -1*(a.FCheckAmount) end FEndBalance ";
  sql += " INTO #tempCheckInfo";
  sql += " FROM t_rp_checkentry a";
  sql += " LEFT JOIN t_rp_newCheckInfo b on a.FID=b.FID and a.FContactID=b.FContactID";
  sql += " LEFT JOIN t_rp_newReceivebill c on a.FBillID=c.FBillID  and a.FType in(5,6) and a.FIsinit=0";
  sql +=
      " LEFT JOIN t_rp_arbillofsh  d on a.FBillID=d.FBillID and a.FEntryID=d.FIndex and a.FType in(5,6) and "
      "a.FIsinit=0 ";
  sql += " LEFT JOIN t_rp_arpbill e on b.FBillID=e.FBillID ";
  sql += " LEFT JOIN ICSale f on b.FBillID=f.FInterID";
  sql += " LEFT JOIN ICPurchase g on b.FBillID=g.FInterID ";
  sql += " LEFT JOIN t_rp_begdata h on b.FBillID=h.FInterID";
  sql += " LEFT JOIN t_voucher v on b.FVoucherID=v.FVoucherID";
  sql += " LEFT JOIN t_VoucherGroup v1 on v.FGroupID=v1.FGroupID";
  sql += " LEFT JOIN t_Item t1 on b.FCustomer=t1.FItemID";
  sql += " LEFT JOIN t_Item t2 on b.FDepartment=t2.FItemID";
  sql += " LEFT JOIN t_Item t3 on b.FEmployee=t3.FItemID";
  // Year and period come from the calendar period whose dates contain the check date. A date
  // outside the calendar leaves both null.
  sql += " LEFT JOIN t_PeriodDate t4 on b.FCheckDate>=t4.FStartDate and b.FCheckDate<=t4.FEndDate ";
  // Only check type 1 rows of the requested side are taken: FRP 1 for receivable, 0 for payable.
  sql += std::string(" WHERE b.FCheckType = 1 AND B.FRP=") + (s.receivable ? "1" : "0");
  return sql;
}

// Groups by every descriptive column, so several entries of one settlement line collapse into one
// row with summed amounts.
std::string check_info_select_sql(const CheckInfoSource& s) {
  const std::string& a = s.alias;
  const bool b = is_b(a);
  // The department and employee columns appear when the caller asks for them or when the alias is
  // B.
  const bool dept = s.department_columns || b;
  std::string sql = "SELECT  " + a + ".FDate," + a + ".FFincDate ," + a + ".FBillTypeName, " + a + ".FBillNo, " + a +
                    ".FDetailTypeName, " + a + ".FVoucherNo,";
  // The B variant names the row after the contact item; every other alias names it after the
  // account joined as t2.
  sql += b ? a + ".ItemName FName," : " t2.FName,";
  sql += " CAST(" + a + ".FNote as varchar(255)) FNote, '' FContractNo, " + a + ".FDeptName,  " + a +
         ".FClassTypeID, " + a + ".FTranType, " + a + ".FInterID, " + a + ".FImport, " + a + ".FEmpName,";
  sql += " SUM(FMustRpAmountFor) FMustRpAmountFor , SUM(FMustRpAmount) FMustRpAmount  ,";
  sql += " SUM(FRpAmountFor) FRpAmountFor , SUM(FRpAmount) FRpAmount ,";
  sql += " SUM(" + a + ".FDiscountAmountFor) FDiscountAmountFor, SUM(" + a + ".FDiscountAmount) FDiscountAmount, " + a +
         ".FSumSort,";
  sql += " SUM(FEndBalanceFor) FEndBalanceFor , SUM(FEndBalance) FEndBalance ,";
  sql += a + ".FBillID , " + a + ".FType, " + a + ".FPre, " + a + ".FYear, " + a + ".FPeriod, " + a + ".FCurrencyID, " +
         a + ".FCustomer";
  if (dept) sql += " ," + a + ".FDepartment," + a + ".FEmployee";
  if (b) sql += " ," + a + ".ItemNo FNumber";
  sql += " FROM #tempCheckInfo " + a;
  sql += " LEFT JOIN t_Account t2 on " + a + ".FAccountID=t2.FAccountID";
  // The account bounds that follow start with AND, so the caller's filter text must already open
  // the WHERE clause that they and access_where extend.
  sql += s.access_from;
  sql += s.filter;
  // Account bounds compare account numbers as strings, both ends inclusive; an empty bound adds
  // nothing.
  if (!s.account_from.empty()) sql += " AND t2.FNumber>='" + frame::sql_escape(s.account_from) + "'";
  if (!s.account_to.empty()) sql += " AND t2.FNumber<='" + frame::sql_escape(s.account_to) + "'";
  sql += s.access_where;
  sql += " GROUP BY ";
  // The GROUP BY repeats every non-aggregated SELECT column in the same variants. A column added
  // to the SELECT must be added here too, or SQL Server rejects the statement.
  sql += b ? a + ".ItemName, " : "t2.FName,";
  sql += a + ".FDate," + a + ".FFincDate ," + a + ".FBillTypeName, " + a + ".FBillNo, " + a + ".FDetailTypeName, " + a +
         ".FVoucherNo, " + a + ".FNote, " + a + ".FDeptName,";
  sql += " " + a + ".FEmpName, " + a + ".FClassTypeID, " + a + ".FTranType, " + a + ".FInterID, " + a + ".FImport, " +
         a + ".FBillID, " + a + ".FType, " + a + ".FPre," + a + ".FYear, " + a + ".FPeriod, " + a + ".FCurrencyID,";
  sql += " " + a + ".FCustomer, " + a + ".FSumSort";
  if (dept) sql += " ," + a + ".FDepartment," + a + ".FEmployee";
  if (b) sql += " ," + a + ".ItemNo";
  return sql;
}

std::string build_check_info_sql(db::Connection& cn, const CheckInfoSource& s) {
  // The drop comes first because SELECT INTO fails when #tempCheckInfo already exists on the
  // connection.
  frame::DropTempTable(cn, "#tempCheckInfo");
  cn.execute(check_info_fill_sql(s));
  return check_info_select_sql(s);
}

}  // namespace qomar::contracts
