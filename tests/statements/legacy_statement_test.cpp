// The legacy contact statement: opening rows made per contact, stored
// remaining amounts, contacts told apart by id, data rights, running mode and
// selection by the financial date.
#include <gtest/gtest.h>

#include <vector>

#include "schema/vocabulary.h"
#include "statements/legacy/legacy_statement.h"
#include "tests/statements/contact_statement_fixture.h"

namespace qomar::statements {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

// Runs the legacy statement through GetContactStmt_Old and reads it with the same columns as the
// newer statement, so its rows compare against the shared Row helpers.
class LegacyStmtTest : public ContactStmtTest {
 protected:
  std::vector<Row> legacy(const Dictionary& prop, const std::string& descriptor_text = {}) {
    // An empty descriptor text falls back to the fixture's descriptor, and every call also asserts
    // that two columns of the newer statement are absent.
    auto rs = GetContactStmt_Old(state_, descriptor_text.empty() ? descriptor() : descriptor_text, true, prop, false);
    EXPECT_FALSE(rs->has_field("FIsInit"));
    EXPECT_FALSE(rs->has_field("FBadAmount"));
    return contact_stmt_columns().read(*rs);
  }

  // Sets bFDate so the period applies to the document date; without it the statement selects by
  // financial date, as AbsentDateChoiceSelectsByFinancialDate shows.
  static std::shared_ptr<Dictionary> by_date(std::string_view from, std::string_view to) {
    auto prop = options(from, to);
    prop->set("bFDate", true);
    return prop;
  }

  // The opening row of a contact in this statement.
  static Row legacy_opening(int32_t customer, const std::string& number, const std::string& name,
                            frame::MoneyPair balance) {
    Row r = opening(customer, number, name, balance);
    r.type = 0;
    r.pre = 0;
    r.currency_id.reset();
    r.contract_no = "期初余额";
    return r;
  }
  // Legacy subtotals and totals are told apart by their name text, with an empty second caption
  // and no discount value.
  static Row legacy_total(const std::string& name, frame::MoneyPair debit, frame::MoneyPair credit,
                          frame::MoneyPair balance) {
    Row r = total(name, "", debit, credit, balance);
    r.discount.reset();
    return r;
  }

