// Documents the balance table does not hold yet, merged into the general
// ledger: checked documents after the current period, unchecked documents,
// goods-received estimates, and documents before the start period.
#include <gtest/gtest.h>

#include <vector>

#include "schema/vocabulary.h"
#include "tests/ledgers/general_ledger_fixture.h"

namespace qomar::ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

class GeneralLedgerMergeTest : public GeneralLedgerTest {
 protected:
  // A contact with balance rows for 2024/1 to 2024/3 (the current period).
  Line contact_with_balances() {
    Line acme = item(11, 1, "01.001", "Acme");
    // Each mp pair holds the local amount first and the foreign amount second. Each row's begin
    // equals the previous row's end. Period 1 opens at 10/1, adds a debit of 100/10 and closes at
    // 110/11. Period 2 takes a credit of 60/6, which brings it down to 50/5. Period 3 has no
    // movement and only carries the year-to-date totals 100/10 and 60/6.
    balance({.customer = 11, .period = 1, .begin = mp(10, 1), .debit = mp(100, 10), .ytd_debit = mp(100, 10)});
    balance({.customer = 11,
             .period = 2,
             .begin = mp(110, 11),
             .credit = mp(60, 6),
             .ytd_debit = mp(100, 10),
             .ytd_credit = mp(60, 6)});
    balance({.customer = 11, .period = 3, .begin = mp(50, 5), .ytd_debit = mp(100, 10), .ytd_credit = mp(60, 6)});
    return acme;
  }
};

TEST_F(GeneralLedgerMergeTest, CheckedDocumentsAfterTheCurrentPeriodReachTheirPeriodAndEveryLaterOne) {
  const Line acme = contact_with_balances();
  // The period 5 debit expected below is 30/3. That is this invoice's 50/5 less the bad-debt
  // loss's 20/2, which lowers the debit instead of adding a credit.
  document({.customer = 11, .type = doc_kind::kSalesInvoice, .period = 5, .amount = mp(50, 5)});  // invoice
  document({.customer = 11,
            .type = doc_kind::kBadDebtLoss,
            .period = 5,
            .amount = mp(20, 2)});  // bad-debt loss: a reversing charge
  document({.customer = 11, .type = doc_kind::kReceipt, .period = 6, .amount = mp(30, 3)});  // receipt
  // None of the next five documents may reach the ledger. This one falls inside the balance rows;
  // the others are unchecked, initial data, a payable type, or after the range end.
  document({.customer = 11,
            .type = doc_kind::kSalesInvoice,
            .period = 2,
            .amount = mp(999, 9)});  // already in the balance rows
  document(
      {.customer = 11, .type = doc_kind::kSalesInvoice, .period = 5, .amount = mp(777, 7), .status = 0});  // unchecked
  document({.customer = 11,
            .type = doc_kind::kSalesInvoice,
            .period = 5,
            .amount = mp(555, 5),
            .is_init = 1});                                                                           // initial data
  document({.customer = 11, .type = doc_kind::kPurchaseInvoice, .period = 5, .amount = mp(333, 3)});  // a payable type
  document({.customer = 11,
            .type = doc_kind::kSalesInvoice,
            .year = 2025,
            .period = 1,
            .amount = mp(444, 4)});  // after the end

  // Leaving out every excluded amount, period 5 ends at 50+30=80 and 5+3=8. Period 6 books the
  // 30/3 receipt as credit, ends at 50/5 and brings the year-to-date credit to 60+30=90.
  auto prop = options(2024, 1, 2024, 6);
  std::vector<LedgerRow> expected;
  append(expected, triple(acme, 2024, 1, mp(10, 1), mp(100, 10), {}, mp(110, 11), mp(100, 10), {}));
  append(expected, triple(acme, 2024, 2, mp(110, 11), {}, mp(60, 6), mp(50, 5), mp(100, 10), mp(60, 6)));
  // Periods 3 and 4 have no documents. Period 4 has no balance row either, yet it is filled with
  // period 3's closing 50/5 and its year-to-date totals.
  append(expected, quiet_triple(acme, 2024, 3, mp(50, 5), mp(100, 10), mp(60, 6)));
  append(expected, quiet_triple(acme, 2024, 4, mp(50, 5), mp(100, 10), mp(60, 6)));
  append(expected, triple(acme, 2024, 5, mp(50, 5), mp(30, 3), {}, mp(80, 8), mp(130, 13), mp(60, 6)));
  append(expected, triple(acme, 2024, 6, mp(80, 8), {}, mp(30, 3), mp(50, 5), mp(130, 13), mp(90, 9)));
  // The first argument true asks for the receivable side. With one contact the expected rows hold
  // no total triple.
  EXPECT_EQ(ledger(true, *prop), expected);
}

