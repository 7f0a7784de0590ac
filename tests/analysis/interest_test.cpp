// Interest on receivables: the amount-days base from the document date or
// the payment plan, with and without settlements, the daily rate and the
// subtotal and total rows.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/interest/interest.h"
#include "analysis/interest/result.h"
#include "schema/vocabulary.h"
#include "tests/analysis/analysis_fixture.h"

namespace qomar::analysis {

namespace doc_kind = qomar::schema::doc_kind;

// Lets gtest print an InterestRow when an EXPECT_EQ on row vectors fails. It prints through the
// same column table that reads the rows, so a failure shows every column.
inline std::ostream& operator<<(std::ostream& os, const InterestRow& row) {
  interest_columns().print(os, row);
  return os;
}

namespace {

// Every invoice here has equal local and document-currency amounts, so `both` repeats one parsed
// figure into the pair. Giving the figure as text lets values such as 7.2 be written as the report
// prints them.
Currency amount(std::string_view text) { return Currency::parse(text); }
frame::MoneyPair both(std::string_view text) { return {amount(text), amount(text)}; }

// Books receivable invoices and payment plans for customers of the shared goods fixture and reads
// the interest report back as rows. Every question ends on 2024-04-10, so a document from
// 2024-01-01 runs 100 days: 31 + 29 + 31 + 9, since 2024 is a leap year.
class InterestTest : public AnalysisTest {
 protected:
  // An audited sales invoice of `customer` with an annual rate in per cent.
  int32_t invoice(int32_t customer, const std::string& number, const std::string& date, int64_t full, int64_t open,
                  std::string_view rate = "3.6") {
    // The document lands in period 1 with full and open amounts in both currencies. Its returned
    // id is then used as the FID of the t_RP_Contact row whose FInterestRate is set. The rate text
    // goes into the SQL as written, so "0" leaves a document with no rate.
    const int32_t id = books_.document({.type = doc_kind::kSalesInvoice,
                                        .number = number,
                                        .date = date,
                                        .period = 1,
                                        .customer = customer,
                                        .amount = money(full, full),
                                        .remain = money(open, open)});
    run("update t_RP_Contact set FInterestRate=" + std::string(rate) + " where FID=" + frame::sql_int(id));
    return id;
  }
  // Adds one due line for a document to t_RP_Plan_AR, keyed by FOrgID = document id, with the same
  // local and foreign figures. The tests on start type 1 take their start dates from these lines.
  void plan_line(int32_t document, const std::string& due, int64_t full, int64_t open) {
    run("insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (" +
        frame::sql_int(document) + ",'" + due + "'," + frame::sql_int(full) + "," + frame::sql_int(full) + "," +
        frame::sql_int(open) + "," + frame::sql_int(open) + ")");
  }

  // As the tests below show, start type 2 counts from the document date and start type 1 from the
  // plan lines. include_check is set true in exactly the tests that add settlements. Every row()
  // expectation uses this same DateTo.
  std::shared_ptr<Dictionary> interest_options(int16_t start_type, bool include_check = false) {
    auto prop = options();
    prop->set("iBegDateType", start_type);
    prop->set("DateTo", day("2024-04-10"));
    prop->set("bIncludeCheck", include_check);
    return prop;
  }
  // Runs the interest report on the receivable side (the true flag) and turns the returned
  // recordset into rows through the column table.
  std::vector<InterestRow> interest(const Dictionary& prop) {
    return interest_columns().read(*GetARInt(state_, descriptor(), true, prop));
  }

