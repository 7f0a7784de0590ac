/*
 * Turns the statement's rows into the rows of the bill aging, in two layouts. BillWalk ages each
 * statement row into a bucket with a signed amount and a group tag. It also keeps the grand and
 * group bucket sums and the last tag, so both layouts can emit a group subtotal when the tag
 * changes. bill_customer_rows builds a whole vector with one row per customer. BillDocumentRows
 * takes the rows chunk by chunk and hands finished rows to a callback; finish must come last to
 * close the subtotals, total and share row. Rows the scheme cannot age are skipped outright.
 */
#include "aging/bill/rows.h"

#include <cassert>
#include <optional>

#include "aging/bill/shares.h"
#include "aging/common/aged_rows.h"
#include "frame/caption.h"
#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"
#include "platform/text.h"
#include "schema/vocabulary.h"

namespace qomar::aging {

namespace dk = schema::doc_kind;

// arp picks the receivable or payable wording. The initial-balance kinds return shows_number
// false. For receipts and payments, an initial row or an advance `pre` gives the advance caption;
// a `pre` that is neither advance, refund nor ordinary gives an empty caption.
BillKindCaption bill_kind_caption(bool arp, int32_t type, int32_t pre, bool initial) {
  // The same 80 is tested as FType<>80 in the plan joins of sql.cpp and for class_type_id in
  // BillDocumentRows::add.
  constexpr int32_t kStockBill = 80;
  switch (type) {
    case dk::kOtherReceivable:
    case dk::kOtherPayable: return {arp ? "其他应收单" : "其他应付单", true};
    case kStockBill: return {arp ? "销售出库单" : "采购入库单", true};
    case dk::kSalesInvoice:
    case dk::kPurchaseInvoice: return {arp ? "销售发票" : "采购发票", true};
    case dk::kInitialOtherReceivable:
    case dk::kInitialOtherPayable: return {arp ? "其他应收单" : "其他应付单", false};
    case dk::kInitialSalesInvoice:
    case dk::kInitialPurchaseInvoice: return {arp ? "销售发票" : "采购发票", false};
    case dk::kReceipt:
    case dk::kPayment:
      if (initial || pre == schema::pre::kAdvance) return {arp ? "预收单" : "预付单", true};
      if (pre == schema::pre::kRefund) return {"退款单", true};
      if (pre == schema::pre::kOrdinary) return {arp ? "收款单" : "付款单", true};
      return {"", true};
    case dk::kInitialReceipt:
    case dk::kInitialPayment: return {arp ? "预收单" : "预付单", false};
    default: return {"", true};
  }
}

// The captions and the walk both layouts share. A named namespace, not an
// anonymous one: BillDocumentRows::State, declared in rows.h, holds a walk.
namespace bill_walk {

// Looked up once per walk, in the report language.
struct Captions {
  std::string other_tag;
  std::string empty_group;
  std::string customer_subtotal;
  std::string customer_subtotal_tag;
  std::string group_subtotal_tag;
  std::string total;
  std::string share;
  std::string share_tag;
};

// Initializers follow the field order of Captions. share is the only caption with text appended
// after lookup. The total caption also serves as the total row's tag in both layouts.
Captions captions_of(const std::string& language) {
  return {frame::GetCaption("其它", language),           frame::GetCaption("其他", language),
          frame::GetCaption("小计", language),           frame::GetCaption("客户小计", language),
          frame::GetCaption("地区小计", language),       frame::GetCaption("合计", language),
          frame::GetCaption("占总额", language) + "(%)", frame::GetCaption("总计", language)};
}

// What both layouts do for a row: its bucket, its signed amount (receipts
// and payments always negative), and the group breaks.
class BillWalk {
 public:
  // grand_ and group_ get one slot per scheme bucket, so the bucket indexes from age stay in
  // range. x_ is a reference, so the context must outlive the walk.
  explicit BillWalk(const BillRowContext& context)
      : x_(context),
        captions_(captions_of(context.language)),
        grand_(context.scheme.count()),
        group_(context.scheme.count()) {}

  // One aged statement row: its bucket index, its signed local and foreign amount, and its group
  // tag.
  struct Aged {
    std::size_t bucket;
    frame::MoneyPair amount;
    std::string tag;
  };

  // FRPDate is classified against date_aga. When the scheme gives no bucket, the callers skip the
  // row entirely: it is not counted, summed or grouped. The tag comes from sum_tag, which is given
  // the other_tag caption.
  std::optional<Aged> age(const frame::RowsetColumns& c, std::size_t i) const {
    const std::optional<std::size_t> bucket = x_.scheme.classify(c.optional_date(i, "FRPDate"), x_.o.date_aga);
    if (!bucket) return std::nullopt;
    return Aged{*bucket, signed_amount(c, i, true), sum_tag(c, i, captions_.other_tag)};
  }

