// The bill statement: opening rows, documents, exchange adjustments and
// settlement lines, per-currency columns, and the removal of contacts.
#include <gtest/gtest.h>

#include <vector>

#include "schema/vocabulary.h"
#include "tests/statements/bill_statement_fixture.h"

namespace qomar::statements {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

// INV0 is dated January, before the period, so it reaches the statement only through the opening
// row of 100. INV1 then takes the running balance to 300, and REC1 brings it back to 150. The
// exchange adjustment adds 5 to the first (local) amount only, so the balance closes at 155 local
// and 150 foreign.
TEST_F(BillStmtTest, RunningBalanceWithOpeningDocumentsAndAdjustment) {
  // This document has no remaining amount set and lies outside the February period, so it feeds
  // only the opening balance.
  document(
      {.id = 1, .type = doc_kind::kSalesInvoice, .number = "INV0", .date = "2024-01-10", .amount = money(100, 100)});
  // A remaining amount of 50 out of 200 leaves INV1 partially settled ("部分核销"). invoice_id 902 is
  // the key that the adjustment's FBillID refers to, and it reappears as the row's inter_id.
  document({.id = 3,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-05",
            .amount = money(200, 200),
            .remain = money(50, 50),
            .invoice_id = 902});
  // The receipt keeps nothing remaining, so its row shows it fully settled. Its bill_id 801
  // becomes the row's inter_id.
  document({.id = 4,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-10",
            .amount = money(150, 150),
            .remain = money(0, 0),
            .bill_id = 801});
  // The two settlement records below tie INV1 (document 3) and REC1 (document 4) together for 150,
  // dated inside the period.
  check(2, 3, "2024-02-10", money(150, 150));
  check(2, 4, "2024-02-10", money(150, 150));
  // Inserts an exchange adjustment for bill 902, which is INV1's key. It is dated inside the
  // period, is not an opening entry (FIsInit 0), and has an amount of 5 for customer 11.
  run("insert into t_rp_adjustRate (FAdjustID, FContactID, FType, FBillID, FIsInit, FDate, FAdjustAmount, FRP, "
      "FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FVoucherID) values (1, 3, 3, 902, 0, "
      "'2024-02-20', 5, 1, 11, 0, 0, 1, 1, 0)");

  // The adjustment's debit is money(5, 0): only the local side moves. The balance therefore goes
  // from 150/150 to 155/150.
  BillRow adjust = bill_row({.date = "2024-02-20",
                             .caption = "期末调汇-销售发票",
                             .number = "INV1",
                             .debit = money(5, 0),
                             .balance = money(155, 150),
                             .status = "完全核销",
                             .explanation = "期末调汇"});
  // Only this row expects a financial date. All other expected rows here keep the default.
  adjust.finc_date = Date::parse("2024-02-20");
  // The opening 100 enters the balance but not the debit column. The subtotal debit of 205/200 is
  // INV1's 200 plus the local-only 5, and the credit of 150 is REC1's.
  const std::vector<BillRow> expected = {
      bill_opening(11, "01.001", "Acme", money(100, 100)),
      bill_row({.date = "2024-02-05",
                .number = "INV1",
                .inter_id = 902,
                .debit = money(200, 200),
                .balance = money(300, 300),
                .status = "部分核销"}),
      bill_row({.date = "2024-02-10",
                .caption = "收款单",
                .number = "REC1",
                .inter_id = 801,
                .type = doc_kind::kReceipt,
                .credit = money(150, 150),
                .discount = money(0, 0),
                .balance = money(150, 150),
                .status = "完全核销"}),
      adjust,
      bill_subtotal(11, "01.001", "Acme", money(205, 200), money(150, 150), money(155, 150), true),
      bill_total(money(205, 200), money(150, 150), money(155, 150)),
  };
  // A February range puts INV0 before the period, which is what produces the opening row.
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29")), expected);
}

// Document-remaining mode with settlement lines: the receipt that settled an
// invoice is listed under it; each row keeps its own remaining amount.
TEST_F(BillStmtTest, SettlementLinesUnderTheSettledInvoice) {
  // INV1 has 100 with 30 still remaining. The 70 settled by REC1 accounts for the difference.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-05",
            .amount = money(100, 100),
            .remain = money(30, 30),
            .invoice_id = 901});
  document({.id = 2,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-10",
            .amount = money(70, 70),
            .remain = money(0, 0),
            .bill_id = 801});
  // Both sides of settlement 1 are for 70. The second call passes extra arguments that the
  // settlement line under INV1 relies on.
  check(1, 1, "2024-02-10", money(70, 70));
  check(1, 2, "2024-02-10", money(70, 70), 11, 901, 3);
  auto prop = options("2024-02-01", "2024-02-29");
  // Together, these two switches select the document-remaining presentation with settlement lines
  // described above.
  prop->set("optBill", true);
  prop->set("chkHx", true);

  // The settlement line carries the receipt's caption with a "-辅单" suffix. Its balance of 0 is
  // REC1's own remaining amount, not a running figure.
  BillRow line = bill_row({.date = "2024-02-10",
                           .caption = "收款单-辅单",
                           .number = "REC1",
                           .inter_id = 801,
                           .type = doc_kind::kReceipt,
                           .credit = money(70, 70),
                           .discount = money(0, 0),
                           .balance = money(0, 0),
                           .status = "完全核销"});
  // No document predates the period, so there is no opening row, and the invoice row carries the
  // contact's number and name. The subtotal closes at 100 - 70 = 30.
  const std::vector<BillRow> expected = {
      bill_row({.date = "2024-02-05",
                .customer_number = "01.001",
                .name = "Acme",
                .number = "INV1",
                .inter_id = 901,
                .debit = money(100, 100),
                .balance = money(30, 30),
                .status = "部分核销"}),
      line,
      bill_row({.date = "2024-02-10",
                .caption = "收款单",
                .number = "REC1",
                .inter_id = 801,
                .type = doc_kind::kReceipt,
                .credit = money(70, 70),
                .discount = money(0, 0),
                .balance = money(0, 0),
                .status = "完全核销"}),
      bill_subtotal(11, "01.001", "Acme", money(100, 100), money(70, 70), money(30, 30), true),
      bill_total(money(100, 100), money(70, 70), money(30, 30)),
  };
  EXPECT_EQ(statement(*prop), expected);
}

