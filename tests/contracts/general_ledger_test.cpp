/*
 * Tests GetGenLdg, the contact general ledger, against a fixture database. Each test seeds items,
 * balances, documents and bills through the ReportTest helpers and raw inserts, then builds the
 * caller's option dictionary with options(). It compares the result with expected rows read
 * through contract_gen_ldg_columns(). data_row and total_row build those expected rows with equal
 * local and foreign amounts. SetUp makes 2024.2 the current AR/AP period, and tests that need
 * another period or system profile setting change it before calling the ledger.
 */
#include "contracts/general/general_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/general/result.h"
#include "platform/automation_error.h"
#include "platform/connection_object.h"
#include "schema/vocabulary.h"
#include "tests/contracts/settled_invoice.h"
#include "tests/contracts/stock_books.h"
#include "tests/support/report_test.h"

namespace qomar::contracts {

namespace doc_kind = qomar::schema::doc_kind;

// Lets gtest print a whole ledger row, through the shared column set, when an EXPECT_EQ on row
// vectors fails.
inline std::ostream& operator<<(std::ostream& os, const ContractGenLdgRow& row) {
  contract_gen_ldg_columns().print(os, row);
  return os;
}

namespace {

using testing::money;

class ContractGeneralLedgerTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Customers 11 and 12 are in item class 1, the class options() selects. The apostrophe in
    // O'Neil must come back unchanged in every expected row.
    item(11, 1, "01", "O'Neil");
    item(12, 1, "02", "Beta");
    // With 2024.2 current, the first test's 999 document of period 2 never shows, because balances
    // cover that period. Periods 3 and 4 are built from documents.
    set_current_period(2024, 2);
  }

  // Writes the same year and the same period to both the receivable and payable keys, so either
  // side of the ledger sees one current period.
  void set_current_period(int32_t year, int32_t period) {
    run("update t_RP_SystemProfile set FValue='" + std::to_string(year) +
        "' where FKey in ('FARCurYear','FAPCurYear')");
    run("update t_RP_SystemProfile set FValue='" + std::to_string(period) +
        "' where FKey in ('FARCurPeriod','FAPCurPeriod')");
  }

  // A receipt of `amount` (settled plus discount) against customer 11.
  void receipt(int32_t id, int32_t period, int32_t pre, int64_t settled, int64_t discount) {
    // Bill header: FRP 1, customer 11, item class 1, currency 1, status 1, in 2024 at the given
    // period. FPre passes through unchanged; the first test uses -1 for a reversed prepayment.
    run("insert into t_rp_newreceivebill(FBillID,FRP,FPre,FCustomer,FDepartment,FEmployee,FItemClassID,FCurrencyID,"
        "FYear,FPeriod,FStatus,FAccountID) values(" +
        std::to_string(id) + ",1," + std::to_string(pre) + ",11,0,0,1,1,2024," + std::to_string(period) + ",1,0)");
    // One settlement line with equal local and foreign amounts. For example, receipt(1, 4, 0, 25,
    // 5) credits 25 + 5 = 30 in period 4.
    run("insert into t_rp_arbillofsh(FBillID,FIndex,FAccountID,FSettleAmount,FSettleAmountFor,FDiscount,FDiscountFor) "
        "values(" +
        std::to_string(id) + ",1,0," + std::to_string(settled) + "," + std::to_string(settled) + "," +
        std::to_string(discount) + "," + std::to_string(discount) + ")");
  }

  // Option dictionary covering 2024 from start_period to end_period, with currency 0 and item
  // class 1. Tests add or overwrite keys on the returned dictionary before each ledger call.
  std::shared_ptr<Dictionary> options(int32_t start_period, int32_t end_period) {
    auto prop = Dictionary::create();
    prop->set("intStartYear", Variant(int32_t{2024}));
    prop->set("intStartPeriod", Variant(start_period));
    prop->set("intEndYear", Variant(int32_t{2024}));
    prop->set("intEndPeriod", Variant(end_period));
    prop->set("CurrencyID", Variant(int32_t{0}));
    prop->set("FItemClassID", Variant(int32_t{1}));
    return prop;
  }

