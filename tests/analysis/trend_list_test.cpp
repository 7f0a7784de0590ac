// The trend analysis: slices by period, year and date, range totals per
// object and totals per slice, the analysis objects, the product analysis
// in the report currency, and the options that must be numbers.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/trend/result.h"
#include "analysis/trend/trend_list.h"
#include "platform/automation_error.h"
#include "schema/vocabulary.h"
#include "tests/analysis/analysis_fixture.h"

namespace qomar::analysis {

namespace doc_kind = qomar::schema::doc_kind;

// Lets gtest print a TrendRow through the trend column table when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const TrendRow& row) {
  trend_columns().print(os, row);
  return os;
}

namespace {

// Rows of period and year slices, and range rows, are expected with this date; only date slices
// carry a real date.
const Date kNoDate = Date::from_ymd(1900, 1, 1);

// rp_amount is the charged side and amount the received side; item_id is the id of the analysis
// object the row belongs to.
TrendRow slice_row(int32_t year, int32_t period, Currency charged, Currency received, const std::string& number,
                   const std::string& name, int32_t item_id, std::optional<Date> date = kNoDate) {
  return {.year = year,
          .period = period,
          .date = date,
          .rp_amount = charged,
          .amount = received,
          .number = number,
          .name = name,
          .item_id = item_id};
}
// Per-slice total rows use the number zzzzzzz, the caption 合计 and item id −999. In each expected
// list the rows run in ascending number, with an object's range row (year and period −1) before
// its slice rows. Totals therefore follow the ordinary numbers and come before the 其它 rows in the
// region test.
TrendRow total_row(int32_t year, int32_t period, Currency charged, Currency received,
                   std::optional<Date> date = kNoDate) {
  return slice_row(year, period, charged, received, "zzzzzzz", "合计", -999, date);
}

class TrendListTest : public AnalysisTest {
 protected:
  // Runs the trend report on the AR or AP side and reads the returned recordset into rows.
  std::vector<TrendRow> trend(const Dictionary& prop, bool arp = true) {
    return trend_columns().read(*GetTrendList(state_, descriptor(arp ? "AR" : "AP"), arp, prop));
  }
  // Report type 1 slices by period, over PeriodFrom to PeriodTo of 2024.
  std::shared_ptr<Dictionary> periods(int32_t from, int32_t to) {
    auto prop = options();
    prop->set("ReportType", 1);
    prop->set("YearFrom", 2024);
    prop->set("PeriodFrom", from);
    prop->set("YearTo", 2024);
    prop->set("PeriodTo", to);
    return prop;
  }
};

TEST_F(TrendListTest, PeriodSlicesWithRangeAndSliceTotals) {
  // Acme's range row sums its slices: 100 + 50 charged and 30 received. Each slice's total row
  // adds every object's figures, so period 1 gets 100 + 70 = 170.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I1",
                   .date = "2024-01-05",
                   .period = 1,
                   .customer = 11,
                   .amount = money(100, 100)});
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I2",
                   .date = "2024-02-05",
                   .period = 2,
                   .customer = 11,
                   .amount = money(50, 50)});
  books_.document({.type = doc_kind::kReceipt,
                   .number = "R1",
                   .date = "2024-02-09",
                   .period = 2,
                   .customer = 11,
                   .amount = money(30, 30)});
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I3",
                   .date = "2024-01-07",
                   .period = 1,
                   .customer = 12,
                   .amount = money(70, 70)});
  // Outside the range, unaudited, excluded, and the other side: none counts.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I4",
                   .date = "2024-03-07",
                   .period = 3,
                   .customer = 12,
                   .amount = money(9, 9)});
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I5",
                   .period = 1,
                   .customer = 12,
                   .amount = money(8, 8),
                   .status = 0});
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I6",
                   .period = 1,
                   .customer = 12,
                   .amount = money(7, 7),
                   .status = 17});
  books_.document({.rp = 0,
                   .type = doc_kind::kPurchaseInvoice,
                   .number = "P1",
                   .period = 1,
                   .customer = 21,
                   .amount = money(6, 6)});

  const std::vector<TrendRow> expected = {
      slice_row(-1, -1, Currency::from_integer(150), Currency::from_integer(30), "01.001", "Acme", 11),
      slice_row(2024, 1, Currency::from_integer(100), Currency::from_integer(0), "01.001", "Acme", 11),
      slice_row(2024, 2, Currency::from_integer(50), Currency::from_integer(30), "01.001", "Acme", 11),
      slice_row(-1, -1, Currency::from_integer(70), Currency::from_integer(0), "01.002", "Beta", 12),
      slice_row(2024, 1, Currency::from_integer(70), Currency::from_integer(0), "01.002", "Beta", 12),
      total_row(2024, 1, Currency::from_integer(170), Currency::from_integer(0)),
      total_row(2024, 2, Currency::from_integer(50), Currency::from_integer(30)),
  };
  EXPECT_EQ(trend(*periods(1, 2)), expected);
}

