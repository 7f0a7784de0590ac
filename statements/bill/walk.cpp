/*
 * Walks the typed bill lines once, in stream order, and turns them into statement rows: a detail
 * row per kept line, a subtotal whenever the contact id changes and after the last line, then one
 * grand-total row. A Walker keeps two Levels, the current contact's and the whole result's. Each
 * detail row feeds both through add_totals and balance, and the subtotal and grand-total rows read
 * them back. With all currencies shown, per-currency totals roll from contact into result at each
 * subtotal. Contact removal runs last, subtracting removed subtotals from the finished grand
 * total.
 */
#include "statements/bill/walk.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <optional>
#include <set>

#include "platform/text.h"
#include "schema/vocabulary.h"
#include "statements/common/captions.h"

namespace qomar::statements {

namespace {

using frame::MoneyPair;
namespace kind = schema::doc_kind;

// A line with this is_init makes balance() restart the contact's running balance at the row's own
// balance instead of adding a movement.
constexpr int32_t kOpeningIsInit = 3;

// Which groups of per-currency columns a row writes.
enum class CurrencyKind { kNone, kDebitBalance, kCreditDiscountBalance, kDebitCredit, kBalance, kOffset };

// The totals of one level (a contact, the whole result).
struct Level {
  MoneyPair debit;
  MoneyPair credit;
  MoneyPair discount;
  // Outside remaining mode this is the running sum of debit minus credit minus discount; in
  // remaining mode it is the sum of each row's own remaining balance.
  MoneyPair balance;
  double quantity = 0;
  double remain_quantity = 0;
  // Keyed by currency id; key 0 sums all currencies and becomes the row's main amounts in
  // put_currency_totals.
  std::map<int32_t, CurrencyColumns> by_currency;  // with every currency
};

// An unset pair counts as zero.
MoneyPair value_of(const std::optional<MoneyPair>& pair) { return pair.value_or(MoneyPair{}); }

// An unset target starts from zero, so the first add just stores value.
void add_to(std::optional<MoneyPair>& target, MoneyPair value) { target = value_of(target) + value; }

// Bad-debt losses, offsets and transfers show as fully settled, add no per-currency balance, and
// zero every currency's balance on their row.
bool is_closing_kind(int32_t type) {
  return type == kind::kBadDebtLoss || type == kind::kOffset || type == kind::kTransfer;
}
// Cash sales and purchases get equal debit and credit, no balance of their own and no
// running-balance movement.
bool is_self_settled(const BillLine& l) {
  return l.invoice_type == schema::invoice_type::kCashSale || l.invoice_type == schema::invoice_type::kCashPurchase;
}

class Walker {
 public:
  Walker(const BillStmtOptions& o, const BillWalk& w) : o_(o), w_(w), captions_(w.arp, w.language) {}

  // Example: lines for contacts A, A, B give detail A, detail A, subtotal A, detail B, subtotal B
  // and then the grand total.
  std::vector<BillStmtRow> run(const std::vector<BillLine>& lines) {
    for (const BillLine& l : lines) {
      // The contact change is handled before the settlement-line skip, so the previous contact is
      // closed even when the new contact's first line is then dropped.
      const bool contact_changed = previous_ && previous_->customer != l.customer;
      if (contact_changed) close_contact(false);
      // A settlement line that comes before any document of its contact has no row to follow; it
      // is dropped and adds to nothing.
      if (l.settlement_line && !has_document_) continue;
      // In all-currencies mode, consecutive opening rows (or earlier-settlement rows) of one
      // contact, one per currency, fold into a single row.
      const bool merge = all_currencies() && (l.type == kBillOpeningRow || l.type == kBillEarlierSettlementRow) &&
                         previous_ && !contact_changed && previous_->type == l.type && !rows_.empty();
      // Only document lines (is_init 0 or 1) let the contact's settlement lines through and count
      // toward documents_.
      if (l.is_init == 0 || l.is_init == 1) has_document_ = true;
      if (merge) {
        merge_made_row(l, rows_.back());
      } else {
        rows_.push_back(detail_row(l, contact_changed || !previous_));
      }
      previous_ = l;
      if (l.is_init == 0 || l.is_init == 1) ++documents_;
    }
    // An empty stream gives no rows at all, not even a grand total.
    if (lines.empty()) return {};
    close_contact(true);
    rows_.push_back(grand_total());
    // Removal expects the finished grand total as the last row.
    remove_contacts();
    return std::move(rows_);
  }

