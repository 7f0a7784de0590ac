// The period subsidiary ledger: the opening row, the documents with their
// running balance, the period and year-to-date rows, by kind of documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation_error.h"
#include "schema/vocabulary.h"
#include "tests/period_ledgers/subsidiary_ledger_fixture.h"

namespace qomar::period_ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

// What the row of an invoice of contact 11 shows.
SubLdgRow invoice_row(const std::string& number, const std::string& date, int32_t period, frame::MoneyPair amount,
                      frame::MoneyPair balance, int32_t id, int32_t row_num) {
  // Fields left unset keep SubLdgRow's defaults; the rest are what the ledger writes for an
  // invoice: the same date in both date columns, class type 1000000, tran type 80, the invoice id
  // as inter_id, the amount under charges and the running balance.
  SubLdgRow row;
  row.date = row.finc_date = Date::parse(date);
  row.number = number;
  row.sub_bill_type = "";
  row.department = row.employee = 0;
  row.contract_no = "";  // the invoice's contract number
  row.class_type_id = 1000000;
  row.tran_type = 80;
  row.inter_id = id;
  row.imported = 0;
  row.charges = amount;
  row.balance = balance;
  row.bill_id = 0;
  row.type = 0;
  row.pre = 0;
  row.year = 2024;
  row.period = period;
  row.currency_name = "1";
  row.customer = "11";
  row.row_num = row_num;
  return row;
}

// Invoice 1 of period 1 falls before the range 2..3 and becomes the opening 100/10; invoice 4 is
// unchecked (status 0) and invoice 5 belongs to contact 12, so neither shows.
TEST_F(PeriodSubsidiaryLedgerTest, InvoicesOpeningDocumentsAndTotals) {
  set_module_periods(2024, 1, 2024, 1);
  // Before the start: one checked invoice; in the range: two, one unchecked and left out.
  invoice({.id = 1, .number = "INV1", .date = "2024-01-15", .period = 1, .amount = money(100, 10)});
  invoice({.id = 2, .number = "INV2", .date = "2024-02-03", .period = 2, .amount = money(40, 4)});
  invoice({.id = 3, .number = "INV3", .date = "2024-03-09", .period = 3, .amount = money(5, 5)});
  invoice({.id = 4, .number = "DRAFT", .date = "2024-03-10", .period = 3, .amount = money(9, 9), .status = 0});
  invoice({.id = 5, .number = "OTHER", .date = "2024-02-10", .period = 2, .customer = 12, .amount = money(7, 7)});

  SubLdgRow opening = opening_row(money(100, 10));
  // Each period lists its documents, then its period total (101) and its year to date (103), with
  // row numbers running on from the opening's 2. Balances run 100+40=140, then 140+5=145 (10+4=14,
  // 14+5=19), and the year to date counts the opening invoice: 100+40=140, then 140+5=145.
  const std::vector<SubLdgRow> expected = {
      opening,
      invoice_row("INV2", "2024-02-03", 2, money(40, 4), money(140, 14), 2, 3),
      total_row(101, 2, money(40, 4), {}, 4),
      total_row(103, 2, money(140, 14), {}, 5),
      invoice_row("INV3", "2024-03-09", 3, money(5, 5), money(145, 19), 3, 6),
      total_row(101, 3, money(5, 5), {}, 7),
      total_row(103, 3, money(145, 19), {}, 8),
  };
  // Kind 0 selects the invoices.
  EXPECT_EQ(ledger(*contact_range(2, 3, 0)), expected);
}

TEST_F(PeriodSubsidiaryLedgerTest, UnknownKindOfDocumentsIsRejected) {
  try {
    // Kind 9 must throw; the test checks only that the description names the property
    // cmbBillType0.
    ledger(*contact_range(1, 2, 9));
    FAIL() << "kind 9 was accepted";
  } catch (const AutomationError& e) {
    EXPECT_NE(e.description().find("cmbBillType0"), std::string::npos) << e.description();
  }
}

}  // namespace
}  // namespace qomar::period_ledgers