// Every currency: the opening balances of two currencies make one row, and
// each amount also goes into the columns of its currency.
TEST_F(BillStmtTest, EveryCurrencyMergesOpeningRowsAndSpreadsAmounts) {
  // Adds currency 3, so that the contact's documents span two currencies.
  run("insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (3, 'USD', 'Dollar', 2)");
  // This is an opening document in the default currency 1, worth 100 local and 100 foreign.
  document(
      {.id = 1, .type = doc_kind::kSalesInvoice, .number = "INV0", .date = "2024-01-10", .amount = money(100, 100)});
  // This is an opening document in currency 3, worth 70 local and 10 foreign.
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV0B",
            .date = "2024-01-11",
            .currency = 3,
            .amount = money(70, 10)});
  // INV1 is the only document inside the period. It is in currency 3, for 35 local and 5 foreign.
  document({.id = 3,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-05",
            .currency = 3,
            .amount = money(35, 5)});
  auto prop = options("2024-02-01", "2024-02-29");
  // Turns on the per-currency columns for every currency.
  prop->set("chkShowAllCur", true);

  // The two opening documents merge into one row: 100 + 70 = 170 local and 100 + 10 = 110 foreign.
  BillRow opening = bill_opening(11, "01.001", "Acme", money(170, 110));
  opening.by_currency[1].balance = money(100, 100);
  opening.by_currency[3].balance = money(70, 10);
  // The running balance is the merged opening plus INV1: 170 + 35 = 205 and 110 + 5 = 115.
  BillRow invoice =
      bill_row({.date = "2024-02-05", .number = "INV1", .debit = money(35, 5), .balance = money(205, 115)});
  // Only currency 3's columns receive INV1's amounts. The column's balance there is the document's
  // own 35/5.
  invoice.by_currency[3] = {.debit = money(35, 5), .balance = money(35, 5)};
  BillRow subtotal = bill_subtotal(11, "01.001", "Acme", money(35, 5), {}, money(205, 115), true);
  // Currency 1 has no movement and closes at its opening of 100/100. Currency 3 closes at 70 + 35
  // = 105 local and 10 + 5 = 15 foreign.
  subtotal.by_currency[1] = {money(0, 0), money(0, 0), money(0, 0), money(100, 100)};
  subtotal.by_currency[3] = {money(35, 5), money(0, 0), money(0, 0), money(105, 15)};
  BillRow total = bill_total(money(35, 5), {}, money(205, 115));
  // There is a single contact, so the grand total's currency columns equal its subtotal's.
  total.by_currency = subtotal.by_currency;
  EXPECT_EQ(statement(*prop, {1, 3}), (std::vector<BillRow>{opening, invoice, subtotal, total}));
}

