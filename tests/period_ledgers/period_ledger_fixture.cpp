#include "tests/period_ledgers/period_ledger_fixture.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_int;
using frame::sql_money;
using frame::sql_quote;

std::string pair(const frame::MoneyPair& m) { return sql_money(m.local) + "," + sql_money(m.foreign); }
std::string text_or_null(const std::optional<std::string>& text) { return text ? sql_quote(*text) : "NULL"; }

}  // namespace

void PeriodLedgerTest::invoice(const Invoice& i) {
  const std::string head = i.receivable ? "ICSale" : "ICPurchase";
  const std::string contact = i.receivable ? "FCustID" : "FSupplyID";
  const std::string style = i.receivable ? "FSaleStyle" : "FPOStyle";
  const int32_t style_value = i.cash_sale ? (i.receivable ? 100 : 251) : 0;
  run("insert into " + head + "(FInterID,FBillNo,FDate,FFincDate,FYear,FPeriod,FTranType,FClassTypeID," + contact +
      ",FDeptID,FEmpID,FCurrencyID,FExchangeRate,FCompactNo," + style +
      ",FArApStatus,FCancellation,FNote,FCussentAcctID,FVchInterID,FSubSystemID,FItemClassID) values(" + sql_int(i.id) +
      "," + sql_quote(i.number) + "," + sql_quote(i.date) + "," + sql_quote(i.date) + "," + sql_int(i.year) + "," +
      sql_int(i.period) + ",80," + sql_int(i.class_type) + "," + sql_int(i.customer) + "," + sql_int(i.department) +
      "," + sql_int(i.employee) + "," + sql_int(i.currency) + ",1,''," + sql_int(style_value) + "," +
      sql_int(i.status) + ",0," + text_or_null(i.explanation) + ",0,0,0," + (i.receivable ? "1" : "8") + ")");
  run("insert into " + head +
      "Entry(FInterID,FEntryID,FQty,FAmount,FAmountIncludeTax,FStdAmount,FStdAmountIncludeTax,FRemainAmount,"
      "FRemainAmountFor) values(" +
      sql_int(i.id) + ",1,1," + sql_money(i.amount.foreign) + "," + sql_money(i.amount.foreign) + "," +
      sql_money(i.amount.local) + "," + sql_money(i.amount.local) + "," + pair(i.amount) + ")");
  books_.document({.id = next_contact_id_++,
                   .rp = i.receivable ? 1 : 0,
                   .type = i.receivable ? 3 : 4,
                   .number = i.number,
                   .date = i.date,
                   .year = i.year,
                   .period = i.period,
                   .customer = i.customer,
                   .department = i.department,
                   .employee = i.employee,
                   .currency = i.currency,
                   .amount = i.amount,
                   .status = i.status,
                   .invoice_id = i.id,
                   .invoice_type = i.cash_sale ? (i.receivable ? 3 : 4) : (i.receivable ? 1 : 2)});
}

void PeriodLedgerTest::other_bill(const OtherBill& b) {
  run("insert into t_RP_ARPBill(FBillID,FNumber,FDate,FFincDate,FRP,FClassTypeID,FBillType,FCustomer,FDepartment,"
      "FEmployee,FItemClassID,FCurrencyID,FExchangeRate,FYear,FPeriod,FAmount,FAmountFor,FRemainAmount,"
      "FRemainAmountFor,FStatus,FAccountID,FVoucherID) values(" +
      sql_int(b.id) + "," + sql_quote(b.number) + "," + sql_quote(b.date) + "," + sql_quote(b.date) + "," +
      (b.receivable ? "1" : "0") + "," + sql_int(b.class_type) + "," + sql_int(b.bill_type) + "," +
      sql_int(b.customer) + ",0,0," + (b.receivable ? "1" : "8") + "," + sql_int(b.currency) + ",1," + sql_int(b.year) +
      "," + sql_int(b.period) + "," + pair(b.amount) + "," + pair(b.amount) + "," + sql_int(b.status) + ",0,0)");
  books_.document({.id = next_contact_id_++,
                   .rp = b.receivable ? 1 : 0,
                   .type = b.receivable ? 1 : 2,
                   .number = b.number,
                   .date = b.date,
                   .year = b.year,
                   .period = b.period,
                   .customer = b.customer,
                   .currency = b.currency,
                   .amount = b.amount,
                   .status = b.status,
                   .rp_bill_id = b.id});
}

void PeriodLedgerTest::receipt(const Receipt& r) {
  run("insert into t_RP_NewReceiveBill(FBillID,FNumber,FDate,FFincDate,FRP,FPre,FClassTypeID,FBillType,FCustomer,"
      "FDepartment,FEmployee,FItemClassID,FCurrencyID,FExchangeRate,FYear,FPeriod,FStatus,FAccountID,FVoucherID,"
      "FSubSystemID,FConfirm) values(" +
      sql_int(r.id) + "," + sql_quote(r.number) + "," + sql_quote(r.date) + "," + sql_quote(r.date) + "," +
      (r.receivable ? "1" : "0") + "," + sql_int(r.pre) + "," + sql_int(r.class_type) + "," + sql_int(r.bill_type) +
      "," + sql_int(r.customer) + ",0,0," + (r.receivable ? "1" : "8") + "," + sql_int(r.currency) + ",1," +
      sql_int(r.year) + "," + sql_int(r.period) + "," + sql_int(r.status) + ",0,0,0,0)");
  run("insert into t_RP_ARBillOfSH(FBillID,FIndex,FAccountID,FSettleAmount,FSettleAmountFor,FDiscount,FDiscountFor,"
      "FRemainAmount,FRemainAmountFor) values(" +
      sql_int(r.id) + ",1,0," + pair(r.amount) + ",0,0,0,0)");
  books_.document({.id = next_contact_id_++,
                   .rp = r.receivable ? 1 : 0,
                   .type = r.receivable ? 5 : 6,
                   .pre = r.pre,
                   .number = r.number,
                   .date = r.date,
                   .year = r.year,
                   .period = r.period,
                   .customer = r.customer,
                   .currency = r.currency,
                   .amount = r.amount,
                   .status = r.status,
                   .bill_id = r.id});
}

}  // namespace qomar::period_ledgers
