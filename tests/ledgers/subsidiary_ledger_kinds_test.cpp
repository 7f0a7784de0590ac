// The subsidiary ledger by kind of document: receipts and bad-debt
// recoveries, advances and their applications, the payable side, filters with
// quotes in their values, unchecked documents, and GetUnCkeckInit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/new_ledger.h"
#include "platform/automation_error.h"

#include "schema/vocabulary.h"
#include "tests/ledgers/subsidiary_ledger_fixture.h"

namespace qomar::ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

class SubsidiaryLedgerKindsTest : public SubsidiaryLedgerTest {
 protected:
  // Adds contact 11 on the receivable side and supplier 21 on the payable side.
  void SetUp() override {
    SubsidiaryLedgerTest::SetUp();
    item(11, 1, "01.001", "Acme");
    item(21, 8, "02.001", "Supplier");
  }

  // A settlement row of t_rp_newcheckinfo.
  void check(int32_t inter_id, int32_t contact_id, const std::string& date, frame::MoneyPair amount, int32_t transfer,
             int32_t transfer_id = 0, int32_t settlement_id = 0, const std::string& explanation = "") {
    using frame::sql_int;
    using frame::sql_money;
    // FRP is fixed at 1. The second argument is written to FContactID, and the tests pass a
    // document id there. The transfer flag and FID (the settlement id) are spliced as integers.
    run("insert into t_rp_newcheckinfo(FInterID,FID,FContactID,FRP,FCheckDate,FCheckAmount,FCheckAmountFor,"
        "FTransfer,FTransferID,FExplanation) values(" +
        sql_int(inter_id) + "," + sql_int(settlement_id) + "," + sql_int(contact_id) + ",1," + frame::sql_quote(date) +
        "," + sql_money(amount.local) + "," + sql_money(amount.foreign) + "," + sql_int(transfer) + "," +
        sql_int(transfer_id) + "," + frame::sql_quote(explanation) + ")");
  }
};

TEST_F(SubsidiaryLedgerKindsTest, BadDebtRecoveryChargesAndSettlesTheSameAmount) {
  // The invoice puts the balance at 100 before the recovery.
  document({.id = 1, .number = "INV", .date = "2024-02-01", .amount = money(100, 100)});
  document({.id = 2,
            .type = doc_kind::kReceipt,
            .number = "BACK",
            .date = "2024-02-09",
            .amount = money(80, 80),
            .is_bad = 1,
            .bill_id = 77});
  // The recovery both charges and settles 80, so the balance stays at 100 and the period totals
  // become 180 charged and 80 settled.
  SubRow recovery = document_row("2024-02-09", "收款单", "BACK", 5, 77, money(80, 80), money(80, 80), money(100, 100));
  recovery.explanation = "坏账收回";
  const std::vector<SubRow> expected = {
      opening_row({}),
      document_row("2024-02-01", "销售发票", "INV", 3, 0, money(100, 100), {}, money(100, 100)),
      recovery,
      period_row(money(180, 180), money(80, 80), money(100, 100)),
      year_row(money(180, 180), money(80, 80)),
  };
  EXPECT_EQ(ledger(true, *options(11, 2024, 2, 2024, 2)), expected);
}