  // Runs the ledger with the flag true and descriptor(), as the receivable calls do; the payable
  // calls pass false with descriptor("AP"). Each recordset row is read into a ContractGenLdgRow.
  std::vector<ContractGenLdgRow> ledger(const Dictionary& prop) {
    auto rs = GetGenLdg(state_, descriptor(), true, prop);
    return contract_gen_ldg_columns().read(*rs);
  }
};

// Expected 2024 data row for one contact and period. Each amount serves as both local and foreign,
// the period text reads like "2024.3", the three display fields hold an empty Currency rather than
// nothing, and amounts show 2 decimals.
ContractGenLdgRow data_row(const std::string& son, int32_t period, int32_t item, const std::string& number,
                           const std::string& name, const std::string& explanation, int64_t opening, int64_t debit,
                           int64_t credit, int64_t ytd_debit, int64_t ytd_credit, int64_t ending) {
  ContractGenLdgRow r;
  r.son_company = son;
  r.year = 2024;
  r.period = period;
  r.item = item;
  r.period_text = "2024." + std::to_string(period);
  r.number = number;
  r.name = name;
  r.explanation = explanation;
  r.opening = money(opening, opening);
  r.debit = money(debit, debit);
  r.credit = money(credit, credit);
  r.ytd_debit = money(ytd_debit, ytd_debit);
  r.ytd_credit = money(ytd_credit, ytd_credit);
  r.ending = money(ending, ending);
  r.disp_rp_amt_for = true;
  r.disp_amt_for = Currency{};
  r.disp_end_bal = Currency{};
  r.amount_decimal = 2;
  return r;
}

// Expected total row: built from a data row with item 0 and no number, then year and period
// zeroed, display fields cleared and sum_sort set to 101.
ContractGenLdgRow total_row(const std::string& son, int32_t period, const std::string& name, int64_t opening,
                            int64_t debit, int64_t credit, int64_t ytd_debit, int64_t ytd_credit, int64_t ending) {
  ContractGenLdgRow r = data_row(son, period, 0, "", name, "", opening, debit, credit, ytd_debit, ytd_credit, ending);
  r.year = 0;
  r.period = 0;
  r.disp_rp_amt_for.reset();
  r.disp_amt_for.reset();
  r.disp_end_bal.reset();
  r.sum_sort = 101;
  return r;
}

