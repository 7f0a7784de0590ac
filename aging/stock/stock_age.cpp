#include "aging/stock/stock_age.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "aging/common/aged_rows.h"
#include "aging/common/output.h"
#include "aging/stock/result.h"
#include "aging/stock/sql.h"
#include "frame/caption.h"
#include "frame/rowset_columns.h"
#include "frame/temp_table.h"

namespace qomar::aging {

namespace {

// The rows of the report, made from the open lines in product and customer
// order as they arrive, a chunk at a time: one row per product and customer,
// then the total and the share rows. A row is handed to `deliver` once the
// next one starts (its sums are final then), so only the current row is held.
class ProductRows {
 public:
  ProductRows(const ContactAgeOptions& o, const BucketScheme& scheme, std::function<void(const StockAgeRow&)> deliver)
      : o_(o), scheme_(scheme), grand_(scheme.count()), deliver_(std::move(deliver)) {}

  void add(const db::Rowset& chunk) {
    const frame::RowsetColumns c(chunk);
    for (std::size_t i = 0; i < chunk.rows.size(); ++i) {
      const std::optional<std::size_t> bucket = scheme_.classify(c.optional_date(i, "FRPDate"), o_.date_to);
      if (!bucket) continue;
      const frame::MoneyPair amount = c.money_pair(i, "FRemainAmount", "FRemainAmountFor");
      grand_.add(*bucket, amount);
      const int32_t product = c.integer(i, "FItemID");
      const int32_t customer = c.integer(i, "FCustomer");
      const bool new_product = !current_ || product != previous_product_;
      if (new_product || customer != previous_customer_) {
        if (current_) {
          current_->sum = row_sum_;
          deliver(*current_);
        }
        row_sum_ = {};
        StockAgeRow row;
        if (new_product) {
          row.name = c.text(i, "FName");
          row.number = c.text(i, "FNumber");
        }
        row.customer_name = c.text(i, "FCustName");
        row.customer_number = c.text(i, "FCustNumber");
        row.buckets = BucketSums(scheme_.count()).cells();
        current_ = std::move(row);
      }
      BucketCell& cell = current_->buckets[*bucket];
      cell.local = *cell.local + amount.local;
      cell.foreign = *cell.foreign + amount.foreign;
      row_sum_ += amount;
      previous_product_ = product;
      previous_customer_ = customer;
    }
  }

  void finish(const std::string& language) && {
    // The last row keeps its sums unless both are 0 (its foreign amount may
    // stand alone: the lines are chosen by their foreign amount).
    if (current_) {
      if (!row_sum_.local.is_zero() || !row_sum_.foreign.is_zero()) current_->sum = row_sum_;
      deliver(*current_);
      current_.reset();
    }
    if (delivered_ > 1) {
      StockAgeRow total;
      total.name = frame::GetCaption("合计", language);
      total.sum = grand_.sum();
      total.buckets = grand_.cells();
      deliver(total);
    }
    if (delivered_ > 0) {
      StockAgeRow share;
      share.name = frame::GetCaption("占总额", language) + "(%)";
      const Currency hundred = Currency::from_integer(100);
      share.end_balance = {hundred, hundred};
      share.sum = frame::MoneyPair{hundred, hundred};
      share.buckets = share_cells(grand_, o_.scope.currency_id > 1);
      deliver(share);
    }
  }

 private:
  void deliver(const StockAgeRow& row) {
    deliver_(row);
    ++delivered_;
  }

  const ContactAgeOptions& o_;
  const BucketScheme& scheme_;
  BucketSums grand_;
  std::function<void(const StockAgeRow&)> deliver_;
  std::optional<StockAgeRow> current_;  // the row of the current product and customer
  std::size_t delivered_ = 0;
  frame::MoneyPair row_sum_;
  int32_t previous_product_ = 0;
  int32_t previous_customer_ = 0;
};

}  // namespace

std::shared_ptr<Recordset> run_stock_age(const frame::ReportCall& call, bool arp, const ContactAgeOptions& o,
                                         const BucketScheme& scheme) {
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  frame::DropTempTable(*cn, "#tempAr");
  cn->execute(settled_lines_sql(o));
  // The open lines are read a chunk at a time: at a million documents their
  // rowset would outweigh the rows made of it many times over.
  const AgingTable<StockAgeRow> table(stock_age_columns(), scheme.column_names());
  RowDelivery<StockAgeRow> delivery(table, nullptr);
  ProductRows rows(o, scheme, [&delivery](const StockAgeRow& row) { delivery.add(row); });
  cn->query_chunks(open_lines_sql(call.ds(), o, arp), [&](const db::Rowset& chunk) { rows.add(chunk); });
  std::move(rows).finish(call.language);
  frame::DropTempTable(*cn, "#tempAr");
  cn->close();
  return delivery.finish();
}

}  // namespace qomar::aging