// A range that starts after the current period (2024/3) opens on every
// document before it: the last closed balance and the checked documents
// between the current period and the start. It reads as the same periods of
// a longer range, year to date included, and lists a contact with a balance
// but no documents, also from after the last document.
TEST_F(GeneralLedgerMergeTest, RangeAfterTheCurrentPeriodReadsAsTheSamePeriodsOfALongerRange) {
  contact_with_balances();
  item(12, 1, "01.002", "Bolt");
  balance({.customer = 12, .period = 3, .begin = mp(70, 7), .ytd_debit = mp(70, 7)});
  item(13, 1, "01.003", "Cord");  // nothing to carry: listed in neither range
  // Cord's only row is in 2023 and has a year-to-date debit but no begin or end amount.
  balance({.customer = 13, .year = 2023, .period = 12, .ytd_debit = mp(9, 1)});
  // Acme's path is traced as follows. The loss takes 50/5 to 30/3, the invoice takes it to 80/8,
  // and the receipt brings it back to 50/5. The year-to-date debit becomes 100-20+50=130.
  document({.customer = 11, .type = doc_kind::kBadDebtLoss, .period = 4, .amount = mp(20, 2)});
  document({.customer = 11, .type = doc_kind::kSalesInvoice, .period = 5, .amount = mp(50, 5)});
  document({.customer = 11, .type = doc_kind::kReceipt, .period = 6, .amount = mp(30, 3)});
  // Bolt's receipt in period 4 takes its 70/7 down to 45/5, and later periods carry that.
  document({.customer = 12, .type = doc_kind::kReceipt, .period = 4, .amount = mp(25, 2)});
  document({.customer = 12,
            .type = doc_kind::kSalesInvoice,
            .period = 5,
            .amount = mp(99, 9),
            .status = 0});  // unchecked: not counted

  // The totals name "合计" only on their first period, wherever the range starts.
  auto without_total_names = [](std::vector<LedgerRow> rows) {
    for (LedgerRow& row : rows) {
      // Total rows are recognised by their number "zzzzzzz". Clearing their name lets a
      // later-starting range compare equal to the tail of the longer one.
      if (row.number == "zzzzzzz") row.name.clear();
    }
    return rows;
  };
  // The whole range starts inside the balance rows. Each shorter range has to reach the same
  // openings another way: the period 3 closing plus the checked documents between period 3 and its
  // start.
  const std::vector<LedgerRow> whole = without_total_names(ledger(true, *options(2024, 1, 2024, 8)));
  // Every start lies after the current period 3. Start 8 equals the end, which gives a one-period
  // range.
  for (int32_t start : {4, 5, 6, 8}) {
    std::vector<LedgerRow> tail;
    for (const LedgerRow& row : whole) {
      if (row.period >= start) tail.push_back(row);
    }
    // Two contacts and their totals, three rows each per period.
    ASSERT_EQ(tail.size(), 9U * static_cast<std::size_t>(9 - start)) << start;
    EXPECT_EQ(without_total_names(ledger(true, *options(2024, start, 2024, 8))), tail) << "from 2024/" << start;
  }
  const Line acme{11, "01.001", "Acme"};
  std::vector<LedgerRow> acme_in_august;
  for (const LedgerRow& row : whole) {
    if (row.line == 11 && row.period == 8) acme_in_august.push_back(row);
  }
  // Acme's last document is in period 6, yet August still lists it. It keeps the 50/5 closing, a
  // year-to-date debit of 130/13 and a year-to-date credit of 90/9.
  EXPECT_EQ(acme_in_august, quiet_triple(acme, 2024, 8, mp(50, 5), mp(130, 13), mp(90, 9)));
}