TEST_F(ContractGeneralLedgerTest, BalancesAreCarriedAndLaterDocumentsFoldedIntoTheirPeriods) {
  books_.balance(
      {.period = 1, .customer = 11, .begin = money(100, 100), .debit = money(20, 20), .ytd_debit = money(20, 20)});
  books_.balance({.period = 2,
                  .customer = 11,
                  .begin = money(120, 120),
                  .credit = money(30, 30),
                  .ytd_debit = money(20, 20),
                  .ytd_credit = money(30, 30)});
  // Period 2 is already in the balance table; periods 3 and 4 are not.
  books_.document({.type = doc_kind::kOtherReceivable, .period = 2, .customer = 11, .amount = money(999, 999)});
  // Period 3 debit of 50: the opening of 90 becomes 140, and the ytd debit becomes 20 + 50 = 70.
  books_.document({.type = doc_kind::kOtherReceivable, .period = 3, .customer = 11, .amount = money(50, 50)});
  // Customer 12 has no balances, so its first row is period 3 with opening 0, yet it still carries
  // the opening explanation.
  books_.document({.type = doc_kind::kSalesInvoice, .period = 3, .customer = 12, .amount = money(40, 40)});
  // Period 4 credit: receipt 1 settles 25 + 5 = 30 and receipt 2 counts -10, giving 20. The ytd
  // credit becomes 30 + 20 = 50 and the ending 140 - 20 = 120.
  receipt(1, 4, 0, 25, 5);
  receipt(2, 4, -1, 10, 0);  // a reversed prepayment counts negative

  auto prop = options(1, 4);
  // The son company name with quotes must come back as plain text on every row.
  prop->set("SonCompanyName", Variant(std::string("Branch 'A'")));
  const std::string son = "Branch 'A'";
  // Data rows come by contact and then by period, followed by one total row per period; only the
  // first total row carries the name 合计. Period 3 totals add Beta's 40 to O'Neil's 50 debit (90),
  // the ytd debit becomes 70 + 40 = 110, and the ending 140 + 40 = 180.
  EXPECT_EQ(ledger(*prop), (std::vector<ContractGenLdgRow>{
                               data_row(son, 1, 11, "01", "O'Neil", "期初余额", 100, 20, 0, 20, 0, 120),
                               data_row(son, 2, 11, "01", "O'Neil", "期初余额", 120, 0, 30, 20, 30, 90),
                               data_row(son, 3, 11, "01", "O'Neil", "", 90, 50, 0, 70, 30, 140),
                               data_row(son, 4, 11, "01", "O'Neil", "", 140, 0, 20, 70, 50, 120),
                               data_row(son, 3, 12, "02", "Beta", "期初余额", 0, 40, 0, 40, 0, 40),
                               data_row(son, 4, 12, "02", "Beta", "", 40, 0, 0, 40, 0, 40),
                               total_row(son, 1, "合计", 100, 20, 0, 20, 0, 120),
                               total_row(son, 2, "", 120, 0, 30, 20, 30, 90),
                               total_row(son, 3, "", 90, 90, 0, 110, 30, 180),
                               total_row(son, 4, "", 180, 0, 20, 110, 50, 160),
                           }));
}

TEST_F(ContractGeneralLedgerTest, StartAfterTheCurrentPeriodOpensFromTheLatestBalanceAndLaterDocuments) {
  // With current period 1, only period 1 comes from balances. The period 2 document folds into
  // period 3's opening: 120 + 50 = 170, with ytd debit 20 + 50 = 70.
  set_current_period(2024, 1);
  books_.balance(
      {.period = 1, .customer = 11, .begin = money(100, 100), .debit = money(20, 20), .ytd_debit = money(20, 20)});
  books_.document({.type = doc_kind::kOtherReceivable, .period = 2, .customer = 11, .amount = money(50, 50)});
  // Period 4 adds 10, giving an ending of 180 and a ytd debit of 80.
  books_.document({.type = doc_kind::kOtherReceivable, .period = 4, .customer = 11, .amount = money(10, 10)});
  EXPECT_EQ(ledger(*options(3, 4)), (std::vector<ContractGenLdgRow>{
                                        data_row("", 3, 11, "01", "O'Neil", "期初余额", 170, 0, 0, 70, 0, 170),
                                        data_row("", 4, 11, "01", "O'Neil", "", 170, 10, 0, 80, 0, 180),
                                    }));
}

TEST_F(ContractGeneralLedgerTest, HideOptionsDropRowsWithoutMovementOrBalance) {
  books_.balance({.period = 1,
                  .customer = 11,
                  .begin = money(100, 100),
                  .credit = money(100, 100),
                  .ytd_credit = money(100, 100)});
  auto prop = options(1, 2);
  // chkHideOccZero drops period 2, which has neither debit nor credit. Period 1 stays even though
  // it ends at 0.
  prop->set("chkHideOccZero", Variant(true));
  EXPECT_EQ(ledger(*prop), (std::vector<ContractGenLdgRow>{
                               data_row("", 1, 11, "01", "O'Neil", "期初余额", 100, 0, 100, 0, 100, 0),
                           }));
  // Adding chkHideBalanceZero also drops period 1, whose balance of 100 - 100 ends at 0, so
  // nothing is left.
  prop->set("chkHideBalanceZero", Variant(true));
  EXPECT_TRUE(ledger(*prop).empty());
}

