// clsBillAgaAna.GetContactAge: the bill aging by customer and by document,
// both balance modes, stock bills, shares that complete 100 and the swallowed
// errors.
#include <memory>
#include <ostream>
#include <vector>

#include "aging/bill/bill_age.h"
#include "aging/bill/result.h"
#include "aging/bill/rows.h"
#include "schema/vocabulary.h"
#include "tests/aging/aging_fixture.h"

namespace qomar::aging {

namespace doc_kind = qomar::schema::doc_kind;

// Prints the row's columns and then each bucket as local/foreign, with Null for an empty side, so
// a failed EXPECT_EQ shows readable rows.
inline std::ostream& operator<<(std::ostream& os, const BillCustomerRow& row) {
  bill_customer_columns(false).print(os, row);
  for (const BucketCell& c : row.buckets) {
    os << " " << (c.local ? c.local->to_string() : "Null") << "/" << (c.foreign ? c.foreign->to_string() : "Null");
  }
  return os;
}
inline std::ostream& operator<<(std::ostream& os, const BillDocumentRow& row) {
  bill_document_columns(false).print(os, row);
  for (const BucketCell& c : row.buckets) {
    os << " " << (c.local ? c.local->to_string() : "Null") << "/" << (c.foreign ? c.foreign->to_string() : "Null");
  }
  return os;
}

namespace {

// The expected customer row has zero credit days, empty credit limits, an empty tag, sum sort 0
// and two amount decimals.
BillCustomerRow bill_customer(const std::string& name, const std::string& number, int32_t id, MoneyPair sum,
                              BucketCells buckets) {
  return {.customer_name = name,
          .customer_number = number,
          .credit_days = 0,
          .credit_limit = Currency(),
          .credit_limit_for = Currency(),
          .sum = sum,
          .customer_id = id,
          .tag = "",
          .sum_sort = 0,
          .amount_decimal = 2,
          .buckets = std::move(buckets)};
}
// This expected row closes every by-customer result. Its sum and end balance are 100/100, and sum
// sort 103 places it after the documents, subtotals and total.
BillCustomerRow bill_share(BucketCells buckets) {
  return {.customer_name = "占总额(%)",
          .credit_days = 0,
          .credit_limit = Currency(),
          .end_balance = mp(100, 100),
          .sum = mp(100, 100),
          .tag = "总计",
          .sum_sort = 103,
          .amount_decimal = 2,
          .buckets = std::move(buckets)};
}
// Share cells with the same percentage in both columns.
BucketCells both(std::initializer_list<std::string_view> percent) {
  BucketCells cells;
  for (std::string_view p : percent) cells.push_back({Currency::parse(p), Currency::parse(p)});
  return cells;
}

// The not-due groups of scheme 1 are replaced by a single 30-day group. That gives the FUnAge1
// bucket the fixture expects.
class BillAgeTest : public AgingTest {
 protected:
  void SetUp() override {
    AgingTest::SetUp();
    run("delete from t_RPAgeGroup where FSchemeID=1 and FKind=1");
    run("insert into t_RPAgeGroup(FSchemeID,FKind,FIndex,FGroupName,FMaxDay) values(1,1,1,'',30)");
  }

  // The period is the first quarter of 2024, and the aging date is its last day.
  std::shared_ptr<Dictionary> bill_options() {
    auto prop = Dictionary::create();
    prop->set("DateFrom", Date::parse("2024-01-01"));
    prop->set("DateTo", Date::parse("2024-03-31"));
    prop->set("DateAga", Date::parse("2024-03-31"));
    prop->set("OptFincDate", false);
    return prop;
  }

  std::shared_ptr<Recordset> call(const Dictionary& prop, bool arp = true) {
    return GetBillContactAge(state_, descriptor(), arp, prop);
  }
  // The column layout depends on the balance mode: chkNewCheck set to false selects the
  // balance-at-date columns. A null result records a failure and yields no rows.
  std::vector<BillCustomerRow> by_customer(const Dictionary& prop, bool arp = true) {
    std::shared_ptr<Recordset> rs = call(prop, arp);
    EXPECT_NE(rs, nullptr);
    if (!rs) return {};
    const bool at_date = prop.exists("chkNewCheck") && !prop.get("chkNewCheck").to_bool();
    return AgingTable<BillCustomerRow>(bill_customer_columns(at_date), kBuckets).read(*rs);
  }
  // This sets OptItem on the caller's dictionary, so a later by_customer on the same dictionary
  // sees it false unless the test sets it again.
  std::vector<BillDocumentRow> by_document(Dictionary& prop, bool arp = true) {
    prop.set("OptItem", false);
    std::shared_ptr<Recordset> rs = call(prop, arp);
    EXPECT_NE(rs, nullptr);
    if (!rs) return {};
    const bool at_date = prop.exists("chkNewCheck") && !prop.get("chkNewCheck").to_bool();
    return AgingTable<BillDocumentRow>(bill_document_columns(at_date), kBuckets).read(*rs);
  }

