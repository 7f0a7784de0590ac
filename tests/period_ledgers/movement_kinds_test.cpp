// The kinds of movement beside invoices and receipts, read through the period
// subsidiary ledger of all documents and compared as whole rows: exchange
// adjustments, bad-debt losses, offsets, settlement lines, cash sales, stock
// not invoiced and estimates, each in the range and in the opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/vocabulary.h"
#include "tests/period_ledgers/subsidiary_ledger_fixture.h"

namespace qomar::period_ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

// A document row of the ledger with the columns most movements leave empty:
// no voucher, account, explanation, department, employee or class type.
SubLdgRow movement_row(const std::string& date, int32_t period, const std::string& bill_type, const std::string& number,
                       int32_t type, frame::MoneyPair charges, frame::MoneyPair settlements, frame::MoneyPair balance,
                       int32_t row_num, const std::string& customer = "11") {
  // Builds a row for year 2024 with currency "1" and the default customer "11". Rows of contact
  // "01", the default of all_documents, carry that customer. The one parsed date fills both date
  // and finc_date, so a caller that needs a separate financial date overwrites finc_date on the
  // returned row, as the estimate rows do.
  SubLdgRow row;
  row.date = row.finc_date = Date::parse(date);
  row.bill_type = bill_type;
  row.number = number;
  row.sub_bill_type = "";
  row.contract_no = "";
  row.department = row.employee = 0;
  row.class_type_id = row.tran_type = row.inter_id = row.imported = 0;
  row.charges = charges;
  row.settlements = settlements;
  row.balance = balance;
  row.bill_id = 0;
  row.type = type;
  row.pre = 0;
  row.year = 2024;
  row.period = period;
  row.currency_name = "1";
  row.customer = customer;
  row.row_num = row_num;
  return row;
}

// A period total (101) or year-to-date (103) row of another contact than 11.
SubLdgRow contact_total(int32_t kind, int32_t period, frame::MoneyPair charges, frame::MoneyPair settlements,
                        int32_t row_num, const std::string& customer) {
  // total_row fills in the default contact, so only customer is replaced; this lets the totals of
  // supplier 41 compare equal to the ledger's rows.
  SubLdgRow row = total_row(kind, period, charges, settlements, row_num);
  row.customer = customer;
  return row;
}

// Fixture for every test in the file. It adds a supplier to the base ledger fixture and builds the
// query dictionaries and system settings that the tests vary.
class PeriodMovementKindsTest : public PeriodSubsidiaryLedgerTest {
 protected:
  void SetUp() override {
    PeriodSubsidiaryLedgerTest::SetUp();
    // Item 41 with number "S1" is the supplier that payable cases query through all_documents(...,
    // "S1"); its rows carry customer "41".
    item(41, 8, "S1", "Supplier");
  }
  // The ledger of all documents of one contact over 2024.`from` to 2024.`to`.
  static std::shared_ptr<Dictionary> all_documents(int32_t from, int32_t to, const std::string& contact = "01") {
    // Takes the dictionary that contact_range builds for the period range and sets sItemNoStart to
    // the contact number; the default "01" yields rows whose customer is "11".
    auto prop = contact_range(from, to, 5);
    prop->set("sItemNoStart", Variant(contact));
    return prop;
  }
  // Inserts one row into t_SystemProfile, passing every value through sql_quote. The parameterized
  // estimate test skips the call for an empty parameter, so the key stays absent rather than
  // empty.
  void set_system(std::string_view category, std::string_view key, std::string_view value) {
    run("insert into t_SystemProfile (FCategory, FKey, FValue) values (" + frame::sql_quote(category) + "," +
        frame::sql_quote(key) + "," + frame::sql_quote(value) + ")");
  }
};