TEST_F(GeneralLedgerMergeTest, DocumentsAfterTheCurrentPeriodMoveLaterBalancesButNotTheNextYearsTotals) {
  const Line acme = item(11, 1, "01.001", "Acme");
  // Only the row for the current period 3 exists, so every later period comes from that row plus
  // documents.
  balance({.customer = 11, .period = 3, .begin = mp(50, 5), .ytd_debit = mp(100, 10), .ytd_credit = mp(60, 6)});
  document({.customer = 11, .type = doc_kind::kSalesInvoice, .period = 11, .amount = mp(40, 4)});  // invoice
  document({.customer = 11, .type = doc_kind::kBadDebtLoss, .period = 12, .amount = mp(10, 1)});   // bad-debt loss
  document({.customer = 11, .type = doc_kind::kReceipt, .period = 12, .amount = mp(25, 2)});       // receipt
  // This receipt falls in the next year, so it may only enter 2025's year-to-date totals.
  document({.customer = 11, .type = doc_kind::kReceipt, .year = 2025, .period = 1, .amount = mp(5, 1)});

  auto prop = options(2024, 3, 2025, 2);
  std::vector<LedgerRow> expected;
  // Periods 3 to 10 precede the first document and stay at the row's 50/5 and year-to-date totals.
  for (int p = 3; p <= 10; ++p) append(expected, quiet_triple(acme, 2024, p, mp(50, 5), mp(100, 10), mp(60, 6)));
  // The period 11 invoice adds 40/4, giving 50+40=90 and 5+4=9 at the end, and a year-to-date
  // debit of 140/14.
  append(expected, triple(acme, 2024, 11, mp(50, 5), mp(40, 4), {}, mp(90, 9), mp(140, 14), mp(60, 6)));
  // In period 12 the loss is a debit of -10/-1 and the receipt a credit of 25/2. The end is
  // 90-10-25=55 and 9-1-2=6. The year-to-date debit becomes 140-10=130 and the credit 60+25=85.
  append(expected, triple(acme, 2024, 12, mp(90, 9), mp(-10, -1), mp(25, 2), mp(55, 6), mp(130, 13), mp(85, 8)));
  // The balance 55/6 crosses into 2025. The year-to-date debit starts empty there, and the credit
  // holds only the 2025 receipt's 5/1.
  append(expected, triple(acme, 2025, 1, mp(55, 6), {}, mp(5, 1), mp(50, 5), {}, mp(5, 1)));
  append(expected, quiet_triple(acme, 2025, 2, mp(50, 5), {}, mp(5, 1)));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerMergeTest, ContactKnownOnlyThroughDocumentsOpensWithItsLastBalanceBeforeTheStart) {
  const Line acme = contact_with_balances();
  const Line bolt = item(12, 1, "01.002", "Bolt");
  const Line cord = item(13, 1, "01.003", "Cord");
  // Bolt's only row is in 2023/12, with begin 70/7 and no movement, so it closes at 70/7. Its 2023
  // year-to-date debit of 900/90 does not enter 2024.
  balance({.customer = 12, .year = 2023, .period = 12, .begin = mp(70, 7), .ytd_debit = mp(900, 90)});
  document({.customer = 12, .type = doc_kind::kSalesInvoice, .period = 5, .amount = mp(40, 4)});
  document({.customer = 13, .type = doc_kind::kReceipt, .period = 6, .amount = mp(15, 1)});

  auto prop = options(2024, 1, 2024, 6);
  std::vector<LedgerRow> expected;
  append(expected, triple(acme, 2024, 1, mp(10, 1), mp(100, 10), {}, mp(110, 11), mp(100, 10), {}));
  append(expected, triple(acme, 2024, 2, mp(110, 11), {}, mp(60, 6), mp(50, 5), mp(100, 10), mp(60, 6)));
  for (int p = 3; p <= 6; ++p) append(expected, quiet_triple(acme, 2024, p, mp(50, 5), mp(100, 10), mp(60, 6)));
  // Bolt has no rows in 2024 and is listed only from period 5, where its first document is. It
  // opens on 70/7 and adds 40/4.
  append(expected, triple(bolt, 2024, 5, mp(70, 7), mp(40, 4), {}, mp(110, 11), mp(40, 4), {}));
  append(expected, quiet_triple(bolt, 2024, 6, mp(110, 11), mp(40, 4), {}));
  // Cord has no balance row at all. It opens empty, and its period 6 receipt gives a negative end
  // of -15/-1.
  append(expected, triple(cord, 2024, 6, {}, {}, mp(15, 1), mp(-15, -1), {}, mp(15, 1)));
  const Line total{0, "zzzzzzz", ""};
  append(expected, total_triple(2024, 1, "合计", mp(10, 1), mp(100, 10), {}, mp(110, 11), mp(100, 10), {}));
  append(expected, triple(total, 2024, 2, mp(110, 11), {}, mp(60, 6), mp(50, 5), mp(100, 10), mp(60, 6)));
  append(expected, quiet_triple(total, 2024, 3, mp(50, 5), mp(100, 10), mp(60, 6)));
  // The period 4 total still holds only Acme's 50/5. Bolt's 70/7 joins only in period 5, where
  // Bolt is listed, so that total opens at 50+70=120.
  append(expected, quiet_triple(total, 2024, 4, mp(50, 5), mp(100, 10), mp(60, 6)));
  append(expected, triple(total, 2024, 5, mp(120, 12), mp(40, 4), {}, mp(160, 16), mp(140, 14), mp(60, 6)));
  // The end is 50+110-15=145 and 5+11-1=15. The year-to-date credit becomes 60+15=75 and 6+1=7.
  append(expected, triple(total, 2024, 6, mp(160, 16), {}, mp(15, 1), mp(145, 15), mp(140, 14), mp(75, 7)));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerMergeTest, UncheckedDocumentsInsideTheRangeCountOnlyWhenAskedFor) {
  const Line acme = contact_with_balances();
  // Period 2 already has a balance row. With the flag set, this unchecked 10/1 is still added on
  // top of it.
  document({.customer = 11, .type = doc_kind::kSalesInvoice, .period = 2, .amount = mp(10, 1), .status = 0});
  document({.customer = 11,
            .type = doc_kind::kSalesInvoice,
            .period = 2,
            .amount = mp(99, 9),
            .status = 16});  // excluded line

  auto prop = options(2024, 1, 2024, 3);
  std::vector<LedgerRow> checked_only;
  append(checked_only, triple(acme, 2024, 1, mp(10, 1), mp(100, 10), {}, mp(110, 11), mp(100, 10), {}));
  append(checked_only, triple(acme, 2024, 2, mp(110, 11), {}, mp(60, 6), mp(50, 5), mp(100, 10), mp(60, 6)));
  append(checked_only, quiet_triple(acme, 2024, 3, mp(50, 5), mp(100, 10), mp(60, 6)));
  // Without bIncludeNotCheck, neither document changes the rows built from the balance table.
  EXPECT_EQ(ledger(true, *prop), checked_only);

  prop->set("bIncludeNotCheck", true);
  std::vector<LedgerRow> with_unchecked;
  append(with_unchecked, triple(acme, 2024, 1, mp(10, 1), mp(100, 10), {}, mp(110, 11), mp(100, 10), {}));
  // With the flag, period 2 gains a debit of 10/1 and ends at 50+10=60. The status 16 amount stays
  // out. Period 3 then carries 60/6 instead of its own row's 50/5.
  append(with_unchecked, triple(acme, 2024, 2, mp(110, 11), mp(10, 1), mp(60, 6), mp(60, 6), mp(110, 11), mp(60, 6)));
  append(with_unchecked, quiet_triple(acme, 2024, 3, mp(60, 6), mp(110, 11), mp(60, 6)));
  EXPECT_EQ(ledger(true, *prop), with_unchecked);
}

