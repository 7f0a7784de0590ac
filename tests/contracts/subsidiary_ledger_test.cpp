/*
 * Exercises the contract subsidiary ledger returned by GetSubLdg. Each test writes books through
 * the fixture's helpers (invoices, receipts, stock bills, balance-table rows and system settings),
 * fills a Dictionary of options, runs the ledger and compares the rows read back through
 * contract_sub_ldg_columns with expected rows. Expected rows come from summary_row,
 * unbooked_opening, invoice_row and stock_row. They list an opening row, then the document rows,
 * then a period total and a year-to-date row for each period, with row_num counting from 2. Tests
 * that loop over cases clear or replace what they wrote first, because the fixture's books persist
 * across iterations.
 */
#include "contracts/subsidiary/subsidiary_ledger.h"

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

#include "contracts/subsidiary/result.h"
#include "platform/automation_error.h"
#include "schema/vocabulary.h"
#include "tests/contracts/settled_invoice.h"
#include "tests/contracts/stock_books.h"
#include "tests/support/report_test.h"

namespace qomar::contracts {

namespace doc_kind = qomar::schema::doc_kind;

// Lets gtest print ContractSubLdgRow values in failure messages through the same column set that
// reads them, so a mismatch shows every column.
inline std::ostream& operator<<(std::ostream& os, const ContractSubLdgRow& row) {
  contract_sub_ldg_columns().print(os, row);
  return os;
}

namespace {

using testing::money;

// Builds ledgers against the fixture's books_, state_ and descriptor(). Every helper writes
// through run or books_, so later rows can refer to ids written earlier.
class ContractSubsidiaryLedgerTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Customer 11 of item class 1 with number "01" is the single item that options() selects.
    item(11, 1, "01", "O'Neil");
    // Gives class type 1000002, which every invoice here uses, the bill type name "VAT invoice"
    // that invoice rows expect.
    run("insert into t_rp_BillType(FID,FName) values(1000002,'VAT invoice')");
  }

  // A sale invoice of one line, referenced by the contact movements; sale
  // style 100 sells goods sent out.
  void invoice(int32_t id, int32_t period, int64_t amount, int32_t sale_style = 0) {
    // Built as "2024-0" + period, so it only works for periods 1 to 9. The December test therefore
    // inserts its invoices directly.
    const std::string date = "'2024-0" + std::to_string(period) + "-10'";
    // FArApStatus 1 marks the invoice as checked. The unchecked-document test resets it to 0.
    // FCompactNo 'C1' is the contract number that invoice_row expects.
    run("insert into ICSale(FInterID,FBillNo,FDate,FFincDate,FYear,FPeriod,FClassTypeID,FCustID,FDeptID,FEmpID,"
        "FCurrencyID,FSaleStyle,FArApStatus,FCancellation,FSubSystemID,FCompactNo) values(" +
        std::to_string(id) + ",'INV" + std::to_string(id) + "'," + date + "," + date + ",2024," +
        std::to_string(period) + ",1000002,11,0,0,1," + std::to_string(sale_style) + ",1,0,0,'C1')");
    run("insert into ICSaleEntry(FInterID,FEntryID,FAmount,FAmountIncludeTax,FStdAmount,FStdAmountIncludeTax) values(" +
        std::to_string(id) + ",1,0," + std::to_string(amount) + ",0," + std::to_string(amount) + ")");
    // Adds the contact row the ledger reads. A nonzero sale style makes its invoice_type 3, which
    // is how the goods-sent-out case is told apart.
    books_.document({.type = doc_kind::kSalesInvoice,
                     .period = period,
                     .customer = 11,
                     .amount = money(amount, amount),
                     .invoice_id = id,
                     .invoice_type = sale_style == 0 ? 0 : 3});
  }

  // A receipt of customer 11 settling `lines` (one settlement line each).
  void receipt(int32_t id, int32_t period, const std::vector<int64_t>& lines) {
    // The receipt is dated on the 20th of the period, uses class type 1000005 and has the
    // explanation 'receipt'.
    run("insert into t_rp_newreceivebill(FBillID,FNumber,FDate,FFincDate,FRP,FPre,FClassTypeID,FCustomer,FDepartment,"
        "FEmployee,FItemClassID,FCurrencyID,FYear,FPeriod,FStatus,FSubSystemID,FExplanation) values(" +
        std::to_string(id) + ",'REC" + std::to_string(id) + "','2024-0" + std::to_string(period) + "-20','2024-0" +
        std::to_string(period) + "-20',1,0,1000005,11,0,0,1,1,2024," + std::to_string(period) + ",1,0,'receipt')");
    // FIndex counts from 1, one settlement line per amount in `lines`, all on account 0. For
    // example, {10, 20} writes index 1 with 10 and index 2 with 20.
    int32_t index = 0;
    for (int64_t amount : lines) {
      run("insert into t_rp_arbillofsh(FBillID,FIndex,FAccountID,FSettleAmount,FSettleAmountFor,FDiscount,"
          "FDiscountFor) values(" +
          std::to_string(id) + "," + std::to_string(++index) + ",0," + std::to_string(amount) + "," +
          std::to_string(amount) + ",0,0)");
    }
  }

