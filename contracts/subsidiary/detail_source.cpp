/*
 * Writes the select list shared by every subsidiary-ledger detail source from the SQL expressions
 * held in a Detail. Department, employee, contact, account, voucher and voucher group are
 * left-joined for their names and numbers.
 */
#include "contracts/subsidiary/detail_source.h"

namespace qomar::contracts {

// The balance columns are written as 0 and are not computed here. ItemClassID is 1 on the
// receivable side and 8 on the payable side.
std::string detail_select(const Detail& d, bool receivable) {
  std::string sql = " select " + d.date + " FDate," + d.finc_date + " FFincDate," + d.bill_type_name +
                    " BillTypeName," + d.bill_no + " FBillNo," + d.detail_type + " DetailTypeName,";
  // The voucher number is the voucher group's name, a dash, and the voucher number.
  sql += " CAST(v1.FName AS Nvarchar(30))+'-'+CAST(v.FNumber AS Nvarchar(30))  as FVoucherNo,";
  sql += " isnull(t.FName,'') AccountName," + d.note + " FNote," + d.contract + " FContractNo,";
  sql += " t2.FName DeptName,t3.FName EmpName,";
  sql += d.due_for + " FAmountFor," + d.due + " FAmount," + d.settled_for + " ReceiveAmountFor," + d.settled +
         " ReceiveAmount,0 BalanceAmountFor,0 BalanceAmount,";
  sql += d.class_type + " FClassTypeID," + d.tran_type + " FTranType," + d.inter_id + " FInterID," + d.import +
         " FImport," + d.status + " FStatus,";
  sql +=
      d.customer + " FCustomer,isnull(" + d.currency + ",1) FCurrencyID," + d.year + " FYear," + d.period + " FPeriod,";
  sql += std::string(receivable ? "1" : "8") + " ItemClassID," + d.rp + " FRP,";
  sql += " t2.FNumber DeptNo,t4.FNumber ItemNo,t3.FNumber EmpNo,t.FNumber FAccountNo,t.FAccountID FAccountID,";
  sql += " isnull(" + d.department + ",0) FDepartment,isnull(" + d.employee + ",0) FEmployee," + d.sub_type +
         " SubBilllTypeID," + d.pre + " FPre";
  sql += " from " + d.from;
  // d.department, d.employee and d.customer are written both in the select list and in these join
  // conditions, so each must be an expression that is valid in both places.
  sql += " left join t_Item t2 on " + d.department + "=t2.FItemID";
  sql += " left join t_Item t3 on " + d.employee + "=t3.FItemID";
  sql += " left join t_Item t4 on " + d.customer + "=t4.FItemID";
  sql += " left join t_account t on " + d.account + "=t.FAccountID";
  sql += " left join t_voucher v on " + d.voucher + "=v.FVoucherID";
  sql += " left join t_VoucherGroup v1 on v.FGroupID=v1.FGroupID";
  // The WHERE keyword is always written, so d.where must not be empty.
  sql += " where " + d.where;
  return sql;
}

}  // namespace qomar::contracts