TEST_F(TrendListTest, YearSlicesKeepInitialRowsAndPeriodSlicesLeaveThemOut) {
  books_.document({.type = doc_kind::kInitialSalesInvoice,
                   .number = "B1",
                   .period = 1,
                   .customer = 11,
                   .amount = money(40, 40),
                   .is_init = 1});
  books_.document(
      {.type = doc_kind::kOtherReceivable, .number = "O1", .period = 3, .customer = 11, .amount = money(10, 10)});
  // A bad-debt loss lowers the receivable; a bad receipt raises it.
  books_.document({.type = doc_kind::kBadDebtLoss, .number = "L1", .period = 3, .customer = 11, .amount = money(4, 4)});
  books_.document(
      {.type = doc_kind::kReceipt, .number = "X1", .period = 3, .customer = 11, .amount = money(2, 2), .is_bad = 1});

  // Report type 0 slices by year, and its slice rows carry period 0.
  auto prop = options();
  prop->set("ReportType", 0);
  prop->set("YearFrom", 2024);
  // Charged for the year: B1's 40 + O1's 10 − L1's 4 + X1's 2 = 48; received: X1's 2.
  prop->set("YearTo", 2024);
  // The bad receipt counts on both sides, as a charge and as received.
  EXPECT_EQ(trend(*prop),
            (std::vector<TrendRow>{
                slice_row(-1, -1, Currency::from_integer(48), Currency::from_integer(2), "01.001", "Acme", 11),
                slice_row(2024, 0, Currency::from_integer(48), Currency::from_integer(2), "01.001", "Acme", 11),
                total_row(2024, 0, Currency::from_integer(48), Currency::from_integer(2)),
            }));
  // Period slices drop the initial B1, leaving 10 − 4 + 2 = 8. Period 3 is the only period with
  // movement, so it is the only slice.
  EXPECT_EQ(trend(*periods(1, 12)),
            (std::vector<TrendRow>{
                slice_row(-1, -1, Currency::from_integer(8), Currency::from_integer(2), "01.001", "Acme", 11),
                slice_row(2024, 3, Currency::from_integer(8), Currency::from_integer(2), "01.001", "Acme", 11),
                total_row(2024, 3, Currency::from_integer(8), Currency::from_integer(2)),
            }));
}

TEST_F(TrendListTest, DateSliceIsKeyedByTheDateAlone) {
  // I1 and I2 share a date but lie in different periods, 3 and 4.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I1",
                   .date = "2024-03-31",
                   .period = 3,
                   .customer = 11,
                   .amount = money(100, 100)});
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I2",
                   .date = "2024-03-31",
                   .period = 4,
                   .customer = 11,
                   .amount = money(50, 50)});
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I3",
                   .date = "2024-05-01",
                   .period = 5,
                   .customer = 11,
                   .amount = money(9, 9)});
  auto prop = options();
  // Report type 2 slices by date, and rows of one date merge whatever their period. That gives 100
  // + 50 = 150 for 2024-03-31, with year and period 0. I3 on 2024-05-01 lies after DateTo.
  prop->set("ReportType", 2);
  prop->set("DateFrom", Date::parse("2024-03-01"));
  prop->set("DateTo", Date::parse("2024-04-30"));
  const Date march31 = day("2024-03-31");
  EXPECT_EQ(trend(*prop),
            (std::vector<TrendRow>{
                slice_row(-1, -1, Currency::from_integer(150), Currency::from_integer(0), "01.001", "Acme", 11),
                slice_row(0, 0, Currency::from_integer(150), Currency::from_integer(0), "01.001", "Acme", 11, march31),
                total_row(0, 0, Currency::from_integer(150), Currency::from_integer(0), march31),
            }));
}

TEST_F(TrendListTest, ForeignCurrencyReportsForeignAmounts) {
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I1",
                   .period = 1,
                   .customer = 11,
                   .currency = 2,
                   .amount = money(700, 100)});
  books_.document(
      {.type = doc_kind::kSalesInvoice, .number = "I2", .period = 1, .customer = 11, .amount = money(5, 5)});
  auto prop = periods(1, 1);
  // With CurrencyID 2 only documents in currency 2 count, and in their document currency. I1 gives
  // 100, not its local 700, and I2, which sets no currency, drops out.
  prop->set("CurrencyID", 2);
  EXPECT_EQ(trend(*prop),
            (std::vector<TrendRow>{
                slice_row(-1, -1, Currency::from_integer(100), Currency::from_integer(0), "01.001", "Acme", 11),
                slice_row(2024, 1, Currency::from_integer(100), Currency::from_integer(0), "01.001", "Acme", 11),
                total_row(2024, 1, Currency::from_integer(100), Currency::from_integer(0)),
            }));
}