// Receivable: a debit adjustment with an account is a charge, a credit one a
// settlement, one without account a charge whatever its side. Payable: the
// reverse sides.
TEST_F(PeriodMovementKindsTest, ExchangeAdjustmentsChargeOrSettleByTheirSide) {
  // Rows that point at account 5 show "Receivables" in account_name.
  account(5, "1122", "Receivables");
  // Voucher id 3 carries number 12, which shows as voucher_no "记-12" on the one adjustment that
  // references it.
  voucher(3, 12);
  // One case per side. charge_dc is the side that counts as a charge: 1 for receivable, -1 for
  // payable. first_id keeps the ids apart: 1 to 4 with adjust ids 7 to 10 for receivable, 11 to 14
  // with 17 to 20 for payable.
  struct Case {
    bool receivable;
    std::string contact_number;
    std::string customer;
    int32_t charge_dc;
    int32_t first_id;
  };
  const std::vector<Case> cases = {{true, "01", "11", 1, 1}, {false, "S1", "41", -1, 11}};
  for (const Case& c : cases) {
    // adjustment takes the customer as a number, while the expected rows compare it as the string
    // c.customer.
    const int32_t customer = std::stoi(c.customer);
    // Charge side, with an account and a voucher: 12 is charged and the balance opens at 12.
    adjustment({.id = c.first_id,
                .adjust_id = c.first_id + 6,
                .receivable = c.receivable,
                .dc = c.charge_dc,
                .account = 5,
                .customer = customer,
                .amount = money(12, 0),
                .voucher = 3});
    // Opposite side, with an account: 5 is a settlement, so the balance falls to 7.
    adjustment({.id = c.first_id + 1,
                .adjust_id = c.first_id + 7,
                .receivable = c.receivable,
                .dc = -c.charge_dc,
                .account = 5,
                .customer = customer,
                .amount = money(5, 0)});
    // Opposite side again, but with no account: the 3 still counts as a charge, lifting the
    // balance to 10, and its row has no account name.
    adjustment({.id = c.first_id + 2,
                .adjust_id = c.first_id + 8,
                .receivable = c.receivable,
                .dc = -c.charge_dc,
                .customer = customer,
                .amount = money(3, 0)});
    // Outside the range.
    adjustment({.id = c.first_id + 3,
                .adjust_id = c.first_id + 9,
                .receivable = c.receivable,
                .period = 3,
                .dc = c.charge_dc,
                .customer = customer,
                .amount = money(100, 0)});
  }
  // Runs only after both sides' adjustments exist, so each contact's ledger must leave out the
  // other contact's four adjustments.
  for (const Case& c : cases) {
    const auto adjustment_row = [&](int32_t offset, frame::MoneyPair charges, frame::MoneyPair settlements,
                                    frame::MoneyPair balance, int32_t row_num) {
      // Every adjustment row is dated at the end of February, and its number holds the adjust id.
      // For example, offset 1 of the payable case gives "调汇序号:18" (11 + 6 + 1).
      SubLdgRow row =
          movement_row("2024-02-29", 2, "调汇记录小计", "调汇序号:" + std::to_string(c.first_id + 6 + offset), 3,
                       charges, settlements, balance, row_num, c.customer);
      row.explanation = "2024年2月期末调汇";
      row.class_type_id = -91314;
      // inter_id is the adjustment id (first_id + offset), while the number shows the adjust id,
      // which is six higher.
      row.inter_id = c.first_id + offset;
      // Only the first two adjustments were given account 5, and only the first one a voucher, so
      // those columns stay empty on the others.
      if (offset < 2) row.account_name = "Receivables";
      if (offset == 0) row.voucher_no = "记-12";
      return row;
    };
    // The totals leave out the period-3 adjustment of 100. Charges are 12 + 3 = 15 and settlements
    // 5, in both the period row (101) and the year-to-date row (103), since nothing comes before
    // period 2.
    const std::vector<SubLdgRow> expected = {
        adjustment_row(0, money(12, 0), {}, money(12, 0), 2),
        adjustment_row(1, {}, money(5, 0), money(7, 0), 3),
        adjustment_row(2, money(3, 0), {}, money(10, 0), 4),
        contact_total(101, 2, money(15, 0), money(5, 0), 5, c.customer),
        contact_total(103, 2, money(15, 0), money(5, 0), 6, c.customer),
    };
    // The contact number in the message shows which side failed; the second argument picks the
    // receivable or the payable ledger.
    EXPECT_EQ(ledger(*all_documents(2, 2, c.contact_number), c.receivable), expected) << c.contact_number;
  }
}

