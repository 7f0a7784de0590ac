// NewLedger.GetContactAge by product: one row per product and customer, the
// open amount of each invoice line after its settlements up to the report
// date, and the lines of initial balances.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "aging/contact_age/contact_age.h"
#include "aging/stock/result.h"
#include "schema/vocabulary.h"
#include "tests/aging/aging_fixture.h"

namespace qomar::aging {

namespace doc_kind = qomar::schema::doc_kind;

using Row = StockAgeRow;

inline std::ostream& operator<<(std::ostream& os, const Row& row) {
  stock_age_columns().print(os, row);
  os << " buckets:";
  for (const BucketCell& c : row.buckets) {
    os << " " << (c.local ? c.local->to_string() : "Null") << "/" << (c.foreign ? c.foreign->to_string() : "Null");
  }
  return os;
}

namespace {

Row line_row(const std::string& product, const std::string& product_number, const std::string& customer,
             const std::string& customer_number, MoneyPair sum, BucketCells buckets) {
  return {.name = product,
          .number = product_number,
          .customer_name = customer,
          .customer_number = customer_number,
          .sum = sum,
          .buckets = std::move(buckets)};
}
Row total(MoneyPair sum, BucketCells buckets) { return {.name = "合计", .sum = sum, .buckets = std::move(buckets)}; }
Row share(BucketCells buckets) {
  return {.name = "占总额(%)", .end_balance = mp(100, 100), .sum = mp(100, 100), .buckets = std::move(buckets)};
}

class StockAgeTest : public AgingTest {
 protected:
  void SetUp() override {
    AgingTest::SetUp();
    item(101, 4, "P1", "Widget");
    item(102, 4, "P2", "Gadget");
  }

  // An audited sales invoice of one line of `product`, dated `date`; the
  // line's id is the invoice's.
  int32_t sold(int32_t customer, int32_t product, const std::string& date, MoneyPair amount) {
    const int32_t invoice_id = ++last_line_;
    const int32_t id = books_.document({.type = doc_kind::kSalesInvoice,
                                        .number = "INV" + std::to_string(invoice_id),
                                        .date = date,
                                        .customer = customer,
                                        .amount = amount,
                                        .invoice_id = invoice_id});
    run("update t_RP_Contact set FCheckType=0, FExchangeRate=1 where FID=" + sql_int(id));
    run("insert into STInvoiceDetail(FInvoiceID,FDetailID,FProductID,FQuantity,FAmountIncludeTax,"
        "FAmountIncludeTaxFor) values(" +
        sql_int(invoice_id) + "," + sql_int(invoice_id) + "," + sql_int(product) + ",1," + sql_money(amount.local) +
        "," + sql_money(amount.foreign) + ")");
    return invoice_id;
  }

  // An audited sales invoice kept by the sales module (FICImport=1), of tran
  // type `tran_type`, with one line of `product` per entry of `lines` (its
  // amount without tax, and its tax); its lines are ICSaleEntry rows.
  struct SaleLine {
    int32_t product;
    int64_t amount;
    int64_t tax;
  };
  int32_t sold_by_sales(int32_t customer, int32_t tran_type, const std::string& date,
                        const std::vector<SaleLine>& lines) {
    const int32_t invoice_id = ++last_line_;
    int64_t gross = 0;
    for (const SaleLine& line : lines) gross += line.amount + line.tax;
    const int32_t id = books_.document({.type = doc_kind::kSalesInvoice,
                                        .number = "XS" + std::to_string(invoice_id),
                                        .date = date,
                                        .customer = customer,
                                        .amount = mp(gross, gross),
                                        .ic_import = 1,
                                        .invoice_id = invoice_id});
    run("update t_RP_Contact set FCheckType=0, FExchangeRate=1 where FID=" + sql_int(id));
    run("insert into ICSale(FInterID,FTranType,FCustID,FDate) values(" + sql_int(invoice_id) + "," +
        sql_int(tran_type) + "," + sql_int(customer) + "," + sql_quote(date) + ")");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      run("insert into ICSaleEntry(FInterID,FEntryID,FItemID,FQty,FAmount,FTaxAmount) values(" + sql_int(invoice_id) +
          "," + sql_int(static_cast<int64_t>(i) + 1) + "," + sql_int(lines[i].product) + ",1," +
          sql_int(lines[i].amount) + "," + sql_int(lines[i].tax) + ")");
    }
    return invoice_id;
  }

