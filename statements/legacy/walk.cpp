/*
 * Writes the legacy contact statement into a recordset by walking statement lines in the order
 * given. Each time the contact changes it writes an opening row, then document rows, and closes
 * contract and contact groups with subtotal rows. One grand total ends the walk. Three Totals
 * levels (contract, contact, overall) collect each written line. The remembered previous contact
 * and contract detect group breaks, so lines are expected grouped by contact: a contact that
 * reappears after another gets a second opening row. A running balance is kept when checks are
 * included without the contract option; otherwise the balances the lines carry are summed.
 */
#include "statements/legacy/walk.h"

#include <optional>

#include "platform/text.h"
#include "schema/vocabulary.h"
#include "statements/common/captions.h"
#include "statements/common/line_fields.h"
#include "statements/contact/line_amounts.h"
#include "statements/contact/result.h"

namespace qomar::statements {

namespace {

using frame::MoneyPair;
namespace kind = schema::doc_kind;

// Debit, credit and quantity grow only from document rows. Balance also takes the opening amounts,
// so the two can disagree.
struct Totals {
  MoneyPair debit;
  MoneyPair credit;
  MoneyPair balance;
  double quantity = 0;
};

// A made row: the fields every opening, subtotal and total row shares.
ContactStmtRow made_row() {
  ContactStmtRow row;
  row.bill_type = "";
  row.imported = false;
  row.currency_id.reset();
  return row;
}

class Walker {
 public:
  Walker(const ContactStmtOptions& o, const LegacyWalk& w, Recordset& rs)
      : o_(o),
        w_(w),
        captions_(w.arp, w.language),
        rules_{.show_detail = w.show_detail,
               .paired = w.paired,
               .bad_debt_debit = o.include_check && !o.contract_no,
               .bad_debt_balance = true},
        rs_(rs) {}

  void run(const std::vector<StatementLine>& lines) {
    for (const StatementLine& l : lines) {
      // The skip comes before any break detection, so a skipped line neither closes a group nor
      // becomes the previous contact.
      if (o_.has_item_bound() && w_.show_detail && !l.item_name) continue;
      const std::string contract = l.contract_no.value_or(captions_.none);
      // On the first line there is no previous contact, so this is false and no subtotal is
      // written before anything has been listed.
      const bool contact_changed = previous_contact_ && *previous_contact_ != l.customer;
      // A blank previous contract never closes a group, which keeps the first line from writing an
      // empty contract subtotal. A contact change always closes the open contract first, so the
      // order of rows is contract subtotal, contact subtotal, then the next opening.
      if (o_.contract_no &&
          ((!trim(previous_contract_).empty() && previous_contract_ != contract) || contact_changed)) {
        write_total(contract_, "", captions_.subtotal, contract_.debit - contract_.credit);
        contract_ = {};
      }
      if (contact_changed) {
        write_contact_subtotal();
        contact_ = {};
      }
      if (!previous_contact_ || contact_changed) write_opening(l);
      write_line(l, contract, !previous_contact_ || contact_changed);
      previous_contact_ = l.customer;
      previous_contract_ = contract;
    }
    // Nothing is closed when no line was written, for example when the item filter skipped every
    // line.
    if (lines.empty() || !previous_contact_) return;
    if (o_.contract_no) write_total(contract_, "", captions_.subtotal, contract_.debit - contract_.credit);
    write_contact_subtotal();
    // With contracts, the caption goes in the contract column and the balance is debit minus
    // credit. Without them, it goes in the name and uses the accumulated balance, which includes
    // the openings.
    if (o_.contract_no) {
      write_total(result_, "", captions_.grand_total, result_.debit - result_.credit);
    } else {
      write_total(result_, captions_.grand_total, "", result_.balance);
    }
  }

 private:
  // This is the same condition as the rules' bad-debt debit flag, so both switch together.
  bool running_balance() const { return o_.include_check && !o_.contract_no; }

  void write_contact_subtotal() {
    if (o_.contract_no) {
      write_total(contact_, "", captions_.total, contact_.debit - contact_.credit);
    } else {
      write_total(contact_, captions_.subtotal, "", contact_.balance);
    }
  }

  // Quantity is written only when summed quantities are asked for; otherwise it is 0.
  void write_total(const Totals& t, const std::string& name, const std::string& contract_no, MoneyPair balance) {
    ContactStmtRow row = made_row();
    row.name = name;
    row.contract_no = contract_no;
    row.debit = t.debit;
    row.credit = t.credit;
    row.balance = balance;
    row.quantity = o_.show_sum_qty ? t.quantity : 0;
    contact_stmt_columns().write(rs_, row);
  }

  // A contact with no entry in the openings map opens at zero. The opening moves only the
  // balances, not debit or credit. Example: opening 50, then a debit 100 and a credit 30. The
  // running balance ends at 120, while a contract-mode total shows 100 − 30 = 70.
  void write_opening(const StatementLine& l) {
    const auto found = w_.openings.find(l.customer);
    const MoneyPair opening = found == w_.openings.end() ? MoneyPair{} : found->second;
    ContactStmtRow row = made_row();
    row.bill_type = captions_.opening;
    row.name = l.name;
    row.customer_number = l.customer_number;
    row.customer = l.customer;
    row.balance = opening;
    row.contract_no = captions_.opening;
    contact_stmt_columns().write(rs_, row);
    contact_.balance += opening;
    result_.balance += opening;
  }