// Losses enter as negative charges and offsets or transfers as settlements. The balance runs
// 100,10 to 60,6 to 35,1 to 30,0.
TEST_F(PeriodMovementKindsTest, BadDebtLossesAndOffsetsLowerTheBalance) {
  account(5, "1122", "Receivables");
  voucher(3, 12);
  invoice({.id = 1, .number = "INV", .date = "2024-02-03", .period = 2, .amount = money(100, 10)});
  // With voucher 3 and account 5, the loss row shows both a voucher_no and an account name.
  books_.document({.type = doc_kind::kBadDebtLoss,
                   .number = "BD1",
                   .date = "2024-02-20",
                   .finc_date = "2024-02-20",
                   .amount = money(40, 4),
                   .explanation = "written off",
                   .voucher_id = 3,
                   .account = 5});
  books_.document({.type = doc_kind::kOffset,
                   .number = "OFF1",
                   .date = "2024-02-25",
                   .finc_date = "2024-02-25",
                   .amount = money(25, 5),
                   .explanation = "against payables"});
  // The transfer appears with the offset's caption, sub caption and empty number; only its date
  // and amounts differ.
  books_.document({.type = doc_kind::kTransfer,
                   .number = "OFF2",
                   .date = "2024-02-26",
                   .finc_date = "2024-02-26",
                   .amount = money(5, 1),
                   .explanation = "against payables"});
  // Not checked: left out.
  books_.document({.type = doc_kind::kBadDebtLoss,
                   .number = "BD2",
                   .date = "2024-02-27",
                   .finc_date = "2024-02-27",
                   .amount = money(9, 9),
                   .status = 0});

  // Invoice rows reset bill_type to no value, instead of the empty string movement_row sets. They
  // also carry the fixed class type and transaction type, and the invoice id as inter_id.
  SubLdgRow invoice_row = movement_row("2024-02-03", 2, "", "INV", -2, money(100, 10), {}, money(100, 10), 2);
  invoice_row.bill_type.reset();
  invoice_row.class_type_id = 1000000;
  invoice_row.tran_type = 80;
  invoice_row.inter_id = 1;
  // The loss of 40,4 is a negative charge, which drops the balance from 100,10 to 60,6.
  SubLdgRow loss = movement_row("2024-02-20", 2, "坏账损失", "BD1", 8, money(-40, -4), {}, money(60, 6), 3);
  loss.voucher_no = "记-12";
  loss.account_name = "Receivables";
  loss.explanation = "written off";
  // Offsets show no number; the caption sits in bill_type and sub_bill_type. Settling 25,5 leaves
  // a balance of 35,1.
  SubLdgRow offset = movement_row("2024-02-25", 2, "应收冲应付", "", 9, {}, money(25, 5), money(35, 1), 4);
  offset.sub_bill_type = "应收款冲抵应付款";
  offset.explanation = "against payables";
  // Copied from the first offset; settling 5,1 more leaves 30,0.
  SubLdgRow second_offset = offset;
  second_offset.date = second_offset.finc_date = Date::parse("2024-02-26");
  second_offset.settlements = money(5, 1);
  second_offset.balance = money(30, 0);
  second_offset.row_num = 5;
  // Charges total 100 - 40 = 60 and 10 - 4 = 6; settlements total 25 + 5 = 30 and 5 + 1 = 6. BD2,
  // with status 0, appears nowhere.
  const std::vector<SubLdgRow> expected = {
      invoice_row,
      loss,
      offset,
      second_offset,
      total_row(101, 2, money(60, 6), money(30, 6), 6),
      total_row(103, 2, money(60, 6), money(30, 6), 7),
  };
  EXPECT_EQ(ledger(*all_documents(2, 2)), expected);
}

TEST_F(PeriodMovementKindsTest, PayableOffsetsCarryThePayableCaptions) {
  // rp 0 together with customer 41 puts the offset on the supplier's payable side.
  books_.document({.rp = 0,
                   .type = doc_kind::kOffset,
                   .number = "OFF",
                   .date = "2024-02-25",
                   .finc_date = "2024-02-25",
                   .customer = 41,
                   .amount = money(25, 5)});
  // There is only a settlement, so the balance goes negative, to -25,-5, and the totals have no
  // charges.
  SubLdgRow offset = movement_row("2024-02-25", 2, "应付冲应收", "", 9, {}, money(25, 5), money(-25, -5), 2, "41");
  offset.sub_bill_type = "应付款冲抵应收款";
  const std::vector<SubLdgRow> expected = {
      offset,
      contact_total(101, 2, {}, money(25, 5), 3, "41"),
      contact_total(103, 2, {}, money(25, 5), 4, "41"),
  };
  // false asks for the payable ledger.
  EXPECT_EQ(ledger(*all_documents(2, 2, "S1"), false), expected);
}

// A receipt of period 1 settles an invoice of period 1 on 2024-02-15: the
// receipt's line counts as a charge, the invoice's as a settlement, each
// with its document's account.
class PeriodSettlementsTest : public PeriodMovementKindsTest {
 protected:
  void SetUp() override {
    PeriodMovementKindsTest::SetUp();
    // Written straight into t_RP_SystemProfile; set_system writes t_SystemProfile instead.
    run("insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FARPreNeedVoucher', '1')");
    account(5, "1122", "Receivables");
    // The period-1 balance of account 5 is a debit of 100,10 against a credit of 60,6. That gives
    // an opening of 40,4 for any range that starts in period 2.
    books_.balance({.period = 1,
                    .customer = 11,
                    .account = 5,
                    .debit = money(100, 10),
                    .credit = money(60, 6),
                    .ytd_debit = money(100, 10),
                    .ytd_credit = money(60, 6)});
    // invoice and receipt return a row id, which the settlement lines below use as contact_row.
    const int32_t invoice_row =
        invoice({.id = 1, .number = "INV1", .date = "2024-01-10", .period = 1, .amount = money(100, 10), .account = 5});
    const int32_t receipt_row =
        receipt({.id = 1, .number = "REC1", .date = "2024-01-20", .period = 1, .amount = money(60, 6), .account = 5});
    // Both lines share check_id 1 and the date 2024-02-15, so both fall in period 2 and show the
    // number "核销序号:1". Kind 5 is the receipt's line; kind 3 is the invoice's.
    settlement_line({.check_id = 1,
                     .contact_row = receipt_row,
                     .kind = 5,
                     .check_kind = 5,
                     .bill = 1,
                     .date = "2024-02-15",
                     .amount = money(60, 6),
                     .explanation = "verification"});
    settlement_line({.check_id = 1,
                     .contact_row = invoice_row,
                     .kind = 3,
                     .check_kind = 3,
                     .bill = 1,
                     .date = "2024-02-15",
                     .amount = money(60, 6),
                     .explanation = "verification"});
    // A period-3 invoice, so that ranges ending in period 3 have a row after the settlement
    // period.
    invoice({.id = 3, .number = "INV3", .date = "2024-03-05", .period = 3, .amount = money(5, 5), .account = 5});
  }