  // A sales delivery of `qty` units worth `amount`, hooked to invoices by `hooks`.
  void stock_bill(int32_t id, const std::string& number, int64_t qty, int64_t amount,
                  const std::vector<int64_t>& hooks) {
    // A sales delivery (tran type 21) of customer 11 on 2024-03-10 with one entry. Each hook adds
    // a relation row taking FHookQty units off it.
    run("insert into ICStockBill(FInterID,FBillNo,FDate,FTranType,FSupplyID,FDeptID,FEmpID,FStatus,FVchInterID)"
        " values(" +
        sql_int(id) + "," + sql_quote(number) + ",'2024-03-10',21,11,0,0,1,0)");
    run("insert into ICStockBillEntry(FInterID,FEntryID,FItemID,FQty,FConsignAmount) values(" + sql_int(id) + ",1,0," +
        sql_int(qty) + "," + sql_int(amount) + ")");
    for (int64_t hook : hooks) {
      run("insert into icHookRelations(FIBInterID,FEntryID,FIBNo,FIBTag,FHookQty,FEquityHook) values(" + sql_int(id) +
          ",1," + sql_quote(number) + ",0," + sql_int(hook) + ",0)");
    }
  }
};

// The plan line falls due 15 days after 2024-03-31. That is within the 30-day not-due group, so
// all 100 lands in FUnAge1.
TEST_F(BillAgeTest, WithoutADateOptionPlanLinesAgeByTheirDueDate) {
  const int32_t id = invoice(mp(100, 100), 11, "2024-02-10");
  plan(id, "2024-04-15", mp(100, 100));
  EXPECT_EQ(
      by_customer(*bill_options()),
      (std::vector<BillCustomerRow>{bill_customer("Acme", "01", 11, mp(100, 100), cells({{"FUnAge1", mp(100, 100)}})),
                                    bill_share(both({"0", "0", "100", "0"}))}));
}

// The plan date ages only when neither the document date nor the voucher
// date is asked for: set beside one of them it decides nothing.
TEST_F(BillAgeTest, PlanDateBesideAnotherDateOptionDecidesNothing) {
  // By document date (2024-02-10) the amount is 50 days overdue, while by plan date it is not yet
  // due. The ASSERT_NE calls prove the options really differ before the equalities are checked.
  const int32_t id = invoice(mp(100, 100), 11, "2024-02-10");
  plan(id, "2024-04-15", mp(100, 100));
  auto by_plan = bill_options();
  by_plan->set("OptRPDate", true);
  auto by_document_date = bill_options();
  by_document_date->set("OptBillDate", true);
  const std::vector<BillCustomerRow> document_dated = by_customer(*by_document_date);
  ASSERT_NE(document_dated, by_customer(*by_plan));  // the options give different ages here
  by_document_date->set("OptRPDate", true);
  EXPECT_EQ(by_customer(*by_document_date), document_dated);
  auto by_voucher = bill_options();
  by_voucher->set("OptVchDate", true);
  const std::vector<BillCustomerRow> voucher_dated = by_customer(*by_voucher);
  ASSERT_NE(voucher_dated, by_customer(*by_plan));
  by_voucher->set("OptRPDate", true);
  EXPECT_EQ(by_customer(*by_voucher), voucher_dated);
  by_voucher->set("OptBillDate", true);
  EXPECT_EQ(by_customer(*by_voucher), voucher_dated);
}

// The invoice of 300 less the receipt of 100 leaves 200, which is 21 days old on 2024-03-31 and so
// lands in FAge2. The five document rows are the invoice, the receipt, the subtotal, the total and
// the share.
TEST_F(BillAgeTest, ReceiptsAlwaysCountNegative) {
  invoice(mp(300, 300), 11, "2024-03-10");
  books_.document(
      {.type = doc_kind::kReceipt, .number = "REC", .date = "2024-03-12", .customer = 11, .amount = mp(100, 100)});
  auto prop = bill_options();
  prop->set("OptBillDate", true);
  const auto age2 = [](int64_t v) { return cells({{"FAge2", mp(v, v)}}); };
  EXPECT_EQ(by_customer(*prop), (std::vector<BillCustomerRow>{bill_customer("Acme", "01", 11, mp(200, 200), age2(200)),
                                                              bill_share(both({"100", "0", "0", "0"}))}));
  const std::vector<BillDocumentRow> documents = by_document(*prop);
  ASSERT_EQ(documents.size(), 5u);
  EXPECT_EQ(documents[1].name, "收款单");
  EXPECT_EQ(documents[1].sum, mp(-100, -100));
}

// The three plan lines are 11 days overdue, 40 days overdue and not yet due.
TEST_F(BillAgeTest, SharesAreRoundedAndTheLastOneCompletesAHundred) {
  const int32_t id = invoice(mp(3, 3), 11, "2024-01-10");
  plan(id, "2024-03-20", mp(1, 1));  // FAge2
  plan(id, "2024-02-20", mp(1, 1));  // FAge3
  plan(id, "2024-04-20", mp(1, 1));  // FUnAge1
  // Each third is 33.333…, rounded to 33.33. The two shares taken first sum to 66.66, so the last
  // gets 100 − 66.66 = 33.34.
  const std::vector<BillCustomerRow> rows = by_customer(*bill_options());
  ASSERT_EQ(rows.size(), 2u);
  // Walked not-due groups first: FUnAge1, FAge2, then FAge3 takes the rest.
  EXPECT_EQ(rows[1], bill_share(both({"33.33", "33.34", "33.33", "0"})));
}

// Ten units worth 1000, less two hooks of 3, leave 4 units, which is 400. That amount is 21 days
// old, so FAge2. With invoices switched off, the only documents are this bill, the subtotal, the
// total and the share.
TEST_F(BillAgeTest, StockBillHookedTwiceAgesWithItsUnhookedShare) {
  stock_bill(501, "OUT1", 10, 1000, {3, 3});
  auto prop = bill_options();
  prop->set("OptBillDate", true);
  prop->set("chkStock", true);
  prop->set("chkInvoice", false);
  const std::vector<BillCustomerRow> rows = by_customer(*prop);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], bill_customer("Acme", "01", 11, mp(400, 400), cells({{"FAge2", mp(400, 400)}})));

