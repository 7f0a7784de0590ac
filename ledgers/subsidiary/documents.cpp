/*
 * Turns the rows of the document query into SubLdgDocument values, then turns each document either
 * into amounts folded into the opening balance or into one result row. read_sub_ldg_documents
 * reads the rows by column name in order. pre_date_amounts serves the documents dated before the
 * range. document_row fills the listed rows, choosing a caption, a bill id and the charge and
 * settlement amounts by document type. The row of an offset document needs a live connection in
 * its context, because its caption comes from a query run for that document.
 */
#include "ledgers/subsidiary/documents.h"

#include "frame/caption.h"
#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "ledgers/subsidiary/options.h"
#include "ledgers/subsidiary/sql.h"
#include "platform/variant.h"
#include "schema/vocabulary.h"

namespace qomar::ledgers {

namespace doc_kind = schema::doc_kind;
namespace pre = schema::pre;

namespace {

// The settled amount of a receipt or payment.
frame::MoneyPair settled_amount(const SubLdgDocument& d, int16_t bill_type, frame::MoneyPair applied) {
  // The order of tests matters: an ordinary document, or any document when the bill type is not
  // bills, settles its full amount before the advance and refund cases are checked. An advance
  // settles only the applied amount from the context, and a refund settles its amount plus the
  // applied amount. Any other pre value settles amount minus remain, so amount 100 with remain 30
  // gives 70.
  if (d.pre == pre::kOrdinary || bill_type != kBillTypeBills) return d.amount;
  if (d.pre == pre::kAdvance) return applied;
  if (d.pre == pre::kRefund) return d.amount + applied;
  return d.amount - d.remain;
}

// The offset of a receivable against a payable (type 9) reads its side from
// the settlement that made it: receivable when FRP is 1 or there is none.
bool offset_from_receivable(db::Connection& cn, int32_t document_id) {
  const std::optional<Variant> rp = frame::query_first_value(cn, offset_side_sql(document_id));
  // No row or a Null value counts as the receivable side, as FRP 1 does. Only a stored FRP other
  // than 1 gives the payable caption.
  return !rp || rp->is_null() || rp->to_long("FRP") == 1;
}

}  // namespace

// Makes one document per row, in the order of the rowset. The column names must match those of the
// document query's select list and unions.
std::vector<SubLdgDocument> read_sub_ldg_documents(const db::Rowset& rowset, bool with_currency_name) {
  frame::RowsetColumns c(rowset);
  std::vector<SubLdgDocument> documents;
  documents.reserve(rowset.rows.size());
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    SubLdgDocument d;
    d.amount = c.money_pair(i, "FAmount", "FAmountFor");
    d.remain = c.money_pair(i, "FRemainAmount", "FRemainAmountFor");
    d.ic_import = c.integer(i, "FICImport") == 1;
    d.status = c.integer(i, "FStatus");
    d.contract_no = c.optional_text(i, "FContractNo");
    d.type = c.integer(i, "FType");
    d.id = c.integer(i, "FID");
    d.date = c.optional_date(i, "FDate");
    d.finc_date = c.optional_date(i, "FFincDate");
    d.number = c.optional_text(i, "FNumber");
    // The period is the stored year and period, which ledger_start compares with the start period
    // by index.
    d.period = {c.integer(i, "FYear"), c.integer(i, "FPeriod")};
    d.pre = c.integer(i, "FPre");
    d.invoice_id = c.integer(i, "FInvoiceID");
    // FCurrencyName is in the select list only when the currency option is -1, so it is read only
    // then and is otherwise left unset.
    if (with_currency_name) d.currency_name = c.optional_text(i, "FCurrencyName");
    d.rp_bill_id = c.integer(i, "FRPBillID");
    d.bill_id = c.integer(i, "FBillID");
    d.is_bad = c.integer(i, "FIsBad");
    d.voucher_name = c.optional_text(i, "FVoucherName");
    d.voucher_no = c.optional_text(i, "FVoucherNo");
    d.discount = c.money_pair(i, "FDiscountAmount", "FDiscountAmountfor");
    d.explanation = c.optional_text(i, "FExplanation");
    // A Null ICs becomes the empty string, so the caption test for estimates compares against a
    // plain string.
    d.ics = c.optional_text(i, "ICs").value_or("");
    d.sub_bill_type = c.optional_text(i, "FSubBillType");
    documents.push_back(std::move(d));
  }
  return documents;
}

// Unlike document_row, a receipt or payment here has no advance or refund case. With bill type
// bills it settles amount minus remain, and otherwise its whole amount. A bad-debt recovery also
// adds that settled amount as a charge: amount 100 with remain 40 gives 60 in each, so the net
// change to the opening (charges minus settlements) is 0.
PreDateAmounts pre_date_amounts(const SubLdgDocument& d, int16_t bill_type) {
  PreDateAmounts a;
  switch (d.type) {
    case doc_kind::kOtherReceivable:
    case doc_kind::kOtherPayable:
    case doc_kind::kSalesInvoice:
    case doc_kind::kPurchaseInvoice:
    case doc_kind::kEstimate:
    case doc_kind::kAdvanceApplication: a.charges = d.amount; break;
    case doc_kind::kReceipt:
    case doc_kind::kPayment: {
      const frame::MoneyPair settled = bill_type == kBillTypeBills ? d.amount - d.remain : d.amount;
      a.settlements = settled;
      if (d.bad_debt_recovery()) a.charges = settled;
      break;
    }
    case doc_kind::kBadDebtLoss:
    // Bad-debt losses and transfers reduce the charges. Types not listed, such as the advance
    // applications of the union (type -1), add nothing.
    case doc_kind::kTransfer: a.charges = -d.amount; break;
    case doc_kind::kOffset: a.settlements = d.amount; break;
    default: break;
  }
  return a;
}