  // Acme: an invoice before the period with a part settled before it; in the
  // period a partly settled invoice, the receipt that settled it, and an
  // unsettled invoice.
  void acme_books() {
    // INV0 has 60 left after REC0's 40, so contact 11's opening balance is 60.
    document({.id = 1,
              .type = doc_kind::kSalesInvoice,
              .number = "INV0",
              .date = "2024-01-10",
              .amount = money(100, 100),
              .remain = money(60, 60),
              .invoice_id = 900});
    document({.id = 2,
              .type = doc_kind::kReceipt,
              .number = "REC0",
              .date = "2024-01-20",
              .amount = money(40, 40),
              .remain = money(0, 0)});
    check({.id = 1, .contact = 1, .date = "2024-01-20", .amount = money(40, 40)});
    check({.id = 1, .contact = 2, .date = "2024-01-20", .amount = money(40, 40)});
    // REC1's 150 settles INV1 down to 50 through settlement 2.
    document({.id = 3,
              .type = doc_kind::kSalesInvoice,
              .number = "INV1",
              .date = "2024-02-05",
              .amount = money(200, 200),
              .remain = money(50, 50),
              .invoice_id = 901});
    document({.id = 4,
              .type = doc_kind::kReceipt,
              .number = "REC1",
              .date = "2024-02-10",
              .amount = money(150, 150),
              .remain = money(0, 0),
              .bill_id = 801});
    check({.id = 2, .contact = 3, .date = "2024-02-10", .amount = money(150, 150)});
    check({.id = 2, .contact = 4, .date = "2024-02-10", .amount = money(150, 150)});
    // INV2 has no settlement entry and no stored remainder, so its full 30 stays open.
    document({.id = 5,
              .type = doc_kind::kSalesInvoice,
              .number = "INV2",
              .date = "2024-02-20",
              .amount = money(30, 30),
              .invoice_id = 902});
  }
};

// Without settled documents: each row keeps its stored remaining amount.
TEST_F(LegacyStmtTest, OpeningRowAndStoredRemainingAmounts) {
  // Without bIncludeCheck the receipt is not listed, and each balance is the document's stored
  // remainder rather than a running figure: 50 for INV1 and 30 for INV2. The subtotal adds them to
  // the opening, 60 + 50 + 30 = 140, and its credit stays empty.
  acme_books();
  const std::vector<Row> expected = {
      legacy_opening(11, "01.001", "Acme", money(60, 60)),
      row({.date = "2024-02-05",
           .number = "INV1",
           .debit = money(200, 200),
           .balance = money(50, 50),
           .status = "部分核销",
           .bill_id = 901,
           .contract_no = "无"}),
      row({.date = "2024-02-20", .number = "INV2", .debit = money(30, 30), .balance = money(30, 30), .bill_id = 902}),
      legacy_total("小计", money(230, 230), {}, money(140, 140)),
      legacy_total("总计", money(230, 230), {}, money(140, 140)),
  };
  EXPECT_EQ(legacy(*by_date("2024-02-01", "2024-02-29")), expected);
}

// With settled documents kept: the receipt is listed and the balance runs.
TEST_F(LegacyStmtTest, RunningBalanceWhenSettledDocumentsAreKept) {
  acme_books();
  auto prop = by_date("2024-02-01", "2024-02-29");
  // Balance trace: 60 + 200 = 260, 260 − 150 = 110, 110 + 30 = 140, the same closing figure as
  // with stored remainders.
  prop->set("bIncludeCheck", true);
  std::vector<Row> expected = {
      legacy_opening(11, "01.001", "Acme", money(60, 60)),
      row({.date = "2024-02-05",
           .number = "INV1",
           .debit = money(200, 200),
           .balance = money(260, 260),
           .status = "部分核销",
           .bill_id = 901,
           .contract_no = "无"}),
      row({.date = "2024-02-10",
           .caption = "收款单",
           .number = "REC1",
           .credit = money(150, 150),
           .discount = money(0, 0),
           .balance = money(110, 110),
           .status = "已核销",
           .bill_id = 801,
           .type = doc_kind::kReceipt}),
      row({.date = "2024-02-20", .number = "INV2", .debit = money(30, 30), .balance = money(140, 140), .bill_id = 902}),
      legacy_total("小计", money(230, 230), money(150, 150), money(140, 140)),
      legacy_total("总计", money(230, 230), money(150, 150), money(140, 140)),
  };
  expected[2].finc_date = day("2024-02-10");  // a receipt's financial date is its date here
  EXPECT_EQ(legacy(*prop), expected);
}

// Without bFDate the period is that of the financial date: the invoice posted
// in March is left out.
TEST_F(LegacyStmtTest, AbsentDateChoiceSelectsByFinancialDate) {
  acme_books();
  // Financial dates for the three invoices: INV1's falls on 5 March, outside the period, and
  // INV2's on 21 February, inside it.
  run("insert into ICSale (FInterID, FDate, FFincDate) values (900, '2024-01-10', '2024-01-10')\n"
      "insert into ICSale (FInterID, FDate, FFincDate) values (901, '2024-02-05', '2024-03-05')\n"
      "insert into ICSale (FInterID, FDate, FFincDate) values (902, '2024-02-20', '2024-02-21')");
  // INV2 is now the contact's only row, so it carries the contract text, and its financial date is
  // the one inserted above.
  Row invoice = row({.date = "2024-02-20",
                     .number = "INV2",
                     .debit = money(30, 30),
                     .balance = money(30, 30),
                     .bill_id = 902,
                     .contract_no = "无"});
  invoice.finc_date = day("2024-02-21");
  // The opening balance counts the documents posted before February.
  const std::vector<Row> expected = {
      legacy_opening(11, "01.001", "Acme", money(60, 60)),
      invoice,
      legacy_total("小计", money(30, 30), {}, money(90, 90)),
      legacy_total("总计", money(30, 30), {}, money(90, 90)),
  };
  // The subtotal balance is 60 + 30 = 90, and INV1's 200 leaves the debit as well.
  EXPECT_EQ(legacy(*options("2024-02-01", "2024-02-29")), expected);
}

// Two contacts of one name: two opening rows and two subtotals, and the
// grand total holds both opening balances.
TEST_F(LegacyStmtTest, ContactsOfOneNameAreNotMerged) {
  // Each contact has a January invoice for its opening and a February one in the period.
  item(13, 1, "02.001", "Same");
  item(14, 1, "02.002", "Same");
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "P13",
            .date = "2024-01-05",
            .customer = 13,
            .amount = money(5, 5)});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "P14",
            .date = "2024-01-06",
            .customer = 14,
            .amount = money(7, 7)});
  document({.id = 3,
            .type = doc_kind::kSalesInvoice,
            .number = "D13",
            .date = "2024-02-05",
            .customer = 13,
            .amount = money(1, 1)});
  document({.id = 4,
            .type = doc_kind::kSalesInvoice,
            .number = "D14",
            .date = "2024-02-06",
            .customer = 14,
            .amount = money(2, 2)});
  // Contacts are kept apart by id. Each subtotal balance is its opening plus its stored remainder,
  // 5 + 1 = 6 and 7 + 2 = 9, and the grand total adds them to 15 with a debit of 1 + 2 = 3.
  const std::vector<Row> expected = {
      legacy_opening(13, "02.001", "Same", money(5, 5)),
      row({.date = "2024-02-05",
           .number = "D13",
           .debit = money(1, 1),
           .balance = money(1, 1),
           .contract_no = "无",
           .customer = 13}),
      legacy_total("小计", money(1, 1), {}, money(6, 6)),
      legacy_opening(14, "02.002", "Same", money(7, 7)),
      row({.date = "2024-02-06",
           .number = "D14",
           .debit = money(2, 2),
           .balance = money(2, 2),
           .contract_no = "无",
           .customer = 14}),
      legacy_total("小计", money(2, 2), {}, money(9, 9)),
      legacy_total("总计", money(3, 3), {}, money(15, 15)),
  };
  EXPECT_EQ(legacy(*by_date("2024-02-01", "2024-02-29")), expected);
}