TEST_F(ContractGeneralLedgerTest, LevelRangeMustBeWholeNumbersBeforeAnySqlRuns) {
  auto prop = options(1, 2);
  prop->set("chkGroupBy", Variant(true));
  // A level carrying text after the number must throw AutomationError.
  prop->set("Level0", Variant(std::string("1;drop table t_item")));
  prop->set("Level1", Variant(std::string("1")));
  EXPECT_THROW(ledger(*prop), AutomationError);
  // Whole numbers in reverse order, 2 down to 1, must throw as well.
  prop->set("Level0", Variant(std::string("2")));
  EXPECT_THROW(ledger(*prop), AutomationError);
}

// The ledger carries balances period by period to the end of its range: an
// end far past the calendar fails naming the option instead.
TEST_F(ContractGeneralLedgerTest, RangeEndPastTheCalendarFailsNamingTheOption) {
  struct Case {
    const char* key;
    int32_t value;
  };
  // Each case overwrites one key of a valid 2024.1–2024.2 range: the largest int32 year, year
  // 2100, period 13 and start year 0. Each must throw an AutomationError whose description
  // contains that key.
  for (const Case& c :
       {Case{"intEndYear", 2147483647}, Case{"intEndYear", 2100}, Case{"intEndPeriod", 13}, Case{"intStartYear", 0}}) {
    auto prop = options(1, 2);
    prop->set(c.key, Variant(c.value));
    try {
      ledger(*prop);
      // Reaching here means the call returned instead of throwing.
      ADD_FAILURE() << c.key << "=" << c.value << " ran";
    } catch (const AutomationError& e) {
      EXPECT_NE(e.description().find(c.key), std::string::npos) << e.description();
    }
  }
}

TEST_F(ContractGeneralLedgerTest, GroupingByContactLevelsAddsSubtotalAndTotalRows) {
  books_.balance(
      {.period = 1, .customer = 11, .begin = money(100, 100), .debit = money(20, 20), .ytd_debit = money(20, 20)});
  auto prop = options(1, 1);
  prop->set("chkGroupBy", Variant(true));  // "cmbGroupBy" absent: the contacts' levels
  prop->set("Level0", Variant(std::string("1")));
  prop->set("Level1", Variant(std::string("1")));
  // Fields are read one by one so that a null FName1 becomes the text "null", which tells it apart
  // from an empty name.
  auto rs = GetGenLdg(state_, descriptor(), true, *prop);
  struct Grouped {
    std::string number, name1;
    int32_t sum_sort;
    std::string opening, debit, ending;
    bool operator==(const Grouped&) const = default;
  };
  std::vector<Grouped> rows;
  for (rs->move_first(); !rs->eof(); rs->move_next()) {
    auto text = [&](const char* f) { return rs->value(f).is_null() ? std::string("null") : rs->value(f).to_string(f); };
    auto amount = [&](const char* f) { return rs->value(f).to_currency(f).to_string(); };
    rows.push_back({text("FNumber"), text("FName1"), rs->value("FSumSort").to_long("FSumSort"), amount("FBegAmount"),
                    amount("FMustRPAmount"), amount("FEndBalance")});
  }
  // Expected: one data row (sum_sort 0), the level subtotal (103) named after the contact with 小计,
  // and the grand total (106). All three carry 100 + 20 = 120.
  EXPECT_EQ(rows, (std::vector<Grouped>{
                      {"01", "null", 0, "100", "20", "120"},
                      {"01", "O'Neil(小计)", 103, "100", "20", "120"},
                      {"", "总计", 106, "100", "20", "120"},
                  }));
}

