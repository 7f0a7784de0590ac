// The subsidiary ledger: the opening row, the documents with their running
// balance, and the period and year-to-date rows, by periods and by dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/vocabulary.h"
#include "tests/ledgers/subsidiary_ledger_fixture.h"

namespace qomar::ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

// Every test here reads the ledger of contact 11, which SetUp adds as item 11, numbered "01.001"
// and named "Acme", after the base fixture's own SetUp has run.
class SubsidiaryLedgerRangeTest : public SubsidiaryLedgerTest {
 protected:
  void SetUp() override {
    SubsidiaryLedgerTest::SetUp();
    item(11, 1, "01.001", "Acme");
  }
};

// The range is 2024/1-2024/3 and opens at 500/50. INV1 raises the balance to 600/60, INV2 to
// 640/64, and REC1 lowers it to 610/61. Document 4 (status 0) and document 5 (period 4, past the
// range end) give no row. Period 3 has no document, so it gives no rows at all.
TEST_F(SubsidiaryLedgerRangeTest, OpeningDocumentsAndTotalsOverPeriods) {
  // The use period's balance row holds its checked invoice and its year-to-date amounts.
  balance({.period = 1, .begin = money(500, 50), .debit = money(100, 10), .ytd_debit = money(100, 10)});
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-01-10",
            .period = 1,
            .amount = money(100, 10),
            .invoice_id = 901});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV2",
            .date = "2024-02-03",
            .period = 2,
            .amount = money(40, 4),
            .invoice_id = 902});
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-20",
            .period = 2,
            .amount = money(30, 3),
            .bill_id = 903});
  document({.id = 4,
            .type = doc_kind::kSalesInvoice,
            .number = "UNCHECKED",
            .date = "2024-02-21",
            .period = 2,
            .amount = money(7, 7),
            .status = 0});
  document({.id = 5,
            .type = doc_kind::kSalesInvoice,
            .number = "LATER",
            .date = "2024-04-01",
            .period = 4,
            .amount = money(9, 9)});

  // Each period with documents gives its document rows, then a period row, then a year row. Only
  // the last period row carries a closing balance, here 610/61. The period 2 year row sums 100 +
  // 40 = 140 and 10 + 4 = 14 debits.
  const std::vector<SubRow> expected = {
      opening_row(money(500, 50)),
      document_row("2024-01-10", "销售发票", "INV1", 3, 901, money(100, 10), {}, money(600, 60)),
      period_row(money(100, 10), {}),
      year_row(money(100, 10), {}),
      document_row("2024-02-03", "销售发票", "INV2", 3, 902, money(40, 4), {}, money(640, 64)),
      document_row("2024-02-20", "收款单", "REC1", 5, 903, {}, money(30, 3), money(610, 61)),
      period_row(money(40, 4), money(30, 3), money(610, 61)),
      year_row(money(140, 14), money(30, 3)),
  };
  // This asks for contact 11 over periods 2024/1 to 2024/3, and the whole row list must match,
  // order included.
  EXPECT_EQ(ledger(true, *options(11, 2024, 1, 2024, 3)), expected);
}

// Balances up to the money limit keep their last unit: the running balance
// reaches 922337203685477.5807 exactly and steps back by one unit.
TEST_F(SubsidiaryLedgerRangeTest, BalancesAtTheMoneyLimitKeepEveryUnit) {
  // Amounts have four decimal places, and 922337203685477.5807 is the largest signed 64-bit count
  // of ten-thousandths. Only the first component of each pair comes near it; the second stays a
  // tenth of the size.
  const frame::MoneyPair begin = money("900000000000000.1234", "90000000000000.0123");
  // After INV1 the balance is 900000000000000.1234 + 22337203685477.4000 = 922337203685477.5234 in
  // the first component and 90000000000000.0123 + 2233720368547.7400 = 92233720368547.7523 in the
  // second.
  const frame::MoneyPair first = money("22337203685477.4000", "2233720368547.7400");
  balance({.period = 1, .begin = begin, .debit = first, .ytd_debit = first});
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-01-10",
            .period = 1,
            .amount = first,
            .invoice_id = 901});
  // INV2's 0.0573 lifts the first component from .5234 to .5807, which is exactly the limit.
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV2",
            .date = "2024-02-03",
            .period = 2,
            .amount = money("0.0573", "0.0573"),
            .invoice_id = 902});
  // REC1 then takes a single unit back, to .5806 and .8095, so one ten-thousandth must survive a
  // step right at the edge.
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-20",
            .period = 2,
            .amount = money("0.0001", "0.0001"),
            .bill_id = 903});

  // The period 2 year row adds first and 0.0573: 22337203685477.4000 + 0.0573 =
  // 22337203685477.4573, and 2233720368547.7400 + 0.0573 = 2233720368547.7973.
  const std::vector<SubRow> expected = {
      opening_row(begin),
      document_row("2024-01-10", "销售发票", "INV1", 3, 901, first, {},
                   money("922337203685477.5234", "92233720368547.7523")),
      period_row(first, {}),
      year_row(first, {}),
      document_row("2024-02-03", "销售发票", "INV2", 3, 902, money("0.0573", "0.0573"), {},
                   money("922337203685477.5807", "92233720368547.8096")),
      document_row("2024-02-20", "收款单", "REC1", 5, 903, {}, money("0.0001", "0.0001"),
                   money("922337203685477.5806", "92233720368547.8095")),
      period_row(money("0.0573", "0.0573"), money("0.0001", "0.0001"),
                 money("922337203685477.5806", "92233720368547.8095")),
      year_row(money("22337203685477.4573", "2233720368547.7973"), money("0.0001", "0.0001")),
  };
  EXPECT_EQ(ledger(true, *options(11, 2024, 1, 2024, 3)), expected);
}