  // Uses updates, so it only changes FARCurYear and FARCurPeriod rows that already exist. If those
  // keys are absent, nothing changes.
  void set_current_period(int32_t year, int32_t period) {
    run("update t_RP_SystemProfile set FValue='" + std::to_string(year) + "' where FKey='FARCurYear'");
    run("update t_RP_SystemProfile set FValue='" + std::to_string(period) + "' where FKey='FARCurPeriod'");
  }

  // Default options: periods 2024.2 to 2024.3, item class 1, item numbers "01" to "01", and the
  // given bill type. Tests override single keys after the call.
  std::shared_ptr<Dictionary> options(int32_t bill_type) {
    auto prop = Dictionary::create();
    prop->set("intStartYear", Variant(int32_t{2024}));
    prop->set("intStartPeriod", Variant(int32_t{2}));
    prop->set("intEndYear", Variant(int32_t{2024}));
    prop->set("intEndPeriod", Variant(int32_t{3}));
    prop->set("FItemClassID", Variant(int32_t{1}));
    prop->set("sItemNoStart", Variant(std::string("01")));
    prop->set("sItemNoEnd", Variant(std::string("01")));
    prop->set("cmbBillType0", Variant(bill_type));
    return prop;
  }

  // Runs GetSubLdg with the fixture's descriptor and `true`, the form that the receivable tests
  // use. The payable tests call GetSubLdg themselves with descriptor("AP") and `false`.
  std::vector<ContractSubLdgRow> ledger(const Dictionary& prop) {
    auto rs = GetSubLdg(state_, descriptor(), true, prop);
    return contract_sub_ldg_columns().read(*rs);
  }
};

// Expected summary row: the opening row (sum_sort 100, period 0), a period total (101) or a year
// to date (103), for customer 11 in currency "1".
ContractSubLdgRow summary_row(const std::string& caption, int32_t sum_sort, int32_t period, int64_t due,
                              int64_t balance, int32_t row_num) {
  ContractSubLdgRow r;
  // Summary rows are compared with these text columns set to empty strings, so each one is
  // assigned "" rather than left unset.
  for (std::optional<std::string>* text : {&r.bill_type, &r.number, &r.sub_bill_type, &r.voucher_no, &r.account_name,
                                           &r.contract_no, &r.dept_name, &r.emp_name}) {
    *text = "";
  }
  r.explanation = caption;
  r.due = money(due, due);
  r.sum_sort = sum_sort;
  r.balance = money(balance, balance);
  r.year = 2024;
  r.period = period;
  r.currency = "1";
  r.customer = "11";
  r.row_num = row_num;
  return r;
}

// Invoice 1 of 2024.1 (100) and initial data of 2024.1 (10) both fall before the start in 2024.2.
// The opening is therefore 110, and invoice 2 (200) runs the balance to 310.
TEST_F(ContractSubsidiaryLedgerTest, InvoicesOpenWithEarlierDocumentsAndInitialDataAndRunTheBalance) {
  invoice(1, 1, 100);  // before the start: in the opening
  invoice(2, 2, 200);
  // Initial data 5 for customer 11 in 2024.1, with an entry of 10 in the next statement, adds 10
  // to the opening.
  run("insert into t_rp_begdata(FInterID,FRP,FClassTypeID,FItemClassID,FComID,FDepID,FEmpID,FAccountID,FCurrencyID,"
      "FBillNo,FYear,FPeriod) values(5,1,1000500,1,11,0,0,0,1,'B5',2024,1)");
  run("insert into t_rp_begdataentry(FInterID,FEntryID,FAmount,FAmountFor) values(5,1,10,10)");

  ContractSubLdgRow document;
  document.date = Date::from_ymd(2024, 2, 10);
  document.finc_date = Date::from_ymd(2024, 2, 10);
  document.bill_type = "VAT invoice";
  document.number = "INV2";
  document.sub_bill_type = "";
  document.account_name = "";
  document.contract_no = "C1";
  document.class_type_id = 1000002;
  document.inter_id = 2;
  document.due = money(200, 200);
  document.balance = money(310, 310);
  document.year = 2024;
  document.period = 2;
  document.currency = "1";
  document.customer = "11";
  document.row_num = 3;

  // The year to date is 200: only invoice 2 counts, although invoice 1 and the initial data fall
  // in 2024 as well.
  EXPECT_EQ(ledger(*options(0)), (std::vector<ContractSubLdgRow>{
                                     summary_row("期初余额", 100, 0, 0, 110, 2),
                                     document,
                                     summary_row("本期合计", 101, 2, 200, 0, 4),
                                     summary_row("本年累计", 103, 2, 200, 0, 5),
                                 }));
}

// The opening row made of amounts the balance table does not hold.
ContractSubLdgRow unbooked_opening(int64_t balance) {
  ContractSubLdgRow r = summary_row("期初余额", 100, 0, 0, balance, 2);
  r.currency = "0";
  r.customer = "";
  return r;
}

ContractSubLdgRow invoice_row(int32_t id, int32_t period, int64_t due, int64_t balance, int32_t row_num) {
  ContractSubLdgRow r;
  r.date = Date::from_ymd(2024, period, 10);
  r.finc_date = r.date;
  r.bill_type = "VAT invoice";
  r.number = "INV" + std::to_string(id);
  r.sub_bill_type = "";
  r.account_name = "";
  r.contract_no = "C1";
  r.class_type_id = 1000002;
  r.inter_id = id;
  r.due = money(due, due);
  r.balance = money(balance, balance);
  r.year = 2024;
  r.period = period;
  r.currency = "1";
  r.customer = "11";
  r.row_num = row_num;
  return r;
}

