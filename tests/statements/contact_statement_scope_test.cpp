// The contact statement's scope: row access and the region filter on the
// opening rows, contacts of one name, quotes in names and bounds, amount
// bounds, item lines, and the late-bound call.
#include <gtest/gtest.h>

#include <vector>

#include "classes/register_classes.h"
#include "platform/automation_error.h"
#include "platform/registry.h"
#include "schema/vocabulary.h"
#include "tests/statements/contact_statement_fixture.h"

namespace qomar::statements {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

// Acme and Bolt have documents before the period and none in it.
class ContactStmtOpeningScopeTest : public ContactStmtTest {
 protected:
  // Both documents are dated in January and every statement in this fixture covers February, so
  // each contact appears only through its opening row and subtotal.
  void SetUp() override {
    ContactStmtTest::SetUp();
    // No customer is given, so this invoice belongs to contact 11, as the expected opening rows
    // show.
    document(
        {.id = 1, .type = doc_kind::kSalesInvoice, .number = "A0", .date = "2024-01-10", .amount = money(100, 100)});
    document({.id = 2,
              .type = doc_kind::kSalesInvoice,
              .number = "B0",
              .date = "2024-01-11",
              .customer = 12,
              .amount = money(70, 70)});
  }
};

// Each contact yields an opening row followed by its own subtotal, and the grand total adds the
// two balances: 100 + 70 = 170.
TEST_F(ContactStmtOpeningScopeTest, OpeningRowsOfBothContactsWithoutRestriction) {
  const std::vector<Row> expected = {
      opening(11, "01.001", "Acme", money(100, 100)), subtotal({}, {}, money(100, 100)),
      opening(12, "01.002", "Bolt", money(70, 70)),   subtotal({}, {}, money(70, 70)),
      grand_total({}, {}, money(170, 170)),
  };
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29")), expected);
}

// A user whose row access allows Acme only sees neither Bolt's opening
// balance nor Bolt in the grand total.
TEST_F(ContactStmtOpeningScopeTest, RowAccessRestrictsTheOpeningRows) {
  // With this rule only item 11 is left visible, so contact 12's 70 drops out and the grand total
  // falls from 170 to 100.
  run("insert into t_RowAccessRule (FUserID, FTableName, FAllowedID) values (1, 't_item', 11)");
  const std::vector<Row> expected = {
      opening(11, "01.001", "Acme", money(100, 100)),
      subtotal({}, {}, money(100, 100)),
      grand_total({}, {}, money(100, 100)),
  };
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29")), expected);
}

TEST_F(ContactStmtOpeningScopeTest, RegionRestrictsTheOpeningRows) {
  // Two regions, id 1 and id 2, and one organization row per contact: contact 11 in region 1,
  // contact 12 in region 2.
  run("insert into t_SubMessage (FInterID, FID, FName, FTypeID) values (1, 'N', 'North', 0)\n"
      "insert into t_SubMessage (FInterID, FID, FName, FTypeID) values (2, 'S', 'South', 0)\n"
      "insert into t_Organization (FItemID, FRegionID) values (11, 1)\n"
      "insert into t_Organization (FItemID, FRegionID) values (12, 2)");
  auto prop = options("2024-02-01", "2024-02-29");
  // The region is matched by its name, so only contact 12, whose organization row points at region
  // 2, is kept.
  prop->set("Region", "South");
  const std::vector<Row> expected = {
      opening(12, "01.002", "Bolt", money(70, 70)),
      subtotal({}, {}, money(70, 70)),
      grand_total({}, {}, money(70, 70)),
  };
  EXPECT_EQ(statement(*prop), expected);
}

// A zero opening balance is left out with its subtotal, unless its contact
// is the last one.
TEST_F(ContactStmtOpeningScopeTest, ZeroOpeningRowShownOnlyForTheLastContact) {
  // A January receipt per contact equal to its invoice brings both openings to zero: 100 − 100 for
  // contact 11 and 70 − 70 for contact 12.
  for (int32_t customer : {11, 12}) {
    document({.type = doc_kind::kReceipt,
              .number = "R" + std::to_string(customer),
              .date = "2024-01-20",
              .customer = customer,
              .amount = money(customer == 11 ? 100 : 70, customer == 11 ? 100 : 70)});
  }
  // Contact 11's zero opening and subtotal are dropped, while contact 12, the last contact, keeps
  // both, so the statement still ends with a zero grand total.
  const std::vector<Row> expected = {
      opening(12, "01.002", "Bolt", money(0, 0)),
      subtotal({}, {}, money(0, 0)),
      grand_total({}, {}, money(0, 0)),
  };
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29")), expected);
  // Called with both trailing flags false, the same zero balances give no rows at all, not even a
  // grand total.
  EXPECT_TRUE(statement(*options("2024-02-01", "2024-02-29"), false, false).empty())
      << "no documents on the payable side: no rows, no total";
}

// Two contacts of one name, ordered by name: each keeps its own rows, opening
// and subtotal.
TEST_F(ContactStmtTest, ContactsOfOneNameStaySeparateInTheNameOrdering) {
  // Two contacts share the name Same and differ only in number, 02.001 and 02.002.
  item(13, 1, "02.001", "Same");
  item(14, 1, "02.002", "Same");
  // The documents alternate between the contacts by date: S1 for 14 on the 1st, T1 for 13 on the
  // 2nd, and S2 for 14 on the 3rd.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "S1",
            .date = "2024-02-01",
            .customer = 14,
            .amount = money(5, 5)});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "T1",
            .date = "2024-02-02",
            .customer = 13,
            .amount = money(7, 7)});
  document({.id = 3,
            .type = doc_kind::kSalesInvoice,
            .number = "S2",
            .date = "2024-02-03",
            .customer = 14,
            .amount = money(9, 9)});
  auto prop = options("2024-02-01", "2024-02-29");
  // With number sorting off the contacts are ordered by name, and since the names are equal, the
  // expected rows still keep each contact's documents together, 13 first, rather than interleaving
  // them by date.
  prop->set("bSortByNumber", false);
  // Only a contact's first row carries its number, name and the placeholder contract text, which
  // S2 leaves empty. Contact 14's balance runs 5 + 9 = 14 apart from contact 13's 7, and the grand
  // total is 7 + 14 = 21.
  const std::vector<Row> expected = {
      row({.date = "2024-02-02",
           .customer_number = "02.001",
           .name = "Same",
           .number = "T1",
           .debit = money(7, 7),
           .balance = money(7, 7),
           .contract_no = "无",
           .customer = 13}),
      subtotal(money(7, 7), {}, money(7, 7)),
      row({.date = "2024-02-01",
           .customer_number = "02.002",
           .name = "Same",
           .number = "S1",
           .debit = money(5, 5),
           .balance = money(5, 5),
           .contract_no = "无",
           .customer = 14}),
      row({.date = "2024-02-03", .number = "S2", .debit = money(9, 9), .balance = money(14, 14), .customer = 14}),
      subtotal(money(14, 14), {}, money(14, 14)),
      grand_total(money(21, 21), {}, money(21, 21)),
  };
  EXPECT_EQ(statement(*prop), expected);
}

