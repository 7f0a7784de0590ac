// NewLedger.GetContactAge by document: document rows, plan lines merged,
// customer and region subtotals, kind captions and both balance modes.
#include <memory>
#include <ostream>
#include <vector>

#include "aging/contact_age/contact_age.h"
#include "aging/document/document_age.h"
#include "aging/document/result.h"
#include "schema/vocabulary.h"
#include "tests/aging/aging_fixture.h"

namespace qomar::aging {

namespace doc_kind = qomar::schema::doc_kind;

using Row = DocumentAgeRow;

// Lets gtest print a failing row: the document columns, then each bucket as local/foreign, with
// "Null" for a side that holds no value.
inline std::ostream& operator<<(std::ostream& os, const Row& row) {
  document_age_columns().print(os, row);
  os << " buckets:";
  for (const BucketCell& c : row.buckets) {
    os << " " << (c.local ? c.local->to_string() : "Null") << "/" << (c.foreign ? c.foreign->to_string() : "Null");
  }
  return os;
}

namespace {

// Expected document row; the kind's caption goes into the name column and the customer's name into
// customer_name.
Row document(const std::string& date, const std::string& kind, const std::string& number, const std::string& customer,
             MoneyPair sum, BucketCells buckets) {
  return {.date = Date::parse(date),
          .name = kind,
          .number = number,
          .customer_name = customer,
          .sum = sum,
          .buckets = std::move(buckets)};
}
// Subtotal and total rows put their caption in the customer-name column and leave the date, name
// and number at their defaults.
Row summary(const std::string& caption, const std::string& tag, MoneyPair sum, BucketCells buckets) {
  return {.customer_name = caption, .sum = sum, .tag = tag, .buckets = std::move(buckets)};
}
Row subtotal(MoneyPair sum, BucketCells buckets) { return summary("小计", "客户小计", sum, std::move(buckets)); }
Row total(MoneyPair sum, BucketCells buckets) { return summary("合计", "合计", sum, std::move(buckets)); }
Row share(BucketCells buckets) {
  // Besides the sum, the share row also carries 100/100 as its end balance.
  Row row = summary("占总额(%)", "总计", mp(100, 100), std::move(buckets));
  row.end_balance = mp(100, 100);
  return row;
}

class DocumentAgeTest : public AgingTest {
 protected:
  // bAnaByCustomer off switches to one row per document. With bill_date false, bBillDate is left
  // unset and the documents age by their due dates.
  std::shared_ptr<Dictionary> document_options(bool bill_date = true) {
    auto prop = options();
    prop->set("bAnaByCustomer", false);
    if (bill_date) prop->set("bBillDate", true);
    return prop;
  }
  std::vector<Row> age(const Dictionary& prop, bool arp = true) {
    // Always uses a single not-due group of 30 days.
    std::shared_ptr<Recordset> rs = GetContactAge(state_, descriptor(), arp, unage({30}), prop);
    EXPECT_NE(rs, nullptr);
    if (!rs) return {};
    return AgingTable<Row>(document_age_columns(), kBuckets).read(*rs);
  }
};

TEST_F(DocumentAgeTest, SameKindAndNumberOfTheNextCustomerStartsItsOwnRow) {
  books_.document({.type = doc_kind::kInitialSalesInvoice,
                   .date = "2024-03-10",
                   .customer = 11,
                   .amount = mp(100, 100),
                   .is_init = 1});
  books_.document({.type = doc_kind::kInitialSalesInvoice,
                   .date = "2024-03-10",
                   .customer = 12,
                   .amount = mp(50, 50),
                   .is_init = 1});
  const auto age2 = [](int64_t v) { return cells({{"FAge2", mp(v, v)}}); };
  // Both initial invoices have the same kind and an empty number, but each customer still gets its
  // own row and 小计 row; the total is 100 + 50 = 150.
  EXPECT_EQ(
      age(*document_options()),
      (std::vector<Row>{
          document("2024-03-10", "销售发票", "", "Acme", mp(100, 100), age2(100)), subtotal(mp(100, 100), age2(100)),
          document("2024-03-10", "销售发票", "", "Bolt", mp(50, 50), age2(50)), subtotal(mp(50, 50), age2(50)),
          total(mp(150, 150), age2(150)), share(share_cells_of({"100", "0", "0", "0"}, false))}));
}

TEST_F(DocumentAgeTest, PlanLinesOfOneDocumentShareItsRow) {
  const int32_t id = invoice(mp(7, 7), 11, "2024-01-10");
  plan(id, "2024-03-01", mp(1, 1));
  plan(id, "2024-02-15", mp(2, 2));
  plan(id, "2024-04-10", mp(4, 4));
  const BucketCells buckets = cells({{"FAge2", mp(1, 1)}, {"FAge3", mp(2, 2)}, {"FUnAge1", mp(4, 4)}});
  // Aged by due date, the three plan lines fill three buckets of one row. The shares are 1/7 =
  // 14.2857, 2/7 = 28.5714 and 4/7 = 57.1429.
  EXPECT_EQ(age(*document_options(false)),
            (std::vector<Row>{document("2024-01-10", "销售发票", "INV", "Acme", mp(7, 7), buckets),
                              subtotal(mp(7, 7), buckets), total(mp(7, 7), buckets),
                              share(share_cells_of({"14.2857", "28.5714", "57.1429", "0"}, false))}));
}

TEST_F(DocumentAgeTest, CustomerSubtotalComesBeforeItsRegionSubtotal) {
  item(13, 1, "03", "Cole");
  sub_message(1, "East");
  sub_message(2, "West");
  company(11, 1, 0, 0, 0);
  company(12, 1, 0, 0, 0);
  company(13, 2, 0, 0, 0);
  invoice(mp(1, 1), 11, "2024-03-10");
  invoice(mp(2, 2), 12, "2024-03-10");
  invoice(mp(4, 4), 13, "2024-03-10");
  auto prop = document_options();
  prop->set("SumType", 1);
  const auto age2 = [](int64_t v) { return cells({{"FAge2", mp(v, v)}}); };
  // Each customer's 小计 row precedes its region's 地区小计 row: East holds 1 + 2 = 3, West holds 4, and
  // the total is 7.
  EXPECT_EQ(age(*prop),
            (std::vector<Row>{document("2024-03-10", "销售发票", "INV", "Acme", mp(1, 1), age2(1)),
                              subtotal(mp(1, 1), age2(1)),
                              document("2024-03-10", "销售发票", "INV", "Bolt", mp(2, 2), age2(2)),
                              subtotal(mp(2, 2), age2(2)), summary("East", "地区小计", mp(3, 3), age2(3)),
                              document("2024-03-10", "销售发票", "INV", "Cole", mp(4, 4), age2(4)),
                              subtotal(mp(4, 4), age2(4)), summary("West", "地区小计", mp(4, 4), age2(4)),
                              total(mp(7, 7), age2(7)), share(share_cells_of({"100", "0", "0", "0"}, false))}));
}

TEST_F(DocumentAgeTest, KindCaptionsFollowTheSideAndTheAdvanceFlag) {
  struct Case {
    bool arp;
    int32_t type;
    int32_t pre;
    std::string caption;
    bool shows_number;
  };
  // Types 5 and 6 change caption with pre: -1 gives a refund, 0 a receipt or payment, 1 an
  // advance, and 2 an empty caption. The types above 10 listed here hide the number.
  const std::vector<Case> cases = {
      {true, 1, 0, "其他应收单", true},
      {false, 2, 0, "其他应付单", true},
      {true, 3, 0, "销售发票", true},
      {false, 4, 0, "采购发票", true},
      {true, 5, -1, "退款单", true},
      {false, 6, -1, "退款单", true},
      {true, 5, 0, "收款单", true},
      {false, 6, 0, "付款单", true},
      {true, 5, 1, "预收单", true},
      {false, 6, 1, "预付单", true},
      {true, 5, 2, "", true},
      {true, 11, 0, "其他应收单", false},
      {false, 14, 0, "采购发票", false},
      {true, 15, 0, "预收单", false},
      {false, 16, -1, "预付单", false},
  };
  for (const Case& c : cases) {
    // The caption depends on the side (arp), the type and the pre flag.
    const DocumentKindCaption kind = document_kind_caption(c.arp, c.type, c.pre);
    EXPECT_EQ(kind.caption, c.caption) << "type " << c.type << " pre " << c.pre;
    EXPECT_EQ(kind.shows_number, c.shows_number) << "type " << c.type;
  }
}

TEST_F(DocumentAgeTest, PayableRefundAndInitialInvoiceInTheResult) {
  item(81, 8, "S1", "Supply");
  books_.document({.rp = 0,
                   .type = doc_kind::kPayment,
                   .pre = -1,
                   .number = "RF1",
                   .date = "2024-03-10",
                   .customer = 81,
                   .amount = mp(3, 3)});
  books_.document({.rp = 0,
                   .type = doc_kind::kInitialPurchaseInvoice,
                   .number = "OLD",
                   .date = "2024-03-10",
                   .customer = 81,
                   .amount = mp(5, 5),
                   .is_init = 1});
  auto prop = document_options();
  prop->set("bDebit", false);
  prop->set("bAll", true);
  const std::vector<Row> rows = age(*prop, false);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], document("2024-03-10", "采购发票", "", "Supply", mp(5, 5), cells({{"FAge2", mp(5, 5)}})));
  // The refund keeps its caption 退款单 and counts negative, -3, after the initial purchase invoice,
  // which shows an empty number.
  EXPECT_EQ(rows[1], document("2024-03-10", "退款单", "RF1", "Supply", mp(-3, -3), cells({{"FAge2", mp(-3, -3)}})));
}

TEST_F(DocumentAgeTest, BalanceAtDateRebuildsEachDocument) {
  const int32_t first = invoice(mp(300, 300), 11, "2024-03-10", mp(0, 0));
  settle(first, "2024-03-20", mp(100, 100));
  settle(first, "2024-04-10", mp(200, 200));
  const int32_t second = invoice(mp(40, 40), 11, "2024-03-31", mp(0, 0));
  // A settlement dated on the report date itself counts as before it.
  settle(second, "2024-03-31", mp(40, 40));  // settled in full by the date: not listed
  auto prop = document_options();
  prop->set("bCurBal", false);
  const auto age2 = [](int64_t v) { return cells({{"FAge2", mp(v, v)}}); };
  // Of the first invoice, 300 - 100 = 200 was open at the date; the 200 settled later is added
  // back.
  EXPECT_EQ(age(*prop), (std::vector<Row>{document("2024-03-10", "销售发票", "INV", "Acme", mp(200, 200), age2(200)),
                                          subtotal(mp(200, 200), age2(200)), total(mp(200, 200), age2(200)),
                                          share(share_cells_of({"100", "0", "0", "0"}, false))}));
}

}  // namespace

}  // namespace qomar::aging