// "BillType" 0: the remaining advances before the start open as a credit,
// each advance is a settlement and each application of it a charge.
TEST_F(SubsidiaryLedgerKindsTest, AdvancesOnlyListAdvancesAndTheirApplications) {
  // Advances before February with something remaining make up the opening credit: 60 remaining of
  // ADV2023 plus all 10 of ADV01 (no remain given) gives -70.
  document({.id = 1,
            .type = doc_kind::kReceipt,
            .pre = 1,
            .number = "ADV2023",
            .date = "2023-12-05",
            .year = 2023,
            .period = 12,
            .amount = money(100, 100),
            .remain = money(60, 60)});
  document({.id = 2,
            .type = doc_kind::kReceipt,
            .pre = 1,
            .number = "ADV01",
            .date = "2024-01-05",
            .period = 1,
            .amount = money(10, 10)});
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .pre = 1,
            .number = "ADV02",
            .date = "2024-02-05",
            .amount = money(50, 50),
            .remain = money(20, 20),
            .bill_id = 55});
  // Neither the plain receipt nor the invoice is an advance, so BillType 0 leaves both out despite
  // their 999.
  document({.id = 4, .type = doc_kind::kReceipt, .number = "RECEIPT", .date = "2024-02-06", .amount = money(999, 999)});
  document(
      {.id = 5, .type = doc_kind::kSalesInvoice, .number = "INV", .date = "2024-02-07", .amount = money(999, 999)});
  // Transfer 1 marks an application of document 3 (ADV02). The application becomes a charge row of
  // type -1 with ADV02's number and bill id, dated by the check date and explained by its text.
  check(1, 3, "2024-02-20", money(30, 30), 1, 0, 0, "applied to INV");

  auto prop = options(11, 2024, 2, 2024, 2);
  prop->set("BillType", 0);
  SubRow application = document_row("2024-02-20", "应收冲预收", "ADV02", -1, 55, money(30, 30), {}, money(-90, -90), 1);
  application.finc_date = day("2024-02-20");
  application.explanation = "applied to INV";
  // Running balance: -70, then ADV02 settles 50 to -120, then the application charges 30 to -90.
  // The year row adds January's 10 to February's 50 settled.
  const std::vector<SubRow> expected = {
      opening_row(money(-70, -70)),
      document_row("2024-02-05", "预收款", "ADV02", 5, 55, {}, money(50, 50), money(-120, -120), 1),
      application,
      period_row(money(30, 30), money(50, 50), money(-90, -90)),
      year_row(money(30, 30), money(60, 60)),
  };
  EXPECT_EQ(ledger(true, *prop), expected);
}

// "BillType" 1 shows an advance by the amount applied from it, and leaves out
// an advance nothing was applied from; the remaining advances before the
// start are added back to the opening balance.
TEST_F(SubsidiaryLedgerKindsTest, BillsOnlyShowAdvancesByTheirApplications) {
  // February opens at -40 from the balance rows. Adding back OLDADV's 25 remaining gives the
  // opening -15.
  balance({.period = 1, .credit = money(40, 40), .ytd_credit = money(40, 40)});
  balance({.period = 2,
           .begin = money(-40, -40),
           .debit = money(100, 100),
           .credit = money(59, 59),
           .ytd_debit = money(100, 100),
           .ytd_credit = money(99, 99)});
  document({.id = 1,
            .type = doc_kind::kReceipt,
            .pre = 1,
            .number = "OLDADV",
            .date = "2024-01-05",
            .period = 1,
            .amount = money(40, 40),
            .remain = money(25, 25)});
  document(
      {.id = 2, .type = doc_kind::kSalesInvoice, .number = "INV", .date = "2024-02-01", .amount = money(100, 100)});
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .pre = 1,
            .number = "ADV",
            .date = "2024-02-02",
            .amount = money(50, 50),
            .bill_id = 66});
  document(
      {.id = 4, .type = doc_kind::kReceipt, .pre = 1, .number = "IDLE", .date = "2024-02-03", .amount = money(9, 9)});
  // The check rows have transfer 0 and share settlement 501, so ADV shows only the 35 applied, not
  // its 50. IDLE has no checks and is left out.
  check(1, 3, "2024-02-10", money(35, 35), 0, 0, 501);  // the advance's side of settlement 501
  check(2, 2, "2024-02-10", money(35, 35), 0, 0, 501);  // the invoice's side

  auto prop = options(11, 2024, 2, 2024, 2);
  prop->set("BillType", 1);
  // Running balance: -15 plus 100 from INV gives 85, then the 35 applied gives 50. Settlements for
  // the year are January's 40 plus this 35, which is 75.
  const std::vector<SubRow> expected = {
      opening_row(money(-15, -15)),
      document_row("2024-02-01", "销售发票", "INV", 3, 0, money(100, 100), {}, money(85, 85)),
      document_row("2024-02-02", "预收款", "ADV", 5, 66, {}, money(35, 35), money(50, 50), 1),
      period_row(money(100, 100), money(35, 35), money(50, 50)),
      year_row(money(100, 100), money(75, 75)),
  };
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(SubsidiaryLedgerKindsTest, PayableAllDocumentsListType16LikeBillsOnly) {
  // On the payable side the invoice's bill id comes from invoice_id (801), not from bill_id.
  document({.id = 1,
            .customer = 21,
            .type = doc_kind::kPurchaseInvoice,
            .number = "PINV",
            .date = "2024-02-01",
            .amount = money(100, 100),
            .invoice_id = 801,
            .rp = 0});
  // The type 16 document is listed with an empty caption and no amounts, leaving the balance
  // unchanged.
  document({.id = 2,
            .customer = 21,
            .type = doc_kind::kInitialPayment,
            .number = "P16",
            .date = "2024-02-02",
            .amount = money(30, 30),
            .rp = 0});
  // A sales invoice on the payable side belongs to neither list, so it never shows.
  document({.id = 3,
            .customer = 21,
            .type = doc_kind::kSalesInvoice,
            .number = "NOT-PAYABLE",
            .date = "2024-02-03",
            .amount = money(5, 5),
            .rp = 0});
  const std::vector<SubRow> expected = {
      opening_row({}),
      document_row("2024-02-01", "采购发票", "PINV", 4, 801, money(100, 100), {}, money(100, 100)),
      document_row("2024-02-02", "", "P16", 16, 0, {}, {}, money(100, 100)),
      period_row(money(100, 100), {}, money(100, 100)),
      year_row(money(100, 100), {}),
  };
  // BillType 1 and 2 give the same rows here.
  for (int bill_type : {1, 2}) {
    auto prop = options(21, 2024, 2, 2024, 2);
    prop->set("BillType", bill_type);
    EXPECT_EQ(ledger(false, *prop, "AP"), expected) << "BillType " << bill_type;
  }
}