// Quotes in a contact's number and name and in the bounds, and an amount
// bound with decimals: the bounds select as written.
TEST_F(ContactStmtTest, QuotesInNamesAndBoundsAndDecimalAmountBounds) {
  // The quote in the contact's number and name has to reach the query as text rather than close a
  // string literal.
  item(15, 1, "03'1", "O'Brien");
  // BIG (1234) sits just under the amount bound, EXACT (1234.5) on it, and OTHER (5000), booked to
  // contact 11, above it but outside the number range.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "BIG",
            .date = "2024-02-01",
            .customer = 15,
            .amount = money(1234, 1234)});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "EXACT",
            .date = "2024-02-02",
            .customer = 15,
            .amount = money("1234.5", "1234.5")});
  document(
      {.id = 3, .type = doc_kind::kSalesInvoice, .number = "OTHER", .date = "2024-02-02", .amount = money(5000, 5000)});
  auto prop = options("2024-02-01", "2024-02-29");
  // The range 03' to 03'1 includes 03'1 itself and excludes 01.001.
  prop->set("CustomerNumberFrom", "03'");
  prop->set("CustomerNumberTo", "03'1");
  // The lower amount bound is inclusive and keeps its decimals: 1234.5 keeps EXACT and drops BIG
  // at 1234.
  prop->set("AmountFrom", Currency::parse("1234.5"));
  // No document precedes the period, so contact 15 has no opening row.
  const std::vector<Row> expected = {
      row({.date = "2024-02-02",
           .customer_number = "03'1",
           .name = "O'Brien",
           .number = "EXACT",
           .debit = money("1234.5", "1234.5"),
           .balance = money("1234.5", "1234.5"),
           .contract_no = "无",
           .customer = 15}),
      subtotal(money("1234.5", "1234.5"), {}, money("1234.5", "1234.5")),
      grand_total(money("1234.5", "1234.5"), {}, money("1234.5", "1234.5")),
  };
  EXPECT_EQ(statement(*prop), expected);
}

