// NewLedger.GetContactAge by customer: buckets, customer rows, subtotals,
// totals, shares, credit limits, both balance modes and group mode.
#include <memory>
#include <ostream>
#include <vector>

#include "aging/contact_age/contact_age.h"
#include "aging/customer/result.h"
#include "platform/connection_object.h"
#include "schema/vocabulary.h"
#include "tests/aging/aging_fixture.h"

namespace qomar::aging {

namespace doc_kind = qomar::schema::doc_kind;

using Row = CustomerAgeRow;

// Lets gtest print a failing row: the columns through customer_age_columns, then each bucket as
// local/foreign, with "Null" for a side that holds no value.
inline std::ostream& operator<<(std::ostream& os, const Row& row) {
  customer_age_columns().print(os, row);
  os << " buckets:";
  for (const BucketCell& c : row.buckets) {
    os << " " << (c.local ? c.local->to_string() : "Null") << "/" << (c.foreign ? c.foreign->to_string() : "Null");
  }
  return os;
}

namespace {

// Builds an expected customer row with an empty tag and the same limit in both credit-limit
// columns. The default limit is a present, zero-valued Currency; passing std::nullopt leaves both
// limit columns empty, as payables expect.
Row customer(const std::string& name, const std::string& number, MoneyPair sum, BucketCells buckets,
             std::optional<Currency> limit = Currency(), int32_t days = 0) {
  return {.name = name,
          .number = number,
          .credit_days = days,
          .credit_limit = limit,
          .credit_limit_for = limit,
          .sum = sum,
          .tag = "",
          .buckets = std::move(buckets)};
}
// Expected subtotal or total row: no customer number, zero credit days and a present default
// credit limit; credit_limit_for is not set here, unlike in customer().
Row summary(const std::string& name, const std::string& tag, MoneyPair sum, BucketCells buckets) {
  return {.name = name,
          .number = "",
          .credit_days = 0,
          .credit_limit = Currency(),
          .sum = sum,
          .tag = tag,
          .buckets = std::move(buckets)};
}
// The grand-total row carries 合计 both as its name and as its tag.
Row total(MoneyPair sum, BucketCells buckets) { return summary("合计", "合计", sum, std::move(buckets)); }
// Expected percentage row: sum and end balance are 100/100 and the tag is 总计; the bucket shares
// come from share_cells_of.
Row share(BucketCells buckets, bool at_date = false) {
  Row row{.name = "占总额(%)",
          .number = "",
          .end_balance = mp(100, 100),
          .sum = mp(100, 100),
          .tag = "总计",
          .buckets = std::move(buckets)};
  // A present default limit; the payables test resets it so that it matches a row without one.
  row.credit_limit = Currency();
  row.credit_days = 0;
  (void)at_date;
  return row;
}

class CustomerAgeTest : public AgingTest {
 protected:
  // Runs the report for the fixture's books with the given options. arp selects receivables (true)
  // or payables (false), and not_due lists the not-due day groups (one group of 30 by default).
  // The recordset is then read through the customer columns and kBuckets.
  std::vector<Row> age(const Dictionary& prop, bool arp = true, const std::vector<int32_t>& not_due = {30}) {
    std::shared_ptr<Recordset> rs = GetContactAge(state_, descriptor(), arp, unage(not_due), prop);
    EXPECT_NE(rs, nullptr);
    // A null recordset is already recorded as a failure above; returning no rows makes the size
    // checks fail instead of dereferencing null.
    if (!rs) return {};
    return AgingTable<Row>(customer_age_columns(), kBuckets).read(*rs);
  }
};

TEST_F(CustomerAgeTest, PlanLinesGoToTheBucketOfTheirDueDate) {
  // Due on the report date, due in 15 and 45 days, overdue 30, 45 and 121 days.
  const int32_t id = invoice(mp(127, 127));
  plan(id, "2024-03-31", mp(1, 1));
  plan(id, "2024-04-15", mp(2, 2));
  plan(id, "2024-05-15", mp(4, 4));    // beyond the last not-due group: counted nowhere
  plan(id, "2024-03-01", mp(8, 8));    // 30 days: the first overdue group
  plan(id, "2024-02-15", mp(16, 16));  // 45 days
  plan(id, "2023-12-01", mp(96, 96));  // older than the last group: counted nowhere
  const BucketCells buckets =
      cells({{"FAge2", mp(8, 8)}, {"FAge3", mp(16, 16)}, {"FUnAge1", mp(2, 2)}, {"FAgeToday", mp(1, 1)}});
  // Only 1+2+8+16 = 27 is counted, so the shares are 8/27 = 29.6296, 16/27 = 59.2593, 2/27 =
  // 7.4074 and 1/27 = 3.7037, in the bucket order FAge2, FAge3, FUnAge1, FAgeToday. With a single
  // customer, no 合计 row comes before the shares.
  EXPECT_EQ(age(*options()),
            (std::vector<Row>{customer("Acme", "01", mp(27, 27), buckets),
                              share(share_cells_of({"29.6296", "59.2593", "7.4074", "3.7037"}, false))}));
}

TEST_F(CustomerAgeTest, OneNotDueGroupOfZeroDaysTakesEverythingNotYetDue) {
  const int32_t id = invoice(mp(6, 6));
  plan(id, "2024-04-15", mp(2, 2));
  plan(id, "2024-09-15", mp(4, 4));
  // A single not-due group of 0 days: both plan lines are still ahead of the report date, one by
  // 15 days and one by several months.
  std::vector<Row> rows = age(*options(), true, {0});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].sum, mp(6, 6));
  // Index 2 is FUnAge1 in the bucket order above, and it takes both lines: 2 + 4 = 6.
  EXPECT_EQ(rows[0].buckets[2], (BucketCell{Currency::from_integer(6), Currency::from_integer(6)}));
}

