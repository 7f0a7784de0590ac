/*
 * Turns the statement query's lines, already in statement order, into result rows. Walker::run
 * visits each line once. It places contract and contact subtotals by comparing each line's
 * customer and contract with the line before, and passes each kept line to write_line. write_line
 * fills the row's captions through kind_fields, its amounts through amounts and its status through
 * status. It then adds the row into three Totals (current contract, current contact, whole result)
 * and keeps the balance. The total rows are written from those Totals, so each call builds a fresh
 * Walker and uses it once.
 */
#include "statements/contact/walk.h"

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

// Document kinds the statement makes itself.
constexpr int32_t kOpeningRow = -1;
constexpr int32_t kEarlierSettlementRow = -2;
// FIsInit of the made rows in the query.
constexpr int32_t kOpeningIsInit = 3;

// Sums of the rows in one scope. add() covers debit, credit, discount and quantity only; a row
// without a discount adds nothing to the discount sum. Balance is kept by write_line according to
// the balance mode.
struct Totals {
  MoneyPair debit;
  MoneyPair credit;
  MoneyPair discount;
  MoneyPair balance;
  double quantity = 0;

  void add(const ContactStmtRow& row) {
    debit += row.debit;
    credit += row.credit;
    if (row.discount) discount += *row.discount;
    quantity += row.quantity;
  }
};

// Holds references to the options, walk settings and recordset, so all three must outlive the
// walker.
class Walker {
 public:
  // The amount rules are fixed for the whole walk; bad_debt_balance is on only when checks are not
  // included.
  Walker(const ContactStmtOptions& o, const StatementWalk& w, Recordset& rs)
      : o_(o),
        w_(w),
        captions_(w.arp, w.language),
        rules_{.show_detail = w.show_detail,
               .paired = w.pairing_shown,
               .bad_debt_debit = true,
               .bad_debt_balance = !o.include_check},
        rs_(rs) {}