// Text options are spliced with their quotes doubled: a department prefix
// and an account range with apostrophes select exactly their documents.
TEST_F(SubsidiaryLedgerKindsTest, DepartmentPrefixAndAccountRangeWithApostrophes) {
  // D'1.01 starts with the prefix D'1; D2 does not.
  item(31, 2, "D'1.01", "Sales");
  item(32, 2, "D2", "Service");
  run("insert into t_VoucherGroup(FGroupID,FName) values(1,'记')");
  run("insert into t_Voucher(FVoucherID,FNumber,FGroupID) values(7,12,1)");
  // The doubled quote stores the account number 1'2.01, which lies between 1'2 and 1'2.99.
  run("insert into t_Account(FAccountID,FNumber,FName) values(3,'1''2.01','Receivables')");
  run("insert into t_VoucherEntry(FVoucherID,FAccountID) values(7,3)");
  document({.id = 1,
            .number = "O'NEIL-1",
            .date = "2024-02-01",
            .amount = money(10, 10),
            .department = 31,
            .voucher_id = 7});
  // OTHER has department D2 and no voucher, so each of the three filters leaves it out.
  document({.id = 2, .number = "OTHER", .date = "2024-02-02", .amount = money(20, 20), .department = 32});

  SubRow listed = document_row("2024-02-01", "销售发票", "O'NEIL-1", 3, 0, money(10, 10), {}, money(10, 10));
  // The voucher shows as its group name and number joined by a dash.
  listed.voucher_no = "记-12";
  const std::vector<SubRow> expected = {opening_row({}), listed, period_row(money(10, 10), {}, money(10, 10)),
                                        year_row(money(10, 10), {})};
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"DepartmentNumber", "D'1"}, {"AcctNumberFrom", "1'2"}, {"AcctNumberTo", "1'2.99"}};
  for (const Case& c : cases) {
    auto prop = options(11, 2024, 2, 2024, 2);
    prop->set(c.key, c.value);
    EXPECT_EQ(ledger(true, *prop), expected) << c.key;
  }
}