// All documents, the module closed at 2024.1, the ledger from 2024.3: the
// balance of 2024.1 (100) opens, with the invoice (40) and the receipt (15)
// of 2024.2 that the balance table does not hold yet. The year to date runs
// from the balance table's 100 through 2024.2 into 2024.3.
TEST_F(ContractSubsidiaryLedgerTest, AllDocumentsOpenWithWhatFollowsTheClosedPeriod) {
  // The only balance-table row is 2024.1, with debit 100. Invoice 2 (40) and receipt 7 (15) of
  // 2024.2 come on top, so the opening is 100 + 40 − 15 = 125, and invoice 3 (200) brings the
  // balance to 325.
  books_.balance({.period = 1, .customer = 11, .debit = money(100, 100), .ytd_debit = money(100, 100)});
  invoice(2, 2, 40);
  receipt(7, 2, {15});
  invoice(3, 3, 200);
  auto prop = options(5);
  prop->set("intStartPeriod", Variant(int32_t{3}));

  // Year-to-date due is 100 + 40 + 200 = 340, and year-to-date settled is the receipt's 15.
  ContractSubLdgRow year_to_date = summary_row("本年累计", 103, 3, 340, 0, 5);
  year_to_date.settled = money(15, 15);
  EXPECT_EQ(ledger(*prop), (std::vector<ContractSubLdgRow>{
                               summary_row("期初余额", 100, 0, 0, 125, 2),
                               invoice_row(3, 3, 200, 325, 3),
                               summary_row("本期合计", 101, 3, 200, 0, 4),
                               year_to_date,
                           }));
}

// An exchange adjustment among all documents: no number of its own, the
// period-end note, the adjusted account's id in FBillID, a debit due.
TEST_F(ContractSubsidiaryLedgerTest, AdjustmentsAmongAllDocumentsCarryTheirNoteAndAccount) {
  // Account 1122 gives the adjustment its account name "Receivables". The adjustment row carries
  // 1122 in FAccountID and is dated in 2024.2.
  run("insert into t_Account(FAccountID,FNumber,FName,FDC) values(1122,'1122','Receivables',1)");
  run("insert into t_rp_adjustaccount(FInterID,FAdjustID,FYear,FPeriod,FRP,FDC,FAdjustAmount,FAdjustAmountFor,"
      "FCustomer,FDepartment,FEmployee,FCurrencyID,FItemClassID,FAccountID,FVoucherID,FStatus) "
      "values(21,7,2024,2,1,1,12.5,0,11,0,0,1,1,1122,0,1)");
  ContractSubLdgRow adjustment;
  // The 29th is the last day of period 2 of 2024, a leap year.
  adjustment.date = Date::from_ymd(2024, 2, 29);
  adjustment.finc_date = adjustment.date;
  adjustment.bill_type = "调汇记录小计";
  adjustment.number = "";
  adjustment.sub_bill_type = "";
  adjustment.account_name = "Receivables";
  adjustment.explanation = "2024年2月期末调汇";
  adjustment.contract_no = "";
  adjustment.class_type_id = -91314;
  adjustment.inter_id = 21;
  // The second part of due and balance is a default Currency, matching the adjustment's
  // FAdjustAmountFor of 0. The first part is its FAdjustAmount of 12.5.
  adjustment.due = {Currency::parse("12.5"), Currency()};
  adjustment.balance = {Currency::parse("12.5"), Currency()};
  adjustment.bill_id = 1122;
  adjustment.type = doc_kind::kInitialSalesInvoice;
  adjustment.year = 2024;
  adjustment.period = 2;
  adjustment.currency = "1";
  adjustment.customer = "11";
  adjustment.row_num = 3;
  const std::vector<ContractSubLdgRow> rows = ledger(*options(5));
  // Checks that the row after the opening exists before reading it; only that row is compared.
  ASSERT_GE(rows.size(), 2U);
  EXPECT_EQ(rows[1], adjustment);
}

// The module closed at 2024.3, the ledger from 2024.2: the balance of 2024.1
// opens, and the year to date of 2024.2 in the balance table (150) less the
// invoice of 2024.2 the ledger lists (50) opens the year to date. A closed
// period of the year before opens the year with nothing.
TEST_F(ContractSubsidiaryLedgerTest, YearToDateOpensWithTheBalanceTableLessTheListedDocuments) {
  struct Case {
    int32_t closed_year, closed_period;
    int64_t opening, year_to_date;
  };
  // Closed at 2024.3: opening 100 from the 2024.1 row, and year to date 150 − 50 + 50 = 150.
  // Closed at 2023.12: opening 900 from the year before, and the year to date holds only the
  // listed invoice's 50.
  for (const Case& c : {Case{2024, 3, 100, 150}, Case{2023, 12, 900, 50}}) {
    SCOPED_TRACE(std::to_string(c.closed_year) + "." + std::to_string(c.closed_period));
    // Clears what the previous case wrote. Otherwise invoice(2, …) would write a second invoice 2
    // and the old balance rows would stay.
    run("delete from t_RP_ContactBal");
    run("delete from t_RP_Contact");
    run("delete from ICSale");
    run("delete from ICSaleEntry");
    set_current_period(c.closed_year, c.closed_period);
    if (c.closed_year == 2024) {
      books_.balance({.period = 1, .customer = 11, .debit = money(100, 100), .ytd_debit = money(100, 100)});
      books_.balance({.period = 2,
                      .customer = 11,
                      .begin = money(100, 100),
                      .debit = money(50, 50),
                      .ytd_debit = money(150, 150)});
    } else {
      books_.balance(
          {.year = 2023, .period = 12, .customer = 11, .debit = money(900, 900), .ytd_debit = money(900, 900)});
    }
    // Invoice 2 of 2024.2 (50) is also in the 2024.2 balance-table row, which is why the year to
    // date subtracts it once before adding it back as a listed row.
    invoice(2, 2, 50);
    auto prop = options(5);
    prop->set("intEndPeriod", Variant(int32_t{2}));
    EXPECT_EQ(ledger(*prop), (std::vector<ContractSubLdgRow>{
                                 summary_row("期初余额", 100, 0, 0, c.opening, 2),
                                 invoice_row(2, 2, 50, c.opening + 50, 3),
                                 summary_row("本期合计", 101, 2, 50, 0, 4),
                                 summary_row("本年累计", 103, 2, c.year_to_date, 0, 5),
                             }));
  }
}