  // The contract number is shown only on a contact's first row or when the contract differs from
  // the previous line's. This comparison works because run updates the previous contract only
  // after this call.
  void write_line(const StatementLine& l, const std::string& contract, bool first_of_contact) {
    ContactStmtRow row;
    row.date = l.date;
    row.finc_date = l.finc_date;
    row.customer = l.customer;
    row.currency_id = l.currency_id;
    row.type = l.type;
    row.pre = l.pre;
    row.group_id = l.group_id;
    row.voucher_number = l.voucher_number;
    row.contract_no = (first_of_contact || contract != previous_contract_) ? contract : "";
    kind_fields(l, row);
    amounts(l, row);
    row.status = status(l);
    if (w_.show_detail) set_item_fields(l, row);
    // Every document row feeds all three levels at once. Only the contract and contact levels are
    // reset at breaks.
    for (Totals* t : {&contract_, &contact_, &result_}) {
      t->debit += row.debit;
      t->credit += row.credit;
      t->quantity += row.quantity;
    }
    // In running mode a bad line (is_bad 1) still adds to debit and credit but leaves the balance
    // unchanged. The row then shows the contact's running balance, not its own.
    if (running_balance()) {
      if (l.is_bad != 1) {
        contact_.balance += row.debit - row.credit;
        result_.balance += row.debit - row.credit;
      }
      row.balance = contact_.balance;
    } else {
      contact_.balance += row.balance;
      result_.balance += row.balance;
    }
    contact_stmt_columns().write(rs_, row);
  }

  // Number and bill id start cleared, so initial-balance kinds get only a caption and no number or
  // id.
  void kind_fields(const StatementLine& l, ContactStmtRow& row) const {
    row.bill_id = 0;
    row.number = "";
    row.explanation = l.explanation.value_or("");
    switch (l.type) {
      case kind::kOtherReceivable:
      case kind::kOtherPayable:
        row.bill_type = captions_.bill;
        row.bill_id = l.rp_bill_id;
        row.number = l.number;
        break;
      case kind::kInitialOtherReceivable:
      case kind::kInitialOtherPayable: row.bill_type = captions_.bill; break;
      case kind::kSalesInvoice:
      case kind::kPurchaseInvoice:
        row.bill_type = captions_.invoice;
        row.imported = l.ic_import == 1;
        row.bill_id = l.invoice_id;
        row.number = l.number;
        break;
      case kind::kInitialSalesInvoice:
      case kind::kInitialPurchaseInvoice: row.bill_type = captions_.invoice; break;
      case kind::kReceipt:
      case kind::kPayment:
        set_receipt_bill_type(l, captions_, row);
        row.bill_id = l.bill_id;
        row.number = l.number;
        break;
      case kind::kInitialReceipt:
      case kind::kInitialPayment: row.bill_type = captions_.advance; break;
      case kind::kBadDebtLoss:
        row.bill_type = captions_.bad_debt;
        // A bad-debt loss keeps its number only when the number lacks the marker "arapBal".
        if (l.number.find("arapBal") == std::string::npos) row.number = l.number;
        break;
      case kind::kOffset:
        row.bill_type = captions_.offset;
        row.number = l.number;
        break;
      case kind::kTransfer:
        row.bill_type = captions_.transfer;
        row.number = l.number;
        row.explanation = "";
        break;
      default: break;
    }
  }

  void amounts(const StatementLine& l, ContactStmtRow& row) const { set_line_amounts(l, rules_, row); }

  // Only the foreign amounts decide the status, and initial documents compare against their
  // initial amount. Examples: amount 100 with 100 remaining gives unsettled; 0 and 0 gives
  // settled; 40 remaining gives partly, unless detail is on and the item amount is also 40, which
  // gives unsettled.
  std::string status(const StatementLine& l) const {
    if (l.type == kind::kBadDebtLoss || l.type == kind::kOffset || l.type == kind::kTransfer) return captions_.settled;
    const Currency a = l.is_init == 1 ? l.initial.foreign : l.amount.foreign;
    const Currency r = l.remain.foreign;
    if (r == a) return a.is_zero() ? captions_.settled : captions_.unsettled;
    if (r.is_zero()) return captions_.settled;
    if (w_.show_detail && l.item_amount && l.item_amount->foreign == r) return captions_.unsettled;
    return captions_.partly;
  }

  const ContactStmtOptions& o_;
  const LegacyWalk& w_;
  const StatementCaptions captions_;
  const LineAmountRules rules_;
  Recordset& rs_;
  Totals contract_;
  Totals contact_;
  Totals result_;
  std::optional<int32_t> previous_contact_;
  std::string previous_contract_;
};

}  // namespace

// A fresh Walker per call makes every total and the previous-contact memory start empty.
void write_legacy_statement(const std::vector<StatementLine>& lines, const ContactStmtOptions& options,
                            const LegacyWalk& walk, Recordset& rs) {
  Walker(options, walk, rs).run(lines);
}

}  // namespace qomar::statements