TEST_F(SubsidiaryLedgerKindsTest, UncheckedDocumentsCorrectTheOpeningAndAreListedWhenAsked) {
  // Only period 1 has a balance row, opening at 100.
  balance({.period = 1, .begin = money(100, 100)});
  document(
      {.id = 1, .number = "OLD-UNCHECKED", .date = "2024-01-05", .period = 1, .amount = money(15, 15), .status = 0});
  document({.id = 2, .number = "NEW-UNCHECKED", .date = "2024-02-05", .amount = money(8, 8), .status = 0});
  // Status 16 is neither checked (1) nor unchecked (0), and the VOID document does not appear even
  // with unchecked documents included.
  document({.id = 3, .number = "VOID", .date = "2024-02-06", .amount = money(500, 500), .status = 16});

  auto prop = options(11, 2024, 2, 2024, 2);
  prop->set("bIncludeNotCheck", true);
  // January's unchecked 15 raises the opening to 115, February's 8 brings the balance to 123, and
  // the year row counts both: 15 + 8 = 23.
  const std::vector<SubRow> expected = {
      opening_row(money(115, 115)),
      document_row("2024-02-05", "销售发票", "NEW-UNCHECKED", 3, 0, money(8, 8), {}, money(123, 123)),
      period_row(money(8, 8), {}, money(123, 123)),
      year_row(money(23, 23), {}),
  };
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(SubsidiaryLedgerKindsTest, CurrencyNameColumnWhenAllCurrenciesAreShownByName) {
  document({.id = 1, .number = "INV", .date = "2024-02-01", .amount = money(10, 10)});
  auto prop = options(11, 2024, 2, 2024, 2);
  // CurrencyID -1 fills the currency name column. The opening row shows it empty and the document
  // shows its currency's name; the totals leave it unset.
  prop->set("CurrencyID", -1);
  SubRow opening = opening_row({});
  opening.currency_name = "";
  SubRow invoice = document_row("2024-02-01", "销售发票", "INV", 3, 0, money(10, 10), {}, money(10, 10));
  invoice.currency_name = "人民币";
  const std::vector<SubRow> expected = {opening, invoice, period_row(money(10, 10), {}, money(10, 10)),
                                        year_row(money(10, 10), {})};
  EXPECT_EQ(ledger(true, *prop), expected);
}

// Goods received on estimate: those without a voucher (or vouchered before
// the start) raise the opening balance, those vouchered in the range are listed.
TEST_F(SubsidiaryLedgerKindsTest, PayableEstimatesOpenAndListWhenAsked) {
  // The IC module starts in 2024/1, and both goods receipts are dated 2024-02-10.
  run("insert into t_SystemProfile(FCategory,FKey,FValue) values('IC','StartYear','2024')");
  run("insert into t_SystemProfile(FCategory,FKey,FValue) values('IC','StartPeriod','1')");
  run("insert into t_VoucherGroup(FGroupID,FName) values(1,'记')");
  run("insert into t_Voucher(FVoucherID,FNumber,FGroupID) values(7,3,1)");
  struct Receipt {
    int32_t id;
    const char* number;
    const char* amount;
    int32_t period;
    int32_t voucher;
  } receipts[] = {{100, "GR1", "60", 2, 7}, {101, "GR0", "25", 1, -1}};
  for (const Receipt& r : receipts) {
    using frame::sql_int;
    run("insert into ICStockBill(FInterID,FBillNo,FDate,FTranType,FSupplyID,FDeptID,FEmpID,FCurrencyID,FNote,"
        "FSendBillNo) values(" +
        sql_int(r.id) + ",'" + r.number + "','2024-02-10',1,21,0,0,1,'goods','SB1')");
    run("insert into ICStockBillEntry(FInterID,FEntryID,FAmount) values(" + sql_int(r.id) + ",1," + r.amount + ")");
    run("insert into t_MakeVouchTemp(FSCBillInterID,FTranType,FYear,FPeriod,FVchInterID) values(" + sql_int(r.id) +
        ",4000,2024," + sql_int(r.period) + "," + sql_int(r.voucher) + ")");
  }
  auto prop = options(21, 2024, 2, 2024, 2);
  prop->set("bIncludeEst", true);
  // The estimate row takes its explanation from FNote and its contract number from FSendBillNo. It
  // is marked imported with pre 1, and its balance is 25 + 60 = 85.
  const SubRow estimate = {.date = day("2024-02-10"),
                           .finc_date = day("2024-02-10"),
                           .bill_type = "暂估入库单",
                           .number = "GR1",
                           .sub_bill_type = "",
                           .explanation = "goods",
                           .contract_no = "SB1",
                           .charges = money(60, 60),
                           .balance = money(85, 85),
                           .bill_id = 100,
                           .type = doc_kind::kEstimate,
                           .pre = 1,
                           .imported = true,
                           .voucher_no = "记-3"};
  const std::vector<SubRow> expected = {opening_row(money(25, 25)), estimate,
                                        period_row(money(60, 60), {}, money(85, 85)), year_row(money(60, 60), {})};
  EXPECT_EQ(ledger(false, *prop, "AP"), expected);

  // Without estimates nothing raises the opening or is listed. The last period row then carries an
  // explicit zero balance rather than none.
  prop->set("bIncludeEst", false);
  EXPECT_EQ(ledger(false, *prop, "AP"),
            (std::vector<SubRow>{opening_row({}), period_row({}, {}, frame::MoneyPair{}), year_row({}, {})}));
}

// By financial date: the documents whose bill has a financial date in the range.
TEST_F(SubsidiaryLedgerKindsTest, FinancialDateRangeSelectsByTheBillsDate) {
  run("insert into t_rp_arpbill(FBillID,FFincDate) values(41,'2024-02-12')");
  // Bill 41's financial date 02-12 lies inside 02-10..02-20; bill 42's 02-25 does not.
  run("insert into t_rp_arpbill(FBillID,FFincDate) values(42,'2024-02-25')");
  document({.id = 1,
            .type = doc_kind::kOtherReceivable,
            .number = "IN",
            .date = "2024-02-01",
            .amount = money(10, 10),
            .rp_bill_id = 41});
  document({.id = 2,
            .type = doc_kind::kOtherReceivable,
            .number = "OUT",
            .date = "2024-02-02",
            .amount = money(20, 20),
            .rp_bill_id = 42});
  auto prop = options(11, 2024, 2, 2024, 2);
  prop->set("bFincDate", true);
  prop->set("DateFrom", Date::from_ymd(2024, 2, 10));
  prop->set("DateTo", Date::from_ymd(2024, 2, 20));
  // The row keeps the document's own date 02-01 and takes its bill id 41 from rp_bill_id, with the
  // bill's financial date beside it.
  SubRow listed = document_row("2024-02-01", "其他应收单", "IN", 1, 41, money(10, 10), {}, money(10, 10));
  listed.finc_date = day("2024-02-12");
  EXPECT_EQ(ledger(true, *prop),
            (std::vector<SubRow>{opening_row({}), listed, period_row(money(10, 10), {}, money(10, 10)),
                                 year_row(money(10, 10), {})}));
}

TEST_F(SubsidiaryLedgerKindsTest, GetUnCkeckInitNeedsAnEarlierCallAndSumsUncheckedDocuments) {
  document({.id = 1,
            .number = "I2023",
            .date = "2023-12-01",
            .year = 2023,
            .period = 12,
            .amount = money(7, 70),
            .status = 0});
  document({.id = 2, .number = "I01", .date = "2024-01-01", .period = 1, .amount = money(100, 1000), .status = 0});
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .number = "R01",
            .date = "2024-01-02",
            .period = 1,
            .amount = money(40, 400),
            .remain = money(10, 100),
            .status = 0});
  document({.id = 4,
            .type = doc_kind::kBadDebtLoss,
            .number = "B01",
            .date = "2024-01-03",
            .period = 1,
            .amount = money(5, 50),
            .status = 0});
  document({.id = 5, .number = "CHECKED", .date = "2024-01-04", .period = 1, .amount = money(900, 900)});
  document({.id = 6, .number = "I02", .date = "2024-02-01", .period = 2, .amount = money(3, 3), .status = 0});

  classes::NewLedger ledger_object;
  Currency must, must_for, rp, rp_for;
  try {
    // On a fresh NewLedger the call raises kObjectRequired; only after GetSubLdg on the same
    // object does it return sums.
    ledger_object.GetUnCkeckInit(must, must_for, rp, rp_for, 2, 11, 0, "", 0, 0, 2024, 2, true, true);
    FAIL() << "no error without an earlier call";
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), hresult::kObjectRequired);
  }

  auto prop = options(11, 2024, 2, 2024, 2);
  // This call prepares the object; the loop below reuses it for each case.
  ledger_object.GetSubLdg(descriptor(), true, prop);
  struct Case {
    int32_t bill_type;
    bool all_years;
    frame::MoneyPair charges;
    frame::MoneyPair settlements;
  } cases[] = {
      {2, true, money(102, 1020), money(40, 400)},
      {2, false, money(95, 950), money(40, 400)},
      {1, false, money(95, 950), money(30, 300)},  // settled: the amount less what remains
  };
  for (const Case& c : cases) {
    ledger_object.GetUnCkeckInit(must, must_for, rp, rp_for, c.bill_type, 11, 0, "", 0, 0, 2024, 2, true, c.all_years);
    EXPECT_EQ((frame::MoneyPair{must, must_for}), c.charges) << c.bill_type << " " << c.all_years;
    EXPECT_EQ((frame::MoneyPair{rp, rp_for}), c.settlements) << c.bill_type << " " << c.all_years;
  }
}