  const std::vector<BillDocumentRow> documents = by_document(*prop);
  ASSERT_EQ(documents.size(), 4u);
  EXPECT_EQ(documents[0], (BillDocumentRow{.date = Date::parse("2024-03-10"),
                                           .finc_date = Date::parse("2024-03-10"),
                                           .name = "销售出库单",
                                           .number = "OUT1",
                                           .customer_name = "Acme",
                                           .customer_number = "01",
                                           .sum = mp(400, 400),
                                           .class_type_id = 0,
                                           .tran_type = 21,
                                           .inter_id = 501,
                                           .amount_decimal = 2,
                                           .buckets = cells({{"FAge2", mp(400, 400)}})}));
}

// The first invoice has no department yet is still listed. Row 2 is Acme's subtotal, 100 + 50.
TEST_F(BillAgeTest, DocumentsWithoutDepartmentOrEmployeeAreListed) {
  item(31, 2, "D1", "Sales");
  invoice(mp(100, 100), 11, "2024-03-10");
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "INV2",
                   .date = "2024-03-11",
                   .customer = 11,
                   .department = 31,
                   .amount = mp(50, 50)});
  auto prop = bill_options();
  prop->set("OptBillDate", true);
  const std::vector<BillDocumentRow> documents = by_document(*prop);
  ASSERT_EQ(documents.size(), 5u);
  EXPECT_EQ(documents[0].number, "INV");
  EXPECT_EQ(documents[1].department_name, "Sales");
  EXPECT_EQ(documents[2].sum, mp(150, 150));
  // In the customer layout both documents count as well, department or not.
  prop->set("OptItem", true);
  const std::vector<BillCustomerRow> customers = by_customer(*prop);
  ASSERT_FALSE(customers.empty());
  EXPECT_EQ(customers[0].sum, mp(150, 150));
}

// Initial invoices have no number. The sort values mark the row kinds: 0 for a document, 102 for a
// customer subtotal, 101 for the total and 103 for the share.
TEST_F(BillAgeTest, CustomerSubtotalAndSameNumberOfTheNextCustomer) {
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
  auto prop = bill_options();
  prop->set("OptBillDate", true);
  const std::vector<BillDocumentRow> rows = by_document(*prop);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].sum, mp(100, 100));
  EXPECT_EQ(rows[0].number, "");
  EXPECT_EQ(rows[1].sum_sort, 102);
  EXPECT_EQ(rows[1].sum, mp(100, 100));
  EXPECT_EQ(rows[2].customer_name, "Bolt");
  EXPECT_EQ(rows[3].sum, mp(50, 50));
  EXPECT_EQ(rows[4].sum_sort, 101);
  EXPECT_EQ(rows[5].sum_sort, 103);
}