 private:
  bool all_currencies() const { return o_.show_all_currencies; }

  // The closing balance tested for zero is the foreign amount when a currency id is set and the
  // local one otherwise. The Level, document count and has_document_ are then reset for the next
  // contact.
  void close_contact(bool last) {
    rows_.push_back(contact_subtotal(last));
    if (documents_ == 0) without_documents_.insert(previous_->customer);
    const Currency closing = o_.currency_id != 0 ? contact_.balance.foreign : contact_.balance.local;
    if (closing.is_zero()) zero_balance_.insert(previous_->customer);
    contact_ = {};
    documents_ = 0;
    has_document_ = false;
  }

  // The order matters: currency_columns copies row.balance while it is still the line's own
  // remaining balance, add_totals reads the quantities item_fields has just set, and balance()
  // runs last.
  BillStmtRow detail_row(const BillLine& l, bool first_of_contact) {
    BillStmtRow row;
    row.date = l.date;
    row.rp_date = l.rp_date;
    row.finc_date = l.finc_date;
    // Made rows (negative type) and each contact's first row carry the name and number; later
    // detail rows leave them blank.
    const bool named = l.type < 0 || first_of_contact;
    row.name = named ? l.customer_name : "";
    row.customer_number = named ? l.customer_number : "";
    row.amount_decimal = w_.scale;
    row.customer_id = l.customer;
    row.customer = l.customer;
    row.customer1 = l.customer;
    row.department_number = l.department_number;
    row.department_name = l.department_name;
    row.employee_number = l.employee_number;
    row.employee_name = l.employee_name;
    row.class_type_id = l.class_type_id;
    row.type = l.type;
    row.imported = false;
    row.sum_sort = kSumSortDetail;
    // Group X with number 12 shows as "X-12"; an empty or "0" number shows nothing.
    row.voucher_number =
        (l.voucher_number.empty() || l.voucher_number == "0") ? "" : l.voucher_group + "-" + l.voucher_number;
    kind_fields(l, row);
    const CurrencyKind currency_kind = amounts(l, row);
    if (all_currencies()) currency_columns(l, row, currency_kind);
    row.status = status(l);
    item_fields(l, row);
    add_totals(l, row);
    balance(l, row);
    return row;
  }

  // An opening or earlier-settlement row of another currency of the same
  // contact fills the row before it.
  void merge_made_row(const BillLine& l, BillStmtRow& row) {
    // Each further currency's remain adds to the merged row's balance, to its own currency column,
    // and to the contact's entries for that currency and for key 0. Outside remaining mode the
    // running balance is set to the merged row's balance; after the first made row's balance()
    // step the two are already equal.
    const MoneyPair increment = l.remain;
    row.balance = value_of(row.balance) + increment;
    CurrencyColumns& columns = row.by_currency[l.currency_id];
    add_to(columns.balance, increment);
    add_to(contact_.by_currency[l.currency_id].balance, increment);
    add_to(contact_.by_currency[0].balance, increment);
    if (o_.remaining_mode) {
      contact_.balance += increment;
      result_.balance += increment;
    } else {
      contact_.balance = value_of(row.balance);
      result_.balance += increment;
    }
  }