TEST_F(CustomerAgeTest, CustomersOfTheSameNameKeepTheirOwnRows) {
  // A second customer with the same name "Acme" but number 03; rows must split by customer, not by
  // name.
  item(13, 1, "03", "Acme");
  invoice(mp(1, 1), 11, "2024-03-01");
  invoice(mp(2, 2), 13, "2024-03-05");
  invoice(mp(4, 4), 11, "2024-03-10");
  invoice(mp(8, 8), 13, "2024-03-15");
  auto prop = options();
  prop->set("bBillDate", true);
  const std::vector<Row> rows = age(*prop);
  ASSERT_EQ(rows.size(), 4u);
  // Customer 01 holds the invoices of 1 and 4, and customer 03 those of 2 and 8; the total is 5 +
  // 10 = 15.
  EXPECT_EQ(rows[0], customer("Acme", "01", mp(5, 5), cells({{"FAge2", mp(5, 5)}})));
  EXPECT_EQ(rows[1], customer("Acme", "03", mp(10, 10), cells({{"FAge2", mp(10, 10)}})));
  EXPECT_EQ(rows[2], total(mp(15, 15), cells({{"FAge2", mp(15, 15)}})));
}

TEST_F(CustomerAgeTest, ReceiptsCountNegativeBesideTheInvoicesWithBothSides) {
  invoice(mp(300, 300), 11, "2024-03-20");
  // A receipt of 100 for the same customer, dated before the report date.
  books_.document(
      {.type = doc_kind::kReceipt, .number = "REC", .date = "2024-03-25", .customer = 11, .amount = mp(100, 100)});
  auto prop = options();
  prop->set("bBillDate", true);
  prop->set("bDebit", false);
  prop->set("bAll", true);
  // With bDebit off and bAll on, the receipt counts against the invoice: 300 - 100 = 200.
  const std::vector<Row> rows = age(*prop);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], customer("Acme", "01", mp(200, 200), cells({{"FAge2", mp(200, 200)}})));

  // Without bAll the receipts alone are listed, as they stand.
  prop->set("bAll", false);
  const std::vector<Row> receipts = age(*prop);
  ASSERT_FALSE(receipts.empty());
  // Listed alone, the receipt shows as a positive 100.
  EXPECT_EQ(receipts[0], customer("Acme", "01", mp(100, 100), cells({{"FAge2", mp(100, 100)}})));
}

