/*
 * Fills the row fields that the contact and legacy statements share. Absent item texts become
 * empty strings, and FPre selects the receipt caption.
 */
#include "statements/common/line_fields.h"

#include "schema/vocabulary.h"

namespace qomar::statements {

void set_item_fields(const StatementLine& l, ContactStmtRow& row) {
  row.item_name = l.item_name.value_or("");
  row.model = l.model.value_or("");
  row.unit_name = l.unit_name.value_or("");
  row.price = l.price;
  row.quantity = l.quantity;
  // A zero remaining document-currency amount means the document is settled, so any quantity still
  // recorded as open is shown as 0.
  row.remain_quantity = l.remain.foreign.is_zero() ? 0 : l.remain_quantity;
}

void set_receipt_bill_type(const StatementLine& l, const StatementCaptions& captions, ContactStmtRow& row) {
  if (l.pre == schema::pre::kRefund) row.bill_type = captions.refund;
  if (l.pre == schema::pre::kOrdinary) row.bill_type = captions.receipt;
  if (l.pre == schema::pre::kAdvance) row.bill_type = captions.advance;
}

}  // namespace qomar::statements