  // Starts from defaults (no inter id, number or init flag). Each document kind then picks its
  // caption, the id it is opened by (beg_id when is_init is 1) and whether its number shows; kinds
  // outside the switch leave bill_type unset.
  void kind_fields(const BillLine& l, BillStmtRow& row) const {
    const std::string explanation = l.explanation.value_or("");
    const std::string contract = l.contract_no.value_or("");
    row.inter_id = 0;
    row.number = "";
    row.is_init = 0;
    row.explanation = explanation;
    switch (l.type) {
      case kBillOpeningRow:
        row.bill_type = captions_.opening;
        row.explanation = "";
        row.sum_sort = kSumSortOpening;
        break;
      case kBillEarlierSettlementRow:
        row.bill_type = "";
        row.explanation = captions_.earlier;
        row.sum_sort = kSumSortEarlier;
        break;
      case kind::kOtherReceivable:
      case kind::kOtherPayable:
      case kind::kInitialOtherReceivable:
      case kind::kInitialOtherPayable:
        row.bill_type = captions_.other_bill;
        row.inter_id = l.is_init == 1 ? l.beg_id : l.rp_bill_id;
        // Opening-balance other bills show no number.
        if (!kind::is_initial(l.type)) row.number = l.number;
        row.is_init = l.is_init;
        row.contract_no = contract;
        break;
      case kind::kSalesInvoice:
      case kind::kPurchaseInvoice:
        row.bill_type = captions_.invoice;
        row.inter_id = l.is_init == 1 ? l.beg_id : l.invoice_id;
        row.number = l.number;
        row.is_init = l.is_init;
        row.imported = l.ic_import == 1;
        row.contract_no = contract;
        break;
      case kind::kInitialSalesInvoice:
      case kind::kInitialPurchaseInvoice:
        row.bill_type = captions_.invoice;
        row.contract_no = contract;
        break;
      case kind::kReceipt:
      case kind::kPayment:
        // An is_init of 1 always gives the advance caption; a pre value matching none of these
        // three leaves bill_type unset.
        if (l.is_init == 1 || l.pre == schema::pre::kAdvance) row.bill_type = captions_.advance;
        if (l.is_init != 1 && l.pre == schema::pre::kRefund) row.bill_type = captions_.refund;
        if (l.is_init != 1 && l.pre == schema::pre::kOrdinary) row.bill_type = captions_.receipt;
        row.inter_id = l.is_init == 1 ? l.beg_id : l.bill_id;
        row.number = l.number;
        row.is_init = l.is_init;
        row.contract_no = contract;
        break;
      case kind::kInitialReceipt:
      case kind::kInitialPayment:
        row.bill_type = captions_.advance;
        row.contract_no = contract;
        break;
      case kind::kBadDebtLoss:
        row.bill_type = captions_.bad_debt;
        // Bad-debt numbers are hidden when they contain "arapBal" anywhere, matched
        // case-sensitively. Offset numbers are hidden only when their first seven characters match
        // it ignoring ASCII case.
        if (l.number.find("arapBal") == std::string::npos) row.number = l.number;
        row.contract_no = contract;
        break;
      case kind::kOffset:
        row.bill_type = captions_.offset;
        if (to_upper_ascii(l.number.substr(0, 7)) != "ARAPBAL") row.number = l.number;
        row.contract_no = contract;
        break;
      case kind::kTransfer:
        row.bill_type = captions_.transfer;
        row.number = l.number;
        row.explanation = "";
        row.contract_no = contract;
        break;
      default: break;
    }
    // The secondary suffix is added only when the kind gave a caption.
    if (l.settlement_line && row.bill_type) row.bill_type = *row.bill_type + "-" + captions_.secondary;
    // An invoice's adjustment row is captioned adjustment-invoice, with an empty tail when there
    // is no caption; its inter id and class type become 0.
    if (l.class_type_id == kAdjustmentClass) {
      row.bill_type = captions_.adjustment + "-" + row.bill_type.value_or("");
      row.class_type_id = 0;
      row.inter_id = 0;
    }
  }