  // Sets optPeriod to true and binds the account to code 1122. Clearing sAcctFrom drops the
  // settlement lines, as the first settlement test checks.
  static std::shared_ptr<Dictionary> by_account(int32_t from, int32_t to) {
    auto prop = all_documents(from, to);
    prop->set("optPeriod", Variant(true));
    prop->set("sAcctFrom", Variant(std::string("1122")));
    return prop;
  }

  // The row of INV3; its balance and row number depend on where the range starts.
  static SubLdgRow invoice3(frame::MoneyPair balance, int32_t row_num) {
    SubLdgRow row = movement_row("2024-03-05", 3, "", "INV3", -2, money(5, 5), {}, balance, row_num);
    row.bill_type.reset();
    row.account_name = "Receivables";
    row.class_type_id = 1000000;
    row.tran_type = 80;
    row.inter_id = 3;
    return row;
  }
};

TEST_F(PeriodSettlementsTest, SettlementLinesOfTheRangeChargeAndSettleAtOnce) {
  // In settlement line rows, the line's explanation text shows as bill_type and the explanation
  // column is empty; the two lines differ in type and pre.
  const auto line = [](int32_t type, int32_t pre, frame::MoneyPair charges, frame::MoneyPair settlements,
                       frame::MoneyPair balance, int32_t row_num) {
    SubLdgRow row =
        movement_row("2024-02-15", 2, "verification", "核销序号:1", type, charges, settlements, balance, row_num);
    row.account_name = "Receivables";
    row.explanation.reset();
    row.pre = pre;
    return row;
  };
  // Opening 40,4. The invoice's line settles 60,6, taking the balance to -20,-2; the receipt's
  // line charges 60,6, bringing it back to 40,4. The year-to-date row adds period 1: 100 + 60 =
  // 160 charged and 60 + 60 = 120 settled. INV3 then brings the balance to 45,9.
  const std::vector<SubLdgRow> expected = {
      opening_row(money(40, 4)),
      line(3, -2, {}, money(60, 6), money(-20, -2), 3),
      line(5, 0, money(60, 6), {}, money(40, 4), 4),
      total_row(101, 2, money(60, 6), money(60, 6), 5),
      total_row(103, 2, money(160, 16), money(120, 12), 6),
      invoice3(money(45, 9), 7),
      total_row(101, 3, money(5, 5), {}, 8),
      total_row(103, 3, money(165, 21), money(120, 12), 9),
  };
  EXPECT_EQ(ledger(*by_account(2, 3)), expected);

  // Without an account bound the settlement lines are not asked for.
  auto prop = by_account(2, 3);
  prop->set("sAcctFrom", Variant(std::string()));
  // Each returned row is checked on its own, so an empty ledger would also pass.
  for (const SubLdgRow& row : ledger(*prop)) EXPECT_NE(row.number, "核销序号:1");
}

// A call that leaves "optPeriod" out gives its range by periods, and so gets
// the settlement lines as a call that says so.
TEST_F(PeriodSettlementsTest, RangeWithoutOptPeriodIsByPeriods) {
  // These are the 8 rows of the first settlement test, with the invoice's settlement line at index
  // 1.
  auto prop = by_account(2, 3);
  const std::vector<SubLdgRow> by_periods = ledger(*prop);
  ASSERT_EQ(by_periods.size(), 8u);
  EXPECT_EQ(by_periods[1].number, "核销序号:1");
  // Removing the key must give exactly the same rows.
  prop->remove("optPeriod");
  EXPECT_EQ(ledger(*prop), by_periods);
}

TEST_F(PeriodSettlementsTest, SettlementLinesBeforeTheStartEnterTheOpeningYearToDate) {
  // The period-2 lines lie before the start. Their charge and settlement cancel, leaving the
  // opening at 40,4. The period-3 year-to-date row still counts them: 100 + 60 + 5 = 165 charged
  // and 120 settled.
  const std::vector<SubLdgRow> expected = {
      opening_row(money(40, 4)),
      invoice3(money(45, 9), 3),
      total_row(101, 3, money(5, 5), {}, 4),
      total_row(103, 3, money(165, 21), money(120, 12), 5),
  };
  EXPECT_EQ(ledger(*by_account(3, 3)), expected);
}