TEST_F(CustomerAgeTest, RegionSubtotalsGiveEmptyAndStarTagsTheirOwnGroups) {
  item(13, 1, "03", "Cole");
  item(14, 1, "04", "Dorn");
  sub_message(1, "East");
  sub_message(2, "*");
  company(11, 1, 0, 0, 0);  // East
  company(12, 1, 0, 0, 0);  // East
  // Region 2's sub-message is "*", so its group appears under the caption 其它, while the empty tag
  // of customer 14 appears under 其他.
  company(13, 2, 0, 0, 0);  // "*": the caption 其它
  // 14 has no company record: an empty tag, sorted first.
  invoice(mp(1, 1), 11, "2024-03-10");
  invoice(mp(2, 2), 12, "2024-03-10");
  invoice(mp(4, 4), 13, "2024-03-10");
  invoice(mp(8, 8), 14, "2024-03-10");
  auto prop = options();
  prop->set("bBillDate", true);
  prop->set("SumType", 1);
  const std::vector<Row> rows = age(*prop);
  const auto age2 = [](int64_t v) { return cells({{"FAge2", mp(v, v)}}); };
  // Groups come in the order empty tag, "*", East, and each group's customer rows are followed by
  // its 地区小计 row. East adds up Acme and Bolt to 1 + 2 = 3, and the total is 8 + 4 + 3 = 15.
  const std::vector<Row> expected = {
      customer("Dorn", "04", mp(8, 8), age2(8)),           summary("其他", "地区小计", mp(8, 8), age2(8)),
      customer("Cole", "03", mp(4, 4), age2(4)),           summary("其它", "地区小计", mp(4, 4), age2(4)),
      customer("Acme", "01", mp(1, 1), age2(1)),           customer("Bolt", "02", mp(2, 2), age2(2)),
      summary("East", "地区小计", mp(3, 3), age2(3)),      total(mp(15, 15), age2(15)),
      share(share_cells_of({"100", "0", "0", "0"}, false))};
  EXPECT_EQ(rows, expected);
}

TEST_F(CustomerAgeTest, UnknownSumTypeCountsAsNone) {
  invoice(mp(1, 1), 11, "2024-03-10");
  auto prop = options();
  prop->set("bBillDate", true);
  // SumType 3 gives the same rows as no grouping: no subtotal rows, and with one customer no total
  // row either.
  prop->set("SumType", 3);
  const std::vector<Row> rows = age(*prop);
  EXPECT_EQ(rows, (std::vector<Row>{customer("Acme", "01", mp(1, 1), cells({{"FAge2", mp(1, 1)}})),
                                    share(share_cells_of({"100", "0", "0", "0"}, false))}));
}

TEST_F(CustomerAgeTest, CreditLimitIsConvertedToLocalCurrency) {
  // Currency 2 is the one whose amounts below are 7 local to 1 foreign (70 against 10).
  currency(2, "7", "*");
  // Customer 11 gets a credit limit of 1000 and 45 credit days.
  company(11, 0, 0, 1000, 45);
  // Puts customer 11's credit limit in currency 2, so it has to be converted for the local column.
  run("insert into t_Credit(FItemID,FCurrencyID) values(11,2)");
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "INV",
                   .date = "2024-03-10",
                   .customer = 11,
                   .currency = 2,
                   .amount = mp(70, 10)});
  auto prop = options();
  prop->set("bBillDate", true);
  prop->set("CurrencyID", 2);
  const std::vector<Row> rows = age(*prop);
  ASSERT_EQ(rows.size(), 2u);
  // The limit of 1000 in currency 2 is expected as 1000 × 7 = 7000 in the local column, with 45
  // credit days.
  Row expected = customer("Acme", "01", mp(70, 10), cells({{"FAge2", mp(70, 10)}}), Currency::from_integer(7000), 45);
  expected.credit_limit_for = Currency::from_integer(1000);
  EXPECT_EQ(rows[0], expected);
  // One foreign currency: the shares stand in the foreign columns only.
  EXPECT_EQ(rows[1].buckets, share_cells_of({"100", "0", "0", "0"}, true));

  // All currencies: the limit in both columns, the local one converted.
  prop->set("CurrencyID", 0);
  const std::vector<Row> all = age(*prop);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all[0].credit_limit, Currency::from_integer(7000));
  EXPECT_EQ(all[0].credit_limit_for, Currency::from_integer(1000));
}

