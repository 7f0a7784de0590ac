#include "aging/stock/stock_age.h"

#include <vector>

#include "aging/common/aged_rows.h"
#include "aging/common/output.h"
#include "aging/stock/result.h"
#include "aging/stock/sql.h"
#include "frame/caption.h"
#include "frame/query.h"
#include "frame/temp_table.h"

namespace qomar::aging {

namespace {

std::vector<StockAgeRow> product_rows(const db::Rowset& rowset, const ContactAgeOptions& o, const BucketScheme& scheme,
                                      const std::string& language) {
  const frame::RowsetColumns c(rowset);
  std::vector<StockAgeRow> rows;
  BucketSums grand(scheme.count());
  frame::MoneyPair row_sum;
  int32_t previous_product = 0;
  int32_t previous_customer = 0;
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    const std::optional<std::size_t> bucket = scheme.classify(c.optional_date(i, "FRPDate"), o.date_to);
    if (!bucket) continue;
    const frame::MoneyPair amount = c.money_pair(i, "FRemainAmount", "FRemainAmountFor");
    grand.add(*bucket, amount);
    const int32_t product = c.integer(i, "FItemID");
    const int32_t customer = c.integer(i, "FCustomer");
    const bool new_product = rows.empty() || product != previous_product;
    if (new_product || customer != previous_customer) {
      if (!rows.empty()) rows.back().sum = row_sum;
      row_sum = {};
      StockAgeRow row;
      if (new_product) {
        row.name = c.text(i, "FName");
        row.number = c.text(i, "FNumber");
      }
      row.customer_name = c.text(i, "FCustName");
      row.customer_number = c.text(i, "FCustNumber");
      row.buckets = BucketSums(scheme.count()).cells();
      rows.push_back(std::move(row));
    }
    BucketCell& cell = rows.back().buckets[*bucket];
    cell.local = *cell.local + amount.local;
    cell.foreign = *cell.foreign + amount.foreign;
    row_sum += amount;
    previous_product = product;
    previous_customer = customer;
  }
  // The last row keeps its sums unless both are 0 (its foreign amount may
  // stand alone: the lines are chosen by their foreign amount).
  if (!rows.empty() && (!row_sum.local.is_zero() || !row_sum.foreign.is_zero())) rows.back().sum = row_sum;

  if (rows.size() > 1) {
    StockAgeRow total;
    total.name = frame::GetCaption("合计", language);
    total.sum = grand.sum();
    total.buckets = grand.cells();
    rows.push_back(std::move(total));
  }
  if (!rows.empty()) {
    StockAgeRow share;
    share.name = frame::GetCaption("占总额", language) + "(%)";
    const Currency hundred = Currency::from_integer(100);
    share.end_balance = {hundred, hundred};
    share.sum = frame::MoneyPair{hundred, hundred};
    share.buckets = share_cells(grand, o.scope.currency_id > 1);
    rows.push_back(std::move(share));
  }
  return rows;
}

}  // namespace

std::shared_ptr<Recordset> run_stock_age(const frame::ReportCall& call, bool arp, const ContactAgeOptions& o,
                                         const BucketScheme& scheme) {
  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  frame::DropTempTable(*cn, "#tempAr");
  cn->execute(settled_lines_sql(o));
  const db::Rowset rowset = frame::query_rows(*cn, open_lines_sql(call.ds(), o, arp));
  frame::DropTempTable(*cn, "#tempAr");
  cn->close();
  const AgingTable<StockAgeRow> table(stock_age_columns(), scheme.column_names());
  return deliver_rows(table, product_rows(rowset, o, scheme, call.language), nullptr);
}

}  // namespace qomar::aging
