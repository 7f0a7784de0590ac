/*
 * Builds the document layout of the contact aging. run_document_age reads the open documents, then
 * passes each row, in statement order, to DocumentRows. DocumentRows merges the consecutive rows
 * of one document into one row. When totals are on, it also inserts customer and group subtotals
 * whenever the customer or the sum tag changes. finish then adds the total and share rows, and
 * deliver_rows sends everything out.
 */
#include "aging/document/document_age.h"

#include <optional>
#include <vector>

#include "aging/common/aged_rows.h"
#include "aging/common/open_documents.h"
#include "aging/common/output.h"
#include "aging/document/result.h"
#include "aging/document/sql.h"
#include "frame/caption.h"
#include "platform/text.h"
#include "schema/vocabulary.h"

namespace qomar::aging {

namespace dk = schema::doc_kind;

// Initial-balance types are the ordinary type plus kInitialOffset, so the switch folds both onto
// one case and `initial` sets the number flag. For receipts and payments, an initial entry is
// always an advance with no number. Otherwise FPre picks the caption, and an unknown FPre or type
// gives an empty caption that still shows its number.
DocumentKindCaption document_kind_caption(bool arp, int32_t type, int32_t pre) {
  const bool initial = dk::is_initial(type);
  switch (initial ? type - dk::kInitialOffset : type) {
    case dk::kOtherReceivable:
    case dk::kOtherPayable: return {arp ? "其他应收单" : "其他应付单", !initial};
    case dk::kSalesInvoice:
    case dk::kPurchaseInvoice: return {arp ? "销售发票" : "采购发票", !initial};
    case dk::kReceipt:
    case dk::kPayment:
      if (initial) return {arp ? "预收单" : "预付单", false};
      if (pre == schema::pre::kRefund) return {"退款单", true};
      if (pre == schema::pre::kOrdinary) return {arp ? "收款单" : "付款单", true};
      if (pre == schema::pre::kAdvance) return {arp ? "预收单" : "预付单", true};
      return {"", true};
    default: return {"", true};
  }
}

namespace {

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

// The braces fill Captions in member order, so these eight captions must keep the order of its
// fields.
Captions captions_of(const std::string& language) {
  return {frame::GetCaption("其它", language),           frame::GetCaption("其他", language),
          frame::GetCaption("小计", language),           frame::GetCaption("客户小计", language),
          frame::GetCaption("地区小计", language),       frame::GetCaption("合计", language),
          frame::GetCaption("占总额", language) + "(%)", frame::GetCaption("总计", language)};
}

class DocumentRows {
 public:
  DocumentRows(const ContactAgeOptions& o, bool arp, const BucketScheme& scheme, Captions captions,
               std::string language)
      : o_(o),
        arp_(arp),
        scheme_(scheme),
        captions_(std::move(captions)),
        language_(std::move(language)),
        grand_(scheme.count()),
        group_(scheme.count()),
        customer_(scheme.count()) {}

  // Depends on the statement's order. A row whose date falls in no bucket returns before any state
  // changes, so it neither splits a document nor closes a customer or group. The customer subtotal
  // is pushed before the group subtotal, so when both change at one row the customer closes first.
  void add(const frame::RowsetColumns& c, std::size_t i) {
    const std::optional<std::size_t> bucket = scheme_.classify(c.optional_date(i, "FRPDate"), o_.date_to);
    if (!bucket) return;
    const frame::MoneyPair amount = signed_amount(c, i, o_.all);
    const int32_t customer = c.integer(i, "FCustomer");
    const bool new_customer = !counted_ || customer != previous_customer_;
    if (o_.totals() && counted_ && new_customer) {
      rows_.push_back(summary_row(captions_.customer_subtotal, captions_.customer_subtotal_tag, customer_));
      customer_.clear();
    }
    const std::string tag = sum_tag(c, i, captions_.other_tag);
    // A change from an empty tag closes its group too.
    if (o_.totals() && o_.sum_group != SumGroup::None && counted_ && tag != previous_tag_) close_group();
    // Each counted amount feeds all three sums. customer_ and group_ are cleared when their
    // subtotal is pushed; grand_ never is.
    grand_.add(*bucket, amount);
    group_.add(*bucket, amount);
    customer_.add(*bucket, amount);

    const int32_t type = c.integer(i, "FType");
    const std::string number = c.text(i, "FNumber");
    // A new customer always starts a new row, even with the same kind and number.
    if (new_customer || type != previous_type_ || number != previous_number_) {
      rows_.push_back(document_row(c, i, type, number));
      last_document_ = rows_.size() - 1;
    }
    DocumentAgeRow& row = rows_[last_document_];
    row.buckets[*bucket].local = *row.buckets[*bucket].local + amount.local;
    row.buckets[*bucket].foreign = *row.buckets[*bucket].foreign + amount.foreign;
    row.sum += amount;
    previous_customer_ = customer;
    previous_type_ = type;
    previous_number_ = number;
    previous_tag_ = tag;
    counted_ = true;
  }