TEST_F(CustomerAgeTest, PayablesHaveNoCreditLimit) {
  item(81, 8, "S1", "Supply");
  books_.document({.rp = 0,
                   .type = doc_kind::kPurchaseInvoice,
                   .number = "PI",
                   .date = "2024-03-10",
                   .customer = 81,
                   .amount = mp(5, 5)});
  auto prop = options();
  prop->set("bBillDate", true);
  prop->set("bDebit", false);
  // arp = false selects payables; customer 81 belongs to item class 8.
  const std::vector<Row> rows = age(*prop, false);
  ASSERT_EQ(rows.size(), 2u);
  // Payables rows carry no credit limit at all, so both limit columns are empty rather than zero.
  EXPECT_EQ(rows[0], customer("Supply", "S1", mp(5, 5), cells({{"FAge2", mp(5, 5)}}), std::nullopt));
  Row expected_share = share(share_cells_of({"100", "0", "0", "0"}, false));
  expected_share.credit_limit.reset();
  EXPECT_EQ(rows[1], expected_share);
}

TEST_F(CustomerAgeTest, QuotesInBoundsAreComparedAsText) {
  invoice(mp(1, 1), 11, "2024-03-10");
  auto prop = options();
  prop->set("bBillDate", true);
  // Compared as text, this lower bound is above "01", so Acme drops out and the result has no rows
  // at all, not even a share row.
  prop->set("CustomerNumberFrom", "9' or '1'='1");
  EXPECT_EQ(age(*prop), std::vector<Row>{});
  prop->set("CustomerNumberFrom", "");
  // No region has this name, so again nothing is listed.
  prop->set("Region", "O'Hare");
  EXPECT_EQ(age(*prop), std::vector<Row>{});
}

TEST_F(CustomerAgeTest, UpperNumberBoundTakesTheSubLevels) {
  item(13, 1, "01.001", "Sub");
  invoice(mp(1, 1), 13, "2024-03-10");
  invoice(mp(2, 2), 12, "2024-03-10");
  auto prop = options();
  prop->set("bBillDate", true);
  // The upper bound "01" still admits "01.001", which lies above it as text. Customer 12 falls
  // outside, so the rows are 01.001 and the share row.
  prop->set("CustomerNumberTo", "01");
  const std::vector<Row> rows = age(*prop);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number, "01.001");
}

TEST_F(CustomerAgeTest, BalanceAtDateAddsBackWhatWasSettledLater) {
  // Invoice of 300 settled 100 before and 150 after the report date.
  const int32_t id = invoice(mp(300, 300), 11, "2024-03-10", mp(50, 50));
  settle(id, "2024-03-20", mp(100, 100));
  settle(id, "2024-04-10", mp(150, 150));
  auto prop = options();
  prop->set("bBillDate", true);
  prop->set("bCurBal", false);
  // At the report date, only the settlement of 100 before that date counts: 300 - 100 = 200, which
  // is the 50 open today plus the 150 settled later.
  EXPECT_EQ(age(*prop), (std::vector<Row>{customer("Acme", "01", mp(200, 200), cells({{"FAge2", mp(200, 200)}})),
                                          share(share_cells_of({"100", "0", "0", "0"}, false), true)}));
  // Now: what is open today.
  prop->set("bCurBal", true);
  const std::vector<Row> now = age(*prop);
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now[0].sum, mp(50, 50));
}