// Cash sales count as charged and settled at once. Before the start they
// enter the opening only with "chkOnSale", and only those of the start year.
TEST_F(PeriodMovementKindsTest, CashSalesInTheOpeningAndInTheRange) {
  // CASH0 belongs to 2023, before the start year, so it never reaches the opening.
  invoice({.id = 1,
           .number = "CASH0",
           .date = "2023-12-10",
           .year = 2023,
           .period = 12,
           .amount = money(7, 7),
           .cash_sale = true});
  // CASH1 lies in period 2, before the start, so it enters the opening only with chkOnSale.
  invoice({.id = 2, .number = "CASH1", .date = "2024-02-10", .period = 2, .amount = money(50, 5), .cash_sale = true});
  invoice({.id = 3, .number = "CASH2", .date = "2024-03-05", .period = 3, .amount = money(30, 3), .cash_sale = true});
  invoice({.id = 4, .number = "INV", .date = "2024-03-06", .period = 3, .amount = money(20, 2)});
  // Every row this builds is in period 3, the one period of the range.
  const auto invoice_row = [](const std::string& number, const std::string& date, int32_t id, frame::MoneyPair charges,
                              frame::MoneyPair settlements, frame::MoneyPair balance, int32_t row_num) {
    SubLdgRow row = movement_row(date, 3, "", number, -2, charges, settlements, balance, row_num);
    row.bill_type.reset();
    row.class_type_id = 1000000;
    row.tran_type = 80;
    row.inter_id = id;
    return row;
  };

  // CASH1 charges and settles 50 before the start, so the opening row is empty. CASH2 charges and
  // settles 30, leaving a zero balance. The period total is 30 + 20 = 50 charged and 30 settled.
  // Year-to-date adds CASH1 (100 and 80); CASH0 would have added 7.
  auto prop = all_documents(3, 3);
  prop->set("chkOnSale", Variant(true));
  const std::vector<SubLdgRow> with_cash_sales = {
      opening_row({}),
      invoice_row("CASH2", "2024-03-05", 3, money(30, 3), money(30, 3), {}, 3),
      invoice_row("INV", "2024-03-06", 4, money(20, 2), {}, money(20, 2), 4),
      total_row(101, 3, money(50, 5), money(30, 3), 5),
      total_row(103, 3, money(100, 10), money(80, 8), 6),
  };
  EXPECT_EQ(ledger(*prop), with_cash_sales);

  // Without the option, no cash sale and no opening row appear, so the plain invoice is row 2.
  const std::vector<SubLdgRow> without = {
      invoice_row("INV", "2024-03-06", 4, money(20, 2), {}, money(20, 2), 2),
      total_row(101, 3, money(20, 2), {}, 3),
      total_row(103, 3, money(20, 2), {}, 4),
  };
  EXPECT_EQ(ledger(*all_documents(3, 3)), without);
}

// Sales deliveries: the part not yet hooked to an invoice by the end of the
// range. A line of quantity 0 counts with nothing in the opening and with its
// whole amount in the range.
TEST_F(PeriodMovementKindsTest, DeliveriesNotInvoicedInTheRangeAndInTheOpening) {
  // OUT7 has quantity 10, amount 80 and consign amount 100; the expected rows value it by the
  // consign amount.
  stock_bill({.id = 7,
              .tran_type = 21,
              .number = "OUT7",
              .date = "2024-02-10",
              .contact = 11,
              .quantity = 10,
              .amount = Currency::from_integer(80),
              .consign_amount = Currency::from_integer(100)});
  // OUT8 has quantity 0 and only a consign amount of 30.
  stock_bill({.id = 8,
              .tran_type = 21,
              .number = "OUT8",
              .date = "2024-02-12",
              .contact = 11,
              .quantity = 0,
              .consign_amount = Currency::from_integer(30)});
  // 4 of OUT7's 10 are hooked in period 3, leaving 6 of 10 not invoiced at the end of a range
  // through period 3.
  hook({.bill = 7, .group = 1, .quantity = 4, .period = 3});
  // All delivery rows fall in period 2, the period of both bills.
  const auto delivery = [](const std::string& number, const std::string& date, int32_t id, frame::MoneyPair amount,
                           frame::MoneyPair balance, int32_t row_num) {
    SubLdgRow row = movement_row(date, 2, "销售出库单", number, 5, amount, {}, balance, row_num);
    row.tran_type = 21;
    row.inter_id = id;
    return row;
  };

  // OUT7 counts 100 × 6 / 10 = 60 and OUT8 its whole 30, giving 90. The period-3 hook brings no
  // row of its own.
  auto prop = all_documents(2, 3);
  prop->set("chkStockUnBill", Variant(true));
  const std::vector<SubLdgRow> range = {
      delivery("OUT7", "2024-02-10", 7, money(60, 60), money(60, 60), 2),
      delivery("OUT8", "2024-02-12", 8, money(30, 30), money(90, 90), 3),
      total_row(101, 2, money(90, 90), {}, 4),
      total_row(103, 2, money(90, 90), {}, 5),
  };
  EXPECT_EQ(ledger(*prop), range);

  // From period 3, the opening holds only OUT7's 60; OUT8 adds nothing, and no rows or totals
  // follow.
  prop = all_documents(3, 3);
  prop->set("chkStockUnBill", Variant(true));
  EXPECT_EQ(ledger(*prop), std::vector<SubLdgRow>{opening_row(money(60, 60))});
}