  // An initial-balance invoice (kind 13) of one line of `product`.
  void initial(int32_t customer, int32_t product, const std::string& date, MoneyPair amount) {
    const int32_t beg_id = ++last_line_;
    const int32_t id = books_.document({.type = doc_kind::kInitialSalesInvoice,
                                        .date = date,
                                        .customer = customer,
                                        .amount = amount,
                                        .is_init = 1,
                                        .beg_id = beg_id});
    run("update t_RP_Contact set FCheckType=0, FExchangeRate=1 where FID=" + sql_int(id));
    run("insert into t_rp_begdataentry(FInterID,FEntryID,FProductID,FQuantity,FAmount,FAmountFor) values(" +
        sql_int(beg_id) + "," + sql_int(beg_id) + "," + sql_int(product) + ",1," + sql_money(amount.local) + "," +
        sql_money(amount.foreign) + ")");
  }

  // A settlement of an invoice line (kind 1) on `date`.
  void settle_line(int32_t invoice_id, const std::string& date, MoneyPair amount) {
    ++check_id_;
    run("insert into t_rp_newcheckinfo(FInterID,FID,FContactID,FRP,FType,FCustomer,FItemClassID,FCurrencyID,"
        "FCheckDate,FCheckAmount,FCheckAmountFor) values(" +
        sql_int(check_id_) + "," + sql_int(check_id_) + ",0,1,3,11,1,1," + sql_quote(date) + "," +
        sql_money(amount.local) + "," + sql_money(amount.foreign) + ")");
    run("insert into t_rp_checkentry(FInterID,FID,FType,FInvoiceID,FEntryID,FCheckAmount,FCheckAmountFor,"
        "FCheckQuantity) values(" +
        sql_int(check_id_) + "," + sql_int(check_id_) + ",1," + sql_int(invoice_id) + "," + sql_int(invoice_id) + "," +
        sql_money(amount.local) + "," + sql_money(amount.foreign) + ",0)");
  }

  std::shared_ptr<Dictionary> stock_options() {
    auto prop = options();
    prop->set("bAnaByCustomer", false);
    prop->set("bAnaByStock", true);
    prop->set("bBillDate", true);
    prop->set("bSortByName", false);
    return prop;
  }
  std::vector<Row> age(const Dictionary& prop) {
    std::shared_ptr<Recordset> rs = GetContactAge(state_, descriptor(), true, unage({30}), prop);
    EXPECT_NE(rs, nullptr);
    if (!rs) return {};
    return AgingTable<Row>(stock_age_columns(), kBuckets).read(*rs);
  }