// Both documents sit in period 5 but in different years. A break keyed on the period number alone
// would merge them into one block, whereas the expected rows give B its own period and year rows.
TEST_F(SubsidiaryLedgerRangeTest, PeriodBreakComparesTheYearToo) {
  set_use_period(2023, 1);
  // Neither document states a type or an invoice id, and both come back as sales invoices with
  // invoice id 0.
  document({.id = 1, .number = "A", .date = "2023-05-10", .year = 2023, .period = 5, .amount = money(100, 100)});
  document({.id = 2, .number = "B", .date = "2024-05-10", .year = 2024, .period = 5, .amount = money(40, 40)});

  // The running balance carries across the year end (100 + 40 = 140), while the 2024 year row
  // restarts at 40/40 instead of 140/140.
  const std::vector<SubRow> expected = {
      opening_row({}),
      document_row("2023-05-10", "销售发票", "A", 3, 0, money(100, 100), {}, money(100, 100)),
      period_row(money(100, 100), {}),
      year_row(money(100, 100), {}),
      document_row("2024-05-10", "销售发票", "B", 3, 0, money(40, 40), {}, money(140, 140)),
      period_row(money(40, 40), {}, money(140, 140)),
      year_row(money(40, 40), {}),
  };
  EXPECT_EQ(ledger(true, *options(11, 2023, 1, 2024, 12)), expected);
}

// The only balance row is period 2, just before the range 2024/3-2024/4. It has no period debit or
// credit, so it closes at its begin of 500/5, and that opens the range. With no document, a single
// period row carries that closing, and the year row repeats the balance row's year-to-date 70/7 on
// both sides.
TEST_F(SubsidiaryLedgerRangeTest, ContactWithoutDocumentsClosesAtItsOpeningBalance) {
  balance({.period = 2, .begin = money(500, 5), .ytd_debit = money(70, 7), .ytd_credit = money(70, 7)});
  const std::vector<SubRow> expected = {
      opening_row(money(500, 5)),
      period_row({}, {}, money(500, 5)),
      year_row(money(70, 7), money(70, 7)),
  };
  EXPECT_EQ(ledger(true, *options(11, 2024, 3, 2024, 4)), expected);
}