TEST_F(GeneralLedgerMergeTest, UncheckedDocumentsBeforeTheStartReachEveryBalanceAndTheirOwnYearOnly) {
  const Line acme = contact_with_balances();
  const Line bolt = item(12, 1, "01.002", "Bolt");
  set_arp("FARUseYear", "2022");
  // Acme has rows at the start; Bolt has none anywhere.
  document({.customer = 11, .type = doc_kind::kSalesInvoice, .period = 1, .amount = mp(8, 1), .status = 0});
  // This receipt and the 2024/1 invoice both fall before the 2024/2 start, in different years.
  document({.customer = 11, .type = doc_kind::kReceipt, .year = 2023, .period = 7, .amount = mp(3, 3), .status = 0});
  document(
      {.customer = 12, .type = doc_kind::kSalesInvoice, .year = 2022, .period = 6, .amount = mp(25, 2), .status = 0});
  document(
      {.customer = 12, .type = doc_kind::kBadDebtLoss, .year = 2024, .period = 1, .amount = mp(5, 1), .status = 0});

  auto prop = options(2024, 2, 2024, 3);
  prop->set("bIncludeNotCheck", true);
  std::vector<LedgerRow> expected;
  // Acme opens at its 2024/2 row's 110/11, plus 8/1, less 3/3, which gives 115/9. Only the 2024
  // invoice enters the year-to-date debit (100+8=108). The 2023 receipt leaves the credit at 60/6.
  append(expected, triple(acme, 2024, 2, mp(115, 9), {}, mp(60, 6), mp(55, 3), mp(108, 11), mp(60, 6)));
  append(expected, quiet_triple(acme, 2024, 3, mp(55, 3), mp(108, 11), mp(60, 6)));
  // Bolt has no rows at all. It opens at 25/2 from 2022 less the 2024 loss of 5/1, which gives
  // 20/1. Its year-to-date debit holds only that 2024 loss, as -5/-1.
  append(expected, quiet_triple(bolt, 2024, 2, mp(20, 1), mp(-5, -1), {}));
  append(expected, quiet_triple(bolt, 2024, 3, mp(20, 1), mp(-5, -1), {}));
  // The totals open at 115+20=135 and 9+1=10, and close at 55+20=75. The year-to-date debit is
  // 108-5=103 and 11-1=10. The second total triple is unnamed.
  append(expected, total_triple(2024, 2, "合计", mp(135, 10), {}, mp(60, 6), mp(75, 4), mp(103, 10), mp(60, 6)));
  append(expected, total_triple(2024, 3, "", mp(75, 4), {}, {}, mp(75, 4), mp(103, 10), mp(60, 6)));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerMergeTest, PayableEstimatesAreMergedOnlyOnThePayableSide) {
  const Line supplier = item(21, 8, "02.001", "Supplier");
  set_arp("FAPUseYear", "2023");
  // rp 0 and item class 8 put this row on the payable side, which ledger(false, ...) reads.
  balance({.customer = 21, .period = 1, .debit = mp(100, 100), .ytd_debit = mp(100, 100), .rp = 0, .item_class = 8});
  estimate(21, 2024, 2, "30", 77);        // with a voucher, inside the range: a charge
  estimate(21, 2024, 2, "4", 78, -4000);  // a return with a voucher: a negative charge
  estimate(21, 2023, 11, "12", -1);       // without a voucher before the start
  estimate(21, 2023, 10, "500", 79);      // with a voucher before the start

  auto prop = options(2024, 1, 2024, 3);
  prop->set("bIncludeEst", true);
  std::vector<LedgerRow> expected;
  // The opening 512 is the two estimates before the start, 500 with a voucher and 12 without. The
  // row itself opens empty.
  append(expected, triple(supplier, 2024, 1, mp(512, 512), mp(100, 100), {}, mp(612, 612), mp(100, 100), {}));
  // The period 2 debit of 26 is the 30 charge less the 4 return. The year-to-date debit becomes
  // 100+26=126.
  append(expected, triple(supplier, 2024, 2, mp(612, 612), mp(26, 26), {}, mp(638, 638), mp(126, 126), {}));
  append(expected, quiet_triple(supplier, 2024, 3, mp(638, 638), mp(126, 126), {}));
  EXPECT_EQ(ledger(false, *prop), expected);
}

