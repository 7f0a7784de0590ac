// The contact statement: opening rows, documents with their settlement
// status and running balance, subtotals and the grand total.
#include <gtest/gtest.h>

#include <vector>

#include "schema/vocabulary.h"
#include "tests/statements/contact_statement_fixture.h"

namespace qomar::statements {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

// Acme: an invoice before the period, partly paid before it; in the period a
// partly settled invoice, its receipt and an unsettled invoice. Bolt: an
// invoice settled in full by a receipt of the period.
class ContactStmtBooksTest : public ContactStmtTest {
 protected:
  // Each amount pair's second figure is a tenth of its first, so both columns of every row are
  // checked separately.
  void SetUp() override {
    ContactStmtTest::SetUp();
    // INV0 (100) has 40 left after REC0's 60, which gives contact 11 an opening balance of 40.
    document({.id = 1,
              .type = doc_kind::kSalesInvoice,
              .number = "INV0",
              .date = "2024-01-10",
              .amount = money(100, 10),
              .remain = money(40, 4),
              .invoice_id = 901});
    document({.id = 2,
              .type = doc_kind::kReceipt,
              .number = "REC0",
              .date = "2024-01-20",
              .amount = money(60, 6),
              .remain = money(0, 0),
              .bill_id = 801});
    // Settlement 1 has two entries whose contact values match documents 1 and 2, the January
    // invoice and receipt.
    check({.id = 1, .contact = 1, .date = "2024-01-20", .amount = money(60, 6)});
    check({.id = 1, .contact = 2, .date = "2024-01-20", .amount = money(60, 6)});
    // INV1 keeps 50 of its 200 after REC1, so it is reported as partly settled, while REC1 has
    // nothing left.
    document({.id = 3,
              .type = doc_kind::kSalesInvoice,
              .number = "INV1",
              .date = "2024-02-05",
              .amount = money(200, 20),
              .remain = money(50, 5),
              .invoice_id = 902});
    document({.id = 4,
              .type = doc_kind::kReceipt,
              .number = "REC1",
              .date = "2024-02-10",
              .amount = money(150, 15),
              .remain = money(0, 0),
              .bill_id = 802});
    check({.id = 2, .contact = 3, .date = "2024-02-10", .amount = money(150, 15)});
    check({.id = 2, .contact = 4, .date = "2024-02-10", .amount = money(150, 15)});
    // INV2 has no settlement entry and no remaining amount set, and its expected row carries no
    // status.
    document({.id = 5,
              .type = doc_kind::kSalesInvoice,
              .number = "INV2",
              .date = "2024-02-20",
              .amount = money(30, 3),
              .invoice_id = 903});
    // Contact 12's invoice and receipt of 80 settle each other in full through settlement 3.
    document({.id = 6,
              .type = doc_kind::kSalesInvoice,
              .number = "INV3",
              .date = "2024-02-15",
              .customer = 12,
              .amount = money(80, 8),
              .remain = money(0, 0),
              .invoice_id = 904});
    document({.id = 7,
              .type = doc_kind::kReceipt,
              .number = "REC2",
              .date = "2024-02-16",
              .customer = 12,
              .amount = money(80, 8),
              .remain = money(0, 0),
              .bill_id = 803});
    check({.id = 3, .contact = 6, .date = "2024-02-16", .amount = money(80, 8), .customer = 12});
    check({.id = 3, .contact = 7, .date = "2024-02-16", .amount = money(80, 8), .customer = 12});
  }
};

// Contact 11's balance runs 40 + 200 = 240, then 240 − 150 = 90, then 90 + 30 = 120, and contact
// 12's runs 80 − 80 = 0. The grand total's debit 230 + 80 = 310 and credit 150 + 80 = 230 leave
// out the opening, while its balance 120 + 0 = 120 includes it.
TEST_F(ContactStmtBooksTest, RunningBalanceWithStatusesSubtotalsAndTotal) {
  const std::vector<Row> expected = {
      opening(11, "01.001", "Acme", money(40, 4)),
      row({.date = "2024-02-05",
           .number = "INV1",
           .debit = money(200, 20),
           .balance = money(240, 24),
           .status = "部分核销",
           .bill_id = 902,
           .contract_no = "无"}),
      row({.date = "2024-02-10",
           .caption = "收款单",
           .number = "REC1",
           .credit = money(150, 15),
           .discount = money(0, 0),
           .balance = money(90, 9),
           .status = "已核销",
           .bill_id = 802,
           .type = doc_kind::kReceipt}),
      row({.date = "2024-02-20", .number = "INV2", .debit = money(30, 3), .balance = money(120, 12), .bill_id = 903}),
      subtotal(money(230, 23), money(150, 15), money(120, 12)),
      row({.date = "2024-02-15",
           .customer_number = "01.002",
           .name = "Bolt",
           .number = "INV3",
           .debit = money(80, 8),
           .balance = money(80, 8),
           .status = "已核销",
           .bill_id = 904,
           .contract_no = "无",
           .customer = 12}),
      row({.date = "2024-02-16",
           .caption = "收款单",
           .number = "REC2",
           .credit = money(80, 8),
           .discount = money(0, 0),
           .balance = money(0, 0),
           .status = "已核销",
           .bill_id = 803,
           .type = doc_kind::kReceipt,
           .customer = 12}),
      subtotal(money(80, 8), money(80, 8), money(0, 0)),
      grand_total(money(310, 31), money(230, 23), money(120, 12)),
  };
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29")), expected);
}

}  // namespace
}  // namespace qomar::statements