// Payable side valued by hook quantities: an estimated purchase receipt and an
// outsourced processing receipt count whole in their period; each hook to an
// invoice takes its share off in the hook's period.
class PeriodEstimatesByHooksTest : public PeriodMovementKindsTest {
 protected:
  void SetUp() override {
    PeriodMovementKindsTest::SetUp();
    set_system("IC", "MakeZanGuVoucher", "0");  // the IC module makes no estimate vouchers
    // IN9: quantity 10, amount 200; the rows count the whole 200.
    stock_bill({.id = 9,
                .tran_type = 1,
                .number = "IN9",
                .date = "2024-02-10",
                .quantity = 10,
                .amount = Currency::from_integer(200),
                .voucher = -1});
    // PR5: quantity 4, amount 80, processing cost 40; the rows count the 40.
    stock_bill({.id = 5,
                .tran_type = 5,
                .number = "PR5",
                .date = "2024-02-12",
                .quantity = 4,
                .amount = Currency::from_integer(80),
                .process_cost = Currency::from_integer(40),
                .voucher = -1});
    // IN9 is hooked 3 in period 2 and 5 in period 3, so 2 of its 10 stay unhooked; PR5 is hooked 1
    // of 4 in period 3.
    hook({.bill = 9, .group = 5, .quantity = 3, .period = 2});
    hook({.bill = 9, .group = 6, .quantity = 5, .period = 3});
    hook({.bill = 5, .group = 7, .quantity = 1, .period = 3});
  }
  // Sets both options, so both receipts appear; the range always ends at period 3 for supplier S1.
  static std::shared_ptr<Dictionary> estimates(int32_t from) {
    auto prop = all_documents(from, 3, "S1");
    prop->set("chkStockUnBill", Variant(true));
    prop->set("chkExpense", Variant(true));
    return prop;
  }
  // Receipt rows fall in period 2 for supplier 41, with the kind and transaction type of their
  // bill.
  static SubLdgRow receipt_row(const std::string& bill_type, const std::string& number, const std::string& date,
                               int32_t kind, int32_t tran_type, int32_t id, frame::MoneyPair amount,
                               frame::MoneyPair balance, int32_t row_num) {
    SubLdgRow row = movement_row(date, 2, bill_type, number, kind, amount, {}, balance, row_num, "41");
    row.tran_type = tran_type;
    row.inter_id = id;
    return row;
  }
  // Hook rows are dated at the end of the hook's period (2024-02-29 or 2024-03-31) and give the
  // hook group in the explanation.
  static SubLdgRow hook_row(const std::string& bill_type, const std::string& number, int32_t period, int32_t group,
                            int32_t tran_type, int32_t id, frame::MoneyPair amount, frame::MoneyPair balance,
                            int32_t row_num) {
    SubLdgRow row = movement_row(period == 2 ? "2024-02-29" : "2024-03-31", period, bill_type, number, 5, amount, {},
                                 balance, row_num, "41");
    row.explanation = "勾稽序号:" + std::to_string(group);
    row.tran_type = tran_type;
    row.inter_id = id;
    return row;
  }
};

TEST_F(PeriodEstimatesByHooksTest, ReceiptsAndTheirHooksInTheRange) {
  // IN9's 200 and PR5's 40 make 240. The period-2 hook takes 200 × 3 / 10 = 60 off, leaving 180.
  // In period 3, 100 more leaves 80, then 40 × 1 / 4 = 10 leaves 70. So period 3 totals -110 and
  // year-to-date stays at 70.
  const std::vector<SubLdgRow> expected = {
      receipt_row("暂估入库单", "IN9", "2024-02-10", 5, 1, 9, money(200, 200), money(200, 200), 2),
      receipt_row("委外加工入库单", "PR5", "2024-02-12", 6, 5, 5, money(40, 40), money(240, 240), 3),
      hook_row("暂估入库单的勾稽记录", "IN9", 2, 5, 1, 9, money(-60, -60), money(180, 180), 4),
      contact_total(101, 2, money(180, 180), {}, 5, "41"),
      contact_total(103, 2, money(180, 180), {}, 6, "41"),
      hook_row("暂估入库单的勾稽记录", "IN9", 3, 6, 1, 9, money(-100, -100), money(80, 80), 7),
      hook_row("委外入库单的勾稽记录", "PR5", 3, 7, 5, 5, money(-10, -10), money(70, 70), 8),
      contact_total(101, 3, money(-110, -110), {}, 9, "41"),
      contact_total(103, 3, money(70, 70), {}, 10, "41"),
  };
  EXPECT_EQ(ledger(*estimates(2), false), expected);
}