// With unchecked documents the ledger lists an unchecked invoice of 2024.2
// (30) that the balance table does not hold: the year to date counts it once.
TEST_F(ContractSubsidiaryLedgerTest, UncheckedDocumentsOfTheStartPeriodCountOnceInTheYearToDate) {
  set_current_period(2024, 3);
  books_.balance({.period = 1, .customer = 11, .debit = money(100, 100), .ytd_debit = money(100, 100)});
  books_.balance(
      {.period = 2, .customer = 11, .begin = money(100, 100), .debit = money(50, 50), .ytd_debit = money(150, 150)});
  invoice(2, 2, 50);
  invoice(4, 2, 30);
  // Marks invoice 4 as unchecked both on the bill (FArApStatus) and on its contact row (FStatus).
  // chkUnCheck then brings it into the ledger.
  run("update ICSale set FArApStatus=0 where FInterID=4");
  run("update t_RP_Contact set FStatus=0 where FInvoiceID=4");
  auto prop = options(5);
  prop->set("intEndPeriod", Variant(int32_t{2}));
  prop->set("chkUnCheck", Variant(true));
  // The balance runs 100 → 150 → 180. The year to date is 150 − 50 + 50 + 30 = 180, so the
  // unchecked 30 is counted once and not as 210.
  EXPECT_EQ(ledger(*prop), (std::vector<ContractSubLdgRow>{
                               summary_row("期初余额", 100, 0, 0, 100, 2),
                               invoice_row(2, 2, 50, 150, 3),
                               invoice_row(4, 2, 30, 180, 4),
                               summary_row("本期合计", 101, 2, 80, 0, 5),
                               summary_row("本年累计", 103, 2, 180, 0, 6),
                           }));
}

// Goods sent out, invoiced in 2024.1 (40) and 2024.2 (25), counted with
// "chkOnSale": the balance table holds neither, the ledger lists the second
// as due and settled at once, and both belong to the year to date of 2024.2,
// whether the module closed after the start (the balance table's 2024.2
// less the listed documents) or before it (its 2024.1).
TEST_F(ContractSubsidiaryLedgerTest, GoodsSentOutOfTheYearCountInTheYearToDateOnBothSides) {
  struct Case {
    int32_t closed_period;
  };
  // Closed at 2024.3, the year to date starts from the 2024.2 row (150) less the listed invoice 2
  // (50). Closed at 2024.1, it starts from the 2024.1 row (100). Both give 215.
  for (const Case& c : {Case{3}, Case{1}}) {
    SCOPED_TRACE(c.closed_period);
    for (const char* table : {"t_RP_ContactBal", "t_RP_Contact", "ICSale", "ICSaleEntry"}) {
      run(std::string("delete from ") + table);
    }
    set_current_period(2024, c.closed_period);
    books_.balance({.period = 1, .customer = 11, .debit = money(100, 100), .ytd_debit = money(100, 100)});
    if (c.closed_period == 3) {
      books_.balance({.period = 2,
                      .customer = 11,
                      .begin = money(100, 100),
                      .debit = money(50, 50),
                      .ytd_debit = money(150, 150)});
    }
    invoice(2, 2, 50);
    // Sale style 100 makes invoices 4 and 5 goods sent out. Invoice 4 lies before the start, yet
    // the opening stays 100 because it is due and settled alike.
    invoice(4, 1, 40, 100);
    invoice(5, 2, 25, 100);
    auto prop = options(5);
    prop->set("intEndPeriod", Variant(int32_t{2}));
    prop->set("chkOnSale", Variant(true));

    // Invoice 5 is due and settled at 25 at once, so the balance stays at invoice 2's 150.
    ContractSubLdgRow sent_out = invoice_row(5, 2, 25, 150, 4);
    sent_out.settled = money(25, 25);
    ContractSubLdgRow period_total = summary_row("本期合计", 101, 2, 75, 0, 5);
    period_total.settled = money(25, 25);
    // The year to date is 100 from the balance table, plus 50 and 25 listed, plus invoice 4's 40,
    // giving 215. Settled is 40 + 25 = 65.
    ContractSubLdgRow year_to_date = summary_row("本年累计", 103, 2, 215, 0, 6);
    year_to_date.settled = money(65, 65);
    EXPECT_EQ(ledger(*prop), (std::vector<ContractSubLdgRow>{
                                 summary_row("期初余额", 100, 0, 0, 100, 2),
                                 invoice_row(2, 2, 50, 150, 3),
                                 sent_out,
                                 period_total,
                                 year_to_date,
                             }));
  }
}

