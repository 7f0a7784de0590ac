/*
 * Maps one statement line to the debit, credit, discount and balance of its result row, by the
 * line's document kind and the rules the caller passes.
 */
#include "statements/contact/line_amounts.h"

#include "schema/vocabulary.h"

namespace qomar::statements {

namespace kind = schema::doc_kind;

void set_line_amounts(const StatementLine& l, const LineAmountRules& rules, ContactStmtRow& row) {
  if (kind::is_bill_or_invoice(l.type)) {
    row.debit = l.is_init == 1 ? l.initial : l.amount;
    if (rules.show_detail && l.item_amount) row.debit = *l.item_amount;
    // An opening invoice whose debit came out with a zero foreign part shows its own amount on
    // both sides; for example an amount of 100 gives debit 100 and credit 100.
    if (row.debit.foreign.is_zero() && l.is_init == 1) {
      row.debit = (rules.show_detail && l.item_amount) ? *l.item_amount : l.amount;
      row.credit = row.debit;
    }
    if (!rules.show_detail) {
      row.balance = l.remain;
    } else if (!l.remain.foreign.is_zero()) {
      row.balance = {l.item_remain.value_or(l.remain.local), l.item_remain_for.value_or(l.remain.foreign)};
    }
  } else if (kind::is_settlement(l.type)) {
    const bool bad_debt = l.is_bad == 1;
    if (bad_debt && rules.bad_debt_debit) row.debit = l.amount;
    row.credit = (l.is_init == 1 && !rules.paired) ? l.initial : l.amount;
    if (rules.paired) {
      row.discount = frame::MoneyPair{};
    } else {
      // A refund receipt shows its discount negated, so 5 becomes -5.
      row.discount = l.pre == schema::pre::kRefund ? -l.discount : l.discount;
    }
    // A receipt with 100 left open puts -100 into the balance.
    if (!bad_debt || rules.bad_debt_balance) row.balance = -l.remain;
  } else if (l.type == kind::kBadDebtLoss || l.type == kind::kTransfer) {
    row.debit = -l.amount;
  } else if (l.type == kind::kOffset) {
    row.credit = l.amount;
  }
}

}  // namespace qomar::statements
