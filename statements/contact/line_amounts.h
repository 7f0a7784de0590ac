// The debit, credit, discount and balance of a document row, shared by the
// contact statement and its older form. The two differ only in how a receipt
// that recovers a bad debt shows.
#pragma once

#include "statements/contact/lines.h"
#include "statements/contact/result.h"

namespace qomar::statements {

struct LineAmountRules {
  bool show_detail = false;  // invoices are split into their item lines
  bool paired = false;       // receipts are paired to invoices: no discount, the receipt's own amount
  // A bad-debt receipt shows its amount as a debit too.
  bool bad_debt_debit = false;
  // A bad-debt receipt carries its remaining amount into the balance.
  bool bad_debt_balance = true;
};

void set_line_amounts(const StatementLine& l, const LineAmountRules& rules, ContactStmtRow& row);

}  // namespace qomar::statements