  // Without totals, only the document rows go out. Otherwise the last customer and group are
  // closed here, because add only closes one when the next begins. The total needs at least two
  // rows, e.g. one document plus its customer subtotal; the share row follows whenever any row
  // exists.
  std::vector<DocumentAgeRow> finish(bool had_rows) {
    if (!o_.totals()) return std::move(rows_);
    if (counted_) rows_.push_back(summary_row(captions_.customer_subtotal, captions_.customer_subtotal_tag, customer_));
    if (o_.sum_group != SumGroup::None && had_rows) close_group();
    if (rows_.size() > 1) rows_.push_back(summary_row(captions_.total, captions_.total, grand_));
    if (!rows_.empty()) {
      DocumentAgeRow share = summary_row(captions_.share, captions_.share_tag, grand_);
      const Currency hundred = Currency::from_integer(100);
      share.end_balance = {hundred, hundred};
      share.sum = {hundred, hundred};
      // The share row holds 100 in its money columns and each bucket's share of grand_.
      // share_cells is told whether a currency id above 1 was chosen.
      share.buckets = share_cells(grand_, o_.scope.currency_id > 1);
      rows_.push_back(std::move(share));
    }
    return std::move(rows_);
  }

 private:
  DocumentAgeRow document_row(const frame::RowsetColumns& c, std::size_t i, int32_t type,
                              const std::string& number) const {
    const DocumentKindCaption kind = document_kind_caption(arp_, type, c.integer(i, "FPre"));
    DocumentAgeRow row;
    row.date = c.optional_date(i, "FDate");
    row.name = kind.caption.empty() ? "" : frame::GetCaption(kind.caption, language_);
    row.number = kind.shows_number ? number : "";
    row.customer_name = c.text(i, "FCustomerName");
    row.contract_no = c.text(i, "FContractNo");
    row.explanation = c.text(i, "FExplanation");
    row.buckets = BucketSums(scheme_.count()).cells();
    return row;
  }

  // Subtotal, total and share rows carry only a caption in customer_name, a tag, the sum and the
  // cells.
  static DocumentAgeRow summary_row(const std::string& customer_name, const std::string& tag, const BucketSums& sums) {
    DocumentAgeRow row;
    row.customer_name = customer_name;
    row.sum = sums.sum();
    row.tag = tag;
    row.buckets = sums.cells();
    return row;
  }

  void close_group() {
    // A tag that is blank or only spaces takes the empty_group caption as its name.
    const std::string name = trim(previous_tag_).empty() ? captions_.empty_group : previous_tag_;
    rows_.push_back(summary_row(name, captions_.group_subtotal_tag, group_));
    group_.clear();
  }

  const ContactAgeOptions& o_;
  bool arp_;
  const BucketScheme& scheme_;
  Captions captions_;
  std::string language_;
  BucketSums grand_;
  BucketSums group_;
  BucketSums customer_;
  std::vector<DocumentAgeRow> rows_;
  // An index, unlike a reference, stays valid when later push_backs reallocate rows_.
  std::size_t last_document_ = 0;
  bool counted_ = false;
  int32_t previous_customer_ = 0;
  int32_t previous_type_ = 0;
  std::string previous_number_;
  std::string previous_tag_;
};

}  // namespace

std::shared_ptr<Recordset> run_document_age(const frame::ReportCall& call, bool arp, const ContactAgeOptions& o,
                                            const BucketScheme& scheme) {
  // The connection is closed once the rowset is read; the rows are then built in memory.
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  const db::Rowset rowset = query_open_documents(*cn, call.ds(), o, arp, document_current_sql, document_at_date_sql);
  cn->close();

  DocumentRows rows(o, arp, scheme, captions_of(call.language), call.language);
  const frame::RowsetColumns columns(rowset);
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) rows.add(columns, i);
  const AgingTable<DocumentAgeRow> table(document_age_columns(), scheme.column_names());
  const std::optional<GroupTarget> group = group_target(o);
  return deliver_rows(table, rows.finish(!rowset.rows.empty()), group ? &*group : nullptr);
}

}  // namespace qomar::aging