// The document layout is built as the statement's rows arrive, a chunk at a
// time (1,024 rows): with 1,400 documents a chunk ends inside Bolt's. Every
// document is listed once, each customer closes with one subtotal of its
// own documents, in both layouts.
TEST_F(BillAgeTest, DocumentRowsAcrossChunksKeepEveryDocumentAndSubtotal) {
  // Each customer gets amounts 1 to 700, so each sum is 700·701/2 = 245350. Acme's rows are 0–699
  // with its subtotal at 700. Bolt's are 701–1400 with its subtotal at 1401. The total is at 1402
  // and the share at 1403.
  constexpr int64_t kPerCustomer = 700;
  for (int32_t customer : {11, 12}) {
    for (int64_t amount = 1; amount <= kPerCustomer; ++amount) {
      books_.document({.type = doc_kind::kSalesInvoice,
                       .number = "INV" + std::to_string(customer) + "-" + std::to_string(amount),
                       .date = "2024-03-10",
                       .customer = customer,
                       .amount = mp(amount, amount)});
    }
  }
  const int64_t each = kPerCustomer * (kPerCustomer + 1) / 2;
  for (bool current_balance : {true, false}) {
    SCOPED_TRACE(current_balance ? "current balance" : "balance at the date");
    auto prop = bill_options();
    prop->set("OptBillDate", true);
    prop->set("chkNewCheck", current_balance);
    const std::vector<BillDocumentRow> rows = by_document(*prop);
    ASSERT_EQ(rows.size(), 2 * static_cast<std::size_t>(kPerCustomer) + 4);  // two subtotals, the total, the share
    for (std::size_t part = 0; part < 2; ++part) {
      const std::size_t first = part * (kPerCustomer + 1);
      frame::MoneyPair listed;
      for (std::size_t i = first; i < first + kPerCustomer; ++i) {
        EXPECT_EQ(rows[i].sum_sort, 0) << i;
        EXPECT_EQ(rows[i].customer_name, part == 0 ? "Acme" : "Bolt") << i;
        listed += rows[i].sum;
      }
      EXPECT_EQ(listed, mp(each, each));
      EXPECT_EQ(rows[first + kPerCustomer].sum_sort, 102);
      EXPECT_EQ(rows[first + kPerCustomer].sum, listed);
    }
    EXPECT_EQ(rows[rows.size() - 2].sum_sort, 101);
    EXPECT_EQ(rows[rows.size() - 2].sum, mp(2 * each, 2 * each));
  }
}

// The invoice has nothing remaining, but the settlement of 200 on 2024-04-10 falls after the date.
// The foreign side is therefore 0 + 200. The local 207 adds the 7 of the 2024-03-25 adjustment,
// and the 9 of 2024-04-25 does not appear.
TEST_F(BillAgeTest, BalanceAtDateAddsBackLaterSettlementsAndAdjustments) {
  const int32_t id = invoice(mp(300, 300), 11, "2024-03-10", mp(0, 0));
  settle(id, "2024-03-20", mp(100, 100));
  settle(id, "2024-04-10", mp(200, 200));
  run("insert into t_rp_adjustRate(FContactID,FDate,FAdjustAmount) values(" + sql_int(id) + ",'2024-03-25',7)");
  run("insert into t_rp_adjustRate(FContactID,FDate,FAdjustAmount) values(" + sql_int(id) + ",'2024-04-25',9)");
  auto prop = bill_options();
  prop->set("OptBillDate", true);
  prop->set("chkNewCheck", false);
  const std::vector<BillCustomerRow> rows = by_customer(*prop);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], bill_customer("Acme", "01", 11, mp(207, 200), cells({{"FAge2", mp(207, 200)}})));
  const std::vector<BillDocumentRow> documents = by_document(*prop);
  ASSERT_EQ(documents.size(), 4u);
  EXPECT_EQ(documents[0].sum, mp(207, 200));
}