  // Returns which per-currency groups the row writes. A refund's discount is negated: amount 100
  // with discount 5 gives discount -5 and credit 100 - (-5) = 105.
  CurrencyKind amounts(const BillLine& l, BillStmtRow& row) const {
    const MoneyPair signed_discount = l.pre == schema::pre::kRefund ? -l.discount : l.discount;
    const MoneyPair item_amount{l.item_amount.value_or(Currency{}), l.item_amount_for.value_or(Currency{})};
    if (is_self_settled(l)) {
      MoneyPair debit = l.amount;
      if (o_.show_detail && (l.item_amount || l.item_amount_for)) debit = item_amount;
      row.debit = debit;
      row.credit = debit;
      row.balance = MoneyPair{};
      return CurrencyKind::kDebitCredit;
    }
    if (kind::is_bill_or_invoice(l.type)) {
      // Item figures replace document figures only with detail shown and for kinds other than
      // other receivables and payables. A settlement line keeps the document amount as debit but
      // still takes the item remain as balance.
      const bool items = o_.show_detail && l.type != kind::kOtherReceivable && l.type != kind::kOtherPayable;
      row.debit = (items && !l.settlement_line) ? item_amount : l.amount;
      row.credit = MoneyPair{};
      row.balance =
          items ? MoneyPair{l.item_remain.value_or(Currency{}), l.item_remain_for.value_or(Currency{})} : l.remain;
      return CurrencyKind::kDebitBalance;
    }
    if (kind::is_settlement(l.type)) {
      // Bad-debt settlement: local debit is amount minus remain, e.g. 100 - 30 = 70, and credit
      // subtracts the unsigned discount.
      if (l.is_bad == 1) {
        row.debit = MoneyPair{l.amount.local - l.remain.local, l.amount.foreign};
        row.credit = l.amount - l.discount;
        row.discount = signed_discount;
        row.balance = -l.remain;
        return CurrencyKind::kDebitCredit;
      }
      // A receipt of 100 with discount 5 gives credit 95 and discount 5, so balance() moves the
      // running balance by -95 - 5 = -100.
      row.debit = MoneyPair{};
      row.credit = l.amount - signed_discount;
      row.discount = signed_discount;
      row.balance = -l.remain;
      return CurrencyKind::kCreditDiscountBalance;
    }
    if (l.type == kind::kOffset) {
      row.debit = MoneyPair{};
      row.credit = l.amount;
      row.balance = MoneyPair{};
      return CurrencyKind::kOffset;
    }
    // Bad-debt losses and transfers enter as a negative debit with no balance of their own.
    if (l.type == kind::kBadDebtLoss || l.type == kind::kTransfer) {
      row.debit = -l.amount;
      row.credit = MoneyPair{};
      row.balance = MoneyPair{};
      return CurrencyKind::kDebitBalance;
    }
    // Made rows carry only a balance and no movement.
    if (l.type == kBillOpeningRow || l.type == kBillEarlierSettlementRow) {
      row.debit = MoneyPair{};
      row.credit = MoneyPair{};
      row.balance = l.remain;
      return CurrencyKind::kBalance;
    }
    return CurrencyKind::kNone;
  }

  // Only the groups chosen by amounts() are set; the rest stay unset. Each written value is added
  // under its own currency and under key 0, but settlement lines add nothing to the contact's
  // currency totals.
  void currency_columns(const BillLine& l, BillStmtRow& row, CurrencyKind currency_kind) {
    CurrencyColumns written;
    switch (currency_kind) {
      case CurrencyKind::kDebitBalance:
        written.debit = row.debit;
        written.balance = row.balance;
        break;
      case CurrencyKind::kCreditDiscountBalance:
        written.credit = row.credit;
        written.discount = row.discount;
        written.balance = row.balance;
        break;
      case CurrencyKind::kDebitCredit:
        written.debit = row.debit;
        written.credit = row.credit;
        break;
      case CurrencyKind::kBalance: written.balance = row.balance; break;
      // Offsets copy the discount as amounts() left it, which is unset, and write a zero balance.
      case CurrencyKind::kOffset:
        written.credit = row.credit;
        written.discount = row.discount;
        written.balance = MoneyPair{};
        break;
      case CurrencyKind::kNone: break;
    }
    row.by_currency[l.currency_id] = written;
    if (!l.settlement_line) {
      for (int32_t entry : {l.currency_id, 0}) {
        CurrencyColumns& totals = contact_.by_currency[entry];
        if (written.debit) add_to(totals.debit, *written.debit);
        if (written.credit) add_to(totals.credit, *written.credit);
        if (written.discount) add_to(totals.discount, *written.discount);
        if (written.balance && !is_closing_kind(l.type)) add_to(totals.balance, *written.balance);
      }
    }
    // Closing kinds zero the balance in every listed currency column, not just their own.
    if (is_closing_kind(l.type)) {
      for (int32_t currency : w_.currencies) row.by_currency[currency].balance = MoneyPair{};
    }
  }