  int32_t last_line_ = 500;
};

// Widget sold to Acme twice and to Bolt once, Gadget to Acme: the product's
// name and number only on its first row; one customer's lines of a product
// share a row across buckets.
TEST_F(StockAgeTest, OneRowPerProductAndCustomer) {
  sold(11, 101, "2024-03-10", mp(100, 100));  // 21 days overdue
  sold(11, 101, "2024-02-15", mp(30, 30));    // 45 days
  sold(12, 101, "2024-03-20", mp(40, 40));
  sold(11, 102, "2024-02-20", mp(60, 60));
  const auto age2 = [](int64_t v) { return std::pair<std::string, MoneyPair>{"FAge2", mp(v, v)}; };
  const auto age3 = [](int64_t v) { return std::pair<std::string, MoneyPair>{"FAge3", mp(v, v)}; };
  EXPECT_EQ(age(*stock_options()),
            (std::vector<Row>{
                line_row("Widget", "P1", "Acme", "01", mp(130, 130), cells({age2(100), age3(30)})),
                line_row("", "", "Bolt", "02", mp(40, 40), cells({age2(40)})),
                line_row("Gadget", "P2", "Acme", "01", mp(60, 60), cells({age3(60)})),
                total(mp(230, 230), cells({age2(140), age3(90)})),
                share(share_cells_of({"60.8696", "39.1304", "0", "0"}, false)),
            }));
}

// Settlements count up to the report date only: a line settled in full before
// it is gone, one settled in part keeps the rest, and one settled after it is
// aged with its whole amount. An initial-balance line is aged like the others.
TEST_F(StockAgeTest, SettlementsUpToTheReportDateAndInitialLines) {
  const int32_t paid = sold(11, 101, "2024-03-10", mp(100, 100));
  settle_line(paid, "2024-03-20", mp(100, 100));
  const int32_t part = sold(11, 102, "2024-03-10", mp(80, 80));
  settle_line(part, "2024-03-25", mp(30, 30));
  const int32_t later = sold(12, 102, "2024-03-10", mp(70, 70));
  settle_line(later, "2024-04-05", mp(70, 70));
  initial(12, 101, "2024-02-10", mp(25, 25));
  const auto age2 = [](int64_t v) { return std::pair<std::string, MoneyPair>{"FAge2", mp(v, v)}; };
  const auto age3 = [](int64_t v) { return std::pair<std::string, MoneyPair>{"FAge3", mp(v, v)}; };
  EXPECT_EQ(age(*stock_options()), (std::vector<Row>{
                                       line_row("Widget", "P1", "Bolt", "02", mp(25, 25), cells({age3(25)})),
                                       line_row("Gadget", "P2", "Acme", "01", mp(50, 50), cells({age2(50)})),
                                       line_row("", "", "Bolt", "02", mp(70, 70), cells({age2(70)})),
                                       total(mp(145, 145), cells({age2(120), age3(25)})),
                                       share(share_cells_of({"82.7586", "17.2414", "0", "0"}, false)),
                                   }));
}

// Lines of invoices kept by the sales module are aged with their tax, but
// those of a tran type 86 invoice without it; each line takes the tran type
// of its own invoice, once.
TEST_F(StockAgeTest, SalesModuleLinesCarryTaxUnlessTheirInvoiceIsOfTranType86) {
  sold_by_sales(11, 86, "2024-03-10", {{101, 100, 17}});
  sold_by_sales(12, 80, "2024-03-10", {{101, 100, 17}, {102, 40, 8}});
  const auto age2 = [](int64_t v) { return std::pair<std::string, MoneyPair>{"FAge2", mp(v, v)}; };
  EXPECT_EQ(age(*stock_options()), (std::vector<Row>{
                                       line_row("Widget", "P1", "Acme", "01", mp(100, 100), cells({age2(100)})),
                                       line_row("", "", "Bolt", "02", mp(117, 117), cells({age2(117)})),
                                       line_row("Gadget", "P2", "Bolt", "02", mp(48, 48), cells({age2(48)})),
                                       total(mp(265, 265), cells({age2(265)})),
                                       share(share_cells_of({"100", "0", "0", "0"}, false)),
                                   }));
}

// The rows come in product order, by name as the database's collation
// compares text (case-insensitive) unless sorting by number, then by customer
// id, whatever the order of the documents.
TEST_F(StockAgeTest, RowsInProductNameOrNumberOrderThenCustomer) {
  item(103, 4, "P3", "alpha");
  item(104, 4, "P0", "Beta");
  sold(12, 104, "2024-03-10", mp(5, 5));
  sold(12, 103, "2024-03-10", mp(7, 7));
  sold(11, 104, "2024-03-10", mp(3, 3));
  const auto age2 = [](int64_t v) { return std::pair<std::string, MoneyPair>{"FAge2", mp(v, v)}; };
  const Row alpha_bolt = line_row("alpha", "P3", "Bolt", "02", mp(7, 7), cells({age2(7)}));
  const Row beta_acme = line_row("Beta", "P0", "Acme", "01", mp(3, 3), cells({age2(3)}));
  const Row beta_bolt = line_row("", "", "Bolt", "02", mp(5, 5), cells({age2(5)}));
  const Row sum = total(mp(15, 15), cells({age2(15)}));
  const Row shares = share(share_cells_of({"100", "0", "0", "0"}, false));
  auto by_name = stock_options();
  by_name->set("bSortByName", true);
  EXPECT_EQ(age(*by_name), (std::vector<Row>{alpha_bolt, beta_acme, beta_bolt, sum, shares}));
  EXPECT_EQ(age(*stock_options()), (std::vector<Row>{beta_acme, beta_bolt, alpha_bolt, sum, shares}));
}

}  // namespace
}  // namespace qomar::aging