// Without a date option the balance at the date takes the settlements of
// plan lines up to it, each at its own date unless it belongs to a bad-debt
// write-off, which counts at the write-off's date: a line settled before the
// date by a write-off of after it stays open, one settled after the date by a
// write-off of before it is gone. A write-off of two contacts counts its
// settlement once.
TEST_F(BillAgeTest, PlanSettlementsOfAWriteOffCountAtTheWriteOffsDate) {
  // Rows with the same FID form one write-off; FInterID is kept distinct per contact. The call
  // passes check_id_, which ties the write-off to the settlement inserted just before it.
  const auto write_off = [this](int32_t check, const std::string& date, int32_t contact) {
    run("insert into t_rp_newcheckinfo(FInterID,FID,FContactID,FRP,FType,FCustomer,FItemClassID,FCurrencyID,"
        "FCheckDate,FIsBad) values(" +
        sql_int(100 * check + contact % 100) + "," + sql_int(check) + "," + sql_int(contact) + ",1,3,11,1,1," +
        sql_quote(date) + ",1)");
  };
  // Traced: the 100 line settled on 2024-03-20 is gone. The 200 line settled on 2024-03-25 stays
  // open, because its write-off is dated 2024-04-05. The 50 line is gone through its write-off of
  // 2024-03-28. Only 200 remains, due 2024-04-15, so it lands in FUnAge1.
  const int32_t id = invoice(mp(350, 350), 11, "2024-02-10");
  plan(id, "2024-03-15", mp(100, 100));
  plan(id, "2024-04-15", mp(200, 200));
  plan(id, "2024-03-01", mp(50, 50));
  settle_plan(id, "2024-03-15", "2024-03-20", mp(100, 100), mp(0, 0));
  settle_plan(id, "2024-04-15", "2024-03-25", mp(200, 200), mp(0, 0));
  write_off(check_id_, "2024-04-05", id);
  settle_plan(id, "2024-03-01", "2024-04-02", mp(50, 50), mp(0, 0));
  write_off(check_id_, "2024-03-28", id);
  write_off(check_id_, "2024-03-28", id + 1);  // the write-off's row of another document
  auto prop = bill_options();
  prop->set("chkNewCheck", false);
  EXPECT_EQ(by_customer(*prop), (std::vector<BillCustomerRow>{
                                    bill_customer("Acme", "01", 11, mp(200, 200), cells({{"FUnAge1", mp(200, 200)}})),
                                    bill_share(both({"0", "0", "100", "0"}))}));
  const std::vector<BillDocumentRow> documents = by_document(*prop);
  ASSERT_FALSE(documents.empty());
  EXPECT_EQ(documents[0].sum, mp(200, 200));
  EXPECT_EQ(documents[0].buckets, cells({{"FUnAge1", mp(200, 200)}}));
}

// The quote in the bound yields an open recordset with no rows, not a null result.
TEST_F(BillAgeTest, QuoteInANumberBoundGivesAnEmptyResult) {
  invoice(mp(1, 1), 11, "2024-03-10");
  auto prop = bill_options();
  prop->set("OptBillDate", true);
  prop->set("ItemNoStart", "9' or '1'='1");
  std::shared_ptr<Recordset> rs = call(*prop);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->record_count(), 0);
}

// A missing aging date and an unknown scheme name both give a null result instead of raising.
TEST_F(BillAgeTest, AnyFailureAnswersNothing) {
  auto prop = bill_options();
  prop->remove("DateAga");
  EXPECT_EQ(call(*prop), nullptr);
  prop = bill_options();
  prop->set("ProjectName", "no such scheme");
  EXPECT_EQ(call(*prop), nullptr);
}

// The same type takes a different caption on each side, as with 80. Some initial entries (types
// 16, 13 and 12 here) hide the number, while the initial entry of type 5 shows it.
TEST(BillKindCaptionTest, KindsOfBothSides) {
  struct Case {
    bool arp;
    int32_t type;
    int32_t pre;
    bool initial;
    std::string caption;
    bool shows_number;
  };
  const std::vector<Case> cases = {
      {true, 80, 0, false, "销售出库单", true},  {false, 80, 0, false, "采购入库单", true},
      {true, 5, 0, true, "预收单", true},        {false, 6, -1, false, "退款单", true},
      {true, 5, -1, false, "退款单", true},      {true, 5, 0, false, "收款单", true},
      {false, 16, 0, true, "预付单", false},     {true, 13, 0, true, "销售发票", false},
      {false, 12, 0, true, "其他应付单", false}, {true, 1, 0, false, "其他应收单", true},
  };
  for (const Case& c : cases) {
    const BillKindCaption kind = bill_kind_caption(c.arp, c.type, c.pre, c.initial);
    EXPECT_EQ(kind.caption, c.caption) << c.type << "/" << c.pre;
    EXPECT_EQ(kind.shows_number, c.shows_number) << c.type;
  }
}

}  // namespace

}  // namespace qomar::aging
