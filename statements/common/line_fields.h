// Fields of a statement row that the contact and the legacy statements fill
// alike from a document line.
#pragma once

#include "statements/common/captions.h"
#include "statements/contact/lines.h"
#include "statements/contact/result.h"

namespace qomar::statements {

// The item columns of a line read with its items (chkShowDetail): name,
// model, unit, price, quantity and the quantity still open (0 once the
// document is settled in its currency).
void set_item_fields(const StatementLine& l, ContactStmtRow& row);

// The document type of a receipt or payment, told by its FPre: refund,
// receipt or advance; any other FPre leaves the row's type as it is.
void set_receipt_bill_type(const StatementLine& l, const StatementCaptions& captions, ContactStmtRow& row);

}  // namespace qomar::statements