TEST_F(CustomerAgeTest, BalanceAtDateByDueDateRebuildsEachPlanLine) {
  const int32_t id = invoice(mp(300, 300), 11, "2024-01-10", mp(0, 0));
  // Plan lines due before and after the report date; both are closed today.
  plan(id, "2024-03-01", mp(100, 100), mp(0, 0));
  plan(id, "2024-04-15", mp(200, 200), mp(0, 0));
  settle_plan(id, "2024-03-01", "2024-03-05", mp(100, 100), mp(40, 40));  // 60 before the date
  settle_plan(id, "2024-03-01", "2024-04-05", mp(40, 40), mp(0, 0));      // later
  settle_plan(id, "2024-04-15", "2024-04-20", mp(200, 200), mp(0, 0));
  auto prop = options();
  prop->set("bCurBal", false);
  // Due 03-01: 100 less the 60 settled before the date leaves 40 in FAge2. Due 04-15: settled only
  // after the date, so all 200 stays in FUnAge1. The sum is 240, and the shares are 40/240 =
  // 16.6667 and 200/240 = 83.3333.
  EXPECT_EQ(
      age(*prop),
      (std::vector<Row>{customer("Acme", "01", mp(240, 240), cells({{"FAge2", mp(40, 40)}, {"FUnAge1", mp(200, 200)}})),
                        share(share_cells_of({"16.6667", "0", "83.3333", "0"}, false), true)}));
}

TEST_F(CustomerAgeTest, ByDueDateADocumentWithoutPlanLinesAgesByItsOwnDate) {
  // An invoice due in a plan line 30 days overdue, and a receipt without plan
  // lines dated 45 days before the report date, partly settled after it.
  const int32_t id = invoice(mp(300, 300), 11, "2024-01-10", mp(300, 300));
  plan(id, "2024-03-01", mp(300, 300));
  const int32_t receipt = books_.document({.type = doc_kind::kReceipt,
                                           .number = "REC",
                                           .date = "2024-02-15",
                                           .customer = 11,
                                           .amount = mp(100, 100),
                                           .remain = mp(40, 40)});
  // Settled after the report date: 40 is open today, and 40 + 60 = 100 was open at the date.
  settle(receipt, "2024-04-10", mp(60, 60));
  auto prop = options();
  prop->set("bDebit", false);
  prop->set("bAll", true);
  for (const bool now : {true, false}) {
    SCOPED_TRACE(now ? "open today" : "open at the date");
    prop->set("bCurBal", now);
    const MoneyPair open_receipt = now ? mp(40, 40) : mp(100, 100);
    const std::vector<Row> rows = age(*prop);
    ASSERT_FALSE(rows.empty());
    // The receipt counts negative against the invoice's 300. It sits in FAge3 because it is dated
    // 45 days before the report date.
    EXPECT_EQ(rows[0].sum, mp(300, 300) - open_receipt);
    EXPECT_EQ(rows[0].buckets, cells({{"FAge2", mp(300, 300)}, {"FAge3", -open_receipt}}));
  }
}

TEST_F(CustomerAgeTest, BothDateOptionsAgeByTheDocumentDate) {
  const int32_t id = invoice(mp(5, 5), 11, "2024-03-10");
  // A voucher dated 50 days before the report date, linked to the invoice so that voucher-date
  // aging has a date to use.
  run("insert into t_Voucher(FVoucherID,FDate) values(1,'2024-02-10')");
  run("update t_RP_Contact set FVoucherID=1 where FID=" + sql_int(id));
  auto prop = options();
  prop->set("bBillDate", true);
  prop->set("bVoucherDate", true);
  for (bool current : {true, false}) {
    prop->set("bCurBal", current);
    const std::vector<Row> rows = age(*prop);
    ASSERT_EQ(rows.size(), 2u) << "current " << current;
    // With both options set, the document date 03-10 wins and the amount stays in FAge2 in both
    // balance modes.
    EXPECT_EQ(rows[0].buckets, cells({{"FAge2", mp(5, 5)}})) << "current " << current;
  }
  prop->set("bBillDate", false);
  for (bool current : {true, false}) {
    prop->set("bCurBal", current);
    const std::vector<Row> rows = age(*prop);
    ASSERT_EQ(rows.size(), 2u) << "voucher date, current " << current;
    // With only the voucher date, its older date moves the amount to FAge3.
    EXPECT_EQ(rows[0].buckets, cells({{"FAge3", mp(5, 5)}})) << "voucher date, current " << current;
  }
}