  // True when a group subtotal is due before the row of `tag` (a change
  // from an empty tag counts too).
  bool group_changes(const std::string& tag) const {
    // counted_ keeps a subtotal from opening the report. With tags A, A, B, the only subtotal
    // comes before the B row.
    return x_.o.totals() && x_.o.sum_group != SumGroup::None && counted_ && tag != previous_tag_;
  }
  // A blank or whitespace-only tag is named with the empty_group caption.
  std::string closed_group_name() const { return trim(previous_tag_).empty() ? captions_.empty_group : previous_tag_; }
  // Callers must check group_changes, push the subtotal and clear group_ before add. add
  // overwrites previous_tag_ and sums into the new group.
  void add(const Aged& a) {
    grand_.add(a.bucket, a.amount);
    group_.add(a.bucket, a.amount);
    previous_tag_ = a.tag;
    counted_ = true;
  }

  const BillRowContext& x_;
  Captions captions_;
  BucketSums grand_;
  BucketSums group_;
  // Set by the first aged row. Both layouts also read it as "a detail row exists".
  bool counted_ = false;
  std::string previous_tag_;
};

}  // namespace bill_walk

using bill_walk::BillWalk;

namespace {

// value_or starts an empty cell at zero. A bucket no row reaches keeps its empty cell.
void add_to(BucketCells& cells, std::size_t bucket, frame::MoneyPair amount) {
  cells[bucket].local = cells[bucket].local.value_or(Currency()) + amount.local;
  cells[bucket].foreign = cells[bucket].foreign.value_or(Currency()) + amount.foreign;
}

struct Rate {
  Currency rate;
  std::string op;
};

// When the currency has no row, the rate is 1 with "*", which leaves the credit limit unchanged.
Rate report_rate(db::Connection& cn, int32_t currency) {
  const db::Rowset rows = frame::query_rows(
      cn, "select FExchangeRate,FOperator from t_currency where FCurrencyID=" + frame::sql_int(currency));
  if (rows.rows.empty()) return {Currency::from_integer(1), "*"};
  const frame::RowsetColumns c(rows);
  return {c.money(0, "FExchangeRate"), c.text(0, "FOperator")};
}

}  // namespace

// Customer breaks compare only with the previous customer. The rowset must therefore keep each
// customer's rows together inside each tag, as the SQL's ordering does.
std::vector<BillCustomerRow> bill_customer_rows(const db::Rowset& rowset, const BillRowContext& x) {
  BillWalk walk(x);
  std::vector<BillCustomerRow> rows;
  // Summary rows get zero credit days, and a zero credit limit only on the receivable side.
  const auto summary = [&](const std::string& name, const std::string& tag, int32_t sort, const BucketSums& sums) {
    BillCustomerRow row;
    row.customer_name = name;
    row.credit_days = 0;
    if (x.arp) row.credit_limit = Currency();
    row.sum = sums.sum();
    row.tag = tag;
    row.sum_sort = sort;
    row.amount_decimal = x.amount_decimal;
    row.buckets = sums.cells();
    return row;
  };
  std::optional<Rate> rate;
  // The rate is read only for receivables in a currency id above 1. Otherwise credit_limit_for
  // equals the limit.
  if (x.arp && x.o.currency_id > 1) rate = report_rate(*x.cn, x.o.currency_id);

  const frame::RowsetColumns c(rowset);
  int32_t previous_customer = 0;
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    const std::optional<BillWalk::Aged> a = walk.age(c, i);
    if (!a) continue;
    // The closed group's subtotal goes before the new row, so it follows that group's last
    // customer.
    if (walk.group_changes(a->tag)) {
      rows.push_back(summary(walk.closed_group_name(), walk.captions_.group_subtotal_tag,
                             bill_row::kGroupSubtotalOfCustomers, walk.group_));
      walk.group_.clear();
    }
    const int32_t customer = c.integer(i, "FCustomer");
    // previous_customer's starting 0 matters only after the first aged row, because counted_
    // covers the first one.
    if (!walk.counted_ || customer != previous_customer) {
      BillCustomerRow row;
      row.customer_name = c.text(i, "FName");
      row.customer_number = c.text(i, "FCustomerNumber");
      row.credit_days = c.integer(i, "FmaxDebtDays");
      if (x.arp) {
        const Currency limit = c.money(i, "FMaxDebtAmount");
        row.credit_limit = limit;
        // With "*" the limit is divided, otherwise multiplied. Example: a limit of 1000 at rate 8
        // gives 125 with "*" and 8000 with any other operator.
        row.credit_limit_for = !rate ? limit : rate->op == "*" ? limit / rate->rate : limit * rate->rate;
      }
      row.customer_id = customer;
      row.amount_decimal = x.amount_decimal;
      row.buckets = BucketSums(x.scheme.count()).cells();
      rows.push_back(std::move(row));
    }
    // rows.back() is the current customer's row, since a new customer's row is always appended
    // before its amounts.
    add_to(rows.back().buckets, a->bucket, a->amount);
    rows.back().sum += a->amount;
    walk.add(*a);
    previous_customer = customer;
  }
  // Without totals, only the customer rows come back.
  if (!x.o.totals()) return rows;
  // This tests the input rowset, not counted_. A rowset whose rows all fail to age still gets one
  // zero subtotal named with the empty-group caption.
  if (x.o.sum_group != SumGroup::None && !rowset.rows.empty()) {
    rows.push_back(summary(walk.closed_group_name(), walk.captions_.group_subtotal_tag,
                           bill_row::kGroupSubtotalOfCustomers, walk.group_));
  }
  // Subtotals count toward the size. One customer and no grouping gives no total; one customer
  // with grouping gives a customer row plus a subtotal, so a total follows.
  if (rows.size() > 1)
    rows.push_back(summary(walk.captions_.total, walk.captions_.total, bill_row::kTotal, walk.grand_));
  // The share row reads 100 in both sum columns with two decimals, and its buckets come from
  // bill_share_cells over the grand sums.
  if (!rows.empty()) {
    BillCustomerRow share = summary(walk.captions_.share, walk.captions_.share_tag, bill_row::kShare, walk.grand_);
    const Currency hundred = Currency::from_integer(100);
    share.end_balance = share.sum = {hundred, hundred};
    share.amount_decimal = 2;
    share.buckets = bill_share_cells(walk.grand_, x.o.currency_id, x.scheme);
    rows.push_back(std::move(share));
  }
  return rows;
}

