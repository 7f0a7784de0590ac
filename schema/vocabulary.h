// The codes the accounting database stores, named once for the reports, the
// demo generator and the tests. SQL text keeps the numbers its statements
// need; C++ that decides on a code uses these names.
#pragma once

#include <cstdint>

namespace qomar::schema {

// t_RP_Contact.FRP and t_RP_ContactBal.FRP: the side of the books.
namespace side {
inline constexpr int32_t kReceivable = 1;
inline constexpr int32_t kPayable = 0;
}  // namespace side

// t_Item.FItemClassID.
namespace item_class {
inline constexpr int32_t kCustomer = 1;
inline constexpr int32_t kDepartment = 2;
inline constexpr int32_t kEmployee = 3;
inline constexpr int32_t kProduct = 4;
inline constexpr int32_t kSupplier = 8;
inline constexpr int32_t kGroup = 10;  // group consolidation

// The contacts' class of a side.
constexpr int32_t contacts_of(bool receivable) { return receivable ? kCustomer : kSupplier; }
}  // namespace item_class

// t_RP_Contact.FType: the kind of a document or initial-balance line.
namespace doc_kind {
inline constexpr int32_t kOtherReceivable = 1;
inline constexpr int32_t kOtherPayable = 2;
inline constexpr int32_t kSalesInvoice = 3;
inline constexpr int32_t kPurchaseInvoice = 4;
inline constexpr int32_t kReceipt = 5;
inline constexpr int32_t kPayment = 6;
inline constexpr int32_t kCharge = 7;
inline constexpr int32_t kBadDebtLoss = 8;
inline constexpr int32_t kOffset = 9;  // against the other side
inline constexpr int32_t kChargeOther = 100;
inline constexpr int32_t kTransfer = 101;
// Rows the reports make, not stored in t_RP_Contact.
inline constexpr int32_t kEstimate = 80;              // goods received, not yet invoiced
inline constexpr int32_t kEstimateBeforeStart = -80;  // an estimate merged before the start period
inline constexpr int32_t kAdvanceApplication = -1;    // an advance applied to a charge
// Rows of the contract general ledger's movement table.
inline constexpr int32_t kInvoicedSentOut = 60;    // invoices of goods sent out before the start
inline constexpr int32_t kSentOut = 999;           // goods sent out, not yet invoiced
inline constexpr int32_t kSettlementLines = 9998;  // settlement lines of an account range
inline constexpr int32_t kOtherDebit = 9999;       // a debit no source of the ledger writes today
// 11 to 16: kinds 1 to 6 taken over from initial data.
inline constexpr int32_t kInitialOffset = 10;
inline constexpr int32_t kInitialOtherReceivable = kInitialOffset + kOtherReceivable;
inline constexpr int32_t kInitialOtherPayable = kInitialOffset + kOtherPayable;
inline constexpr int32_t kInitialSalesInvoice = kInitialOffset + kSalesInvoice;
inline constexpr int32_t kInitialPurchaseInvoice = kInitialOffset + kPurchaseInvoice;
inline constexpr int32_t kInitialReceipt = kInitialOffset + kReceipt;
inline constexpr int32_t kInitialPayment = kInitialOffset + kPayment;

constexpr bool is_initial(int32_t kind) { return kind > kInitialOffset && kind <= kInitialPayment; }
// A bill or an invoice, ordinary or from initial data.
constexpr bool is_bill_or_invoice(int32_t kind) {
  return (kind >= kOtherReceivable && kind <= kPurchaseInvoice) ||
         (kind >= kInitialOtherReceivable && kind <= kInitialPurchaseInvoice);
}
// A receipt or payment, ordinary or from initial data.
constexpr bool is_settlement(int32_t kind) {
  return kind == kReceipt || kind == kPayment || kind == kInitialReceipt || kind == kInitialPayment;
}
}  // namespace doc_kind

// t_RP_Contact.FPre of receipts and payments.
namespace pre {
inline constexpr int32_t kOrdinary = 0;
inline constexpr int32_t kAdvance = 1;
inline constexpr int32_t kRefund = -1;
}  // namespace pre

// t_RP_Contact.FStatus bits.
namespace status {
inline constexpr int32_t kChecked = 1;    // audited
inline constexpr int32_t kExcluded = 16;  // left out even when unaudited lines are included
}  // namespace status

// t_RP_Contact.FInvoiceType: cash invoices, settled at once.
namespace invoice_type {
inline constexpr int32_t kCashSale = 3;
inline constexpr int32_t kCashPurchase = 4;
}  // namespace invoice_type

// t_RP_Contact.FBillType: money types, ids of t_rp_systemenum.
namespace money_type {
inline constexpr int32_t kGoods = 981;
inline constexpr int32_t kFreight = 982;
inline constexpr int32_t kService = 983;
inline constexpr int32_t kOther = 984;
// Exchange adjustments: 985 and 988 debit, 986 and 987 credit.
inline constexpr int32_t kAdjustReceivableDebit = 985;
inline constexpr int32_t kAdjustReceivableCredit = 986;
inline constexpr int32_t kAdjustPayableCredit = 987;
inline constexpr int32_t kAdjustPayableDebit = 988;
}  // namespace money_type

// t_rp_begdata.FClassTypeID: the kinds of initial data.
namespace initial_class {
inline constexpr int32_t kSalesInvoice = 1000500;
inline constexpr int32_t kSalesVatInvoice = 1000501;
inline constexpr int32_t kPurchaseInvoice = 1000502;
inline constexpr int32_t kPurchaseVatInvoice = 1000503;
inline constexpr int32_t kAdvanceReceived = 1000510;
inline constexpr int32_t kAdvancePaid = 1000511;
inline constexpr int32_t kOtherReceivable = 1000520;
inline constexpr int32_t kOtherPayable = 1000521;
}  // namespace initial_class

// ICStockBill.FTranType: the kind of a stock bill.
namespace stock_bill {
inline constexpr int32_t kPurchaseReceipt = 1;
inline constexpr int32_t kProcessingReceipt = 5;
inline constexpr int32_t kSalesDelivery = 21;
}  // namespace stock_bill

// t_Currency.FCurrencyID of the local currency.
inline constexpr int32_t kLocalCurrency = 1;

}  // namespace qomar::schema