TEST_F(ContractGeneralLedgerTest, GroupModeWritesIntoTheGroupTableOverTheCallersConnection) {
  // The group table is created over this separate connection, which is then handed to the ledger
  // under "cnn".
  std::shared_ptr<db::Connection> group_cn = db_.connect();
  group_cn->execute(
      " create table tmpArGroupGenLdg( FSonCompany varchar(255) not null default(''), FLngYear int, FLngPeriod int,"
      " FCustomer int, FPeriod varchar(7), FNumber varchar(255), FName varchar(80), FExplanation varchar(255),"
      " FBegAmount money, FBegAmountFor money, FMustRPAmount money, FMustRPAmountFor money, FRPAmount money,"
      " FRPAmountFor money, FYearMustRPAmount money, FYearMustRPAmountFor money, FYearRPAmount money,"
      " FYearRPAmountFor money, FEndBalance money, FEndBalanceFor money ) ");
  books_.balance(
      {.period = 1, .customer = 11, .begin = money(100, 100), .debit = money(20, 20), .ytd_debit = money(20, 20)});
  auto prop = options(1, 1);
  // In group mode the rows are written into tmpArGroupGenLdg instead of being returned, so the
  // call returns nullptr.
  prop->set("bGetGroupLdg", Variant(true));
  prop->set_object("cnn", ConnectionObject::create(group_cn));
  prop->set("SonCompanyName", Variant(std::string("O'Hara branch")));
  EXPECT_EQ(GetGenLdg(state_, descriptor(), true, *prop), nullptr);

  // The group table has no display or decimal columns, so the expected row leaves the display
  // fields unset and amount_decimal at 0.
  ContractGenLdgRow expected = data_row("O'Hara branch", 1, 11, "01", "O'Neil", "期初余额", 100, 20, 0, 20, 0, 120);
  expected.disp_rp_amt_for.reset();
  expected.disp_amt_for.reset();
  expected.disp_end_bal.reset();
  expected.amount_decimal = 0;
  // execute can return several results; only those that are rowsets are compared.
  for (auto& result : group_cn->execute("select * from tmpArGroupGenLdg")) {
    if (!result.is_rowset) continue;
    EXPECT_EQ(contract_gen_ldg_columns().read(*Recordset::from_rowset(result.rowset)),
              (std::vector<ContractGenLdgRow>{expected}));
  }
}

TEST_F(ContractGeneralLedgerTest, PayableEstimatesAreBookedOnTheGroupedEmployee) {
  // Supplier 21 (class 8), department 31 (class 2) and employee 41 (class 3) are all named on the
  // stock bill below.
  books_.item(21, 8, "S1", "Supplier");
  books_.item(31, 2, "D1", "Purchasing");
  books_.item(41, 3, "E1", "Buyer");
  // With MakeZanGuVoucher 0, estimates are made by hooks, as the processing-cost test shows.
  run("insert into t_SystemProfile(FCategory,FKey,FValue) values('IC','MakeZanGuVoucher','0')");
  run("insert into t_Voucher(FVoucherID,FNumber,FGroupID,FDate,FYear,FPeriod) values(70,1,1,'2024-03-05',2024,3)");
  // Receipt 60 of supplier 21 is vouchered as 70 in 2024.3 and has one entry of 50 that no invoice
  // hooks.
  run("insert into ICStockBill(FInterID,FBillNo,FDate,FTranType,FSupplyID,FDeptID,FEmpID,FCurrencyID,FStatus,"
      "FCancellation,FVchInterID,FCussentAcctID) values(60,'IN60','2024-03-05',1,21,31,41,1,1,0,70,0)");
  run("insert into ICStockBillEntry(FInterID,FEntryID,FQty,FAmount) values(60,1,2,50)");
  auto prop = options(3, 3);
  prop->set("FItemClassID", Variant(int32_t{8}));
  prop->set("chkStockUnBill", Variant(true));
  prop->set("chkGroupBy", Variant(true));
  // Group choice 3 is the employee (GroupBy::kEmployee in read_on_sale_options), so the estimate
  // is keyed by employee 41.
  prop->set("cmbGroupBy", Variant(int32_t{3}));
  prop->set("Level0", Variant(std::string("1")));
  prop->set("Level1", Variant(std::string("1")));
  auto rs = GetGenLdg(state_, descriptor("AP"), false, *prop);
  std::vector<std::string> data_rows;
  for (rs->move_first(); !rs->eof(); rs->move_next()) {
    // Only data rows have FSumSort 0; subtotal and total rows are skipped.
    if (rs->value("FSumSort").to_long("FSumSort") != 0) continue;
    data_rows.push_back(std::to_string(rs->value("FCustomer").to_long("FCustomer")) + " " +
                        rs->value("FNumber").to_string("FNumber") + " " +
                        rs->value("FMustRPAmount").to_currency("d").to_string() + " " +
                        rs->value("FEndBalance").to_currency("e").to_string());
  }
  // The unmatched receipt is an estimate of the employee who received it.
  EXPECT_EQ(data_rows, (std::vector<std::string>{"41 E1 50 50"}));
}