// What the document layout carries from one chunk of rows to the next.
struct BillDocumentRows::State {
  State(const BillRowContext& context, std::function<void(const BillDocumentRow&)> deliver)
      : x(context), walk(context), customer_sums(context.scheme.count()), deliver(std::move(deliver)) {}

  // Like the customer layout's summary, without the credit fields.
  BillDocumentRow summary(const std::string& name, const std::string& tag, int32_t sort, const BucketSums& sums) const {
    BillDocumentRow row;
    row.customer_name = name;
    row.sum = sums.sum();
    row.tag = tag;
    row.sum_sort = sort;
    row.amount_decimal = x.amount_decimal;
    row.buckets = sums.cells();
    return row;
  }

  // Only the current document's row still changes: a new document makes
  // every row before it final.
  void push_document(BillDocumentRow row) {
    // Delivering first keeps held.front() always the current document's row. The subtotals pushed
    // just before this row belong to the rows before it and go out now.
    deliver_held();
    held.push_back(std::move(row));
  }
  // Appended behind the current document's row and delivered together with it.
  void push(BillDocumentRow row) { held.push_back(std::move(row)); }
  void deliver_held() {
    for (const BillDocumentRow& row : held) deliver(row);
    // delivered keeps the running count, so row_count still counts rows already handed on.
    delivered += held.size();
    held.clear();
  }
  std::size_t row_count() const { return delivered + held.size(); }

  const BillRowContext& x;
  BillWalk walk;
  BucketSums customer_sums;
  std::function<void(const BillDocumentRow&)> deliver;
  std::vector<BillDocumentRow> held;  // the current document's row first, then the rows after it
  std::size_t delivered = 0;
  // A document is identified by customer, type and number together.
  int32_t previous_customer = 0;
  int32_t previous_type = 0;
  std::string previous_number;
  bool any_row = false;  // a statement row arrived, aged or not
};

// The context is held by reference in State, so it must outlive this object.
BillDocumentRows::BillDocumentRows(const BillRowContext& context, std::function<void(const BillDocumentRow&)> deliver)
    : s_(std::make_unique<State>(context, std::move(deliver))) {}

BillDocumentRows::~BillDocumentRows() = default;