  // Compares the foreign amount a with the foreign remain r, falling back to local figures where
  // they tie. With a 100: r 100 gives unsettled (fully settled for bad or cash documents), r 40
  // gives partly, and r 0 with local remain 0 gives fully settled.
  std::string status(const BillLine& l) const {
    if (l.type == kBillOpeningRow || l.type == kBillEarlierSettlementRow) return "";
    if (is_closing_kind(l.type)) return captions_.fully_settled;
    const bool items = o_.show_detail && (l.type == kind::kSalesInvoice || l.type == kind::kPurchaseInvoice);
    const Currency a = items ? l.item_amount_for.value_or(Currency{}) : l.amount.foreign;
    const Currency r = items ? l.item_remain_for.value_or(Currency{}) : l.remain.foreign;
    const Currency local_amount = items ? l.item_amount.value_or(Currency{}) : l.amount.local;
    const Currency local_remain = items ? l.item_remain.value_or(Currency{}) : l.remain.local;
    // Nonzero local remain equal to the local amount: nothing settled yet in local terms.
    const bool untouched = !local_remain.is_zero() && local_remain == local_amount;
    if (a == r && !a.is_zero()) {
      return (l.is_bad == 1 || is_self_settled(l)) ? captions_.fully_settled : captions_.unsettled;
    }
    if (a == r) {
      if (items || o_.show_detail) return untouched ? captions_.unsettled : captions_.fully_settled;
      return local_remain.is_zero() ? captions_.fully_settled : captions_.unsettled;
    }
    if (r.is_zero()) {
      if (untouched) return captions_.unsettled;
      return local_remain.is_zero() ? captions_.fully_settled : captions_.partly;
    }
    if (items && r == l.item_amount_for.value_or(Currency{})) return captions_.unsettled;
    return captions_.partly;
  }

  // Without detail every item column is set to blank or zero rather than left unset, so add_totals
  // adds zero quantities.
  void item_fields(const BillLine& l, BillStmtRow& row) const {
    if (!o_.show_detail) {
      row.item_name = "";
      row.model = "";
      row.unit_name = "";
      row.aux_name = "";
      row.price = 0;
      row.quantity = 0;
      row.price_decimal = 0;
      row.qty_decimal = 0;
      row.remain_quantity = 0;
      return;
    }
    row.item_name = l.item_name.value_or("");
    row.model = l.model.value_or("");
    row.unit_name = l.unit_name.value_or("");
    row.aux_name = l.aux_name.value_or("");
    row.price = l.price;
    row.quantity = l.quantity;
    row.price_decimal = l.price_scale;
    row.qty_decimal = l.qty_scale;
    // No remaining quantity is shown once the foreign remain is zero or the document settled
    // itself.
    row.remain_quantity = (l.remain.foreign.is_zero() || is_self_settled(l)) ? 0 : l.remain_quantity;
  }

  // Feeds the contact and result levels alike. Settlement lines add their discount and quantities
  // but not their debit or credit.
  void add_totals(const BillLine& l, const BillStmtRow& row) {
    for (Level* level : {&contact_, &result_}) {
      if (!l.settlement_line) {
        level->debit += value_of(row.debit);
        level->credit += value_of(row.credit);
      }
      level->discount += value_of(row.discount);
      level->quantity += row.quantity.value_or(0);
      level->remain_quantity += row.remain_quantity.value_or(0);
    }
  }

  // In remaining mode the row keeps its own balance and the levels add it. Otherwise the movement
  // is added and the row shows the contact's running balance: 100 before plus an invoice debit of
  // 50 shows 150.
  void balance(const BillLine& l, BillStmtRow& row) {
    const MoneyPair own = value_of(row.balance);
    if (o_.remaining_mode) {
      contact_.balance += own;
      result_.balance += own;
      return;
    }
    const MoneyPair movement =
        is_self_settled(l) ? MoneyPair{} : value_of(row.debit) - value_of(row.credit) - value_of(row.discount);
    if (l.is_init == kOpeningIsInit) {
      contact_.balance = own;
      result_.balance += own;
    } else {
      // A bad-debt line with zero local remain moves the result's balance but not the contact's.
      if (!(l.is_bad == 1 && l.remain.local.is_zero())) contact_.balance += movement;
      result_.balance += movement;
      row.balance = contact_.balance;
    }
  }