  // A document row; the customer columns are filled on the customer's first row.
  static InterestRow row(const std::string& number, const std::string& name, const std::string& bill,
                         const std::string& start, int32_t days, std::string_view base, std::string_view rate,
                         std::string_view interest) {
    // The daily rate is the annual per cent over 36000, that is per cent / 100 / 360. For example,
    // 3.6 gives 0.0001, so a base of 100000 amount-days earns 10. The base is the open amount
    // times the days, filled in both currencies.
    return {.number = number,
            .name = name,
            .bill_type = "销售发票",
            .bill_number = bill,
            .currency = "人民币",
            .start_date = day(start),
            .end_date = day("2024-04-10"),
            .days = days,
            .base = both(base),
            .daily_rate = std::stod(std::string(rate)) / 36000,
            .interest = both(interest)};
  }
  // Subtotal and total rows carry only a caption and the interest sum; every other column keeps
  // its default.
  static InterestRow sum_row(const std::string& caption, std::string_view interest) {
    return {.name = caption, .interest = both(interest)};
  }
};

TEST_F(InterestTest, OpenDocumentEarnsFromItsDate) {
  // 1000 open for 100 days gives a base of 100000 and interest of 100000 × 0.0001 = 10.
  invoice(11, "I1", "2024-01-01", 1000, 1000);
  // Not counted: no rate, fully settled, dated after the end.
  invoice(11, "I2", "2024-01-01", 500, 500, "0");
  invoice(11, "I3", "2024-01-01", 500, 0);
  invoice(11, "I4", "2024-04-11", 500, 500);
  EXPECT_EQ(interest(*interest_options(2)),
            (std::vector<InterestRow>{row("01.001", "Acme", "I1", "2024-01-01", 100, "100000", "3.6", "10")}));
}

TEST_F(InterestTest, SettlementsLowerTheBaseFromTheirDate) {
  // The open 600 is what remains after the 400 settled on 2024-01-31. The expected base of 72000
  // at 0.0001 a day gives 7.2.
  const int32_t id = invoice(11, "I1", "2024-01-01", 1000, 600);
  run("insert into t_rp_newcheckinfo (FInterID, FContactID, FCheckDate, FCheckAmount, FCheckAmountFor) values (1, " +
      frame::sql_int(id) + ", '2024-01-31', 400, 400)");
  // A settlement after the end date is not counted.
  run("insert into t_rp_newcheckinfo (FInterID, FContactID, FCheckDate, FCheckAmount, FCheckAmountFor) values (2, " +
      frame::sql_int(id) + ", '2024-05-01', 600, 600)");
  // 30 days of 1000, then 70 days of 600.
  EXPECT_EQ(interest(*interest_options(2, true)),
            (std::vector<InterestRow>{row("01.001", "Acme", "I1", "2024-01-01", 100, "72000", "3.6", "7.2")}));
}

TEST_F(InterestTest, InterestStartsNoEarlierThanDateFrom) {
  invoice(11, "I1", "2024-01-01", 1000, 1000);
  auto prop = interest_options(2);
  prop->set("bAppointDateFrom", true);
  // From 2024-02-01 to 2024-04-10 is 29 + 31 + 9 = 69 days, so 1000 open gives 69000 and 6.9. The
  // row's start date moves to DateFrom as well.
  prop->set("DateFrom", day("2024-02-01"));
  EXPECT_EQ(interest(*prop),
            (std::vector<InterestRow>{row("01.001", "Acme", "I1", "2024-02-01", 69, "69000", "3.6", "6.9")}));
}

TEST_F(InterestTest, PlanLinesOfOneDocumentEndInOneRowAndDocumentsOfOneNumberStayApart) {
  // Two documents numbered alike (initial entries without a number, say).
  const int32_t first = invoice(11, "", "2023-12-01", 1000, 1000, "3.6");
  // The rate of 7.2 is 0.0002 a day. The second document's 1000 for 100 days plus 500 for 40 days
  // is 120000, which earns 24. The first document earns 10, and the customer's subtotal is 34.
  const int32_t second = invoice(11, "", "2023-12-01", 1500, 1500, "7.2");
  plan_line(first, "2024-01-01", 1000, 1000);
  plan_line(second, "2024-01-01", 1000, 1000);
  // 500 due later: 40 days.
  plan_line(second, "2024-03-01", 500, 500);
  // Each document yields a single row even with two plan lines, starting on its earliest due date.
  // With one customer, the expected list closes with the subtotal alone.
  EXPECT_EQ(
      interest(*interest_options(1)),
      (std::vector<InterestRow>{row("01.001", "Acme", "", "2024-01-01", 100, "100000", "3.6", "10"),
                                row("", "", "", "2024-01-01", 100, "120000", "7.2", "24"), sum_row("小计", "34")}));
}

TEST_F(InterestTest, PlanSettlementsCountFromTheLaterOfDueAndSettlementDate) {
  const int32_t id = invoice(11, "I1", "2023-12-01", 1000, 600);
  plan_line(id, "2024-01-01", 1000, 600);
  // 400 settled 30 days after it was due, 100 settled before it was due.
  run("insert into t_rp_checkdetail (FContactID, FARDate, FCheckDate, FBegAmount, FBegAmountFor, FRemainAmount, "
      "FRemainAmountFor) values (" +
      frame::sql_int(id) + ", '2024-01-01', '2024-01-31', 1000, 1000, 600, 600)");
  // Read as FBegAmount less FRemainAmount, the two detail lines settle 1000 − 600 = 400 on
  // 2024-01-31 and 600 − 500 = 100 on 2023-12-15.
  run("insert into t_rp_checkdetail (FContactID, FARDate, FCheckDate, FBegAmount, FBegAmountFor, FRemainAmount, "
      "FRemainAmountFor) values (" +
      frame::sql_int(id) + ", '2024-01-01', '2023-12-15', 600, 600, 500, 500)");
  // 100 days of 1000, less 70 days of 400 and 100 days of 100.
  EXPECT_EQ(interest(*interest_options(1, true)),
            (std::vector<InterestRow>{row("01.001", "Acme", "I1", "2024-01-01", 100, "62000", "3.6", "6.2")}));
}

// A2 starts 2024-03-01 and runs 40 days, earning 4. Beta's 1.8 per cent is 0.00005 a day on 2000 ×
// 100 = 200000, again 10. Each customer gets a 小计 row, and the list ends with a 合计 row of 14 + 10
// + 10 = 34.
TEST_F(InterestTest, SubtotalPerCustomerAndTotalOverCustomers) {
  invoice(11, "A1", "2024-01-01", 1000, 1000);
  invoice(11, "A2", "2024-03-01", 1000, 1000);
  invoice(12, "B1", "2024-01-01", 2000, 2000, "1.8");
  // Another customer with Acme's number is still another customer.
  item(13, 1, "01.001", "Acme Two");
  invoice(13, "C1", "2024-01-01", 1000, 1000);
  EXPECT_EQ(interest(*interest_options(2)),
            (std::vector<InterestRow>{row("01.001", "Acme", "A1", "2024-01-01", 100, "100000", "3.6", "10"),
                                      row("", "", "A2", "2024-03-01", 40, "40000", "3.6", "4"), sum_row("小计", "14"),
                                      row("01.002", "Beta", "B1", "2024-01-01", 100, "200000", "1.8", "10"),
                                      sum_row("小计", "10"),
                                      row("01.001", "Acme Two", "C1", "2024-01-01", 100, "100000", "3.6", "10"),
                                      sum_row("小计", "10"), sum_row("合计", "34")}));
}

// An unknown start type fails (tests/hostile/choice_options_test.cpp).
TEST_F(InterestTest, WithoutAStartTypeRowsHaveNoInterest) {
  // Without iBegDateType the row still appears with its 100 days and its rate, but both base and
  // interest are zero.
  invoice(11, "I1", "2024-01-01", 1000, 1000);
  InterestRow expected = row("01.001", "Acme", "I1", "2024-01-01", 100, "0", "3.6", "0");
  auto prop = interest_options(1);
  prop->remove("iBegDateType");
  EXPECT_EQ(interest(*prop), std::vector<InterestRow>{expected});
}

}  // namespace
}  // namespace qomar::analysis