TEST_F(PeriodEstimatesByHooksTest, TheOpeningHoldsWhatWasNotHookedBeforeTheStart) {
  // The opening is 200 + 40 - 60 = 180, since both receipts and the period-2 hook precede period
  // 3; the opening row is moved to customer 41.
  SubLdgRow opening = opening_row(money(180, 180));
  opening.customer = "41";
  const std::vector<SubLdgRow> expected = {
      opening,
      hook_row("暂估入库单的勾稽记录", "IN9", 3, 6, 1, 9, money(-100, -100), money(80, 80), 3),
      hook_row("委外入库单的勾稽记录", "PR5", 3, 7, 5, 5, money(-10, -10), money(70, 70), 4),
      contact_total(101, 3, money(-110, -110), {}, 5, "41"),
      contact_total(103, 3, money(70, 70), {}, 6, "41"),
  };
  EXPECT_EQ(ledger(*estimates(3), false), expected);
}

// Payable side valued by estimate vouchers: the voucher books the receipt in
// its period, the reversal voucher takes it off in its own. Received goods
// count their stock value, outsourced processing its processing cost. The IC
// module makes such vouchers unless its setting says "0": a missing setting
// means vouchers too, as the contract ledgers read it.
class PeriodEstimateVouchersTest : public PeriodMovementKindsTest, public ::testing::WithParamInterface<const char*> {};

// "1" writes the setting; "" leaves it absent. Both must give the same voucher-based rows.
INSTANTIATE_TEST_SUITE_P(Settings, PeriodEstimateVouchersTest, ::testing::Values("1", ""));

TEST_P(PeriodEstimateVouchersTest, EstimateVouchersAndTheirReversals) {
  if (*GetParam() != '\0') set_system("IC", "MakeZanGuVoucher", GetParam());
  // Voucher 3 (number 12, dated 2024-02-29) and voucher 4 (number 13, dated 2024-03-31) supply the
  // voucher_no and finc_date of the estimate and reversal rows.
  voucher(3, 12, "2024-02-29");
  voucher(4, 13, "2024-03-31");
  stock_bill({.id = 9,
              .tran_type = 1,
              .number = "IN9",
              .date = "2024-02-10",
              .quantity = 10,
              .amount = Currency::from_integer(200),
              .voucher = 3});
  // Bill 9 is tied to voucher 3 in period 2 and to voucher 4 in period 3; the expected rows show
  // these as the estimate and its reversal.
  estimate_voucher(9, 4000, 2, 3);
  estimate_voucher(9, -4000, 3, 4);
  stock_bill({.id = 5,
              .tran_type = 5,
              .number = "PR5",
              .date = "2024-02-10",
              .quantity = 4,
              .amount = Currency::from_integer(80),
              .process_cost = Currency::from_integer(40),
              .voucher = 3});
  estimate_voucher(5, 5, 2, 3);
  estimate_voucher(5, 301, 3, 4);

  // Each case sets only its own option, so the other bill's rows stay out. amount is IN9's stock
  // value of 200, and PR5's processing cost of 40 rather than its amount of 80.
  struct Case {
    const char* option;
    int32_t bill;
    std::string number;
    int32_t tran_type;
    std::string caption;
    std::string reversal_caption;
    int32_t kind;
    int64_t amount;
  };
  for (const Case& c : {Case{"chkStockUnBill", 9, "IN9", 1, "暂估入库单", "暂估冲回单", 5, 200},
                        Case{"chkExpense", 5, "PR5", 5, "委外加工入库单", "委外加工冲回单", 6, 40}}) {
    // Both rows keep the bill date 2024-02-10 as their date, while finc_date is the voucher's date
    // and the period is the voucher's period.
    const auto estimate = [&](const std::string& bill_type, int32_t period, const std::string& voucher_no,
                              const std::string& finc_date, frame::MoneyPair amount, frame::MoneyPair balance,
                              int32_t row_num) {
      SubLdgRow row =
          movement_row("2024-02-10", period, bill_type, c.number, c.kind, amount, {}, balance, row_num, "41");
      row.finc_date = Date::parse(finc_date);
      row.voucher_no = voucher_no;
      row.tran_type = c.tran_type;
      row.inter_id = c.bill;
      return row;
    };
    const frame::MoneyPair amount = money(c.amount, c.amount);
    const frame::MoneyPair reversal = money(-c.amount, -c.amount);

    auto prop = all_documents(2, 3, "S1");
    prop->set(c.option, Variant(true));
    // Period 2 books the amount and period 3 reverses it. The balance ends empty, and the period-3
    // year-to-date row nets to nothing.
    const std::vector<SubLdgRow> range = {
        estimate(c.caption, 2, "记-12", "2024-02-29", amount, amount, 2),
        contact_total(101, 2, amount, {}, 3, "41"),
        contact_total(103, 2, amount, {}, 4, "41"),
        estimate(c.reversal_caption, 3, "记-13", "2024-03-31", reversal, {}, 5),
        contact_total(101, 3, reversal, {}, 6, "41"),
        contact_total(103, 3, {}, {}, 7, "41"),
    };
    EXPECT_EQ(ledger(*prop, false), range) << c.option;

    prop = all_documents(3, 3, "S1");
    prop->set(c.option, Variant(true));
    // From March, the period-2 estimate sits in the opening, and the reversal clears it.
    SubLdgRow opening = opening_row(amount);
    opening.customer = "41";
    const std::vector<SubLdgRow> from_march = {
        opening,
        estimate(c.reversal_caption, 3, "记-13", "2024-03-31", reversal, {}, 3),
        contact_total(101, 3, reversal, {}, 4, "41"),
        contact_total(103, 3, {}, {}, 5, "41"),
    };
    EXPECT_EQ(ledger(*prop, false), from_march) << c.option;
  }
}