  // The per-currency totals of `from` written into `row` and, with `roll`,
  // added to `into` and cleared.
  void put_currency_totals(BillStmtRow& row, Level& from, Level* into) {
    // Every currency in w_.currencies gets a column, zero when the level has nothing for it.
    for (int32_t currency : w_.currencies) {
      CurrencyColumns& entry = from.by_currency[currency];
      row.by_currency[currency] = {value_of(entry.debit), value_of(entry.credit), value_of(entry.discount),
                                   value_of(entry.balance)};
      if (into) {
        CurrencyColumns& target = into->by_currency[currency];
        add_to(target.debit, value_of(entry.debit));
        add_to(target.credit, value_of(entry.credit));
        add_to(target.discount, value_of(entry.discount));
        add_to(target.balance, value_of(entry.balance));
        entry = {};
      }
    }
    CurrencyColumns& all = from.by_currency[0];
    row.debit = value_of(all.debit);
    row.credit = value_of(all.credit);
    row.discount = value_of(all.discount);
    row.balance = value_of(all.balance);
    if (into) {
      CurrencyColumns& target = into->by_currency[0];
      add_to(target.debit, value_of(all.debit));
      add_to(target.credit, value_of(all.credit));
      add_to(target.discount, value_of(all.discount));
      add_to(target.balance, value_of(all.balance));
      all = {};
    }
  }

  // Quantities are copied only with show_sum_qty; otherwise they stay unset on the total row.
  void level_amounts(BillStmtRow& row, const Level& level) const {
    row.debit = level.debit;
    row.credit = level.credit;
    row.discount = level.discount;
    row.balance = level.balance;
    if (o_.show_sum_qty) {
      row.quantity = level.quantity;
      row.remain_quantity = level.remain_quantity;
    }
  }

  // Reads the contact from previous_, the last line taken, so a line must have been taken.
  // customer is 0 and customer1 is the contact id, which remove_contacts matches; the last
  // subtotal gets class type -1.
  BillStmtRow contact_subtotal(bool last) {
    const BillLine& l = *previous_;
    BillStmtRow row;
    row.bill_type = "";
    // The last subtotal under the contract-number option gets no subtotal caption.
    row.customer_number = (last && o_.contract_no) ? "" : captions_.subtotal;
    row.name = l.customer_name + "[" + l.customer_number + "]";
    row.customer = 0;
    row.customer1 = l.customer;
    row.customer_id = l.customer;
    if (!last) {
      row.department_number = "";
      row.department_name = "";
      row.employee_number = "";
      row.employee_name = "";
      row.contract_no = o_.contract_no ? captions_.total : "";
    } else {
      row.aux_name = "";
    }
    row.number = "";
    row.amount_decimal = w_.scale;
    row.bad_amount = Currency{};
    row.sum_sort = kSumSortContact;
    if (all_currencies()) {
      // Key 0 summed each row's own remaining balance, so outside remaining mode it is replaced by
      // the running contact balance before rolling.
      if (!o_.remaining_mode) contact_.by_currency[0].balance = contact_.balance;
      // Rolls the contact's currency totals into result_ and clears them for the next contact.
      put_currency_totals(row, contact_, &result_);
      if (o_.show_sum_qty) {
        row.quantity = contact_.quantity;
        row.remain_quantity = contact_.remain_quantity;
      }
    } else {
      level_amounts(row, contact_);
    }
    row.status = "";
    row.inter_id = 0;
    row.is_init = 0;
    row.type = 0;
    row.pre = 0;
    row.class_type_id = last ? -1 : 0;
    row.group_id = 0;
    row.imported = false;
    row.voucher_number = "";
    row.explanation = "";
    row.item_name = "";
    row.model = "";
    row.unit_name = "";
    row.price = 0;
    return row;
  }