  void run(const std::vector<StatementLine>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const StatementLine& l = lines[i];
      // With an item bound set and details shown, lines without an item name are dropped before
      // any grouping, so they neither close a group nor count toward one.
      if (o_.has_item_bound() && w_.show_detail && !l.item_name) continue;
      // A line with no contract number is grouped under the none caption, so consecutive such
      // lines form one contract group.
      const std::string contract = l.contract_no.value_or(captions_.none);
      // The first line has no previous contact, so it never counts as a change.
      const bool contact_changed = previous_contact_ && *previous_contact_ != l.customer;
      // The contract subtotal is written before the contact subtotal, so it sits above it. A blank
      // previous contract, as before the first line, never closes a group by itself. A new contact
      // closes a group only when the contact wrote rows.
      if (o_.contract_no &&
          ((contact_changed && count_ > 0) || (!trim(previous_contract_).empty() && previous_contract_ != contract))) {
        write_total(contract_, "", captions_.subtotal);
        contract_ = {};
      }
      // Reset after any contract subtotal, so the new contact's sums and row count start from
      // zero.
      if (contact_changed) {
        if (count_ > 0) write_contact_subtotal();
        contact_ = {};
        count_ = 0;
      }
      // A zero opening balance is left out unless its contact has rows after it.
      if (l.is_init == kOpeningIsInit && l.remain.local.is_zero() && i + 1 < lines.size() &&
          lines[i + 1].customer != l.customer) {
        // The skipped line still becomes the previous line, so the next line sees the contact
        // change against it. The last line is never skipped this way, because it has no following
        // line to compare.
        previous_contact_ = l.customer;
        previous_contract_ = contract;
        continue;
      }
      write_line(l, contract);
      previous_contact_ = l.customer;
      previous_contract_ = contract;
    }
    // Nothing was read, so no totals follow either.
    if (lines.empty()) return;
    // The last contract and contact have no following line to close them, so their subtotals are
    // written here. The grand total follows, labelled in the contract column when grouping by
    // contract and in the name column otherwise.
    if (o_.contract_no) write_total(contract_, "", captions_.subtotal);
    write_contact_subtotal();
    if (o_.contract_no) {
      write_total(result_, "", captions_.grand_total);
    } else {
      write_total(result_, captions_.grand_total, "");
    }
  }

 private:
  // The caption moves with the mode. With contract grouping, the contact total is labelled total
  // in the contract column, below the contract subtotals; otherwise it is labelled subtotal in the
  // name column.
  void write_contact_subtotal() {
    if (o_.contract_no) {
      write_total(contact_, "", captions_.total);
    } else {
      write_total(contact_, captions_.subtotal, "");
    }
  }

  // Quantity is shown only when show_sum_qty is set. bill_type stays blank so the row carries no
  // document caption.
  void write_total(const Totals& t, const std::string& name, const std::string& contract_no) {
    ContactStmtRow row;
    row.name = name;
    row.contract_no = contract_no;
    row.bill_type = "";
    row.debit = t.debit;
    row.credit = t.credit;
    row.discount = t.discount;
    row.balance = t.balance;
    row.quantity = o_.show_sum_qty ? t.quantity : 0;
    contact_stmt_columns().write(rs_, row);
  }

  void write_line(const StatementLine& l, const std::string& contract) {
    // Evaluated before run updates previous_contact_, so it compares with the line before.
    const bool first_of_contact = !previous_contact_ || *previous_contact_ != l.customer;
    ContactStmtRow row;
    row.date = l.date;
    row.finc_date = l.finc_date;
    if (first_of_contact) {
      row.customer_number = l.customer_number;
      row.name = l.name;
    }
    row.customer = l.customer;
    row.currency_id = l.currency_id;
    row.type = l.type;
    row.pre = l.pre;
    row.bad_amount = l.bad_amount;
    row.group_id = l.group_id;
    row.voucher_number = l.voucher_number;
    // The contract number repeats only where it changes; for example, contracts A, A, B show as A,
    // blank, B.
    row.contract_no = (first_of_contact || contract != previous_contract_) ? contract : "";
    kind_fields(l, row);
    amounts(l, row);
    row.status = status(l);
    if (w_.show_detail) set_item_fields(l, row);
    // Every kept row counts into all three totals before its balance is decided.
    contract_.add(row);
    contact_.add(row);
    result_.add(row);
    // In running mode an opening row restarts the contact balance, and each other row adds debit
    // minus credit. For example, opening 100, then debit 50, then credit 30 show 100, 150 and 120.
    // A line with is_bad 1 leaves the balance unchanged but still shows it.
    if (o_.running_balance()) {
      if (l.is_bad != 1) {
        if (l.is_init == kOpeningIsInit) {
          contact_.balance = row.balance;
          result_.balance += row.balance;
        } else {
          contact_.balance += row.debit - row.credit;
          result_.balance += row.debit - row.credit;
        }
      }
      // Opening rows keep their own remaining amount as the shown balance.
      if (l.is_init != kOpeningIsInit) row.balance = contact_.balance;
    } else {
      // Otherwise each row's own balance is summed into every scope.
      contract_.balance += row.balance;
      contact_.balance += row.balance;
      result_.balance += row.balance;
    }
    contact_stmt_columns().write(rs_, row);
    // count_ tells run whether the contact wrote anything and therefore needs a subtotal.
    ++count_;
  }

  // Fields that a case does not set keep these defaults. So initial invoices and initial receipts
  // show only their caption, with bill id 0, no number and is_init 0.
  void kind_fields(const StatementLine& l, ContactStmtRow& row) const {
    const std::string explanation = l.explanation.value_or("");
    row.bill_id = 0;
    row.number = "";
    row.is_init = 0;
    row.explanation = explanation;
    switch (l.type) {
      case kOpeningRow:
        row.bill_type = captions_.opening;
        row.explanation = "";
        break;
      case kEarlierSettlementRow:
        row.bill_type = "";
        row.explanation = captions_.earlier;
        break;
      case kind::kOtherReceivable:
      case kind::kOtherPayable:
      case kind::kInitialOtherReceivable:
      case kind::kInitialOtherPayable:
        row.bill_type = captions_.other_bill;
        // Lines with is_init 1 point at their initial document; all others point at their own
        // bill.
        row.bill_id = l.is_init == 1 ? l.beg_id : l.rp_bill_id;
        row.is_init = l.is_init;
        if (!kind::is_initial(l.type)) row.number = l.number;
        break;
      case kind::kSalesInvoice:
      case kind::kPurchaseInvoice:
        row.bill_type = captions_.invoice;
        row.bill_id = l.is_init == 1 ? l.beg_id : l.invoice_id;
        row.number = l.number;
        row.is_init = l.is_init;
        row.imported = l.ic_import == 1;
        break;
      case kind::kInitialSalesInvoice:
      case kind::kInitialPurchaseInvoice: row.bill_type = captions_.invoice; break;
      case kind::kReceipt:
      case kind::kPayment:
        set_receipt_bill_type(l, captions_, row);
        row.bill_id = l.is_init == 1 ? l.beg_id : l.bill_id;
        row.number = l.number;
        row.is_init = l.is_init;
        break;
      case kind::kInitialReceipt:
      case kind::kInitialPayment: row.bill_type = captions_.advance; break;
      case kind::kBadDebtLoss:
        row.bill_type = captions_.bad_debt;
        // A number that contains the text arapBal anywhere is hidden. The offset case below tests
        // only the first seven characters, without regard to case.
        if (l.number.find("arapBal") == std::string::npos) row.number = l.number;
        break;
      case kind::kOffset:
        row.bill_type = captions_.offset;
        if (to_upper_ascii(l.number.substr(0, 7)) != "ARAPBAL") row.number = l.number;
        break;
      case kind::kTransfer:
        row.bill_type = captions_.transfer;
        row.number = l.number;
        row.explanation = "";
        break;
      default: break;
    }
  }

  // The two made kinds carry only a balance, taken from the line's remaining amount.
  void amounts(const StatementLine& l, ContactStmtRow& row) const {
    if (l.type == kOpeningRow || l.type == kEarlierSettlementRow) {
      row.balance = l.remain;
      return;
    }
    set_line_amounts(l, rules_, row);
  }

  // Compares the foreign original a (the initial amount for is_init 1 lines) with the foreign
  // remainder r. For example, a 100 and r 100 give unsettled, or settled when is_bad is 1. a 100
  // and r 40 give partly. a 100 and r 0 without detail give settled, unless the local remainder
  // still equals a nonzero local amount.
  std::string status(const StatementLine& l) const {
    if (l.type == kOpeningRow || l.type == kEarlierSettlementRow) return "";
    if (l.type == kind::kBadDebtLoss || l.type == kind::kOffset || l.type == kind::kTransfer) return captions_.settled;
    const Currency a = l.is_init == 1 ? l.initial.foreign : l.amount.foreign;
    const Currency r = l.remain.foreign;
    if (a == r && !a.is_zero()) return l.is_bad == 1 ? captions_.settled : captions_.unsettled;
    // When both are zero, the local remainder decides.
    if (a == r) return l.remain.local.is_zero() ? captions_.settled : captions_.unsettled;
    if (r.is_zero()) {
      if (w_.show_detail) return l.remain.local.is_zero() ? captions_.settled : captions_.unsettled;
      const bool untouched = l.remain.local == l.amount.local && !l.remain.local.is_zero();
      return untouched ? captions_.unsettled : captions_.settled;
    }
    // In detail mode, a remainder equal to the item line's amount counts as unsettled rather than
    // partly.
    if (w_.show_detail && l.item_amount && l.item_amount->foreign == r) return captions_.unsettled;
    return captions_.partly;
  }

  const ContactStmtOptions& o_;
  const StatementWalk& w_;
  const StatementCaptions captions_;
  const LineAmountRules rules_;
  Recordset& rs_;
  // Sums of the current contract, the current contact and the whole result.
  Totals contract_;
  Totals contact_;
  Totals result_;
  // Empty until the first line is walked.
  std::optional<int32_t> previous_contact_;
  std::string previous_contract_;
  // Rows written for the current contact.
  int count_ = 0;
};

}  // namespace

// Builds a Walker for this call only, so no totals carry over between calls.
void write_contact_statement(const std::vector<StatementLine>& lines, const ContactStmtOptions& options,
                             const StatementWalk& walk, Recordset& rs) {
  Walker(options, walk, rs).run(lines);
}

}  // namespace qomar::statements