TEST_F(TrendListTest, DepartmentShownSplitsAContactAndRangeTotalsNeedMovement) {
  // With ShowDepartment each contact splits by department, whose name goes to field1. Department
  // 31 shows as Sales and 32 as Export, and in the expected order Export's rows come before
  // Sales'.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I1",
                   .period = 1,
                   .customer = 11,
                   .department = 31,
                   .amount = money(10, 10)});
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I2",
                   .period = 1,
                   .customer = 11,
                   .department = 32,
                   .amount = money(20, 20)});
  // Beta's invoice and its credit note cancel: a detail row of zeros, no range total.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I3",
                   .period = 1,
                   .customer = 12,
                   .department = 31,
                   .amount = money(5, 5)});
  // Beta's 5 and −5 net to 0: its period row stays, but without movement over the range it gets no
  // range row.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I4",
                   .period = 1,
                   .customer = 12,
                   .department = 31,
                   .amount = money(-5, -5)});
  auto prop = periods(1, 1);
  prop->set("ShowDepartment", true);
  auto with_department = [](TrendRow row, const std::string& department) {
    row.field1 = department;
    return row;
  };
  // The period total of 30 adds both Acme rows and Beta's zero row.
  EXPECT_EQ(
      trend(*prop),
      (std::vector<TrendRow>{
          with_department(
              slice_row(-1, -1, Currency::from_integer(20), Currency::from_integer(0), "01.001", "Acme", 11), "Export"),
          with_department(
              slice_row(2024, 1, Currency::from_integer(20), Currency::from_integer(0), "01.001", "Acme", 11),
              "Export"),
          with_department(
              slice_row(-1, -1, Currency::from_integer(10), Currency::from_integer(0), "01.001", "Acme", 11), "Sales"),
          with_department(
              slice_row(2024, 1, Currency::from_integer(10), Currency::from_integer(0), "01.001", "Acme", 11), "Sales"),
          with_department(
              slice_row(2024, 1, Currency::from_integer(0), Currency::from_integer(0), "01.002", "Beta", 12), "Sales"),
          total_row(2024, 1, Currency::from_integer(30), Currency::from_integer(0)),
      }));
}

TEST_F(TrendListTest, RegionWithoutEntryIsOther) {
  // Region 501 is numbered R01 and named North; contact 11 lies in it, while contact 12 has region
  // 0, which has no entry.
  run("insert into t_SubMessage (FInterID, FID, FName, FTypeID) values (501, 'R01', 'North', 1)");
  run("insert into t_Organization (FItemID, FRegionID) values (11, 501)");
  run("insert into t_Organization (FItemID, FRegionID) values (12, 0)");
  books_.document(
      {.type = doc_kind::kSalesInvoice, .number = "I1", .period = 1, .customer = 11, .amount = money(10, 10)});
  books_.document(
      {.type = doc_kind::kSalesInvoice, .number = "I2", .period = 1, .customer = 12, .amount = money(20, 20)});
  auto prop = periods(1, 1);
  // Analysis type 2 groups by region. Contacts without a region entry fall into one 其它 row with id
  // 0, and the period total of 10 + 20 = 30 covers both groups.
  prop->set("AnaType", 2);
  EXPECT_EQ(trend(*prop),
            (std::vector<TrendRow>{
                slice_row(-1, -1, Currency::from_integer(10), Currency::from_integer(0), "R01", "North", 501),
                slice_row(2024, 1, Currency::from_integer(10), Currency::from_integer(0), "R01", "North", 501),
                total_row(2024, 1, Currency::from_integer(30), Currency::from_integer(0)),
                slice_row(-1, -1, Currency::from_integer(20), Currency::from_integer(0), "其它", "其它", 0),
                slice_row(2024, 1, Currency::from_integer(20), Currency::from_integer(0), "其它", "其它", 0),
            }));
}

TEST_F(TrendListTest, ContactTypeAnswersOneEmptyColumn) {
  // Analysis type 1 answers a recordset with the single column FField1 and no records.
  auto prop = periods(1, 1);
  prop->set("AnaType", 1);
  std::shared_ptr<Recordset> rs = GetTrendList(state_, descriptor(), true, *prop);
  ASSERT_EQ(rs->field_count(), 1u);
  EXPECT_TRUE(rs->has_field("FField1"));
  EXPECT_EQ(rs->record_count(), 0);
}