// A receipt that collects a written-off debt of 30 again: the debt is due
// once although the receipt settles it in two lines.
TEST_F(ContractSubsidiaryLedgerTest, RecoveredBadDebtIsDueOnceOnItsReceipt) {
  // Names class type 1000005 "Receipt", the bill type the expected row shows.
  run("insert into t_rp_BillType(FID,FName) values(1000005,'Receipt')");
  receipt(7, 2, {10, 20});
  // One contact row of 30 with is_bad set, for receipt 7, although the receipt has two settlement
  // lines.
  books_.document(
      {.type = doc_kind::kReceipt, .period = 2, .customer = 11, .amount = money(30, 30), .is_bad = 1, .bill_id = 7});
  // The bad-debt row points back to receipt 7 through FReContactID.
  run("insert into t_RP_NewBadDebt(FDebtID,FContactID,FAmount,FAmountFor,FType,FReContactID) "
      "values(1,0,30,30,0,7)");

  ContractSubLdgRow row;
  row.date = Date::from_ymd(2024, 2, 20);
  row.finc_date = row.date;
  row.bill_type = "Receipt";
  row.number = "REC7";
  row.account_name = "";
  row.explanation = "坏账收回";
  row.class_type_id = 1000005;
  row.inter_id = 7;
  // Due is 30 once and not 10 + 20 twice, and settled is 30, so the balance ends at 0.
  row.due = money(30, 30);
  row.settled = money(30, 30);
  row.balance = money(0, 0);
  row.type = doc_kind::kOtherPayable;
  row.year = 2024;
  row.period = 2;
  row.currency = "1";
  row.customer = "11";
  row.row_num = 3;

  ContractSubLdgRow period_total = summary_row("本期合计", 101, 2, 30, 0, 4);
  period_total.settled = money(30, 30);
  ContractSubLdgRow year_to_date = summary_row("本年累计", 103, 2, 30, 0, 5);
  year_to_date.settled = money(30, 30);
  // Bill type 2 is used here. With no balance-table row, the opening is unbooked_opening(0).
  EXPECT_EQ(ledger(*options(2)),
            (std::vector<ContractSubLdgRow>{unbooked_opening(0), row, period_total, year_to_date}));
}

// A stock bill of supplier 21 with one line of `amount` (processing cost for
// outsourced receipts, tran type 5) and its estimate voucher rows
// (tran type, period, voucher).
void stock_bill(testing::Books& books, int32_t id, int32_t tran_type, const std::string& date, int64_t amount,
                const std::vector<std::array<int32_t, 3>>& vouchers) {
  // Bill numbers are "PR" + id for tran type 5 and "IN" + id otherwise. All bills are for supplier
  // 21.
  books.run(
      "insert into ICStockBill(FInterID,FBillNo,FDate,FTranType,FSupplyID,FDeptID,FEmpID,FCurrencyID,FStatus,"
      "FCancellation,FVchInterID,FCussentAcctID) values(" +
      std::to_string(id) + ",'" + (tran_type == 5 ? "PR" : "IN") + std::to_string(id) + "','" + date + "'," +
      std::to_string(tran_type) + ",21,0,0,1,1,0,0,0)");
  const std::string value = std::to_string(amount);
  // Tran type 5 puts the amount in FProcessCost and leaves FAmount at 0; any other tran type puts
  // it in FAmount.
  books.run("insert into ICStockBillEntry(FInterID,FEntryID,FQty,FAmount,FProcessCost) values(" + std::to_string(id) +
            ",1,1," + (tran_type == 5 ? "0," + value : value + ",0") + ")");
  // Each array is {tran type, period, voucher id} and is written for year 2024.
  for (const auto& [voucher_type, period, voucher] : vouchers) {
    books.run("insert into t_MakeVouchTemp(FSCBillInterID,FTranType,FYear,FPeriod,FVchInterID) values(" +
              std::to_string(id) + "," + std::to_string(voucher_type) + ",2024," + std::to_string(period) + "," +
              std::to_string(voucher) + ")");
  }
}

// Expected row for a stock bill of customer 21, typed kReceipt, with date and finc date equal.
ContractSubLdgRow stock_row(const std::string& bill_type, const std::string& number, const Date& date,
                            int32_t tran_type, int32_t period, int64_t due, int64_t balance, int32_t row_num) {
  ContractSubLdgRow r;
  r.date = date;
  r.finc_date = date;
  r.bill_type = bill_type;
  r.number = number;
  r.sub_bill_type = "";
  r.account_name = "";
  r.contract_no = "";
  r.tran_type = tran_type;
  // The inter id is the number's digits, so "IN61" gives 61. A number with no digit makes
  // find_first_of return npos, and substr then throws std::out_of_range.
  r.inter_id = std::stoi(number.substr(number.find_first_of("0123456789")));
  r.due = money(due, due);
  r.balance = money(balance, balance);
  r.type = doc_kind::kReceipt;
  r.year = 2024;
  r.period = period;
  r.currency = "1";
  r.customer = "21";
  r.row_num = row_num;
  return r;
}