// With item lines an invoice gives one row per line; an item bound keeps only
// the rows with a matching line, and the opening rows.
TEST_F(ContactStmtTest, ItemLinesAndItemBounds) {
  // Item 41 has the number P'1, its quote doubled inside the SQL literal, and item 42 has P2.
  // Invoice 901 has two lines, 2 × 10 = 20 and 3 × 10 = 30, which add up to the 50 of the INV1
  // document.
  run("insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (41, 4, 'P''1', 'Bolt "
      "M4', 1, 1)\n"
      "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (42, 4, 'P2', 'Nut', 1, 1)\n"
      "insert into t_ICItem (FItemID, FNumber, FName, FModel, FPriceDecimal, FQtyDecimal) values (41, 'P''1', 'Bolt "
      "M4', 'M4', 2, 0)\n"
      "insert into t_ICItem (FItemID, FNumber, FName, FModel, FPriceDecimal, FQtyDecimal) values (42, 'P2', 'Nut', "
      "'N', 2, 0)\n"
      "insert into t_MeasureUnit (FMeasureUnitID, FName) values (1, 'pcs')\n"
      "insert into ICSale (FInterID, FBillNo, FDate, FFincDate, FTranType, FSaleStyle) values (901, 'INV1', "
      "'2024-02-05', '2024-02-05', 80, 0)\n"
      "insert into ICSaleEntry (FInterID, FEntryID, FItemID, FUnitID, FAuxQty, FAuxTaxPrice, FDiscountRate, "
      "FAmountIncludeTax, FStdAmountIncludeTax) values (901, 1, 41, 1, 2, 10, 0, 20, 20)\n"
      "insert into ICSaleEntry (FInterID, FEntryID, FItemID, FUnitID, FAuxQty, FAuxTaxPrice, FDiscountRate, "
      "FAmountIncludeTax, FStdAmountIncludeTax) values (901, 2, 42, 1, 3, 10, 0, 30, 30)");
  // INV0 falls in January and becomes contact 11's opening balance of 8.
  document({.id = 1, .type = doc_kind::kSalesInvoice, .number = "INV0", .date = "2024-01-05", .amount = money(8, 8)});
  // invoice_id 901 ties this document to the ICSale rows inserted above, which supply its lines.
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-05",
            .amount = money(50, 50),
            .invoice_id = 901});
  document({.id = 3, .type = doc_kind::kReceipt, .number = "REC1", .date = "2024-02-06", .amount = money(10, 10)});

  // Builds the expected row of one invoice line; the balance is passed in because it depends on
  // the rows before it.
  auto line = [](const char* item, const char* model, double quantity, int64_t amount, int64_t balance) {
    Row r = row({.date = "2024-02-05",
                 .number = "INV1",
                 .debit = money(amount, amount),
                 .balance = money(balance, balance),
                 .bill_id = 901});
    r.finc_date = day("2024-02-05");
    r.item_name = item;
    r.model = model;
    r.unit_name = "pcs";
    r.price = 10;
    r.quantity = quantity;
    r.remain_quantity = quantity;
    return r;
  };
  // Balance trace: 8 + 20 = 28 after the first line, 28 + 30 = 58 after the second, and the
  // receipt's 10 then brings it to 48.
  Row first = line("Bolt M4", "M4", 2, 20, 28);
  // Only the invoice's first line carries the contract text.
  first.contract_no = "无";
  const Row second = line("Nut", "N", 3, 30, 58);
  const Row receipt = row({.date = "2024-02-06",
                           .caption = "收款单",
                           .number = "REC1",
                           .credit = money(10, 10),
                           .discount = money(0, 0),
                           .balance = money(48, 48),
                           .type = doc_kind::kReceipt});
  // With the flag on, INV1 is split into its two lines, while the subtotal still counts the
  // invoice's whole 50 as debit.
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29"), true),
            (std::vector<Row>{opening(11, "01.001", "Acme", money(8, 8)), first, second, receipt,
                              subtotal(money(50, 50), money(10, 10), money(48, 48)),
                              grand_total(money(50, 50), money(10, 10), money(48, 48))}));

  auto prop = options("2024-02-01", "2024-02-29");
  // Within the range P'0 to P'5, P'1 falls inside and P2 outside, because a quote sorts before the
  // digit 2.
  prop->set("F_InvID", "P'5");
  prop->set("L_InvID", "P'0");  // sorts before P'5: the bounds are swapped
  // Only the first line survives. The second line and the receipt, which has no item line, are
  // dropped while the opening row stays, so the debit is 20 and the balance is 8 + 20 = 28.
  Row only = line("Bolt M4", "M4", 2, 20, 28);
  only.contract_no = "无";
  EXPECT_EQ(statement(*prop, true), (std::vector<Row>{opening(11, "01.001", "Acme", money(8, 8)), only,
                                                      subtotal(money(20, 20), {}, money(28, 28)),
                                                      grand_total(money(20, 20), {}, money(28, 28))}));
}