TEST_F(GeneralLedgerMergeTest, EstimateWithoutVoucherBeforeTheStartIsCarriedWhenTheStartHasNoRows) {
  const Line supplier = item(21, 8, "02.001", "Supplier");
  set_arp("FAPUseYear", "2023");
  // No balance rows exist here, so this voucherless estimate alone sets the opening 30/30, and
  // every period carries it.
  estimate(21, 2023, 11, "30", -1);
  auto prop = options(2024, 1, 2024, 3);
  prop->set("bIncludeEst", true);
  std::vector<LedgerRow> expected;
  for (int p = 1; p <= 3; ++p) append(expected, quiet_triple(supplier, 2024, p, mp(30, 30), {}, {}));
  EXPECT_EQ(ledger(false, *prop), expected);
}

TEST_F(GeneralLedgerMergeTest, EstimatesChangeNothingOnTheReceivableSide) {
  const Line acme = contact_with_balances();
  item(21, 8, "02.001", "Supplier");
  estimate(21, 2024, 2, "30", 77);
  estimate(21, 2023, 11, "12", -1);
  auto prop = options(2024, 1, 2024, 3);
  // The result has nine rows: Acme's three triples and no totals. The supplier is not a receivable
  // item.
  const std::vector<LedgerRow> without = ledger(true, *prop);
  prop->set("bIncludeEst", true);
  // Turning the estimates on must leave the receivable result unchanged.
  EXPECT_EQ(ledger(true, *prop), without);
  EXPECT_EQ(without.size(), 9u);
}