// Payable, all documents, from 2024.2 to 2024.3, estimates by vouchers: the
// estimate of 2024.1 (80) and the processing cost vouchered in 2024.1 (12)
// open the ledger; the estimate of 2024.2 (50) is reversed in 2024.3, the
// processing cost of 2024.2 (30) stays.
TEST_F(ContractSubsidiaryLedgerTest, EstimatesAndProcessingCostsOpenAndRunAsStockRows) {
  // Supplier 21 of item class 8, number "S1", is the item that the options below select.
  item(21, 8, "S1", "Supplier");
  stock_bill(books_, 60, 1, "2024-01-15", 80, {{4000, 1, 70}});
  // The second voucher row (tran type −4000, period 3) is the reversal the test name describes; it
  // brings a −50 row into 2024.3.
  stock_bill(books_, 61, 1, "2024-02-10", 50, {{4000, 2, 71}, {-4000, 3, 72}});
  stock_bill(books_, 62, 5, "2024-02-12", 30, {{5, 2, 73}});
  stock_bill(books_, 63, 5, "2024-01-20", 12, {{5, 1, 74}});
  auto prop = options(5);
  prop->set("FItemClassID", Variant(int32_t{8}));
  prop->set("sItemNoStart", Variant(std::string("S1")));
  prop->set("sItemNoEnd", Variant(std::string("S1")));
  prop->set("chkStockUnBill", Variant(true));
  prop->set("chkExpense", Variant(true));

  // The opening is 80 + 12 = 92 (both from 2024.1). Then 92 + 50 = 142 and + 30 = 172, with a
  // period total of 80. In 2024.3 the reversal of −50 leaves 122.
  std::vector<ContractSubLdgRow> expected = {
      unbooked_opening(92),
      stock_row("暂估入库单", "IN61", Date::from_ymd(2024, 2, 10), 1, 2, 50, 142, 3),
      stock_row("委外加工入库单", "PR62", Date::from_ymd(2024, 2, 12), 5, 2, 30, 172, 4),
      summary_row("本期合计", 101, 2, 80, 0, 5),
      summary_row("本年累计", 103, 2, 172, 0, 6),
      stock_row("暂估冲回单", "IN61", Date::from_ymd(2024, 2, 10), 1, 3, -50, 122, 7),
      summary_row("本期合计", 101, 3, -50, 0, 8),
      summary_row("本年累计", 103, 3, 122, 0, 9),
  };
  // From index 3 on, the summary rows (nonzero sum_sort) belong to supplier 21 and not to
  // summary_row's customer 11. The opening at index 0 keeps the empty customer that
  // unbooked_opening gives it.
  for (std::size_t i = 3; i < expected.size(); ++i) {
    if (expected[i].sum_sort != 0) expected[i].customer = "21";
  }
  // Payable ledgers use descriptor("AP") and `false` in place of the fixture's ledger().
  auto rs = GetSubLdg(state_, descriptor("AP"), false, *prop);
  EXPECT_EQ(contract_sub_ldg_columns().read(*rs), expected);
}

// Over account 1122 the ledger lists the invoice (70) and, beside it, the
// settlement line that settles it; the receipt is booked on account 2202.
TEST_F(ContractSubsidiaryLedgerTest, SettlementLinesOfTheAccountAreListedBesideItsInvoice) {
  settled_invoice(books_, {});
  auto prop = options(5);
  prop->set("intStartPeriod", Variant(int32_t{3}));
  prop->set("sAcctFrom", Variant(std::string("1122")));
  prop->set("sAcctTo", Variant(std::string("1122")));

  ContractSubLdgRow invoice = invoice_row(9, 3, 70, 70, 3);
  invoice.account_name = "Receivables";
  ContractSubLdgRow line;
  line.date = Date::from_ymd(2024, 3, 15);
  line.finc_date = line.date;
  line.bill_type = "check";
  line.number = "核销序号:1";
  line.account_name = "Receivables";
  line.contract_no = "";
  line.settled = money(70, 70);
  line.balance = money(0, 0);
  line.type = doc_kind::kSalesInvoice;
  line.pre = -2;
  line.year = 2024;
  line.period = 3;
  line.currency = "1";
  line.customer = "11";
  line.row_num = 4;
  ContractSubLdgRow period_total = summary_row("本期合计", 101, 3, 70, 0, 5);
  period_total.settled = money(70, 70);
  ContractSubLdgRow year_to_date = summary_row("本年累计", 103, 3, 70, 0, 6);
  year_to_date.settled = money(70, 70);
  EXPECT_EQ(ledger(*prop),
            (std::vector<ContractSubLdgRow>{unbooked_opening(0), invoice, line, period_total, year_to_date}));
}