// Builds one listed row. The first switch chooses caption, bill id, number and import flag, and
// the second chooses the amounts. The balance is left unset here.
SubLdgRow document_row(const SubLdgDocument& d, const DocumentRowContext& context) {
  auto caption = [&](std::string_view text) { return frame::GetCaption(text, context.language); };
  const bool arp = context.arp;

  SubLdgRow row;
  row.date = d.date;
  row.finc_date = d.finc_date;
  // Only receipts, payments and advance applications marked bad count as recoveries for the
  // explanation. The amount switch below tests the mark on receipts and payments alone.
  const bool recovery = d.bad_debt_recovery() && (d.type == doc_kind::kReceipt || d.type == doc_kind::kPayment ||
                                                  d.type == doc_kind::kAdvanceApplication);
  row.explanation = recovery ? caption("坏账收回") : d.explanation.value_or("");
  row.contract_no = d.contract_no.value_or("");
  row.currency_name = d.currency_name.value_or("");
  row.type = d.type;
  row.sub_bill_type =
      d.type == doc_kind::kSalesInvoice || d.type == doc_kind::kPurchaseInvoice ? "" : d.sub_bill_type.value_or("");
  row.pre = d.pre;
  // With a voucher number the text is the group name, a hyphen and the number. A missing group
  // name leaves only the hyphen and the number.
  row.voucher_no = d.voucher_no ? d.voucher_name.value_or("") + "-" + *d.voucher_no : "";
  row.imported = false;
  // These defaults hold for the types that the switch below does not overwrite.
  row.bill_id = 0;
  row.number = d.number.value_or("");

  switch (d.type) {
    case doc_kind::kOtherReceivable:
    case doc_kind::kOtherPayable:
      row.bill_type = caption(d.type == doc_kind::kOtherReceivable ? "其他应收单" : "其他应付单");
      row.bill_id = d.rp_bill_id;
      break;
    case doc_kind::kSalesInvoice:
    case doc_kind::kPurchaseInvoice:
      row.bill_type = caption(d.type == doc_kind::kSalesInvoice ? "销售发票" : "采购发票");
      row.bill_id = d.invoice_id;
      row.imported = d.ic_import;
      break;
    case doc_kind::kReceipt:
    case doc_kind::kPayment:
    case doc_kind::kAdvanceApplication:
      row.bill_id = d.bill_id;
      if (d.type == doc_kind::kAdvanceApplication) {
        row.bill_type = caption(arp ? "应收冲预收" : "应付冲预付");
      } else if (d.pre == pre::kRefund) {
        row.bill_type = caption("退款单");
      } else if (d.pre == pre::kOrdinary) {
        row.bill_type = caption(d.type == doc_kind::kReceipt ? "收款单" : "付款单");
      } else if (d.pre == pre::kAdvance) {
        row.bill_type = caption(d.type == doc_kind::kReceipt ? "预收款" : "预付款");
      }
      break;
    case doc_kind::kBadDebtLoss:
      row.bill_type = caption("坏账损失");
      // Bad-debt losses and transfers list no number.
      row.number = "";
      break;
    case doc_kind::kOffset:
      // Runs one query per offset row, so context.cn must point at an open connection whenever
      // offsets can appear.
      row.bill_type = caption(offset_from_receivable(*context.cn, d.id) ? "应收款冲抵应付款" : "应付款冲抵应收款");
      // number was set from d.number with an empty fallback above, so it always holds a value
      // here. Numbers containing "arapBal" are blanked.
      if (row.number->find("arapBal") != std::string::npos) row.number = "";
      break;
    case doc_kind::kEstimate:
      if (arp) {
        row.bill_type = caption(d.ics == "020200" ? "销售出库单" : "销售退回入库单");
      } else {
        row.bill_type = caption("暂估入库单");
      }
      // In the estimates union the FInvoiceID position carries the stock bill's FInterID, so that
      // becomes the bill id.
      row.bill_id = d.invoice_id;
      row.imported = d.ic_import;
      break;
    case doc_kind::kTransfer:
      row.bill_type = caption(arp ? "应收款转销应收款" : "应付款转销应付款");
      row.number = "";
      break;
    default: row.bill_type = ""; break;
  }

  switch (d.type) {
    case doc_kind::kOtherReceivable:
    case doc_kind::kOtherPayable:
    case doc_kind::kSalesInvoice:
    case doc_kind::kPurchaseInvoice:
    case doc_kind::kEstimate:
    case doc_kind::kAdvanceApplication: row.charges = d.amount; break;
    case doc_kind::kReceipt:
    case doc_kind::kPayment: {
      // Advance and refund receipts depend on context.applied, which the caller fills from the
      // applications of that document.
      const frame::MoneyPair settled = settled_amount(d, context.bill_type, context.applied);
      row.settlements = settled;
      if (d.bad_debt_recovery()) row.charges = settled;
      // Discounts are shown only for receipts, payments and offsets; every other type keeps a zero
      // discount.
      row.discount = d.discount;
      break;
    }
    case doc_kind::kOffset:
      row.settlements = d.amount;
      row.discount = d.discount;
      break;
    case doc_kind::kBadDebtLoss:
    case doc_kind::kTransfer: row.charges = -d.amount; break;
    default: break;
  }
  return row;
}

}  // namespace qomar::ledgers