namespace qomar::period_ledgers {
namespace {

// What the row of a receipt of contact 11 shows (section of receipts and payments).
SubLdgRow receipt_row(const std::string& number, const std::string& date, int32_t period, frame::MoneyPair amount,
                      frame::MoneyPair balance, int32_t id, int32_t row_num) {
  // A receipt puts its amount under settlements, with class type 1000005, tran type 0 and type
  // doc_kind::kOtherPayable.
  SubLdgRow row;
  row.date = row.finc_date = Date::parse(date);
  row.number = number;
  row.department = row.employee = 0;
  row.class_type_id = 1000005;
  row.tran_type = 0;
  row.inter_id = id;
  row.imported = 0;
  row.settlements = amount;
  row.balance = balance;
  row.bill_id = 0;
  row.type = doc_kind::kOtherPayable;
  row.pre = 0;
  row.year = 2024;
  row.period = period;
  row.currency_name = "1";
  row.customer = "11";
  row.row_num = row_num;
  return row;
}

// EARLY, dated before period 4, opens the ledger at -30/-3; MAY lowers it to -40/-4, and the year
// to date settlements 40/4 include EARLY. Kind 2 selects receipts.
TEST_F(PeriodSubsidiaryLedgerTest, ReceiptsBeforeTheStartOpenTheLedgerWhateverTheCalendarLength) {
  set_module_periods(2024, 1, 2024, 5);
  receipt({.id = 1, .number = "EARLY", .date = "2024-02-10", .period = 2, .amount = money(30, 3)});
  receipt({.id = 2, .number = "MAY", .date = "2024-05-10", .period = 5, .amount = money(10, 1)});
  const std::vector<SubLdgRow> expected = {
      opening_row(money(-30, -3)),
      receipt_row("MAY", "2024-05-10", 5, money(10, 1), money(-40, -4), 2, 3),
      total_row(101, 5, {}, money(10, 1), 4),
      total_row(103, 5, {}, money(40, 4), 5),
  };
  EXPECT_EQ(ledger(*contact_range(4, 5, 2)), expected) << "12 periods";
  // A 13th period row for 2024 must leave the same result, so the same expected rows are compared
  // again.
  run("insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2024, 13, '2024-12-31', "
      "'2024-12-31')");
  EXPECT_EQ(ledger(*contact_range(4, 5, 2)), expected) << "13 periods";
}

TEST_F(PeriodSubsidiaryLedgerTest, OpeningAfterTheCurrentPeriodAddsTheCheckedDocumentsBetween) {
  set_module_periods(2024, 1, 2024, 2);
  // The opening of period 5 is this period-2 balance 100/10 plus the checked invoices MAR 20/2 and
  // APR 30/3, giving 150/15; the unchecked 9/9 is left out.
  books_.balance({.period = 2, .customer = 11, .begin = money(100, 10)});
  invoice({.id = 1, .number = "MAR", .date = "2024-03-05", .period = 3, .amount = money(20, 2)});
  invoice({.id = 2, .number = "APR", .date = "2024-04-05", .period = 4, .amount = money(30, 3)});
  invoice({.id = 3, .number = "DRAFT", .date = "2024-04-06", .period = 4, .amount = money(9, 9), .status = 0});

  // Period 5 holds no documents, so the opening is the only row.
  const std::vector<SubLdgRow> rows = ledger(*contact_range(5, 5, 5));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], opening_row(money(150, 15)));
}

TEST_F(PeriodSubsidiaryLedgerTest, LocalCurrencyLeavesTheLocalColumnsPerRow) {
  invoice({.id = 1, .number = "A", .date = "2024-02-03", .period = 2, .amount = money(100, 10)});
  invoice({.id = 2, .number = "B", .date = "2024-03-04", .period = 3, .amount = money(50, 5)});
  auto prop = contact_range(2, 3, 0);
  // With currency 1 asked for, no opening row is produced, so the rows are A, its two totals, B,
  // its two totals.
  prop->set("CurrencyID", Variant(int32_t{1}));
  const std::vector<SubLdgRow> rows = ledger(*prop);
  // No opening: A, its totals, B, its totals.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].balance, money(100, 10));
  // B's first amount is 50 rather than 100+50, while its second runs on as 10+5=15.
  EXPECT_EQ(rows[3].balance, money(50, 15)) << "the local balance keeps the row's own amount";
  EXPECT_EQ(rows[5].charges, money(50, 15)) << "the local year to date keeps the period's own sum";
}

TEST_F(PeriodSubsidiaryLedgerTest, HidingEmptiesTheLedgerOnlyWhenAsked) {
  invoice({.id = 1, .number = "A", .date = "2024-02-03", .period = 2, .amount = money(50, 50)});
  receipt({.id = 1, .number = "R", .date = "2024-02-09", .period = 2, .amount = money(50, 50)});
  struct Case {
    int32_t from;
    const char* option;
    std::size_t rows;
  };
  // From period 3: the opening row alone (its balance zero). From period 2:
  // both documents, the last at a zero balance, and the period's totals.
  for (const Case& c : {Case{3, "", 1}, Case{3, "chkHideOccZero", 0}, Case{3, "chkHideBalanceZero", 0}, Case{2, "", 4},
                        Case{2, "chkHideBalanceZero", 0}, Case{2, "chkHideOccZero", 4}}) {
    auto prop = contact_range(c.from, 3, 5);
    // An empty option sets nothing and gives the baseline count.
    if (*c.option != '\0') prop->set(c.option, Variant(true));
    EXPECT_EQ(ledger(*prop).size(), c.rows) << c.from << " " << c.option;
  }
}