// Purchase receipt 61 (2 units, 50) vouchered in 2024.2, one unit hooked to
// an invoice in 2024.2, with an estimate voucher of 2024.2: estimating by
// vouchers lists the voucher's 50, by hooks the unhooked half (25), by hooks
// reversed by bill the whole receipt.
TEST_F(ContractSubsidiaryLedgerTest, PurchaseEstimatesFollowTheEstimateSettings) {
  item(21, 8, "S1", "Supplier");
  // A single estimate voucher, 71 in 2024.2. The next statements tie the bill to voucher 71, set
  // its quantity to 2 and write voucher 71 itself.
  stock_bill(books_, 61, 1, "2024-02-10", 50, {{4000, 2, 71}});
  run("update ICStockBill set FVchInterID=71 where FInterID=61");
  run("update ICStockBillEntry set FQty=2 where FInterID=61");
  run("insert into t_Voucher(FVoucherID,FNumber,FGroupID,FDate,FYear,FPeriod) values(71,1,1,'2024-02-10',2024,2)");
  // Hooks 1 of the 2 units to an invoice in 2024.2.
  run("insert into icHookRelations(FIBInterID,FEntryID,FIBTag,FGroupNo,FHookQty,FEquityHook,FYear,FPeriod,FSupplyID) "
      "values(61,1,1,1,1,0,2024,2,21)");
  auto prop = options(5);
  prop->set("FItemClassID", Variant(int32_t{8}));
  prop->set("sItemNoStart", Variant(std::string("S1")));
  prop->set("sItemNoEnd", Variant(std::string("S1")));
  prop->set("chkStockUnBill", Variant(true));
  struct Case {
    const char* make_voucher;  // "MakeZanGuVoucher": "0" estimates by hooks
    const char* diff_method;   // "ZanGuDiffMethod": "1" reverses by bill
    int64_t estimate;
  };
  // Voucher setting "1": the voucher's 50. Hooks: the unhooked unit, 50 × 1/2 = 25. Hooks with
  // reversal by bill: the whole 50.
  for (const Case& c : {Case{"1", "0", 50}, Case{"0", "0", 25}, Case{"0", "1", 50}}) {
    SCOPED_TRACE(std::string(c.make_voucher) + c.diff_method);
    // Replaces both IC settings for each case, so no setting from the previous case stays behind.
    run("delete from t_SystemProfile where FCategory='IC'");
    run(std::string("insert into t_SystemProfile(FCategory,FKey,FValue) values('IC','MakeZanGuVoucher','") +
        c.make_voucher + "')");
    run(std::string("insert into t_SystemProfile(FCategory,FKey,FValue) values('IC','ZanGuDiffMethod','") +
        c.diff_method + "')");
    ContractSubLdgRow estimate =
        stock_row("暂估入库单", "IN61", Date::from_ymd(2024, 2, 10), 1, 2, c.estimate, c.estimate, 3);
    ContractSubLdgRow period_total = summary_row("本期合计", 101, 2, c.estimate, 0, 4);
    ContractSubLdgRow year_to_date = summary_row("本年累计", 103, 2, c.estimate, 0, 5);
    period_total.customer = year_to_date.customer = "21";
    EXPECT_EQ(contract_sub_ldg_columns().read(*GetSubLdg(state_, descriptor("AP"), false, *prop)),
              (std::vector<ContractSubLdgRow>{unbooked_opening(0), estimate, period_total, year_to_date}));
  }
}

// Processing costs of supplier 21 vouchered in 2024.1 (12) and 2024.2 (30),
// an invoice hooking 10 of the second: estimating by hooks lists the 20 not
// hooked, by vouchers the whole 30.
TEST_F(ContractSubsidiaryLedgerTest, ProcessingCostsFollowTheEstimateSetting) {
  item(21, 8, "S1", "Supplier");
  stock_bill(books_, 62, 5, "2024-02-12", 30, {{5, 2, 73}});
  stock_bill(books_, 63, 5, "2024-01-20", 12, {{5, 1, 74}});
  // Hooks 10 of processing cost bill 62's 30 in 2024.2.
  run("insert into icHookRelations(FIBInterID,FEntryID,FIBTag,FGroupNo,FHookQty,FHookAmount,FEquityHook,FYear,"
      "FPeriod,FTranType,FSupplyID) values(62,1,1,1,1,10,0,2024,2,5,21)");
  auto prop = options(5);
  prop->set("FItemClassID", Variant(int32_t{8}));
  prop->set("sItemNoStart", Variant(std::string("S1")));
  prop->set("sItemNoEnd", Variant(std::string("S1")));
  prop->set("chkExpense", Variant(true));
  struct Case {
    const char* make_voucher;  // "MakeZanGuVoucher": "0" estimates by hooks
    int64_t in_range;
  };
  // By vouchers the 2024.2 row shows 30, by hooks 30 − 10 = 20. Bill 63 of 2024.1 opens with 12 in
  // both cases.
  for (const Case& c : {Case{"1", 30}, Case{"0", 20}}) {
    SCOPED_TRACE(c.make_voucher);
    run("delete from t_SystemProfile where FCategory='IC'");
    run(std::string("insert into t_SystemProfile(FCategory,FKey,FValue) values('IC','MakeZanGuVoucher','") +
        c.make_voucher + "')");
    ContractSubLdgRow period_total = summary_row("本期合计", 101, 2, c.in_range, 0, 4);
    // The year to date adds the 2024.1 cost, giving 12 + 30 = 42 or 12 + 20 = 32.
    ContractSubLdgRow year_to_date = summary_row("本年累计", 103, 2, 12 + c.in_range, 0, 5);
    period_total.customer = year_to_date.customer = "21";
    EXPECT_EQ(
        contract_sub_ldg_columns().read(*GetSubLdg(state_, descriptor("AP"), false, *prop)),
        (std::vector<ContractSubLdgRow>{
            unbooked_opening(12),
            stock_row("委外加工入库单", "PR62", Date::from_ymd(2024, 2, 12), 5, 2, c.in_range, 12 + c.in_range, 3),
            period_total,
            year_to_date,
        }));
  }
}

