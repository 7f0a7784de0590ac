/*
 * Builds the period-ledger test database row by row: each builder turns one struct into SQL
 * inserts run through run(), writing a header row and a single detail row (entry 1) per document.
 * invoice, other_bill and receipt also pass a contact row to books_.document, with an id taken
 * from next_contact_id_ (starting at 1000, one more per call), and return what that call returns
 * so that settlement lines can refer to it. settlement_line numbers its own rows from
 * next_check_id_. The receivable flag picks the table side, the FRP value and the item class, 1
 * for customers and 8 for suppliers.
 */
#include "tests/period_ledgers/period_ledger_fixture.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_int;
using frame::sql_money;
using frame::sql_quote;

// Writes the local then the foreign amount as two literals, so it fills two adjacent columns such
// as FRemainAmount,FRemainAmountFor in that order.
std::string pair(const frame::MoneyPair& m) { return sql_money(m.local) + "," + sql_money(m.foreign); }
// An absent explanation becomes SQL NULL rather than an empty string.
std::string text_or_null(const std::optional<std::string>& text) { return text ? sql_quote(*text) : "NULL"; }

}  // namespace

// Writes the invoice header and its one entry, then registers a contact row of type 3 (sale) or 4
// (purchase) that points back through invoice_id.
int32_t PeriodLedgerTest::invoice(const Invoice& i) {
  const std::string head = i.receivable ? "ICSale" : "ICPurchase";
  const std::string contact = i.receivable ? "FCustID" : "FSupplyID";
  const std::string style = i.receivable ? "FSaleStyle" : "FPOStyle";
  // A cash sale gets FSaleStyle 100 and a cash purchase FPOStyle 251; any other invoice gets 0.
  const int32_t style_value = i.cash_sale ? (i.receivable ? 100 : 251) : 0;
  // FTranType is fixed at 80 and the exchange rate at 1; FFincDate repeats the document date, and
  // the voucher and subsystem ids stay 0.
  run("insert into " + head + "(FInterID,FBillNo,FDate,FFincDate,FYear,FPeriod,FTranType,FClassTypeID," + contact +
      ",FDeptID,FEmpID,FCurrencyID,FExchangeRate,FCompactNo," + style +
      ",FArApStatus,FCancellation,FNote,FCussentAcctID,FVchInterID,FSubSystemID,FItemClassID) values(" + sql_int(i.id) +
      "," + sql_quote(i.number) + "," + sql_quote(i.date) + "," + sql_quote(i.date) + "," + sql_int(i.year) + "," +
      sql_int(i.period) + ",80," + sql_int(i.class_type) + "," + sql_int(i.customer) + "," + sql_int(i.department) +
      "," + sql_int(i.employee) + "," + sql_int(i.currency) + ",1,''," + sql_int(style_value) + "," +
      sql_int(i.status) + ",0," + text_or_null(i.explanation) + "," + sql_int(i.account) + ",0,0," +
      (i.receivable ? "1" : "8") + ")");
  // FAmount and FAmountIncludeTax both take the foreign amount and the Std columns the local one,
  // so no tax is split out; the remaining pair equals the full amount, which leaves the invoice
  // wholly unsettled.
  run("insert into " + head +
      "Entry(FInterID,FEntryID,FQty,FAmount,FAmountIncludeTax,FStdAmount,FStdAmountIncludeTax,FRemainAmount,"
      "FRemainAmountFor) values(" +
      sql_int(i.id) + ",1,1," + sql_money(i.amount.foreign) + "," + sql_money(i.amount.foreign) + "," +
      sql_money(i.amount.local) + "," + sql_money(i.amount.local) + "," + pair(i.amount) + ")");
  // invoice_type is 3 or 4 for a cash sale or purchase and 1 or 2 otherwise; for example a
  // non-cash purchase gives rp 0, type 4, invoice_type 2.
  return books_.document({.id = next_contact_id_++,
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

// Department and employee are written as 0. The amount goes to both the amount pair and the
// remaining pair, so the bill starts fully open.
int32_t PeriodLedgerTest::other_bill(const OtherBill& b) {
  run("insert into t_RP_ARPBill(FBillID,FNumber,FDate,FFincDate,FRP,FClassTypeID,FBillType,FCustomer,FDepartment,"
      "FEmployee,FItemClassID,FCurrencyID,FExchangeRate,FYear,FPeriod,FAmount,FAmountFor,FRemainAmount,"
      "FRemainAmountFor,FStatus,FAccountID,FVoucherID) values(" +
      sql_int(b.id) + "," + sql_quote(b.number) + "," + sql_quote(b.date) + "," + sql_quote(b.date) + "," +
      (b.receivable ? "1" : "0") + "," + sql_int(b.class_type) + "," + sql_int(b.bill_type) + "," +
      sql_int(b.customer) + ",0,0," + (b.receivable ? "1" : "8") + "," + sql_int(b.currency) + ",1," + sql_int(b.year) +
      "," + sql_int(b.period) + "," + pair(b.amount) + "," + pair(b.amount) + "," + sql_int(b.status) + ",0,0)");
  // The contact row has type 1 (receivable) or 2 (payable) and links back through rp_bill_id.
  return books_.document({.id = next_contact_id_++,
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

// The receipt header has no amount columns. Its amount is on one settlement line, and the contact
// row (type 5 or 6) carries pre unchanged.
int32_t PeriodLedgerTest::receipt(const Receipt& r) {
  run("insert into t_RP_NewReceiveBill(FBillID,FNumber,FDate,FFincDate,FRP,FPre,FClassTypeID,FBillType,FCustomer,"
      "FDepartment,FEmployee,FItemClassID,FCurrencyID,FExchangeRate,FYear,FPeriod,FStatus,FAccountID,FVoucherID,"
      "FSubSystemID,FConfirm) values(" +
      sql_int(r.id) + "," + sql_quote(r.number) + "," + sql_quote(r.date) + "," + sql_quote(r.date) + "," +
      (r.receivable ? "1" : "0") + "," + sql_int(r.pre) + "," + sql_int(r.class_type) + "," + sql_int(r.bill_type) +
      "," + sql_int(r.customer) + ",0,0," + (r.receivable ? "1" : "8") + "," + sql_int(r.currency) + ",1," +
      sql_int(r.year) + "," + sql_int(r.period) + "," + sql_int(r.status) + ",0,0,0,0)");
  // The line is index 1 on r.account; its discount and remaining amounts are zero, so the whole
  // amount counts as settled.
  run("insert into t_RP_ARBillOfSH(FBillID,FIndex,FAccountID,FSettleAmount,FSettleAmountFor,FDiscount,FDiscountFor,"
      "FRemainAmount,FRemainAmountFor) values(" +
      sql_int(r.id) + ",1," + sql_int(r.account) + "," + pair(r.amount) + ",0,0,0,0)");
  // The contact row links to the receipt through bill_id, not invoice_id or rp_bill_id.
  return books_.document({.id = next_contact_id_++,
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

namespace qomar::period_ledgers {

// Stock bills get no contact row and return nothing. The header fixes currency 1 and department
// and employee 0, and takes FVchInterID from b.voucher.
void PeriodLedgerTest::stock_bill(const StockBill& b) {
  run("insert into ICStockBill (FInterID, FBillNo, FDate, FTranType, FSupplyID, FDeptID, FEmpID, FCurrencyID, "
      "FStatus, FCancellation, FVchInterID, FCussentAcctID) values (" +
      sql_int(b.id) + "," + sql_quote(b.number) + "," + sql_quote(b.date) + "," + sql_int(b.tran_type) + "," +
      sql_int(b.contact) + ",0,0,1," + sql_int(b.status) + ",0," + sql_int(b.voucher) + ",0)");
  // The quantity is written as a whole number; the three amounts fill the stock value, the
  // delivery's sales value and the processing cost.
  run("insert into ICStockBillEntry (FInterID, FEntryID, FQty, FAmount, FConsignAmount, FProcessCost) values (" +
      sql_int(b.id) + ",1," + std::to_string(b.quantity) + "," + sql_money(b.amount) + "," +
      sql_money(b.consign_amount) + "," + sql_money(b.process_cost) + ")");
}

// Hooks always refer to entry 1 with FIBTag 1, which matches the single entry stock_bill writes.
void PeriodLedgerTest::hook(const Hook& h) {
  run("insert into ICHookRelations (FIBInterID, FEntryID, FIBTag, FGroupNo, FHookQty, FEquityHook, FYear, FPeriod) "
      "values (" +
      sql_int(h.bill) + ",1,1," + sql_int(h.group) + "," + std::to_string(h.quantity) + "," + (h.equity ? "1" : "0") +
      "," + sql_int(h.year) + "," + sql_int(h.period) + ")");
}

// The year is fixed at 2024 whatever the period, so estimates for other years cannot be written
// with this builder.
void PeriodLedgerTest::estimate_voucher(int32_t bill, int32_t tran_type, int32_t period, int32_t voucher) {
  run("insert into t_MakeVouchTemp (FSCBillInterID, FTranType, FYear, FPeriod, FVchInterID) values (" + sql_int(bill) +
      "," + sql_int(tran_type) + ",2024," + sql_int(period) + "," + sql_int(voucher) + ")");
}

// Department and employee are 0, the currency is fixed at 2 and the status at 1; the item class is
// 1 or 8 from the receivable flag.
void PeriodLedgerTest::adjustment(const Adjustment& a) {
  run("insert into t_rp_adjustaccount (FInterID, FAdjustID, FYear, FPeriod, FRP, FDC, FAdjustAmount, "
      "FAdjustAmountFor, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FVoucherID, "
      "FStatus) values (" +
      sql_int(a.id) + "," + sql_int(a.adjust_id) + "," + sql_int(a.year) + "," + sql_int(a.period) + "," +
      (a.receivable ? "1" : "0") + "," + sql_int(a.dc) + "," + pair(a.amount) + "," + sql_int(a.customer) + ",0,0,2," +
      (a.receivable ? "1" : "8") + "," + sql_int(a.account) + "," + sql_int(a.voucher) + ",1)");
}

// Each call writes one t_rp_newcheckinfo row and one t_rp_checkentry row that share a fresh
// FInterID. Calls with the same check_id form one settlement.
void PeriodLedgerTest::settlement_line(const SettlementLine& l) {
  // Post-increment: the first line gets 1, the next 2, and so on for the life of the test.
  const int32_t id = next_check_id_++;
  run("insert into t_rp_newcheckinfo (FInterID, FID, FContactID, FRP, FType, FCustomer, FItemClassID, FDepartment, "
      "FEmployee, FCurrencyID, FExchangeRate, FCheckDate, FCheckAmount, FCheckAmountFor, FCheckType, FBillID, "
      "FVoucherID, FExplanation) values (" +
      sql_int(id) + "," + sql_int(l.check_id) + "," + sql_int(l.contact_row) + "," + (l.receivable ? "1" : "0") + "," +
      sql_int(l.check_kind) + "," + sql_int(l.customer) + "," + (l.receivable ? "1" : "8") + ",0,0," +
      sql_int(l.currency) + ",1," + sql_quote(l.date) + "," + pair(l.amount) + ",1," + sql_int(l.bill) + "," +
      sql_int(l.voucher) + "," + sql_quote(l.explanation) + ")");
  // The entry's FType is kind, the settled document's kind, while the info row above takes
  // check_kind; FIsInit 0 marks the line as not an opening one.
  run("insert into t_rp_checkentry (FInterID, FID, FContactID, FType, FIsInit, FBillID, FEntryID, FCheckAmount, "
      "FCheckAmountFor) values (" +
      sql_int(id) + "," + sql_int(l.check_id) + "," + sql_int(l.contact_row) + "," + sql_int(l.kind) + ",0," +
      sql_int(l.bill) + ",1," + pair(l.amount) + ")");
}

// FDC is fixed at 1 for every account.
void PeriodLedgerTest::account(int32_t id, std::string_view number, std::string_view name) {
  run("insert into t_Account (FAccountID, FNumber, FName, FDC) values (" + sql_int(id) + "," + sql_quote(number) + "," +
      sql_quote(name) + ",1)");
}

// Every voucher is booked in 2024 period 1 whatever its date, in group 1.
void PeriodLedgerTest::voucher(int32_t id, int32_t number, std::string_view date) {
  // The group is inserted only when absent, so repeated calls do not duplicate it.
  run("insert into t_VoucherGroup (FGroupID, FName) select 1, '记' where not exists (select 1 from t_VoucherGroup "
      "where FGroupID=1)");
  run("insert into t_Voucher (FVoucherID, FNumber, FGroupID, FDate, FYear, FPeriod) values (" + sql_int(id) + "," +
      sql_int(number) + ",1," + sql_quote(date) + ",2024,1)");
}

}  // namespace qomar::period_ledgers