// A user with data rights on Acme only sees Acme alone.
TEST_F(LegacyStmtTest, DataRightsRestrictTheContacts) {
  acme_books();
  // Contact 12's invoice of 9 lies in the period, so it would be listed for a user who can see
  // contact 12.
  document({.id = 6,
            .type = doc_kind::kSalesInvoice,
            .number = "B1",
            .date = "2024-02-07",
            .customer = 12,
            .amount = money(9, 9)});
  // User 5 gets a grant row and an item right on item 11 alone.
  run("insert into t_User(FUserID,FDataVokeType,FName) values(5,1,'clerk')\n"
      "insert into t_SecurityGrant(FUserID,FObjectType,FObjectID,FAccessMask) values(5,103,1,1048576)\n"
      "insert into t_ItemRight(FUserID,FTypeID,FItemID) values(5,1,11)");
  // This descriptor names user 5 on the fixture's database, while the other calls use the
  // fixture's default descriptor.
  const std::string clerk =
      "ConnectString={" + db_.connection_string() + "};UserID=5;UserName=clerk;LANGUAGE=chs;SubID=AR";
  const std::vector<Row> rows = legacy(*by_date("2024-02-01", "2024-02-29"), clerk);
  // The clerk's five rows are contact 11's opening, INV1, INV2, its subtotal and the grand total,
  // whose figures match contact 11's books alone.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], legacy_opening(11, "01.001", "Acme", money(60, 60)));
  EXPECT_EQ(rows.back(), legacy_total("总计", money(230, 230), {}, money(140, 140)));
  // The default descriptor yields three more rows, all of them contact 12's.
  EXPECT_EQ(legacy(*by_date("2024-02-01", "2024-02-29")).size(), 8u) << "the administrator sees Bolt too";
}

}  // namespace
}  // namespace qomar::statements