// A voucher shows as group-number only when its group exists, as a join of
// the voucher to its group finds it, on documents and on applications of
// advances alike. A bad-debt loss shows the date of the bad debt of its
// amount and voucher whose written-off document has its number and invoice,
// once, and no other bad debt.
TEST_F(SubsidiaryLedgerKindsTest, VouchersByTheirGroupAndLossesByTheirWrittenOffDocument) {
  run("insert into t_VoucherGroup(FGroupID,FName) values(1,'记')");
  run("insert into t_Voucher(FVoucherID,FNumber,FGroupID) values(7,12,1)");
  run("insert into t_Voucher(FVoucherID,FNumber,FGroupID) values(8,13,9)");  // group 9 is missing
  // Voucher 7 has group 1 and shows as 记-12. Voucher 8's group 9 is missing, so NO-GROUP's voucher
  // number stays empty.
  document({.id = 1, .number = "GROUPED", .date = "2024-02-01", .amount = money(10, 10), .voucher_id = 7});
  document({.id = 2, .number = "NO-GROUP", .date = "2024-02-02", .amount = money(20, 20), .voucher_id = 8});
  document({.id = 3,
            .number = "W1",
            .date = "2023-06-01",
            .year = 2023,
            .period = 6,
            .amount = money(5, 5),
            .invoice_id = 901});
  document({.id = 4,
            .number = "W2",
            .date = "2023-06-02",
            .year = 2023,
            .period = 6,
            .amount = money(5, 5),
            .invoice_id = 901});
  // The loss matches debt 1 by contact id 3 (document W1), amount 5 and voucher 7. Its row
  // therefore takes debt 1's date 02-15, an empty number, and a charge of -5 that brings the
  // balance from 30 to 25.
  document({.id = 5,
            .type = doc_kind::kBadDebtLoss,
            .number = "W1",
            .date = "2024-02-03",
            .amount = money(5, 5),
            .invoice_id = 901,
            .voucher_id = 7});
  // Only debt 1 is W1's: debt 2 wrote off W2, debt 3 a missing document, debt 4 another amount.
  run("insert into t_RP_NewBadDebt(FDebtID,FContactID,FDate,FAmount,FAmountFor,FVoucherID) values"
      "(1,3,'2024-02-15',5,5,7),(2,4,'2024-02-16',5,5,7),(3,99,'2024-02-17',5,5,7),(4,3,'2024-02-18',6,6,7)");

  SubRow grouped = document_row("2024-02-01", "销售发票", "GROUPED", 3, 0, money(10, 10), {}, money(10, 10));
  grouped.voucher_no = "记-12";
  SubRow loss = document_row("2024-02-15", "坏账损失", "", 8, 0, money(-5, -5), {}, money(25, 25));
  loss.finc_date = day("2024-02-15");
  loss.voucher_no = "记-12";
  const std::vector<SubRow> documents = {
      opening_row({}),
      grouped,
      document_row("2024-02-02", "销售发票", "NO-GROUP", 3, 0, money(20, 20), {}, money(30, 30)),
      loss,
      period_row(money(25, 25), {}, money(25, 25)),
      year_row(money(25, 25), {}),
  };
  EXPECT_EQ(ledger(true, *options(11, 2024, 2, 2024, 2)), documents);

  document(
      {.id = 6, .type = doc_kind::kReceipt, .pre = 1, .number = "ADV", .date = "2024-02-05", .amount = money(50, 50)});
  // Both applications have transfer 1 against ADV (document 6), on 02-20 and 02-21.
  check(1, 6, "2024-02-20", money(30, 30), 1);
  check(2, 6, "2024-02-21", money(10, 10), 1);
  // Application 1 gets voucher 8, whose group is missing, so it shows ""; application 2 gets
  // voucher 7 and shows 记-12.
  run("update t_rp_newcheckinfo set FVoucherID=case FInterID when 1 then 8 else 7 end");
  auto prop = options(11, 2024, 2, 2024, 2);
  prop->set("BillType", 0);
  std::vector<std::string> voucher_numbers;
  // Totals rows leave voucher_no unset and are recorded as "(totals)". Every other row holds a
  // value, even an empty one.
  for (const SubRow& row : ledger(true, *prop)) voucher_numbers.push_back(row.voucher_no.value_or("(totals)"));
  // The opening, the advance, its applications on 02-20 (voucher 8) and 02-21 (voucher 7), the totals.
  EXPECT_EQ(voucher_numbers, (std::vector<std::string>{"", "", "", "记-12", "(totals)", "(totals)"}));
}

}  // namespace
}  // namespace qomar::ledgers
