#include "aging/stock/stock_age.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "aging/common/aged_rows.h"
#include "aging/common/output.h"
#include "aging/stock/result.h"
#include "aging/stock/sql.h"
#include "frame/caption.h"
#include "frame/rowset_columns.h"
#include "frame/temp_table.h"
#include "platform/db/collation.h"

namespace qomar::aging {

namespace {

// The rows of the report: one per product and customer, summed from the open
// lines as they arrive a chunk at a time, in no order; then, in product and
// customer order, the total and the share rows. Only the sums per product and
// customer are held, never the lines: ordering the lines in the statement
// held every line in SQLite's sorter and sorted them all, where the rows are
// several times fewer.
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
      const auto [found, added] = index_.try_emplace(key(product, customer), groups_.size());
      if (added) {
        groups_.push_back({.product = product,
                           .customer = customer,
                           .name = c.optional_text(i, "FName"),
                           .number = c.optional_text(i, "FNumber"),
                           .customer_name = c.text(i, "FCustName"),
                           .customer_number = c.text(i, "FCustNumber"),
                           .buckets = BucketSums(scheme_.count()).cells()});
      }
      Group& group = groups_[found->second];
      BucketCell& cell = group.buckets[*bucket];
      cell.local = *cell.local + amount.local;
      cell.foreign = *cell.foreign + amount.foreign;
      group.sum += amount;
    }
  }

  void finish(const std::string& language) && {
    index_.clear();
    std::sort(groups_.begin(), groups_.end(), [this](const Group& a, const Group& b) { return before(a, b); });
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      Group& group = groups_[g];
      StockAgeRow row;
      // A product's name and number on its first row only.
      if (g == 0 || group.product != groups_[g - 1].product) {
        row.name = group.name.value_or("");
        row.number = group.number.value_or("");
      }
      row.customer_name = std::move(group.customer_name);
      row.customer_number = std::move(group.customer_number);
      row.buckets = std::move(group.buckets);
      // The last row keeps its sums unless both are 0 (its foreign amount may
      // stand alone: the lines are chosen by their foreign amount).
      const bool last = g + 1 == groups_.size();
      if (!last || !group.sum.local.is_zero() || !group.sum.foreign.is_zero()) row.sum = group.sum;
      deliver(row);
    }
    groups_.clear();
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
  // The open lines of one product and customer.
  struct Group {
    int32_t product = 0;
    int32_t customer = 0;
    std::optional<std::string> name;  // the product's; Null sorts first
    std::optional<std::string> number;
    std::string customer_name;
    std::string customer_number;
    BucketCells buckets;
    frame::MoneyPair sum;
  };

  static uint64_t key(int32_t product, int32_t customer) {
    return (uint64_t{static_cast<uint32_t>(product)} << 32) | static_cast<uint32_t>(customer);
  }

  // Text in the order of the database's collation, Null first.
  static int compare(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return a ? 1 : b ? -1 : 0;
    return db::compare_text(*a, *b);
  }

  // The order of the rows: by product name (unless sorting by number), number
  // and customer id; the product id keeps products of one name and number
  // apart.
  bool before(const Group& a, const Group& b) const {
    if (o_.sort_by_name) {
      if (const int by_name = compare(a.name, b.name); by_name != 0) return by_name < 0;
    }
    if (const int by_number = compare(a.number, b.number); by_number != 0) return by_number < 0;
    if (a.customer != b.customer) return a.customer < b.customer;
    return a.product < b.product;
  }

  void deliver(const StockAgeRow& row) {
    deliver_(row);
    ++delivered_;
  }

  const ContactAgeOptions& o_;
  const BucketScheme& scheme_;
  BucketSums grand_;
  std::function<void(const StockAgeRow&)> deliver_;
  std::vector<Group> groups_;                        // in the order of their first line
  std::unordered_map<uint64_t, std::size_t> index_;  // product and customer -> groups_
  std::size_t delivered_ = 0;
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