TEST_F(TrendListTest, ItemClassIsANumberAndSelectsTheContacts) {
  books_.document(
      {.type = doc_kind::kSalesInvoice, .number = "I1", .period = 1, .customer = 11, .amount = money(10, 10)});
  books_.document({.rp = 0,
                   .type = doc_kind::kPurchaseInvoice,
                   .number = "P1",
                   .period = 1,
                   .customer = 21,
                   .amount = money(6, 6)});
  books_.document(
      {.rp = 0, .type = doc_kind::kPayment, .number = "P2", .period = 1, .customer = 21, .amount = money(4, 4)});
  auto prop = periods(1, 1);
  // Analysis type 7 takes ItemClassID as a number; text carrying SQL raises an AutomationError.
  prop->set("AnaType", 7);
  prop->set("ItemClassID", "1) or (1=1");
  EXPECT_THROW(GetTrendList(state_, descriptor("AP"), false, *prop), AutomationError);

  // Item class 8 on the payable side yields contact 21 alone: 6 charged by P1 and 4 paid by P2.
  // The receivable I1 of customer 11 stays out.
  prop->set("ItemClassID", "8");
  EXPECT_EQ(trend(*prop, false),
            (std::vector<TrendRow>{
                slice_row(-1, -1, Currency::from_integer(6), Currency::from_integer(4), "02.001", "Supply Co", 21),
                slice_row(2024, 1, Currency::from_integer(6), Currency::from_integer(4), "02.001", "Supply Co", 21),
                total_row(2024, 1, Currency::from_integer(6), Currency::from_integer(4)),
            }));
}

TEST_F(TrendListTest, UnknownReportTypeIsRejected) {
  auto prop = periods(1, 1);
  // Report types 0, 1 and 2 are the ones answered in these tests; 3 raises an AutomationError.
  prop->set("ReportType", 3);
  EXPECT_THROW(GetTrendList(state_, descriptor(), true, *prop), AutomationError);
}

TEST_F(TrendListTest, ProductAnalysisCountsLinesAndSettlementsInTheReportCurrency) {
  product(701, "P-1", "Widget");
  // Sales invoice 81 is in currency 2. Its one line of 10 units carries 100 including tax in that
  // currency and 700 in the standard amount.
  run("insert into ICSale (FInterID, FBillNo, FClassTypeID, FCustID, FCurrencyID) values (81, 'S81', 1000002, 11, 2)");
  run("insert into ICSaleEntry (FInterID, FEntryID, FItemID, FUnitID, FAuxPropID, FAuxQty, FAmountIncludeTax, "
      "FStdAmountIncludeTax) values (81, 1, 701, 1, 0, 10, 100, 700)");
  // The receivable document points to sales invoice 81 through invoice_id, which ties its lines to
  // the product analysis.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "S81",
                   .period = 1,
                   .customer = 11,
                   .currency = 2,
                   .amount = money(700, 100),
                   .invoice_id = 81});
  // A settlement of 5 units of product 701 against invoice 81: 350 local and 50 in currency 2.
  run("insert into t_rp_checkentry (FInvoiceID, FItemID, FUnitID, FCheckAmount, FCheckAmountFor, FCheckQuantity) "
      "values (81, 701, 1, 350, 50, 5)");

  // Each product row carries the 10 invoiced and 5 settled units in both currency cases. field1
  // and field2 are the values expected for product P-1 and unit 1.
  auto product_row = [](int32_t year, int32_t period, int64_t charged, int64_t received) {
    return TrendRow{.year = year,
                    .period = period,
                    .date = kNoDate,
                    .rp_amount = Currency::from_integer(charged),
                    .rp_quantity = 10,
                    .amount = Currency::from_integer(received),
                    .quantity = 5,
                    .number = "P-1",
                    .name = "Widget",
                    .item_id = 701,
                    .field1 = "M-P-1",
                    .field2 = "pcs"};
  };
  // The total row sums quantities as well as amounts, so it carries 10 and 5 too.
  auto total = [](int64_t charged, int64_t received) {
    TrendRow row = total_row(2024, 1, Currency::from_integer(charged), Currency::from_integer(received));
    row.rp_quantity = 10;
    row.quantity = 5;
    return row;
  };
  auto prop = periods(1, 1);
  // Analysis type 6 groups by product.
  prop->set("AnaType", 6);
  // All currencies: the local line amount, as the settled column is local.
  EXPECT_EQ(trend(*prop),
            (std::vector<TrendRow>{product_row(-1, -1, 700, 350), product_row(2024, 1, 700, 350), total(700, 350)}));
  // With CurrencyID 2 both amount columns switch to the invoice currency, giving 100 charged and
  // 50 received; the quantities stay the same.
  prop->set("CurrencyID", 2);
  EXPECT_EQ(trend(*prop),
            (std::vector<TrendRow>{product_row(-1, -1, 100, 50), product_row(2024, 1, 100, 50), total(100, 50)}));
}

}  // namespace
}  // namespace qomar::analysis