// Receivable, all documents, from 2024.2: the delivery of 2024.1 not invoiced
// (60) opens the ledger; of the delivery of 2024.3 half hooked to an invoice
// 20 remains to estimate.
TEST_F(ContractSubsidiaryLedgerTest, DeliveriesNotInvoicedOpenAndRunAsStockRows) {
  deliveries_not_invoiced(books_);
  auto prop = options(5);
  prop->set("chkStockUnBill", Variant(true));
  // Delivery 81: 40 with half hooked leaves 20, and the balance is 60 + 20 = 80. Its customer is
  // 11, replacing stock_row's 21.
  ContractSubLdgRow delivery = stock_row("销售出库单", "OUT81", Date::from_ymd(2024, 3, 5), 21, 3, 20, 80, 3);
  delivery.customer = "11";
  EXPECT_EQ(ledger(*prop), (std::vector<ContractSubLdgRow>{
                               unbooked_opening(60),
                               delivery,
                               summary_row("本期合计", 101, 3, 20, 0, 4),
                               summary_row("本年累计", 103, 3, 80, 0, 5),
                           }));
}

TEST_F(ContractSubsidiaryLedgerTest, HideOptionsEmptyALedgerWithoutDocumentsOrBalance) {
  invoice(1, 1, 100);
  auto prop = options(0);
  // Only invoice 1 of 2024.1 exists, before the start in 2024.2, so no document row appears.
  EXPECT_EQ(ledger(*prop).size(), 1u);  // the opening row alone
  // With chkHideOccZero the opening row alone is dropped too, leaving no rows.
  prop->set("chkHideOccZero", Variant(true));
  EXPECT_TRUE(ledger(*prop).empty());
}

TEST_F(ContractSubsidiaryLedgerTest, UnknownBillTypeIsRejectedBeforeAnySql) {
  // Bill types 7 and −1 both throw AutomationError; 0, 2 and 5 are the values that other tests
  // use.
  EXPECT_THROW(ledger(*options(7)), AutomationError);
  EXPECT_THROW(ledger(*options(-1)), AutomationError);
}

TEST_F(ContractSubsidiaryLedgerTest, DocumentDatesFromDecemberIntoTheNextYear) {
  // A period row for 2025.1 lets the date range end in January 2025.
  run("insert into t_PeriodDate(FYear,FPeriod,FStartDate,FEndDate) values(2025,1,'2025-01-01','2025-01-31')");
  // Written directly, since invoice() would build '2024-012-10' for period 12.
  run("insert into ICSale(FInterID,FBillNo,FDate,FFincDate,FYear,FPeriod,FClassTypeID,FCustID,FDeptID,FEmpID,"
      "FCurrencyID,FSaleStyle,FArApStatus,FCancellation,FSubSystemID,FCompactNo) values"
      "(1,'INV1','2024-12-01','2024-12-01',2024,12,1000002,11,0,0,1,0,1,0,0,'C1')");
  run("insert into ICSale(FInterID,FBillNo,FDate,FFincDate,FYear,FPeriod,FClassTypeID,FCustID,FDeptID,FEmpID,"
      "FCurrencyID,FSaleStyle,FArApStatus,FCancellation,FSubSystemID,FCompactNo) values"
      "(2,'INV2','2024-12-10','2024-12-10',2024,12,1000002,11,0,0,1,0,1,0,0,'C1')");
  for (int id : {1, 2}) {
    run("insert into ICSaleEntry(FInterID,FEntryID,FAmount,FAmountIncludeTax,FStdAmount,FStdAmountIncludeTax) "
        "values(" +
        std::to_string(id) + ",1,0," + std::to_string(id * 100) + ",0," + std::to_string(id * 100) + ")");
    books_.document({.type = doc_kind::kSalesInvoice,
                     .period = 12,
                     .customer = 11,
                     .amount = money(int64_t{id} * 100, int64_t{id} * 100),
                     .invoice_id = id});
  }
  auto prop = Dictionary::create();
  // optDate selects the ledger by the DateFrom and DateTo dates instead of by periods.
  prop->set("optDate", Variant(true));
  prop->set("DateFrom", Variant(std::string("2024-12-05")));
  prop->set("DateTo", Variant(std::string("2025-01-20")));
  prop->set("FItemClassID", Variant(int32_t{1}));
  prop->set("sItemNoStart", Variant(std::string("01")));
  prop->set("sItemNoEnd", Variant(std::string("01")));
  std::vector<std::string> rows;
  // Each row is flattened to "number sum_sort year.period due balance", with "null" for a missing
  // number. Summary rows show an empty number, giving the leading space.
  for (const ContractSubLdgRow& r : ledger(*prop)) {
    rows.push_back(r.number.value_or("null") + " " + std::to_string(r.sum_sort) + " " + std::to_string(r.year) + "." +
                   std::to_string(r.period) + " " + r.due.local.to_string() + " " + r.balance.local.to_string());
  }
  // The invoice of 1 December is in the opening, the one of 10 December in December.
  EXPECT_EQ(rows, (std::vector<std::string>{" 100 2024.0 0 100", "INV2 0 2024.12 200 300", " 101 2024.12 200 0",
                                            " 103 2024.12 200 0"}));
}

}  // namespace
}  // namespace qomar::contracts