// A payable bill that carries goods sent out: supplier 21, department 31.
void payable_goods_sent_out(testing::Books& books) {
  books.item(21, 8, "S1", "Supplier");
  books.item(31, 2, "D1", "Sales dept");
  // Account 5 is numbered 11'22 (the doubled quote is SQL escaping), so later account filters must
  // carry a quote intact.
  books.run("insert into t_Account(FAccountID,FNumber,FName) values(5,'11''22','Payables')");
  // Payable bill 7 (FRP 0) of supplier 21 and department 31, in 2024.3, item class 8, on account
  // 5, with one entry of 80.
  books.run(
      "insert into t_rp_arpbill(FBillID,FNumber,FRP,FClassTypeID,FCustomer,FDepartment,FEmployee,FItemClassID,"
      "FCurrencyID,FYear,FPeriod,FStatus,FAccountID) values(7,'AP7',0,1000022,21,31,0,8,1,2024,3,1,5)");
  books.run("insert into t_rp_arpbillentry(FBillID,FEntryID,FAmount,FAmountFor) values(7,1,80,80)");
  // The document points at bill 7 with invoice type 4, which marks goods sent out.
  books.document({.rp = 0,
                  .type = doc_kind::kOtherPayable,
                  .period = 3,
                  .customer = 21,
                  .department = 31,
                  .amount = money(80, 80),
                  .rp_bill_id = 7,
                  .invoice_type = 4});
}

TEST_F(ContractGeneralLedgerTest, PayableGoodsSentOutAreBookedOnTheGroupedDepartment) {
  payable_goods_sent_out(books_);
  auto prop = options(3, 3);
  prop->set("FItemClassID", Variant(int32_t{8}));
  prop->set("chkOnSale", Variant(true));
  prop->set("chkGroupBy", Variant(true));
  // Group choice 2 is the department, so the bill is keyed by department 31 rather than supplier
  // 21.
  prop->set("cmbGroupBy", Variant(int32_t{2}));
  prop->set("Level0", Variant(std::string("1")));
  prop->set("Level1", Variant(std::string("1")));
  auto rs = GetGenLdg(state_, descriptor("AP"), false, *prop);
  std::vector<std::string> data_rows;
  for (rs->move_first(); !rs->eof(); rs->move_next()) {
    if (rs->value("FSumSort").to_long("FSumSort") != 0) continue;
    data_rows.push_back(std::to_string(rs->value("FCustomer").to_long("FCustomer")) + " " +
                        rs->value("FNumber").to_string("FNumber") + " " +
                        rs->value("FMustRPAmount").to_currency("d").to_string() + " " +
                        rs->value("FRPAmount").to_currency("c").to_string() + " " +
                        rs->value("FEndBalance").to_currency("e").to_string());
  }
  // The bill carries goods sent out (invoice type 4), so it is no contact
  // movement of its own; its goods sent out add 80 to both sides of the
  // department's row and leave the balance alone.
  EXPECT_EQ(data_rows, (std::vector<std::string>{"31 D1 80 80 0"}));
}