// The balance table holds the periods up to the current one (2024/1). A range
// starting later opens on its last closing balance and the checked documents
// after it; the year to date counts them too. With no document in the range,
// the contact closes at that opening.
TEST_F(SubsidiaryLedgerRangeTest, RangeAfterTheCurrentPeriodOpensOnEveryEarlierDocument) {
  // Period 1 closes at 500 + 100 = 600 and 50 + 10 = 60. The later checked documents are walked on
  // top of that closing.
  balance({.period = 1, .begin = money(500, 50), .debit = money(100, 10), .ytd_debit = money(100, 10)});
  document({.id = 1, .number = "INV2", .date = "2024-02-10", .period = 2, .amount = money(40, 4)});
  document({.id = 2,
            .type = doc_kind::kReceipt,
            .number = "REC3",
            .date = "2024-03-10",
            .period = 3,
            .amount = money(15, 1)});
  document({.id = 3, .number = "DRAFT", .date = "2024-03-11", .period = 3, .amount = money(99, 9), .status = 0});
  document({.id = 4, .number = "INV4", .date = "2024-04-10", .period = 4, .amount = money(7, 1)});

  // April opens at 600 + 40 - 15 = 625 and 60 + 4 - 1 = 63, with DRAFT (status 0) left out. The
  // four rows are the opening, INV4, the period row and the year row. The year row's debits, 100 +
  // 40 + 7 = 147 and 10 + 4 + 1 = 15, take in documents dated before the range.
  const std::vector<SubRow> from_april = ledger(true, *options(11, 2024, 4, 2024, 4));
  ASSERT_EQ(from_april.size(), 4U);
  EXPECT_EQ(from_april.front(), opening_row(money(625, 63)));
  EXPECT_EQ(from_april.back(), year_row(money(147, 15), money(15, 1)));

  // May opens at 625 + 7 = 632 and 63 + 1 = 64 once INV4 is folded in. With nothing in the range,
  // the period row closes at that opening, and the year row stays at 147/15 against 15/1.
  EXPECT_EQ(ledger(true, *options(11, 2024, 5, 2024, 6)), (std::vector<SubRow>{
                                                              opening_row(money(632, 64)),
                                                              period_row({}, {}, money(632, 64)),
                                                              year_row(money(147, 15), money(15, 1)),
                                                          }));
}

// By dates: documents of the start period dated before the range correct the
// opening balance; a document dated after the range is left out, and the
// documents after it are still listed. On the EAR subsystem the periods come
// from the dates; elsewhere from the options.
TEST_F(SubsidiaryLedgerRangeTest, DateRangeSkipsDocumentsOutsideItWithoutEndingTheWalk) {
  // The opening of 250/25 is the period 2 begin of 200/20 plus EARLY (50/5), which is dated before
  // DateFrom. The balance row's 130/13 debit does not reach the year rows, which sum only the
  // listed documents: 80, then 80 + 20 = 100, then 100 + 7 = 107.
  balance({.period = 2, .begin = money(200, 20), .debit = money(130, 13), .ytd_debit = money(130, 13)});
  document({.id = 1, .number = "EARLY", .date = "2024-02-03", .period = 2, .amount = money(50, 5)});
  document({.id = 2, .number = "FEB", .date = "2024-02-15", .period = 2, .amount = money(80, 8)});
  document({.id = 3, .number = "MAR", .date = "2024-03-05", .period = 3, .amount = money(20, 2)});
  // In period order LATE comes before APR, although APR's date is earlier. Skipping LATE therefore
  // must not stop the walk. APR, in period 4, gets its own period row, which closes at 357/42.
  document({.id = 4, .number = "LATE", .date = "2024-03-25", .period = 3, .amount = money(1000, 100)});
  document({.id = 5, .number = "APR", .date = "2024-03-15", .period = 4, .amount = money(7, 7)});

  const std::vector<SubRow> expected = {
      opening_row(money(250, 25)),
      document_row("2024-02-15", "销售发票", "FEB", 3, 0, money(80, 8), {}, money(330, 33)),
      period_row(money(80, 8), {}),
      year_row(money(80, 8), {}),
      document_row("2024-03-05", "销售发票", "MAR", 3, 0, money(20, 2), {}, money(350, 35)),
      period_row(money(20, 2), {}),
      year_row(money(100, 10), {}),
      document_row("2024-03-15", "销售发票", "APR", 3, 0, money(7, 7), {}, money(357, 42)),
      period_row(money(7, 7), {}, money(357, 42)),
      year_row(money(107, 17), {}),
  };
  // Each case runs the same date range on one subsystem, and both must give identical rows.
  struct Case {
    const char* sub;
    int32_t start_period;  // ignored on EAR, where the dates give 2024/2-2024/3
    int32_t end_period;
  } cases[] = {{"AR", 2, 3}, {"EAR", 1, 1}};
  for (const Case& c : cases) {
    auto prop = options(11, 2024, c.start_period, 2024, c.end_period);
    // bDate switches the ledger to the DateFrom-DateTo range. DateTo also carries a time of day,
    // 18:30.
    prop->set("bDate", true);
    prop->set("DateFrom", Date::from_ymd(2024, 2, 10));
    prop->set("DateTo", Date::from_ymd(2024, 3, 20, 18, 30));
    // Streaming the subsystem name tells which case failed.
    EXPECT_EQ(ledger(true, *prop, c.sub), expected) << c.sub;
  }
}

}  // namespace
}  // namespace qomar::ledgers