// Contacts closing at 0 are removed, and the grand total is that of the
// others, whatever the captions of the subtotals.
TEST_F(BillStmtTest, RemovingZeroBalanceContactsCorrectsTheGrandTotal) {
  // Acme's A1 and A2 settle each other in full inside the period, so Acme closes at 0.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "A1",
            .date = "2024-02-01",
            .amount = money(10, 10),
            .remain = money(0, 0)});
  document({.id = 2,
            .type = doc_kind::kReceipt,
            .number = "A2",
            .date = "2024-02-02",
            .amount = money(10, 10),
            .remain = money(0, 0)});
  check(1, 1, "2024-02-02", money(10, 10));
  check(1, 2, "2024-02-02", money(10, 10));
  // Bolt (customer 12) has one open invoice for 20.
  document({.id = 3,
            .type = doc_kind::kSalesInvoice,
            .number = "B1",
            .date = "2024-02-03",
            .customer = 12,
            .amount = money(20, 20)});
  // Core (customer 13) has one open invoice for 30.
  document({.id = 4,
            .type = doc_kind::kSalesInvoice,
            .number = "C1",
            .date = "2024-02-04",
            .customer = 13,
            .amount = money(30, 30)});

  // The same expectation must hold with and without the contract column, because that column moves
  // where the subtotal captions go.
  for (bool contract_no : {false, true}) {
    auto prop = options("2024-02-01", "2024-02-29");
    prop->set("chkShowZero", true);
    prop->set("bContractNo", contract_no);
    // The last argument differs between the two subtotals: false for Bolt and true for Core.
    BillRow bolt = bill_subtotal(12, "01.002", "Bolt", money(20, 20), {}, money(20, 20), false);
    BillRow core = bill_subtotal(13, "01.003", "Core", money(30, 30), {}, money(30, 30), true);
    // With contracts on, Bolt's subtotal carries "合计" in the contract column, and Core's subtotal
    // loses its customer number.
    if (contract_no) {
      bolt.contract_no = "合计";
      core.customer_number = "";
    }
    // None of Acme's rows appear. The grand total is Bolt's 20 plus Core's 30 = 50, excluding the
    // 10 of debit that Acme's removed rows held.
    const std::vector<BillRow> expected = {
        bill_row({.date = "2024-02-03",
                  .customer_number = "01.002",
                  .name = "Bolt",
                  .number = "B1",
                  .debit = money(20, 20),
                  .balance = money(20, 20),
                  .customer = 12}),
        bolt,
        bill_row({.date = "2024-02-04",
                  .customer_number = "01.003",
                  .name = "Core",
                  .number = "C1",
                  .debit = money(30, 30),
                  .balance = money(30, 30),
                  .customer = 13}),
        core,
        bill_total(money(50, 50), {}, money(50, 50)),
    };
    // The streamed flag tells which of the two loop passes failed.
    EXPECT_EQ(statement(*prop), expected) << "bContractNo " << contract_no;
  }

  // The same statement in English still has 5 rows: two documents, two subtotals and the grand
  // total, whose caption is carried in the name.
  auto prop = options("2024-02-01", "2024-02-29");
  prop->set("chkShowZero", true);
  const std::vector<BillRow> english = statement(*prop, {}, "en");
  ASSERT_EQ(english.size(), 5u);
  EXPECT_EQ(english.back().name, "Grand total");
  EXPECT_EQ(english.back().debit, money(50, 50));
  EXPECT_EQ(english.back().balance, money(50, 50));
}