TEST_F(ContractGeneralLedgerTest, EverySourceRunsOnBothSidesAndBothEstimateSettings) {
  payable_goods_sent_out(books_);
  // Both prepayment voucher settings are turned on for every call in the loops below.
  run("insert into t_RP_SystemProfile(FCategory,FKey,FValue) values('ARP','FARPreNeedVoucher','1')");
  run("insert into t_RP_SystemProfile(FCategory,FKey,FValue) values('ARP','FAPPreNeedVoucher','1')");
  // Each combination of MakeZanGuVoucher (0, 1), side, and start period (1, 4) runs with all four
  // optional sources on: 8 calls in all.
  for (const char* is_com : {"0", "1"}) {
    run("delete from t_SystemProfile where FCategory='IC'");
    run(std::string("insert into t_SystemProfile(FCategory,FKey,FValue) values('IC','MakeZanGuVoucher','") + is_com +
        "')");
    for (const bool arp : {true, false}) {
      for (const int32_t start : {1, 4}) {
        auto prop = options(start, 4);
        prop->set("FItemClassID", Variant(int32_t{arp ? 1 : 8}));
        for (const char* key : {"chkOnSale", "chkStockUnBill", "chkExpense", "chkUnCheck"})
          prop->set(key, Variant(true));
        // The account bound contains a quote and must reach the query intact.
        prop->set("sAcctFrom", Variant(std::string("11'22")));
        const std::vector<ContractGenLdgRow> rows =
            contract_gen_ldg_columns().read(*GetGenLdg(state_, descriptor(arp ? "AR" : "AP"), arp, *prop));
        const std::string call =
            std::string("arp ") + (arp ? "1" : "0") + " start " + std::to_string(start) + " IsCom " + is_com;
        // This test seeds no receivable documents or balances, so the receivable side returns no
        // rows.
        if (arp) {
          EXPECT_TRUE(rows.empty()) << call;
          continue;
        }
        // The goods sent out of account 11'22 leave the balance alone and
        // count on both sides of the year to date.
        ASSERT_FALSE(rows.empty()) << call;
        // With start 4, period 3's 80 is folded into the opening, so the last S1 row still shows
        // ytd 80 on both sides.
        const ContractGenLdgRow& last = rows.back();
        EXPECT_EQ(last.number, "S1") << call;
        EXPECT_EQ(last.period, 4) << call;
        EXPECT_EQ(last.ytd_debit, money(80, 80)) << call;
        EXPECT_EQ(last.ytd_credit, money(80, 80)) << call;
        EXPECT_EQ(last.ending, money(0, 0)) << call;
      }
    }
  }
}

// Over account 1122 the invoice (70) is due and its settlement lines (kind
// 9998) settle it; the receipt itself is booked on account 2202 and stays
// out, so the ledger closes at 0.
TEST_F(ContractGeneralLedgerTest, SettlementLinesOfTheAccountSettleItsInvoice) {
  // The expected list holds only a period 3 row for the range 2 to 3.
  settled_invoice(books_, {});
  auto prop = options(2, 3);
  prop->set("sAcctFrom", Variant(std::string("1122")));
  prop->set("sAcctTo", Variant(std::string("1122")));
  EXPECT_EQ(ledger(*prop), (std::vector<ContractGenLdgRow>{
                               data_row("", 3, 11, "01", "O'Neil", "期初余额", 0, 70, 70, 70, 70, 0),
                           }));
}

