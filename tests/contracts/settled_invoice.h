// Books shared by the contract ledger tests: an invoice of customer 11 on
// account 1122 settled by a receipt booked on account 2202, with the check
// lines of the settlement, and the setting that settlement lines need a
// voucher, so ledgers over account 1122 read the settlement lines.
#pragma once

#include <string>
#include <tuple>

#include "schema/vocabulary.h"
#include "tests/support/books.h"

namespace qomar::contracts {

namespace doc_kind = qomar::schema::doc_kind;

// Defaults used by the ledger test, which passes {} and so takes all of them: invoice 9, receipt
// 8, period 3 and amount 70.
struct SettledInvoice {
  int32_t invoice_id = 9;
  int32_t receipt_id = 8;
  int32_t period = 3;
  int64_t amount = 70;
};

// Writes, in order: both accounts and the ARP setting, the invoice with its contact row, the
// receipt bill with one settlement line on account 6 and its contact row, and then one check row
// pair per document. The check rows need the contact row ids that books.document returns, so they
// come last. Dates are built as "2024-0" + period, so the period must be a single digit (1 to 9).
inline void settled_invoice(qomar::testing::Books& books, const SettledInvoice& s) {
  const std::string period = std::to_string(s.period);
  const std::string amount = std::to_string(s.amount);
  const std::string invoice = std::to_string(s.invoice_id);
  const std::string receipt = std::to_string(s.receipt_id);
  // Account ids 5 and 6 are the ids the invoice's FCussentAcctID and the settlement line's
  // FAccountID refer to. Their numbers 1122 and 2202 are what a ledger's account range filters on.
  books.run("insert into t_Account(FAccountID,FNumber,FName) values(5,'1122','Receivables')");
  books.run("insert into t_Account(FAccountID,FNumber,FName) values(6,'2202','Other payables')");
  books.run("insert into t_RP_SystemProfile(FCategory,FKey,FValue) values('ARP','FARPreNeedVoucher','1')");
  // The invoice gets bill number "INV" + id, dated on the 10th of the period, for customer 11 and
  // contract 'C1', booked on account 5.
  books.run(
      "insert into ICSale(FInterID,FBillNo,FDate,FFincDate,FYear,FPeriod,FClassTypeID,FCustID,FDeptID,FEmpID,"
      "FCurrencyID,FSaleStyle,FArApStatus,FCancellation,FSubSystemID,FCompactNo,FCussentAcctID) values(" +
      invoice + ",'INV" + invoice + "','2024-0" + period + "-10','2024-0" + period + "-10',2024," + period +
      ",1000002,11,0,0,1,0,1,0,0,'C1',5)");
  // FAmount and FStdAmount stay 0; only the tax-inclusive columns carry the amount.
  books.run(
      "insert into ICSaleEntry(FInterID,FEntryID,FAmount,FAmountIncludeTax,FStdAmount,FStdAmountIncludeTax) "
      "values(" +
      invoice + ",1,0," + amount + ",0," + amount + ")");
  // The returned contact row id becomes the invoice check row's FContactID.
  const int32_t invoice_row = books.document({.type = doc_kind::kSalesInvoice,
                                              .period = s.period,
                                              .customer = 11,
                                              .amount = qomar::testing::money(s.amount, s.amount),
                                              .invoice_id = s.invoice_id});
  // The receipt bill carries account 6 (2202), not 1122, so only its settlement line and check
  // rows can tie it to a ledger over 1122.
  books.run(
      "insert into t_rp_newreceivebill(FBillID,FNumber,FRP,FPre,FClassTypeID,FCustomer,FDepartment,FEmployee,"
      "FItemClassID,FCurrencyID,FYear,FPeriod,FStatus,FAccountID) values(" +
      receipt + ",'REC" + receipt + "',1,0,1000005,11,0,0,1,1,2024," + period + ",1,6)");
  books.run(
      "insert into t_rp_arbillofsh(FBillID,FIndex,FAccountID,FSettleAmount,FSettleAmountFor,FDiscount,"
      "FDiscountFor) values(" +
      receipt + ",1,6," + amount + "," + amount + ",0,0)");
  const int32_t receipt_row = books.document({.type = doc_kind::kReceipt,
                                              .period = s.period,
                                              .customer = 11,
                                              .amount = qomar::testing::money(s.amount, s.amount),
                                              .bill_id = s.receipt_id});
  // The check: one row per settled document, one line each.
  const std::string date = "'2024-0" + period + "-15'";
  // Numbers the two check rows: the invoice's becomes FInterID 1 with FType 3 and the receipt's
  // FInterID 2 with FType 5. Both share FID 1 and carry the full amount, so the check settles the
  // invoice completely.
  int32_t line = 0;
  for (const auto& [row, type, bill] : {std::tuple{invoice_row, 3, s.invoice_id}, {receipt_row, 5, s.receipt_id}}) {
    const std::string id = std::to_string(++line);
    books.run(
        "insert into t_rp_newcheckinfo(FInterID,FID,FContactID,FRP,FType,FCustomer,FItemClassID,FDepartment,"
        "FEmployee,FCurrencyID,FCheckDate,FCheckAmount,FCheckAmountFor,FCheckType,FBillID,FExplanation) "
        "values(" +
        id + ",1," + std::to_string(row) + ",1," + std::to_string(type) + ",11,1,0,0,1," + date + "," + amount + "," +
        amount + ",1," + std::to_string(bill) + ",'check')");
    books.run(
        "insert into t_rp_checkentry(FInterID,FID,FContactID,FType,FIsInit,FBillID,FEntryID,FCheckAmount,"
        "FCheckAmountFor) values(" +
        id + ",1," + std::to_string(row) + "," + std::to_string(type) + ",0," + std::to_string(bill) + ",1," + amount +
        "," + amount + ")");
  }
}

}  // namespace qomar::contracts