class CustomerAgeGroupTest : public CustomerAgeTest {
 protected:
  // Creates the group table on a separate connection; the report writes into it through the "cnn"
  // option.
  void SetUp() override {
    CustomerAgeTest::SetUp();
    group_cn_ = db_.connect();
    group_cn_->execute(
        " create table tmpArGroupAgeLdg( FSonCompany varchar(255) not null default(''),"
        " FName varchar(80) not null default(''), FNumber varchar(255) not null default(''), "
        " FCreditLimit money, FCreditLimitFor money, FCreditDays int, FEndBalance money, FEndBalanceFor money,"
        " FSum money, FSumFor money, FTag varchar(20) not null default(''), FAge2 money, FAge2For money,"
        " FAge3 money, FAge3For money, FUnAge1 money, FUnAge1For money, FAgeToday money, FAgeTodayFor money ) ");
  }

  // Options for group mode: bGetGroupLdg on, plus the connection and DSN to write through. The
  // branch name contains a quote, and the item class is the one to report.
  std::shared_ptr<Dictionary> group_options(int32_t item_class) {
    auto prop = options();
    prop->set("bBillDate", true);
    prop->set("bGetGroupLdg", true);
    prop->set("sDsn", descriptor());
    prop->set_object("cnn", ConnectionObject::create(group_cn_));
    prop->set("SonCompanyName", "O'Brien Ltd");
    prop->set("FItemClassID", item_class);
    return prop;
  }

  // Returns each table row as FSonCompany|FName|FTag|FSum|FAge2|, with NULL for empty cells and a
  // trailing "|".
  std::vector<std::string> table_rows() {
    std::vector<std::string> rows;
    for (auto& result : group_cn_->execute("select FSonCompany, FName, FTag, FSum, FAge2 from tmpArGroupAgeLdg")) {
      for (const auto& r : result.rowset.rows) {
        std::string line;
        for (const auto& v : r) line += (db::is_null(v) ? std::string("NULL") : Variant::from_db(v).to_string()) + "|";
        rows.push_back(line);
      }
    }
    return rows;
  }

  std::shared_ptr<db::Connection> group_cn_;
};

TEST_F(CustomerAgeGroupTest, RowsGoIntoTheGroupTableUnderTheBranchName) {
  invoice(mp(1, 1), 11, "2024-03-10");
  invoice(mp(2, 2), 12, "2024-03-10");
  // A row of another branch that must survive the run untouched.
  group_cn_->execute("insert into tmpArGroupAgeLdg(FSonCompany,FName) values('Other branch','x')");
  // In group mode the rows are written to the table and no recordset is returned.
  EXPECT_EQ(GetContactAge(state_, descriptor(), true, unage({30}), *group_options(1)), nullptr);
  // The branch name is stored with its quote intact, followed by the customer, total and share
  // rows.
  EXPECT_EQ(table_rows(),
            (std::vector<std::string>{"Other branch|x||NULL|NULL|", "O'Brien Ltd|Acme||1|1|", "O'Brien Ltd|Bolt||2|2|",
                                      "O'Brien Ltd|合计|合计|3|3|", "O'Brien Ltd|占总额(%)|总计|100|100|"}));
}

TEST_F(CustomerAgeGroupTest, BranchLinesOfItemClassTenHaveNoTotals) {
  invoice(mp(1, 1), 11, "2024-03-10");
  invoice(mp(2, 2), 12, "2024-03-10");
  // Moves every contact into item class 10 so that it matches group_options(10).
  run("update t_RP_Contact set FItemClassID=10");
  EXPECT_EQ(GetContactAge(state_, descriptor(), true, unage({30}), *group_options(10)), nullptr);
  // For item class 10 only the customer rows are written: no total and no share row.
  EXPECT_EQ(table_rows(), (std::vector<std::string>{"O'Brien Ltd|Acme||1|1|", "O'Brien Ltd|Bolt||2|2|"}));
}

}  // namespace

}  // namespace qomar::aging