// Outsourced receipts of supplier 21 with processing costs vouchered in
// 2024.1 (12, before the start) and 2024.2 (30), an invoice hooking 10 of
// the second in 2024.2: estimates of the supplier. Estimating by hooks
// leaves 20 of the second; by vouchers the hook does not count.
TEST_F(ContractGeneralLedgerTest, ProcessingCostsOpenAndFoldAsEstimates) {
  books_.item(21, 8, "S1", "Supplier");
  // Bill 62 is in 2024.2 with cost 30, and bill 63 in 2024.1 with cost 12. Each is vouchered in
  // its own period with voucher id + 10.
  for (const auto& [id, period, cost] : {std::tuple{62, 2, 30}, {63, 1, 12}}) {
    run("insert into ICStockBill(FInterID,FBillNo,FDate,FTranType,FSupplyID,FDeptID,FEmpID,FCurrencyID,FStatus,"
        "FCancellation,FVchInterID,FCussentAcctID) values(" +
        std::to_string(id) + ",'PR" + std::to_string(id) + "','2024-0" + std::to_string(period) +
        "-12',5,21,0,0,1,1,0,0,0)");
    run("insert into ICStockBillEntry(FInterID,FEntryID,FQty,FAmount,FProcessCost) values(" + std::to_string(id) +
        ",1,1,0," + std::to_string(cost) + ")");
    run("insert into t_MakeVouchTemp(FSCBillInterID,FTranType,FYear,FPeriod,FVchInterID) values(" + std::to_string(id) +
        ",5,2024," + std::to_string(period) + "," + std::to_string(id + 10) + ")");
  }
  // An invoice hook of 10 against bill 62 in 2024.2.
  run("insert into icHookRelations(FIBInterID,FEntryID,FIBTag,FGroupNo,FHookQty,FHookAmount,FEquityHook,FYear,"
      "FPeriod,FTranType,FSupplyID) values(62,1,1,1,1,10,0,2024,2,5,21)");
  auto prop = options(2, 3);
  prop->set("FItemClassID", Variant(int32_t{8}));
  prop->set("chkExpense", Variant(true));
  struct Case {
    const char* make_voucher;  // "MakeZanGuVoucher": "0" estimates by hooks
    int64_t in_range;
  };
  // Setting "1" books all 30 of bill 62, while "0" leaves 30 - 10 = 20. Period 1's 12 opens period
  // 2 and counts in ytd, so the ending is 42 or 32.
  for (const Case& c : {Case{"1", 30}, Case{"0", 20}}) {
    SCOPED_TRACE(c.make_voucher);
    // Clears the IC setting left by the previous case before writing this one.
    run("delete from t_SystemProfile where FCategory='IC'");
    run(std::string("insert into t_SystemProfile(FCategory,FKey,FValue) values('IC','MakeZanGuVoucher','") +
        c.make_voucher + "')");
    const int64_t ending = 12 + c.in_range;
    EXPECT_EQ(contract_gen_ldg_columns().read(*GetGenLdg(state_, descriptor("AP"), false, *prop)),
              (std::vector<ContractGenLdgRow>{
                  data_row("", 2, 21, "S1", "Supplier", "期初余额", 12, c.in_range, 0, ending, 0, ending),
                  data_row("", 3, 21, "S1", "Supplier", "", ending, 0, 0, ending, 0, ending),
              }));
  }
}

// The delivery of 2024.1 not invoiced (60) opens the ledger from 2024.2; the
// delivery of 2024.3 half hooked to an invoice leaves 20 to estimate.
TEST_F(ContractGeneralLedgerTest, DeliveriesNotInvoicedOpenAndFoldAsEstimates) {
  deliveries_not_invoiced(books_);
  auto prop = options(2, 3);
  prop->set("chkStockUnBill", Variant(true));
  // Period 2 opens at 60 with no movement. Period 3 adds the 20 left to estimate, bringing the ytd
  // debit and the ending to 80.
  EXPECT_EQ(ledger(*prop), (std::vector<ContractGenLdgRow>{
                               data_row("", 2, 11, "01", "O'Neil", "期初余额", 60, 0, 0, 60, 0, 60),
                               data_row("", 3, 11, "01", "O'Neil", "期初余额", 60, 20, 0, 80, 0, 80),
                           }));
}

}  // namespace
}  // namespace qomar::contracts
