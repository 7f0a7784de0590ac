/*
 * Builds the customer layout. It queries the open documents, either the current remaining amounts
 * or the amounts open at the report date, as current_balance chooses. Each row then goes in query
 * order through CustomerRows, and the result is delivered either to the caller or into the group
 * target. CustomerRows depends on that order, which is by tag and then customer: a customer change
 * starts a new row, and a tag change closes a subtotal. The grand and group BucketSums accumulate
 * alongside. The connection stays open throughout, because each new customer row queries its
 * credit limit through it.
 */
#include "aging/customer/customer_age.h"

#include <optional>
#include <vector>

#include "aging/common/aged_rows.h"
#include "aging/common/open_documents.h"
#include "aging/common/output.h"
#include "aging/customer/credit_limit.h"
#include "aging/customer/result.h"
#include "aging/customer/sql.h"
#include "frame/caption.h"
#include "platform/text.h"

namespace qomar::aging {

namespace {

struct Captions {
  std::string other_tag;    // "其它": the tag "*"
  std::string empty_group;  // "其他": the subtotal of an empty tag
  std::string total;
  std::string share;
  std::string subtotal_tag;
  std::string share_tag;
};

Captions captions_of(const std::string& language) {
  return {frame::GetCaption("其它", language),     frame::GetCaption("其他", language),
          frame::GetCaption("合计", language),     frame::GetCaption("占总额", language) + "(%)",
          frame::GetCaption("地区小计", language), frame::GetCaption("总计", language)};
}

// Walks the statement's rows in order and writes the customer, subtotal,
// total and share rows.
class CustomerRows {
 public:
  CustomerRows(const ContactAgeOptions& o, bool arp, const BucketScheme& scheme, Captions captions, db::Connection& cn)
      : o_(o),
        arp_(arp),
        scheme_(scheme),
        captions_(std::move(captions)),
        cn_(cn),
        grand_(scheme.count()),
        group_(scheme.count()) {}

  void add(const frame::RowsetColumns& c, std::size_t i) {
    // A row that classify places in no bucket is dropped entirely. It adds to no customer,
    // subtotal or total, and it starts no customer row.
    const std::optional<std::size_t> bucket = scheme_.classify(c.optional_date(i, "FRPDate"), o_.date_to);
    if (!bucket) return;
    const frame::MoneyPair amount = signed_amount(c, i, o_.all);
    const std::string tag = sum_tag(c, i, captions_.other_tag);
    // A change from an empty tag closes its group too, so those customers
    // get a subtotal of their own.
    if (o_.totals() && o_.sum_group != SumGroup::None && counted_ && tag != previous_tag_) close_group();
    // The sums are added after any close, so the row counts in the group its new tag opens.
    grand_.add(*bucket, amount);
    group_.add(*bucket, amount);

    const int32_t customer = c.integer(i, "FCustomer");
    // Because rows are only compared with the previous one, a customer appearing in two separate
    // runs of the rowset would get two rows.
    if (!counted_ || customer != previous_customer_) {
      rows_.push_back(customer_row(c, i, customer));
    }
    CustomerAgeRow& row = rows_.back();
    row.buckets[*bucket].local = *row.buckets[*bucket].local + amount.local;
    row.buckets[*bucket].foreign = *row.buckets[*bucket].foreign + amount.foreign;
    row.sum += amount;
    previous_customer_ = customer;
    previous_tag_ = tag;
    counted_ = true;
  }

  std::vector<CustomerAgeRow> finish(bool had_rows, bool at_date) {
    // Per-branch lines of a group get customer rows only, with no subtotal, total or share row.
    if (!o_.totals()) return std::move(rows_);
    // Closes the last group, which no tag change has closed.
    if (o_.sum_group != SumGroup::None && had_rows) close_group();
    // The row count includes subtotal rows. For example, one customer with one subtotal makes 2
    // rows, so a total is still added.
    if (rows_.size() > 1) {
      CustomerAgeRow total = summary_row(captions_.total, captions_.total, grand_);
      rows_.push_back(std::move(total));
    }
    // The share row follows whenever at least one row exists, even when no total was added.
    if (!rows_.empty()) rows_.push_back(share_row(at_date));
    return std::move(rows_);
  }