TEST_F(GeneralLedgerMergeTest, DocumentInAGapOfTheBalanceRowsOpensWithTheLastEarlierPeriod) {
  const Line acme = item(11, 1, "01.001", "Acme");
  set_arp("FARUseYear", "2023");
  // With the current period at 2024/4, period 3 falls inside the balance rows, and there is no row
  // for it.
  set_current_period(2024, 4);
  balance({.customer = 11, .year = 2023, .period = 12, .begin = mp(1, 1), .debit = mp(9, 9), .ytd_debit = mp(9, 9)});
  balance({.customer = 11, .period = 1, .begin = mp(10, 10), .debit = mp(20, 2), .ytd_debit = mp(20, 2)});
  balance({.customer = 11,
           .period = 2,
           .begin = mp(30, 12),
           .debit = mp(5, 5),
           .credit = mp(1, 1),
           .ytd_debit = mp(25, 7),
           .ytd_credit = mp(1, 1)});
  // no row for 2024/3
  balance({.customer = 11, .period = 4, .begin = mp(34, 16), .ytd_debit = mp(25, 7), .ytd_credit = mp(1, 1)});
  // This unchecked 6/3 lands in the period that has no row.
  document({.customer = 11, .type = doc_kind::kSalesInvoice, .period = 3, .amount = mp(6, 3), .status = 0});

  auto prop = options(2023, 12, 2024, 5);
  prop->set("bIncludeNotCheck", true);
  std::vector<LedgerRow> expected;
  append(expected, triple(acme, 2023, 12, mp(1, 1), mp(9, 9), {}, mp(10, 10), mp(9, 9), {}));
  append(expected, triple(acme, 2024, 1, mp(10, 10), mp(20, 2), {}, mp(30, 12), mp(20, 2), {}));
  append(expected, triple(acme, 2024, 2, mp(30, 12), mp(5, 5), mp(1, 1), mp(34, 16), mp(25, 7), mp(1, 1)));
  // Period 3 opens on period 2's closing: 30+5-1=34 and 12+5-1=16. It adds 6/3 to reach 40/19. The
  // year-to-date debit becomes 25+6=31 and 7+3=10.
  append(expected, triple(acme, 2024, 3, mp(34, 16), mp(6, 3), {}, mp(40, 19), mp(31, 10), mp(1, 1)));
  // Period 4's own row begins at 34/16, but the ledger carries 40/19 because the unchecked
  // document comes first.
  append(expected, quiet_triple(acme, 2024, 4, mp(40, 19), mp(31, 10), mp(1, 1)));
  append(expected, quiet_triple(acme, 2024, 5, mp(40, 19), mp(31, 10), mp(1, 1)));
  EXPECT_EQ(ledger(true, *prop), expected);
}

}  // namespace
}  // namespace qomar::ledgers