// Because State persists between calls, a document whose rows straddle two chunks still sums into
// one row. The chunks must continue the same order.
void BillDocumentRows::add(const db::Rowset& chunk) {
  State& s = *s_;
  const BillRowContext& x = s.x;
  BillWalk& walk = s.walk;
  const frame::RowsetColumns c(chunk);
  // Set for any non-empty chunk, even one where no row ages. finish uses it for the closing group
  // subtotal.
  if (!chunk.rows.empty()) s.any_row = true;
  for (std::size_t i = 0; i < chunk.rows.size(); ++i) {
    const std::optional<BillWalk::Aged> a = walk.age(c, i);
    if (!a) continue;
    const int32_t customer = c.integer(i, "FCustomer");
    const bool new_customer = !walk.counted_ || customer != s.previous_customer;
    // The customer subtotal is pushed before any group subtotal. Both land behind the previous
    // document's row, ahead of the new one.
    if (x.o.totals() && walk.counted_ && new_customer) {
      s.push(s.summary(walk.captions_.customer_subtotal, walk.captions_.customer_subtotal_tag,
                       bill_row::kCustomerSubtotal, s.customer_sums));
      s.customer_sums.clear();
    }
    if (walk.group_changes(a->tag)) {
      s.push(s.summary(walk.closed_group_name(), walk.captions_.group_subtotal_tag, bill_row::kGroupSubtotalOfDocuments,
                       walk.group_));
      walk.group_.clear();
    }
    // This comes after the clear, so a new customer's sums begin with this row.
    s.customer_sums.add(a->bucket, a->amount);
    const int32_t type = c.integer(i, "FType");
    const std::string number = c.text(i, "FNumber");
    // Consecutive rows with the same customer, type and number fold into one row, for example
    // several plan lines of one document.
    if (new_customer || type != s.previous_type || number != s.previous_number) {
      const BillKindCaption kind = bill_kind_caption(x.arp, type, c.integer(i, "FPre"), c.integer(i, "FIsinit") == 1);
      BillDocumentRow row;
      row.date = c.optional_date(i, "FDate");
      row.finc_date = c.optional_date(i, "FFincDate");
      // An empty caption skips GetCaption.
      row.name = kind.caption.empty() ? "" : frame::GetCaption(kind.caption, x.language);
      // Initial-balance kinds leave the number blank.
      row.number = kind.shows_number ? number : "";
      row.customer_name = c.text(i, "FCustomerName");
      row.customer_number = c.text(i, "FCustomerNumber");
      row.department_name = c.text(i, "FDepartmentName");
      row.department_number = c.text(i, "FDepartmentNumber");
      row.employee_name = c.text(i, "FEmployeeName");
      row.employee_number = c.text(i, "FEmployeeNumber");
      row.explanation = c.text(i, "FExplanation");
      row.tran_type = c.integer(i, "FClassTypeID");
      // class_type_id copies FClassTypeID except on type-80 rows, which get 0.
      row.class_type_id = type == 80 ? 0 : row.tran_type;
      row.inter_id = c.integer(i, "FInterID");
      row.amount_decimal = x.amount_decimal;
      row.buckets = BucketSums(x.scheme.count()).cells();
      s.push_document(std::move(row));
    }
    // Any aged row with a new customer pushes a document row, so held is never empty here.
    assert(!s.held.empty());
    // Subtotals only ever append behind the front, so the front is the current document.
    BillDocumentRow& document = s.held.front();
    add_to(document.buckets, a->bucket, a->amount);
    document.sum += a->amount;
    walk.add(*a);
    s.previous_customer = customer;
    s.previous_type = type;
    s.previous_number = number;
  }
}

// Rvalue-qualified, so it is called on a moved object as the last use. Without totals it only
// delivers what is held.
void BillDocumentRows::finish() && {
  State& s = *s_;
  const BillRowContext& x = s.x;
  BillWalk& walk = s.walk;
  if (x.o.totals()) {
    // The last customer's subtotal is pushed only if any row aged.
    if (walk.counted_) {
      s.push(s.summary(walk.captions_.customer_subtotal, walk.captions_.customer_subtotal_tag,
                       bill_row::kCustomerSubtotal, s.customer_sums));
    }
    if (x.o.sum_group != SumGroup::None && s.any_row) {
      s.push(s.summary(walk.closed_group_name(), walk.captions_.group_subtotal_tag, bill_row::kGroupSubtotalOfDocuments,
                       walk.group_));
    }
    // row_count includes delivered rows. A report with one document row and nothing else therefore
    // gets no total.
    if (s.row_count() > 1) s.push(s.summary(walk.captions_.total, walk.captions_.total, bill_row::kTotal, walk.grand_));
    if (s.row_count() > 0) {
      BillDocumentRow share = s.summary(walk.captions_.share, walk.captions_.share_tag, bill_row::kShare, walk.grand_);
      const Currency hundred = Currency::from_integer(100);
      share.end_balance = share.sum = {hundred, hundred};
      share.amount_decimal = 2;
      share.buckets = bill_share_cells(walk.grand_, x.o.currency_id, x.scheme);
      s.push(std::move(share));
    }
  }
  // Everything left, including the share row, goes to deliver here.
  s.deliver_held();
}

}  // namespace qomar::aging