 private:
  CustomerAgeRow customer_row(const frame::RowsetColumns& c, std::size_t i, int32_t customer) {
    CustomerAgeRow row;
    row.name = c.text(i, "FName");
    row.number = c.text(i, "FCustomerNumber");
    row.credit_days = c.integer(i, "FmaxDebtDays");
    row.tag = "";
    // The cells are sized to the scheme, so the bucket index from classify can address them.
    row.buckets = BucketSums(scheme_.count()).cells();
    // Credit-limit columns are filled only for receivables; for payables they stay empty.
    if (arp_) {
      const CreditLimit limit = credit_limit(cn_, customer, c.money(i, "FMaxDebtAmount"), o_.scope.currency_id,
                                             {c.money(i, "FExchangeRate"), c.text(i, "FOperator")});
      row.credit_limit = limit.local;
      row.credit_limit_for = limit.in_report;
    }
    return row;
  }

  CustomerAgeRow summary_row(const std::string& name, const std::string& tag, const BucketSums& sums) const {
    CustomerAgeRow row;
    row.name = name;
    row.number = "";
    row.credit_days = 0;
    if (arp_) row.credit_limit = Currency();
    row.sum = sums.sum();
    row.tag = tag;
    row.buckets = sums.cells();
    return row;
  }

  void close_group() {
    // A tag that is empty after trimming gets the empty_group caption as its subtotal name.
    const std::string name = trim(previous_tag_).empty() ? captions_.empty_group : previous_tag_;
    rows_.push_back(summary_row(name, captions_.subtotal_tag, group_));
    group_.clear();
  }

  CustomerAgeRow share_row(bool at_date) const {
    CustomerAgeRow row;
    row.name = captions_.share;
    row.number = "";
    const Currency hundred = Currency::from_integer(100);
    row.end_balance = {hundred, hundred};
    row.sum = {hundred, hundred};
    row.tag = captions_.share_tag;
    // The two procedures differ in which credit column the share row blanks.
    if (at_date) {
      row.credit_limit = Currency();
      if (arp_) row.credit_days = 0;
    } else {
      row.credit_days = 0;
      if (arp_) row.credit_limit = Currency();
    }
    // Any report currency id above 1 asks share_cells for foreign cells, since ids 0 and 1 mean
    // local.
    row.buckets = share_cells(grand_, o_.scope.currency_id > 1);
    return row;
  }

  const ContactAgeOptions& o_;
  bool arp_;
  const BucketScheme& scheme_;
  Captions captions_;
  db::Connection& cn_;
  BucketSums grand_;
  BucketSums group_;
  std::vector<CustomerAgeRow> rows_;
  bool counted_ = false;
  int32_t previous_customer_ = 0;
  std::string previous_tag_;
};

}  // namespace

std::shared_ptr<Recordset> run_customer_age(const frame::ReportCall& call, bool arp, const ContactAgeOptions& o,
                                            const BucketScheme& scheme) {
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  const db::Rowset rowset = query_open_documents(*cn, call.ds(), o, arp, customer_current_sql, customer_at_date_sql);

  CustomerRows rows(o, arp, scheme, captions_of(call.language), *cn);
  const frame::RowsetColumns columns(rowset);
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) rows.add(columns, i);
  // at_date is the opposite of current_balance, matching the statement query_open_documents chose.
  const std::vector<CustomerAgeRow> result = rows.finish(!rowset.rows.empty(), !o.current_balance);
  // The connection is closed only after finish, because customer_row reads t_credit and t_currency
  // through it while rows are added.
  cn->close();

  const AgingTable<CustomerAgeRow> table(customer_age_columns(), scheme.column_names());
  const std::optional<GroupTarget> group = group_target(o);
  // Without a group target the rows are delivered to the caller.
  return deliver_rows(table, result, group ? &*group : nullptr);
}

}  // namespace qomar::aging