// An equity hook pairs a receipt with its red (negative) receipt: each counts
// its own amount in the hook's period, once the other one has its estimate
// voucher.
TEST_F(PeriodMovementKindsTest, EquityHooksPairAReceiptWithItsRedReceipt) {
  set_system("IC", "MakeZanGuVoucher", "1");
  voucher(3, 12, "2024-02-29");
  voucher(4, 13, "2024-03-31");
  stock_bill({.id = 9,
              .tran_type = 1,
              .number = "IN9",
              .date = "2024-02-10",
              .quantity = 10,
              .amount = Currency::from_integer(200),
              .voucher = 3});
  // IN10 is the red receipt, -10 for -200, on voucher 4 in period 3.
  stock_bill({.id = 10,
              .tran_type = 1,
              .number = "IN10",
              .date = "2024-03-05",
              .quantity = -10,
              .amount = Currency::from_integer(-200),
              .voucher = 4});
  estimate_voucher(9, 4000, 2, 3);
  estimate_voucher(10, 1, 3, 4);  // a voucher of the red receipt that is no estimate
  // Both hooks share group 8 in period 3 and have opposite quantities.
  hook({.bill = 9, .group = 8, .quantity = 10, .period = 3, .equity = true});
  hook({.bill = 10, .group = 8, .quantity = -10, .period = 3, .equity = true});

  // IN9's estimate is booked in period 2 through voucher 3, which gives its finc_date and
  // voucher_no.
  SubLdgRow estimate =
      movement_row("2024-02-10", 2, "暂估入库单", "IN9", 5, money(200, 200), {}, money(200, 200), 2, "41");
  estimate.finc_date = Date::parse("2024-02-29");
  estimate.voucher_no = "记-12";
  estimate.tran_type = 1;
  estimate.inter_id = 9;
  // Paired rows are dated at the end of period 3 and name hook group 8.
  const auto paired = [](const std::string& number, int32_t id, frame::MoneyPair amount, frame::MoneyPair balance,
                         int32_t row_num) {
    SubLdgRow row =
        movement_row("2024-03-31", 3, "暂估入库单的对等勾稽记录", number, 5, amount, {}, balance, row_num, "41");
    row.explanation = "勾稽序号:8";
    row.tran_type = 1;
    row.inter_id = id;
    return row;
  };
  auto prop = all_documents(2, 3, "S1");
  prop->set("chkStockUnBill", Variant(true));
  // 200 is booked in period 2. In period 3, IN10's -200 takes the balance to 0 and IN9's 200
  // brings it back to 200, so the period total is empty and year-to-date is 200. IN10 gets no row
  // of its own, and IN9 no reversal row.
  const std::vector<SubLdgRow> expected = {
      estimate,
      contact_total(101, 2, money(200, 200), {}, 3, "41"),
      contact_total(103, 2, money(200, 200), {}, 4, "41"),
      paired("IN10", 10, money(-200, -200), {}, 5),
      paired("IN9", 9, money(200, 200), money(200, 200), 6),
      contact_total(101, 3, {}, {}, 7, "41"),
      contact_total(103, 3, money(200, 200), {}, 8, "41"),
  };
  EXPECT_EQ(ledger(*prop, false), expected);
}

}  // namespace
}  // namespace qomar::period_ledgers