  // Reads result_ without rolling it further. kSumSortTotal is what remove_contacts uses to
  // recognise and keep this row.
  BillStmtRow grand_total() {
    BillStmtRow row;
    row.bill_type = "";
    row.customer_number = "";
    row.number = "";
    row.customer = 0;
    row.customer1 = kGrandTotalCustomer;
    row.sum_sort = kSumSortTotal;
    row.customer_id = 0;
    row.name = captions_.grand_total;
    if (all_currencies()) {
      put_currency_totals(row, result_, nullptr);
      if (o_.show_sum_qty) {
        row.quantity = result_.quantity;
        row.remain_quantity = result_.remain_quantity;
      }
    } else {
      level_amounts(row, result_);
    }
    row.bad_amount = Currency{};
    row.status = "";
    row.amount_decimal = w_.scale;
    row.inter_id = 0;
    row.class_type_id = -1;
    row.is_init = 0;
    row.type = 0;
    row.pre = 0;
    row.group_id = 0;
    row.imported = false;
    row.voucher_number = "";
    row.explanation = "";
    row.contract_no = "";
    row.item_name = "";
    row.model = "";
    row.aux_name = "";
    row.unit_name = "";
    row.price = 0;
    return row;
  }

  // Drops the contacts asked for and takes their subtotals out of the grand
  // total. A subtotal is found by its contact's id and its row kind, so the
  // captions and their language play no part.
  void remove_contacts() {
    std::set<int32_t> removed;
    if (o_.drop_zero_balance) removed.insert(zero_balance_.begin(), zero_balance_.end());
    if (o_.drop_without_documents) removed.insert(without_documents_.begin(), without_documents_.end());
    if (removed.empty()) return;
    BillStmtRow& total = rows_.back();
    assert(total.sum_sort == kSumSortTotal);
    for (const BillStmtRow& row : rows_) {
      // Each removed contact's subtotal is subtracted from the grand total, amounts and every
      // currency column alike: a total of 500 less a dropped subtotal of 120 leaves 380.
      if (row.sum_sort != kSumSortContact || !row.customer1 || removed.count(*row.customer1) == 0) continue;
      total.debit = value_of(total.debit) - value_of(row.debit);
      total.credit = value_of(total.credit) - value_of(row.credit);
      total.discount = value_of(total.discount) - value_of(row.discount);
      total.balance = value_of(total.balance) - value_of(row.balance);
      if (o_.show_sum_qty) {
        total.quantity = total.quantity.value_or(0) - row.quantity.value_or(0);
        total.remain_quantity = total.remain_quantity.value_or(0) - row.remain_quantity.value_or(0);
      }
      for (const auto& [currency, columns] : row.by_currency) {
        CurrencyColumns& target = total.by_currency[currency];
        target.debit = value_of(target.debit) - value_of(columns.debit);
        target.credit = value_of(target.credit) - value_of(columns.credit);
        target.discount = value_of(target.discount) - value_of(columns.discount);
        target.balance = value_of(target.balance) - value_of(columns.balance);
      }
    }
    // Detail and subtotal rows both carry the contact id in customer1, so one pass drops every row
    // of a removed contact.
    std::erase_if(rows_, [&](const BillStmtRow& row) {
      return row.sum_sort != kSumSortTotal && row.customer1 && removed.count(*row.customer1) > 0;
    });
    // With every contact removed only the grand total would remain, and it goes too.
    if (rows_.size() == 1) rows_.clear();
  }

  const BillStmtOptions& o_;
  const BillWalk& w_;
  const StatementCaptions captions_;
  std::vector<BillStmtRow> rows_;
  Level contact_;
  Level result_;
  // The last line taken, used to spot a contact change, to name the subtotal and to merge made
  // rows; unset until the first kept line.
  std::optional<BillLine> previous_;
  // Document lines (is_init 0 or 1) of the current contact; zero at close puts the contact in
  // without_documents_.
  int documents_ = 0;
  // Until the current contact has a document, its settlement lines are skipped.
  bool has_document_ = false;
  std::set<int32_t> without_documents_;
  std::set<int32_t> zero_balance_;
};

}  // namespace

std::vector<BillStmtRow> build_bill_statement(const std::vector<BillLine>& lines, const BillStmtOptions& options,
                                              const BillWalk& walk) {
  // Each call builds a fresh Walker, so no totals carry over between calls.
  return Walker(options, walk).run(lines);
}

}  // namespace qomar::statements
