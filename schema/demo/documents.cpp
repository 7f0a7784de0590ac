// Two years of trading, simulated period by period: invoices and other bills,
// receipts and payments that settle them oldest first, advances and refunds,
// bad debts of doubtful customers and quarterly exchange adjustments of the
// foreign-currency contacts.
#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <string>

#include "schema/demo/builders.h"
#include "schema/demo/calendar.h"

namespace qomar::schema::demo {
namespace {

// Generates the demo's receivable and payable history for every contact and appends documents,
// plan lines, settlement rows, bad debts, check details and vouchers to DemoData. Simulation keeps
// one Book per contact with its open charges, open credits, pending refunds and closed-period
// balances, and refers to every document by its index in data_.documents. run() first takes over
// initial documents, then walks each period, trading with every active contact, writing off bad
// debts in two periods and adjusting exchange rates at quarter ends. finish() then derives check
// details, open amounts of plan and document lines, and vouchers from the settlement rows. Because
// add_document appends to data_.documents, references taken earlier must be fetched again after
// each call.
constexpr int kReceivableAccount = 1002;  // 1122
constexpr int kPayableAccount = 1007;     // 2202
constexpr int kBankAccount = 1001;
constexpr int kRevenueAccount = 1010;
constexpr int kFinanceCostAccount = 1011;
constexpr int kCreditLossAccount = 1012;

// A type counts as a charge if it is 1–4 or 11–14; post() adds charges to the balance and
// subtracts the receipt, payment and bad-debt types, and any other type moves nothing.
bool is_charge(int type) { return (type >= 1 && type <= 4) || (type >= 11 && type <= 14); }

// Left-pads with zeros to the width, e.g. pad(42, 6) gives "000042"; a longer number is returned
// whole, never cut.
std::string pad(int64_t value, int width) {
  std::string text = std::to_string(value);
  return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// What the simulation keeps per contact.
struct Book {
  std::deque<int> open_charges;              // checked charges with an open amount, oldest first
  std::vector<int> open_credits;             // checked receipts or payments and advances with an open amount
  std::vector<std::pair<int, int>> refunds;  // (period index, advance) refunds still to pay
  Cents balance = 0, balance_for = 0;        // closed-period balance, for the exchange adjustments
};

class Simulation {
 public:
  // Builds the rate table before anything else, because add_document and the exchange adjustment
  // read rates through rate(). books_ has one Book per contact, indexed like data.contacts.
  Simulation(DemoData& data, Random& random)
      : data_(data),
        random_(random),
        periods_(period_index(data, data.last_year, data.last_period) + 1),
        current_(period_index(data, data.current_year, data.current_period)),
        books_(data.contacts.size()) {
    // Monthly rates of the foreign currencies: a bounded random walk around the base rate.
    rates_.resize(data.currencies.size() + 1);
    for (const Currency& currency : data.currencies) {
      auto& rates = rates_[currency.id];
      Rate rate = currency.rate;
      // Entries 0..periods_ are period indices -1..periods_-1, so the first entry is the rate of
      // the initial data.
      for (int t = 0; t <= periods_; ++t) {
        // Currency 1 stays at kRateOne in every period, which is also why the exchange adjustment
        // skips contacts in currency 1.
        rates.push_back(currency.id == 1 ? kRateOne : rate);
        if (currency.id != 1) {
          // Each month moves by at most 600 either way and never leaves a band of 3000 around the
          // base rate, so the walk cannot drift away.
          rate = std::clamp<Rate>(rate + random_.between(-600, 600), currency.rate - 3000, currency.rate + 3000);
        }
      }
    }
    // The currencies end up carrying the current period's rate, not their base rate.
    for (Currency& currency : data.currencies) currency.rate = rate(currency.id, current_);
  }

  // Initial documents come first, so the settlement in the first period can already meet the
  // taken-over charges and advances.
  void run() {
    for (size_t c = 0; c < data_.contacts.size(); ++c) add_initial_documents(c);
    for (int t = 0; t < periods_; ++t) {
      for (size_t c = 0; c < data_.contacts.size(); ++c) {
        // Contacts that start later are skipped until their first active period.
        if (t >= data_.contacts[c].first_active) trade(c, t);
      }
      // Bad debts are written off twice: in period 11, the last period of the first year, and in
      // the current period.
      if (t == 11 || t == current_) write_off_bad_debts(t);
      // The sum t + first_period is congruent to the month modulo 12, so this fires in months 3,
      // 6, 9 and 12, and only for periods up to the current one.
      if (t <= current_ && (t + data_.first_period) % 3 == 0) adjust_exchange_rates(t);
    }
    finish();
  }

 private:
  // Period index t: -1 is the time before the module was used (initial data).
  Rate rate(int currency, int t) const { return rates_[currency][t + 1]; }
  // With first_period 11, t = 3 gives (10 + 3) / 12 = 1, so the year after first_year, and
  // month_of gives 13 % 12 + 1 = 2.
  int year_of(int t) const { return data_.first_year + (data_.first_period - 1 + t) / 12; }
  int month_of(int t) const { return (data_.first_period - 1 + t) % 12 + 1; }
  Date random_day(int t) {
    return Date{year_of(t), month_of(t), static_cast<int>(random_.between(1, days_in_month(year_of(t), month_of(t))))};
  }
  Date last_day(int t) const { return Date{year_of(t), month_of(t), days_in_month(year_of(t), month_of(t))}; }
  // Initial documents map to -1 whatever their date, which places them before period 0 in the
  // write-off age test and in post().
  int index_of(const Document& document) const {
    return document.is_init ? -1 : period_index(data_, document.year, document.period);
  }

  // Periods after the current one are still open, so only there are documents left unchecked with
  // chance(150). Up to the current period, draws 0–7 out of 1000 stay unaudited, 8–10 are
  // excluded, and the other 989 are checked.
  int draw_status(int t) {
    if (t > current_) return random_.chance(150) ? 0 : status::kChecked;
    const int draw = static_cast<int>(random_.between(0, 999));
    if (draw < 8) return 0;                   // never audited
    if (draw < 11) return status::kExcluded;  // cancelled
    return status::kChecked;
  }

  // Each prefix has its own counter, so the first "SKD" number is "SKD000001" regardless of the
  // other prefixes.
  std::string next_number(const std::string& prefix) { return prefix + pad(++numbers_[prefix], 6); }

  // Creates a document of a contact; amounts are set by the caller through set_amount.
  int add_document(size_t c, int type, int pre, int t, Date date, int status) {
    // The new document's index is also the index into contact_of_, which must grow in step with
    // data_.documents.
    const Contact& contact = data_.contacts[c];
    Document document;
    document.id = static_cast<int>(data_.documents.size()) + 1;
    document.rp = contact.customer ? 1 : 0;
    document.type = type;
    document.pre = pre;
    document.date = date;
    document.year = date.year;
    document.period = date.month;
    document.customer = contact.item_id;
    document.item_class = contact.customer ? item_class::kCustomer : item_class::kSupplier;
    document.department = contact.department;
    // The employee differs from contact.employee only with chance(80); settlement matches on
    // department and employee, so such documents are paid by their own receipts.
    document.employee = random_.chance(80) ? contact.alternate_employee : contact.employee;
    document.currency = contact.currency;
    document.rate = rate(contact.currency, t);
    document.status = status;
    document.account_id = contact.customer ? kReceivableAccount : kPayableAccount;
    document.money_type = money_type::kGoods;
    // Only t = -1 marks an initial document; index_of then ignores its date.
    document.is_init = t < 0;
    data_.documents.push_back(std::move(document));
    contact_of_.push_back(c);
    return static_cast<int>(data_.documents.size()) - 1;
  }

  // Remains start equal to the amounts; settlements lower them through add_check.
  void set_amount(int d, Cents amount_for, Cents amount) {
    Document& document = data_.documents[d];
    document.amount_for = document.remain_for = amount_for;
    document.amount = document.remain = amount;
  }

  // Books a new document into the running closed-period balance of its contact.
  void post(int d) {
    const Document& document = data_.documents[d];
    // Unchecked documents and those after the current period stay out of the balance, so the
    // exchange adjustment only revalues audited amounts of closed periods.
    if (!document.checked() || index_of(document) > current_) return;
    Book& book = books_[contact_of_[d]];
    int sign = 0;
    if (is_charge(document.type)) sign = 1;
    // This test runs after is_charge, so it decides the sign for any type that both tests match. A
    // refund is a receipt or payment with negative amounts, so subtracting it raises the balance
    // again.
    if (document.type == doc_kind::kReceipt || document.type == doc_kind::kPayment ||
        document.type == doc_kind::kReceipt + doc_kind::kInitialOffset ||
        document.type == doc_kind::kPayment + doc_kind::kInitialOffset || document.type == doc_kind::kBadDebtLoss) {
      sign = -1;
    }
    book.balance += sign * document.amount;
    book.balance_for += sign * document.amount_for;
  }

  // Invoice lines of products at their prices, converted to the contact's currency.
  void add_invoice_lines(int d, const Contact& contact) {
    Document& document = data_.documents[d];
    const int lines = static_cast<int>(random_.between(1, 3));
    Cents total_for = 0, total = 0;
    for (int i = 0; i < lines; ++i) {
      const Product& product = data_.products[random_.index(data_.products.size())];
      DocumentLine line;
      line.entry_id = i + 1;
      line.product = product.item_id;
      line.unit = product.unit_id;
      line.quantity = random_.between(1, 20 + contact.weight / 50);
      // The product price is converted from local to the contact's currency at the document rate
      // and kept at least 1 cent so that no line is free.
      line.price_for = std::max<Cents>(1, mul_div_round(product.price, kRateOne, document.rate));
      line.amount_for = line.quantity * line.price_for;
      line.amount = to_local(line.amount_for, document.rate);
      // Tax is the part above 100/113 of the amount, e.g. 11300 gives 11300 - 10000 = 1300.
      line.tax_for = line.amount_for - mul_div_round(line.amount_for, 100, 113);
      line.tax = line.amount - mul_div_round(line.amount, 100, 113);
      total_for += line.amount_for;
      total += line.amount;
      document.lines.push_back(line);
    }
    set_amount(d, total_for, total);
  }

  // A single line without a product (other bills, initial bills).
  void add_plain_line(int d, Cents amount_for) {
    Document& document = data_.documents[d];
    DocumentLine line;
    line.entry_id = 1;
    line.amount_for = amount_for;
    line.amount = to_local(amount_for, document.rate);
    document.lines.push_back(line);
    set_amount(d, line.amount_for, line.amount);
  }

  // A typical amount of business with a contact, in its currency.
  Cents typical_amount(const Contact& contact, Rate rate) {
    // The weight raises the range, e.g. weight 2000 adds 2000 / 40 = 50 percent, so a draw of
    // 10000 becomes 15000.
    const Cents yuan = random_.between(2000, 30000) * (100 + contact.weight / 40) / 100;
    // The local figure is converted at the given rate and cut down to a multiple of 100, with 100
    // as the floor.
    return std::max<Cents>(100, mul_div_round(yuan * 100, kRateOne, rate) / 100 * 100);
  }

  void add_payment_plan(int d, const Contact& contact) {
    const Document& document = data_.documents[d];
    const int index = d;
    // Otherwise the amount is split in two instalments, the second 30 days after the first; it
    // takes the remainder so an odd cent lands there, e.g. 1001 splits into 500 and 501.
    if (random_.chance(600)) {
      data_.plans.push_back(
          PlanLine{index, 1, add_days(document.date, contact.credit_days), document.amount, document.amount_for, 0, 0});
    } else {
      const Cents first_for = document.amount_for / 2, first = document.amount / 2;
      data_.plans.push_back(PlanLine{index, 1, add_days(document.date, contact.credit_days), first, first_for, 0, 0});
      data_.plans.push_back(PlanLine{index, 2, add_days(document.date, contact.credit_days + 30),
                                     document.amount - first, document.amount_for - first_for, 0, 0});
    }
    // The due date is the last instalment's date, which pay() uses to decide when the whole
    // document is payable.
    data_.documents[d].due_date = data_.plans.back().date;
  }

  void add_initial_documents(size_t c) {
    const Contact& contact = data_.contacts[c];
    // Only contacts active from the first period have taken-over balances.
    if (contact.first_active > 0) return;
    const int count = static_cast<int>(random_.between(0, 2)) + (contact.weight > 1500 ? 1 : 0);
    for (int i = 0; i < count; ++i) {
      const int draw = static_cast<int>(random_.between(0, 999));
      // Draws 0–699 give an invoice, 700–849 another receivable, 850–999 a receipt; the type for
      // suppliers is the kind plus one.
      const int kind = draw < 700   ? doc_kind::kSalesInvoice
                       : draw < 850 ? doc_kind::kOtherReceivable
                                    : doc_kind::kReceipt;
      const int type = (contact.customer ? kind : kind + 1) + doc_kind::kInitialOffset;
      const Date date{data_.first_year - 1, static_cast<int>(random_.between(7, 12)),
                      static_cast<int>(random_.between(1, 28))};
      // A taken-over receipt is flagged as an advance (pre 1), so settle() writes its row with
      // transfer 1.
      const int d = add_document(c, type, kind == doc_kind::kReceipt ? 1 : 0, -1, date, status::kChecked);
      Document& document = data_.documents[d];
      document.source_id = document.beg_id = ++beg_ids_;
      if (kind == doc_kind::kSalesInvoice) {
        add_invoice_lines(d, contact);
      } else {
        // Bills and advances taken over are half a typical amount, in the contact's currency.
        add_plain_line(d, typical_amount(contact, data_.documents[d].rate) / 2);
      }
      Document& taken_over = data_.documents[d];
      // Initial lines are numbered across all initial documents (they are also t_rpbegdetail rows).
      for (DocumentLine& line : taken_over.lines) line.entry_id = ++beg_entry_ids_;
      taken_over.number = next_number(contact.customer ? "QCYS" : "QCYF");
      taken_over.explanation = "期初余额";
      // Part of an invoice or bill may have been settled before the take-over.
      const int received =
          kind == doc_kind::kReceipt || random_.chance(500) ? 0 : static_cast<int>(random_.between(10, 60));
      // occurred is the amount raised by the received share, e.g. amount 10000 with received 30
      // gives 13000; receipts and chance(500) draws keep it equal to the amount.
      taken_over.occurred_for = taken_over.amount_for + taken_over.amount_for * received / 100;
      taken_over.occurred = taken_over.amount + taken_over.amount * received / 100;
      if (kind != doc_kind::kReceipt) add_payment_plan(d, contact);
      post(d);
      if (kind == doc_kind::kReceipt) {
        // Taken-over documents are always checked, so they join the open lists directly.
        books_[c].open_credits.push_back(d);
      } else {
        books_[c].open_charges.push_back(d);
      }
    }
  }

  // Settles an open credit (receipt, payment, advance) against the contact's open
  // charges, oldest first, as one settlement.
  void settle(size_t c, int credit, Date date) {
    // Does nothing when no charge of the same department and employee is open; the credit then
    // stays open for a later period.
    Book& book = books_[c];
    Document& paid_by = data_.documents[credit];
    std::vector<std::pair<int, Cents>> parts;
    Cents left = paid_by.remain_for;
    // Walks the deque from the oldest charge and stops once the credit is used up, e.g. 500
    // against charges of 300 and 400 takes 300 and 200, leaving 200 on the second charge.
    for (size_t i = 0; i < book.open_charges.size() && left > 0; ++i) {
      const Document& charge = data_.documents[book.open_charges[i]];
      // Each department and employee collects its own debts, so that their
      // balance lines stay meaningful.
      if (charge.department != paid_by.department || charge.employee != paid_by.employee) continue;
      const Cents take = std::min(left, charge.remain_for);
      if (take <= 0) continue;
      parts.emplace_back(book.open_charges[i], take);
      left -= take;
      // The settlement is dated no earlier than the newest charge it touches and, below, the
      // credit itself.
      date = std::max(date, charge.date);
    }
    if (parts.empty()) return;
    date = std::max(date, paid_by.date);
    const int check_id = ++check_ids_;
    const bool advance = paid_by.pre == 1;
    const Contact& contact = data_.contacts[c];
    const char* explanation =
        advance ? (contact.customer ? "预收冲应收" : "预付冲应付") : (contact.customer ? "收款核销" : "付款核销");
    Cents total_for = 0;
    for (const auto& [d, take] : parts) {
      add_check(check_id, d, date, take, 0, explanation);
      total_for += take;
    }
    // The credit row carries the sum of the charge rows, so each settlement balances in the
    // foreign currency; advances are marked with transfer 1.
    add_check(check_id, credit, date, total_for, advance ? 1 : 0, explanation);
    // Fully settled charges leave the deque; partly settled ones keep their place, so oldest-first
    // order holds.
    std::erase_if(book.open_charges, [&](int d) { return data_.documents[d].remain_for <= 0; });
  }

  // One row of a settlement; lowers the document's open amounts.
  void add_check(int check_id, int d, Date date, Cents take_for, int transfer, const char* explanation,
                 bool is_bad = false) {
    Document& document = data_.documents[d];
    // When the whole foreign remain is taken, the whole local remain goes with it, so conversion
    // rounding never leaves a stray local cent on a settled document.
    const Cents take = take_for == document.remain_for ? document.remain : to_local(take_for, document.rate);
    document.remain_for -= take_for;
    document.remain -= take;
    CheckRow row;
    row.inter_id = static_cast<int>(data_.checks.size()) + 1;
    row.check_id = check_id;
    row.document = d;
    row.date = date;
    row.amount = take;
    row.amount_for = take_for;
    row.transfer = transfer;
    row.is_bad = is_bad;
    row.explanation = explanation;
    data_.checks.push_back(std::move(row));
  }

  // Each open credit is settled on its own random day of the period; credits still open afterwards
  // stay for the next period.
  void settle_open_credits(size_t c, int t) {
    Book& book = books_[c];
    for (const int credit : book.open_credits) {
      if (data_.documents[credit].remain_for > 0) settle(c, credit, random_day(t));
    }
    std::erase_if(book.open_credits, [&](int d) { return data_.documents[d].remain_for <= 0; });
  }

  void pay_refunds(size_t c, int t) {
    Book& book = books_[c];
    const Contact& contact = data_.contacts[c];
    // Entries due now are marked -1 as they are handled, so the erase below drops them even when
    // no refund is made.
    for (auto& [when, advance] : book.refunds) {
      if (when != t) continue;
      when = -1;
      Document& paid = data_.documents[advance];
      // Refunds 10–40 percent of the advance, cut to a multiple of 100 and never more than its
      // open amount; an advance already used up gets nothing.
      const Cents refund_for = std::min(paid.remain_for, paid.amount_for * random_.between(10, 40) / 100 / 100 * 100);
      if (refund_for <= 0) continue;
      const int type = contact.customer ? doc_kind::kReceipt : doc_kind::kPayment;
      // The refund is a receipt or payment with pre -1 and negative amounts, in the advance's
      // department and employee.
      const int d = add_document(c, type, -1, t, random_day(t), draw_status(t));
      Document& refund = data_.documents[d];
      refund.department = data_.documents[advance].department;
      refund.employee = data_.documents[advance].employee;
      refund.source_id = refund.bill_id = ++receive_bill_ids_;
      refund.number = next_number(contact.customer ? "TKD" : "THD");
      refund.explanation = contact.customer ? "退还预收款" : "收回预付款";
      set_amount(d, -refund_for, -to_local(refund_for, refund.rate));
      post(d);
      // Both documents must be checked for a settlement; otherwise the refund is left unsettled.
      if (!data_.documents[d].checked() || !data_.documents[advance].checked()) continue;
      const int check_id = ++check_ids_;
      const Date date = std::max(data_.documents[d].date, data_.documents[advance].date);
      const char* explanation = contact.customer ? "预收退款" : "预付退款";
      // The advance row lowers its remain by the refund, and the negative row brings the refund's
      // remain from -refund_for to zero.
      add_check(check_id, advance, date, refund_for, 0, explanation);
      add_check(check_id, d, date, -refund_for, 0, explanation);
    }
    std::erase_if(book.refunds, [](const auto& refund) { return refund.first < 0; });
  }

  void add_charges(size_t c, int t) {
    const Contact& contact = data_.contacts[c];
    // Expected counts in thousandths, with a season (busy autumn, quiet spring festival).
    static constexpr std::array<int, 12> kSeason = {80, 70, 95, 100, 100, 95, 95, 100, 110, 115, 120, 120};
    const int64_t spread = random_.between(70, 130);
    // Thousandths of an invoice, e.g. weight 1000 in October with spread 100: 3700 × 115 / 100 =
    // 4255, so draw_count makes 4 invoices and a fifth with 255 chances in 1000.
    const int64_t invoices = int64_t{3700} * contact.weight / 1000 * kSeason[month_of(t) - 1] / 100 * spread / 100;
    // Weight 1000 gives 400, so one bill with 400 chances in 1000 and no season.
    const int64_t bills = int64_t{400} * contact.weight / 1000;
    const auto draw_count = [&](int64_t thousandths) {
      return thousandths / 1000 + (random_.between(0, 999) < thousandths % 1000 ? 1 : 0);
    };
    for (int64_t i = draw_count(invoices); i > 0; --i) {
      const int type = contact.customer ? doc_kind::kSalesInvoice : doc_kind::kPurchaseInvoice;
      const int d = add_document(c, type, 0, t, random_day(t), draw_status(t));
      add_invoice_lines(d, contact);
      Document& invoice = data_.documents[d];
      invoice.source_id = invoice.invoice_id = contact.customer ? ++sale_ids_ : ++purchase_ids_;
      invoice.number = next_number(contact.customer ? "XSFP" : "CGFP");
      invoice.explanation = contact.customer ? "销售货款" : "采购货款";
      add_payment_plan(d, contact);
      post(d);
      // Only checked charges can be settled, so unchecked ones never enter the open list.
      if (data_.documents[d].checked()) books_[c].open_charges.push_back(d);
    }
    for (int64_t i = draw_count(bills); i > 0; --i) {
      const int type = contact.customer ? doc_kind::kOtherReceivable : doc_kind::kOtherPayable;
      const int d = add_document(c, type, 0, t, random_day(t), draw_status(t));
      static constexpr std::array<int, 3> kMoney = {money_type::kFreight, money_type::kService, money_type::kOther};
      static constexpr std::array<const char*, 3> kWhy = {"运费", "服务费", "其他往来"};
      const size_t kind = random_.index(kMoney.size());
      // A fifth of a typical amount, cut to a multiple of 100, plus 100 so it is never zero.
      add_plain_line(d, typical_amount(contact, data_.documents[d].rate) / 5 / 100 * 100 + 100);
      Document& bill = data_.documents[d];
      bill.source_id = bill.rp_bill_id = ++arp_bill_ids_;
      bill.number = next_number(contact.customer ? "QTYS" : "QTYF");
      bill.money_type = kMoney[kind];
      bill.explanation = kWhy[kind];
      // Bills booked by the finance office carry no department or employee.
      if (random_.chance(200)) bill.department = bill.employee = 0;
      add_payment_plan(d, contact);
      post(d);
      if (data_.documents[d].checked()) books_[c].open_charges.push_back(d);
    }
  }

  void add_advance(size_t c, int t) {
    const Contact& contact = data_.contacts[c];
    // The chance grows with the weight and is capped at 200, e.g. weight 2000 gives 90.
    if (!random_.chance(static_cast<int>(std::min<int64_t>(200, int64_t{45} * contact.weight / 1000)))) return;
    const int d = add_document(c, contact.customer ? doc_kind::kReceipt : doc_kind::kPayment, 1, t, random_day(t),
                               draw_status(t));
    Document& advance = data_.documents[d];
    // Advances always use the contact's main employee, so settle() applies them only to charges
    // booked by that employee.
    advance.employee = contact.employee;
    advance.source_id = advance.bill_id = ++receive_bill_ids_;
    advance.number = next_number(contact.customer ? "YSK" : "YFK");
    advance.explanation = contact.customer ? "预收货款" : "预付货款";
    // One to three typical amounts, cut to a multiple of 100.
    const Cents amount_for = typical_amount(contact, advance.rate) * random_.between(100, 300) / 100 / 100 * 100;
    set_amount(d, amount_for, to_local(amount_for, advance.rate));
    post(d);
    if (!data_.documents[d].checked()) return;
    books_[c].open_credits.push_back(d);
    // A refund is scheduled one or two periods ahead; one falling after the last period is never
    // paid.
    if (random_.chance(200)) books_[c].refunds.emplace_back(t + static_cast<int>(random_.between(1, 2)), d);
  }

  // Pays what has fallen due, late by the contact's habit, one receipt or
  // payment per department and employee that booked the debts, dated when the
  // last of them became payable (never before the invoices it pays).
  void pay(size_t c, int t) {
    const Contact& contact = data_.contacts[c];
    Book& book = books_[c];
    // Each step of pay_delay delays payment by 20 days after the due date.
    const int late_days = contact.pay_delay * 20;
    std::map<std::pair<int, int>, Cents> due;
    std::map<std::pair<int, int>, Date> payable_on;
    for (const int d : book.open_charges) {
      const Document& charge = data_.documents[d];
      const Date payable = add_days(charge.due_date, late_days);
      // Charges become payable only by the last day of this period; later ones wait.
      if (last_day(t) < payable) continue;
      const std::pair<int, int> booked_by{charge.department, charge.employee};
      // Grouping by department and employee matches what settle() requires, so each receipt can
      // meet the charges it pays.
      due[booked_by] += charge.remain_for;
      payable_on[booked_by] = std::max(payable_on[booked_by], payable);
    }
    const bool in_trouble = contact.doubtful && t >= contact.trouble_from;
    const Date first_day{year_of(t), month_of(t), 1};
    for (const auto& [booked_by, due_for] : due) {
      // A group is paid this period only with chance(900), or chance(150) once a doubtful contact
      // is in trouble; the rest wait.
      if (due_for <= 0 || !random_.chance(in_trouble ? 150 : 900)) continue;
      Cents amount_for = due_for;
      if (in_trouble || random_.chance(contact.partial_pay)) {
        // Partial payments cover 40–95 percent, cut to a multiple of 100, at least 100.
        amount_for = std::max<Cents>(100, due_for * random_.between(40, 95) / 100 / 100 * 100);
      }
      if (random_.chance(30)) amount_for += random_.between(1, 50) * 10000;  // paid a little too much
      // Dated when the last debt became payable, or on the first of the month if that lies
      // earlier.
      const Date date = std::max(payable_on[booked_by], first_day);
      const int d =
          add_document(c, contact.customer ? doc_kind::kReceipt : doc_kind::kPayment, 0, t, date, draw_status(t));
      Document& receipt = data_.documents[d];
      receipt.department = booked_by.first;
      receipt.employee = booked_by.second;
      receipt.source_id = receipt.bill_id = ++receive_bill_ids_;
      receipt.number = next_number(contact.customer ? "SKD" : "FKD");
      receipt.explanation = contact.customer ? "收到货款" : "支付货款";
      set_amount(d, amount_for, to_local(amount_for, receipt.rate));
      post(d);
      if (!data_.documents[d].checked()) continue;
      // Most receipts are settled the day they arrive; the rest in a later period.
      if (random_.chance(880)) settle(c, d, data_.documents[d].date);
      // Overpayments and receipts not settled now remain open credits, taken up by
      // settle_open_credits in a later period.
      if (data_.documents[d].remain_for > 0) book.open_credits.push_back(d);
    }
  }

  // The order matters: refunds due now come first, the new charges are in place before older
  // credits are settled, and a new advance or receipt is settled only after that.
  void trade(size_t c, int t) {
    pay_refunds(c, t);
    add_charges(c, t);
    settle_open_credits(c, t);
    add_advance(c, t);
    pay(c, t);
  }

  // Doubtful customers' invoices open for half a year are written off.
  void write_off_bad_debts(int t) {
    for (size_t c = 0; c < data_.contacts.size(); ++c) {
      if (!data_.contacts[c].doubtful) continue;
      Book& book = books_[c];
      for (const int d : book.open_charges) {
        // A copy, not a reference: add_document below appends to data_.documents and may move its
        // elements.
        const Document invoice = data_.documents[d];
        const bool invoice_kind = invoice.type == doc_kind::kSalesInvoice ||
                                  invoice.type == doc_kind::kSalesInvoice + doc_kind::kInitialOffset;
        // Only sales invoices (taken over or not) with an open amount and at least six periods old
        // qualify; with t = 11, invoices up to period 5 and all taken-over ones.
        if (!invoice_kind || invoice.remain_for <= 0 || index_of(invoice) > t - 6) continue;
        const int l = add_document(c, doc_kind::kBadDebtLoss, 0, t, last_day(t), status::kChecked);
        Document& loss = data_.documents[l];
        loss.number = invoice.number;
        loss.invoice_id = invoice.invoice_id;
        loss.rp_bill_id = invoice.rp_bill_id;
        loss.beg_id = invoice.beg_id;
        loss.department = invoice.department;
        loss.employee = invoice.employee;
        // The loss takes the invoice's rate and its open local amount, so both settlement rows
        // clear their documents exactly, without a conversion difference.
        loss.rate = invoice.rate;
        loss.is_bad = true;
        loss.explanation = "坏账损失";
        set_amount(l, invoice.remain_for, invoice.remain);
        post(l);
        const int check_id = ++check_ids_;
        add_check(check_id, d, loss.date, invoice.remain_for, 0, "坏账核销", true);
        // The loss row takes its full amount, which add_check turns into the full local remain;
        // post() has already subtracted the loss from the balance.
        add_check(check_id, l, data_.documents[l].date, data_.documents[l].amount_for, 0, "坏账核销", true);
        data_.documents[d].is_bad = true;
        data_.bad_debts.push_back(BadDebt{static_cast<int>(data_.bad_debts.size()) + 1, d, l, data_.documents[l].date,
                                          data_.documents[l].amount, data_.documents[l].amount_for, 0});
      }
      // Written-off invoices now have no remain and leave the open list.
      std::erase_if(book.open_charges, [&](int d) { return data_.documents[d].remain_for <= 0; });
    }
  }

  // At the end of each quarter the local balance of a foreign-currency contact is
  // brought to the period's rate by an adjustment document without foreign
  // amount, booked once, as a document with its source bill: a rise as an other
  // receivable (payable) bill, a fall as a receipt (payment) bill, each of an
  // adjustment money type. Nothing is written into the adjustment tables
  // (t_rp_adjustRate, t_rp_adjustaccount): the ledgers read the documents and
  // their bills, and would count the adjustment a second time from those.
  void adjust_exchange_rates(int t) {
    for (size_t c = 0; c < data_.contacts.size(); ++c) {
      const Contact& contact = data_.contacts[c];
      if (contact.currency == 1) continue;
      const Book& book = books_[c];
      // The foreign balance at the period's rate minus the booked local balance; e.g. foreign
      // 100000 converting to 700000 against a booked 690000 gives a rise of 10000.
      const Cents difference = to_local(book.balance_for, rate(contact.currency, t)) - book.balance;
      if (difference == 0) continue;
      // A rise of a receivable is a charge (debit), of a payable a charge too (credit side).
      const bool rise = difference > 0;
      const int type = contact.customer ? (rise ? doc_kind::kOtherReceivable : doc_kind::kReceipt)
                                        : (rise ? doc_kind::kOtherPayable : doc_kind::kPayment);
      // Always checked and dated the period's last day, so it is booked in the period it adjusts.
      const int d = add_document(c, type, 0, t, last_day(t), status::kChecked);
      Document& adjustment = data_.documents[d];
      adjustment.rate = rate(contact.currency, t);
      adjustment.department = adjustment.employee = 0;
      adjustment.number = next_number("TH");
      adjustment.explanation = "期末调汇";
      adjustment.money_type = contact.customer
                                  ? (rise ? money_type::kAdjustReceivableDebit : money_type::kAdjustReceivableCredit)
                                  : (rise ? money_type::kAdjustPayableCredit : money_type::kAdjustPayableDebit);
      // Only a rise gets a document line, holding the local difference and no foreign amount; a
      // fall has no lines.
      if (rise) {
        adjustment.source_id = adjustment.rp_bill_id = ++arp_bill_ids_;
        DocumentLine line;
        line.entry_id = 1;
        line.amount = difference;
        adjustment.lines.push_back(line);
      } else {
        adjustment.source_id = adjustment.bill_id = ++receive_bill_ids_;
      }
      // The local amount is always positive; for a fall the receipt or payment type is subtracted
      // in post(), which lowers the balance by the difference.
      set_amount(d, 0, rise ? difference : -difference);
      post(d);
    }
  }

  // Each settlement of a document with plan lines takes from its plan lines,
  // the earliest due first: one check detail per plan line it touches.
  void add_check_details() {
    // Plans are pushed per document in instalment order, so each list here runs from the earliest
    // due date.
    std::vector<std::vector<size_t>> plans_of(data_.documents.size());
    for (size_t p = 0; p < data_.plans.size(); ++p) plans_of[data_.plans[p].document].push_back(p);
    std::vector<Cents> open(data_.plans.size()), open_for(data_.plans.size());
    for (size_t p = 0; p < data_.plans.size(); ++p) {
      open[p] = data_.plans[p].amount;
      open_for[p] = data_.plans[p].amount_for;
    }
    for (const CheckRow& check : data_.checks) {
      Cents left = check.amount, left_for = check.amount_for;
      const std::vector<size_t>& plans = plans_of[check.document];
      // Checks with nothing positive left, such as a refund's negative row, produce no detail;
      // documents without plan lines get none either.
      for (size_t i = 0; i < plans.size() && (left > 0 || left_for > 0); ++i) {
        const size_t p = plans[i];
        // The last plan line takes what is left, so that rounding between the
        // currencies never leaves a cent behind.
        const bool last = i + 1 == plans.size();
        // Earlier plan lines take at most their open amount, e.g. a check of 700 against lines of
        // 500 and 501 takes 500 and then 200.
        const Cents take_for = last ? left_for : std::clamp<Cents>(left_for, 0, open_for[p]);
        const Cents take = last ? left : std::clamp<Cents>(left, 0, open[p]);
        if (take == 0 && take_for == 0) continue;
        data_.check_details.push_back(CheckDetail{check.check_id, check.document, data_.plans[p].date, check.date,
                                                  open[p], open_for[p], open[p] - take, open_for[p] - take_for});
        open[p] -= take;
        open_for[p] -= take_for;
        left -= take;
        left_for -= take_for;
      }
    }
  }

  // Spreads the settled part of each document over its plan and its lines
  // (first lines first) and gives every checked document a voucher.
  void finish() {
    // What has been settled on each document in total, read from the remains that add_check
    // lowered.
    std::vector<Cents> settled_for(data_.documents.size()), settled(data_.documents.size());
    for (size_t d = 0; d < data_.documents.size(); ++d) {
      settled_for[d] = data_.documents[d].amount_for - data_.documents[d].remain_for;
      settled[d] = data_.documents[d].amount - data_.documents[d].remain;
    }
    // Takes as much of the settled amount as this line holds and returns what stays open on it; a
    // negative settled amount takes nothing.
    const auto spread = [](Cents& left, Cents amount) {
      const Cents take = std::clamp<Cents>(left, 0, amount);
      left -= take;
      return amount - take;
    };
    // Runs before the remains below are set; it works only from the check rows and the plan
    // amounts.
    add_check_details();
    {
      std::vector<Cents> left_for = settled_for, left = settled;
      for (PlanLine& line : data_.plans) {
        // Instalments are filled in order, e.g. settled 700 over 500 and 501 leaves 0 and 301
        // open.
        line.remain_for = spread(left_for[line.document], line.amount_for);
        line.remain = spread(left[line.document], line.amount);
      }
    }
    for (size_t d = 0; d < data_.documents.size(); ++d) {
      Cents left_for = settled_for[d], left = settled[d];
      for (DocumentLine& line : data_.documents[d].lines) {
        line.remain_for = spread(left_for, line.amount_for);
        line.remain = spread(left, line.amount);
      }
    }
    std::map<std::pair<int, int>, int> numbers;
    for (Document& document : data_.documents) {
      // Taken-over documents and unchecked ones get no voucher; voucher numbers restart at 1 in
      // each year and period.
      if (!document.checked() || document.is_init) continue;
      Voucher voucher;
      voucher.id = static_cast<int>(data_.vouchers.size()) + 1;
      voucher.number = ++numbers[{document.year, document.period}];
      voucher.date = document.date;
      voucher.year = document.year;
      voucher.period = document.period;
      voucher.account_id = document.account_id;
      if (document.type == doc_kind::kBadDebtLoss) {
        voucher.counter_account_id = kCreditLossAccount;
      } else if (document.money_type >= money_type::kAdjustReceivableDebit) {
        voucher.counter_account_id = kFinanceCostAccount;
      } else if (document.type == doc_kind::kSalesInvoice) {
        voucher.counter_account_id = kRevenueAccount;
      } else if (document.type == doc_kind::kPurchaseInvoice) {
        voucher.counter_account_id = kStockAccount;
      } else {
        voucher.counter_account_id = kBankAccount;
      }
      document.voucher_id = voucher.id;
      data_.vouchers.push_back(voucher);
    }
    // Each bad debt takes the voucher of its loss document, which is only set in the loop above.
    for (BadDebt& debt : data_.bad_debts) debt.voucher_id = data_.documents[debt.loss_document].voucher_id;
  }

  DemoData& data_;
  Random& random_;
  const int periods_;
  const int current_;
  std::vector<Book> books_;
  // Parallel to data_.documents; add_document appends to both.
  std::vector<size_t> contact_of_;        // by document index
  // Filled in the constructor; rate() adds one to the period index.
  std::vector<std::vector<Rate>> rates_;  // by currency id, then period index + 1
  // Counters behind next_number, one per prefix.
  std::map<std::string, int64_t> numbers_;
  // Running ids of settlements, taken-over documents and their lines, and the source bills of each
  // kind; each is raised before use, so the first id is 1.
  int check_ids_ = 0, beg_ids_ = 0, beg_entry_ids_ = 0, sale_ids_ = 0, purchase_ids_ = 0, arp_bill_ids_ = 0,
      receive_bill_ids_ = 0;
};

}  // namespace

// Runs the whole simulation once; the data is extended in place and the currencies' rates are
// overwritten.
void add_documents(DemoData& data, Random& random) { Simulation(data, random).run(); }

}  // namespace qomar::schema::demo