TEST_F(PeriodSubsidiaryLedgerTest, NameFilterWithAQuoteKeepsOnlyThatContact) {
  // Contact 13 has a quote in its name; no item number is set, so both contacts are candidates and
  // only the name filter "O'" separates them.
  item(13, 1, "03", "O'Neil");
  invoice({.id = 1, .number = "ACME", .date = "2024-02-03", .period = 2, .amount = money(5, 5)});
  invoice({.id = 2, .number = "ONEIL", .date = "2024-02-04", .period = 2, .customer = 13, .amount = money(7, 7)});
  auto prop = range(2024, 2, 2024, 2);
  prop->set("cmbBillType0", Variant(int32_t{0}));
  prop->set("FItemName", Variant(std::string("O'")));
  const std::vector<SubLdgRow> rows = ledger(*prop);
  // Its invoice and the period's totals; no opening.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].number, "ONEIL");
  for (const SubLdgRow& row : rows) EXPECT_EQ(row.customer, "13");
}

TEST_F(PeriodSubsidiaryLedgerTest, DocumentDatesSplitTheOpeningFromTheRange) {
  invoice({.id = 1, .number = "EARLY", .date = "2024-03-03", .period = 3, .amount = money(100, 100)});
  invoice({.id = 2, .number = "IN", .date = "2024-03-20", .period = 3, .amount = money(20, 20)});
  invoice({.id = 3, .number = "LATE", .date = "2024-04-02", .period = 4, .amount = money(9, 9)});
  auto prop = contact_range(3, 3, 0);
  // Dates replace periods. EARLY, dated 3 March, falls before DateFrom and joins the opening
  // although it is in period 3, while LATE after DateTo is left out.
  prop->set("optPeriod", Variant(false));
  prop->set("optDate", Variant(true));
  prop->set("DateFrom", Variant(Date::from_ymd(2024, 3, 4)));
  prop->set("DateTo", Variant(Date::from_ymd(2024, 3, 31)));

  const std::vector<SubLdgRow> rows = ledger(*prop);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], opening_row(money(100, 100)));
  EXPECT_EQ(rows[1].number, "IN");
  // 100 opening + 20 = 120.
  EXPECT_EQ(rows[1].balance, money(120, 120));
  EXPECT_EQ(rows[3], total_row(103, 3, money(120, 120), {}, 5));
}

TEST_F(PeriodSubsidiaryLedgerTest, DetailBillTypeAndUncheckedDocuments) {
  other_bill({.id = 1, .number = "B7", .date = "2024-02-03", .period = 2, .amount = money(7, 7), .bill_type = 7});
  other_bill({.id = 2, .number = "B8", .date = "2024-02-04", .period = 2, .amount = money(8, 8), .bill_type = 8});
  other_bill({.id = 3,
              .number = "B7DRAFT",
              .date = "2024-02-05",
              .period = 2,
              .amount = money(1, 1),
              .status = 0,
              .bill_type = 7});
  // Kind 1 takes the other bills; SubBillType 7 keeps type 7 and drops B8.
  auto prop = contact_range(2, 2, 1);
  prop->set("SubBillType", Variant(int32_t{7}));
  struct Case {
    bool unchecked;
    std::vector<std::string> numbers;
  };
  // The same properties serve both cases; chkUnCheck is overwritten each round, and turning it on
  // adds the unchecked B7DRAFT.
  for (const Case& c : {Case{false, {"B7"}}, Case{true, {"B7", "B7DRAFT"}}}) {
    prop->set("chkUnCheck", Variant(c.unchecked));
    std::vector<std::string> numbers;
    for (const SubLdgRow& row : ledger(*prop)) {
      // Only document rows are collected, so the totals rows do not affect the comparison.
      if (row.sum_sort == row_kind::kDocument) numbers.push_back(row.number.value_or(""));
    }
    EXPECT_EQ(numbers, c.numbers) << c.unchecked;
  }
}

}  // namespace
}  // namespace qomar::period_ledgers