TEST_F(ContactStmtTest, LateBoundCallWithShowDetailAndEnglishCaptions) {
  document({.id = 1, .type = doc_kind::kSalesInvoice, .number = "INV1", .date = "2024-02-05", .amount = money(5, 5)});
  classes::register_all();
  // The classes are registered first so that the registry can resolve this name. The statement is
  // then reached only through invoke with a list of variants.
  auto object = Registry::instance().create("qomarLedger.NewLedger");
  // The descriptor asks for the AR subsystem in English, which is why the captions checked below
  // are English.
  std::vector<Variant> args = {Variant(descriptor("AR", "en")), Variant(true),
                               Variant(options("2024-02-01", "2024-02-29"))};
  auto rs = object->invoke("GetContactStmt", args).to_recordset();
  const std::vector<Row> rows = contact_stmt_columns().read(*rs);
  // One invoice with no opening row, because nothing precedes the period, then its subtotal and
  // the grand total: three rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].bill_type, "Sales invoice");
  EXPECT_EQ(rows[0].status, "Unsettled");
  EXPECT_EQ(rows[0].contract_no, "None");
  EXPECT_EQ(rows[1].name, "Subtotal");
  EXPECT_EQ(rows[2].name, "Grand total");
  EXPECT_FALSE(rs->has_field("FSubBillType"));
  EXPECT_EQ(rs->field_count(), 34u);
}

TEST_F(ContactStmtTest, MissingDateFromFailsBeforeAnySql) {
  // An empty dictionary is used instead of options(), so only DateTo is set and DateFrom is
  // absent.
  auto prop = Dictionary::create();
  prop->set("DateTo", Date::parse("2024-02-29"));
  EXPECT_THROW(statement(*prop), AutomationError);
}

}  // namespace
}  // namespace qomar::statements