// Contacts without documents in the period are removed; when none is left,
// the grand total goes too.
TEST_F(BillStmtTest, RemovingContactsWithoutDocuments) {
  // Acme has only a January document, so nothing falls in February and the whole statement, grand
  // total included, is empty.
  document({.id = 1, .type = doc_kind::kSalesInvoice, .number = "A0", .date = "2024-01-10", .amount = money(10, 10)});
  auto prop = options("2024-02-01", "2024-02-29");
  prop->set("chkShowBill", true);
  EXPECT_TRUE(statement(*prop).empty());

  // Bolt gets a document in the period. Acme stays removed even though it has an opening balance
  // of 10.
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "B1",
            .date = "2024-02-03",
            .customer = 12,
            .amount = money(20, 20)});
  // Only Bolt's 20 appears, so debit and balance in the grand total are both 20.
  const std::vector<BillRow> expected = {
      bill_row({.date = "2024-02-03",
                .customer_number = "01.002",
                .name = "Bolt",
                .number = "B1",
                .debit = money(20, 20),
                .balance = money(20, 20),
                .customer = 12}),
      bill_subtotal(12, "01.002", "Bolt", money(20, 20), {}, money(20, 20), true),
      bill_total(money(20, 20), {}, money(20, 20)),
  };
  EXPECT_EQ(statement(*prop), expected);
}

// A document that settles itself (a cash sale) shows equal debit and credit
// and leaves the running balance as it was.
TEST_F(BillStmtTest, SelfSettledDocumentLeavesTheBalance) {
  // invoice_type 3 is the self-settling case from the comment above. Its row shows 40 on both
  // sides and a balance of 0.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "CASH",
            .date = "2024-02-03",
            .finc_date = "2024-02-03",
            .amount = money(40, 40),
            .invoice_type = 3});
  // A plain invoice follows, so the test can show that the balance continues from 0 to 7.
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV",
            .date = "2024-02-04",
            .finc_date = "2024-02-04",
            .amount = money(7, 7)});
  // The subtotal debit is 40 + 7 = 47 and the credit is CASH's 40, leaving 7.
  std::vector<BillRow> expected = {
      bill_row({.date = "2024-02-03",
                .customer_number = "01.001",
                .name = "Acme",
                .number = "CASH",
                .debit = money(40, 40),
                .credit = money(40, 40),
                .balance = money(0, 0),
                .status = "完全核销"}),
      bill_row({.date = "2024-02-04", .number = "INV", .debit = money(7, 7), .balance = money(7, 7)}),
      bill_subtotal(11, "01.001", "Acme", money(47, 47), money(40, 40), money(7, 7), true),
      bill_total(money(47, 47), money(40, 40), money(7, 7)),
  };
  // Dated rows expect a financial date equal to their date. Subtotal and total rows have no date
  // and keep none.
  for (BillRow& r : expected) {
    if (r.date) r.finc_date = r.date;
  }
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29")), expected);

  // The balance at the end of March: the documents posted up to then with
  // their own remaining amounts, and no opening row.
  auto balance_at = options("2024-03-01", "2024-03-31");
  // MultiRpt 2 selects the balance-at presentation described above.
  balance_at->set("MultiRpt", 2);
  // The February documents are all posted before the end of March, so the March rows match the
  // February ones.
  std::vector<BillRow> at_end = expected;
  at_end[1].balance = money(7, 7);
  EXPECT_EQ(statement(*balance_at), at_end);
}

}  // namespace
}  // namespace qomar::statements
