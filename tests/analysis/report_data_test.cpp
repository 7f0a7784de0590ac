// The report data extracts: balances and movements of the register for one
// question or a batch, the validation of the question, the current period
// filled in, and the exchange adjustments of local figures.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/report_data/report_data.h"
#include "platform/automation_error.h"
#include "schema/vocabulary.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/support/test_values.h"

namespace qomar::analysis {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

using qomar::testing::amount;

// Each test starts from the same six 2024 documents. Customer 11 has invoice I1 of 1000 in period
// 1, plus I2 of 500 and receipt R1 of 300 in period 2. Customer 12 has an unaudited other
// receivable B1 of 40 in period 2. The rest are a status-16 invoice X1 and a payable invoice P1 of
// 60 for contact 21.
class ReportDataTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    books_.document(
        {.type = doc_kind::kSalesInvoice, .number = "I1", .period = 1, .customer = 11, .amount = money(1000, 1000)});
    books_.document(
        {.type = doc_kind::kSalesInvoice, .number = "I2", .period = 2, .customer = 11, .amount = money(500, 500)});
    books_.document(
        {.type = doc_kind::kReceipt, .number = "R1", .period = 2, .customer = 11, .amount = money(300, 300)});
    books_.document({.type = doc_kind::kOtherReceivable,
                     .number = "B1",
                     .period = 2,
                     .customer = 12,
                     .amount = money(40, 40),
                     .status = 0});
    // Status 16 is never counted.
    books_.document({.type = doc_kind::kSalesInvoice,
                     .number = "X1",
                     .period = 1,
                     .customer = 11,
                     .amount = money(77, 77),
                     .status = 16});
    // The payable side.
    books_.document({.rp = 0,
                     .type = doc_kind::kPurchaseInvoice,
                     .number = "P1",
                     .period = 1,
                     .customer = 21,
                     .amount = money(60, 60)});
  }

  // Builds a receivable question for 2024 over the given periods; callers add Status, BillType, or
  // customer and currency numbers.
  std::shared_ptr<Dictionary> question(const std::string& data_type, int32_t start, int32_t end) {
    auto prop = options();
    prop->set("ARP", true);
    prop->set("DataType", data_type);
    prop->set("Year", 2024);
    prop->set("StartPeriod", start);
    prop->set("EndPeriod", end);
    return prop;
  }
  // The arp flag picks both the AR or AP descriptor and the side passed to GetDataForReport, so
  // the two always agree.
  Variant figure(Dictionary& prop, bool arp = true) {
    return GetDataForReport(state_, descriptor(arp ? "AR" : "AP"), arp, prop);
  }
};

TEST_F(ReportDataTest, BalancesAndMovementsOfPeriods) {
  struct Case {
    const char* data_type;
    int32_t start;
    int32_t end;
    const char* status;
    const char* bill_type;
    int64_t expected;
  };
  // Traced from SetUp: the period 2 opening is I1's 1000, and the closing is 1000 + 500 − 300 + 40
  // = 1240. Counting only audited documents gives 1200, and only the unaudited B1 gives 40. Period
  // 2 debits are 500 + 40 = 540, credits are R1's 300 (none of the 预收单 type), and year-to-date
  // debits are 1540. "ENDB " in upper case with a trailing space is answered like endb.
  const Case cases[] = {
      {"begi", 2, 2, "", "", 1000},     {"endb", 2, 2, "", "", 1240},    {"ENDB ", 2, 2, "已审核", "", 1200},
      {"endb", 2, 2, "未审核", "", 40}, {"debi", 2, 2, "全部", "", 540}, {"debi", 2, 2, "", "销售发票", 500},
      {"debi", 2, 2, "", "应收单", 40}, {"cred", 1, 2, "", "", 300},     {"cred", 1, 2, "", "收款单", 300},
      {"cred", 1, 2, "", "预收单", 0},  {"ytdd", 1, 2, "", "", 1540},    {"ytdc", 1, 2, "", "", 300},
  };
  for (const Case& c : cases) {
    auto prop = question(c.data_type, c.start, c.end);
    prop->set("Status", c.status);
    prop->set("BillType", c.bill_type);
    EXPECT_EQ(figure(*prop).to_currency(), amount(c.expected)) << c.data_type << " " << c.status << " " << c.bill_type;
  }
  // The payable side sees only P1, so its closing balance in period 1 is 60.
  auto payable = question("endb", 1, 1);
  payable->set("ARP", false);
  EXPECT_EQ(figure(*payable, false).to_currency(), amount(60));
}

TEST_F(ReportDataTest, NumbersNarrowAsTextAndPeriodsComeFromTheModule) {
  // Year 0 and period 0 ask for the current period. Customer 01.001 then closes period 1 at I1's
  // 1000, with X1 excluded.
  auto prop = question("endb", 0, 0);
  prop->set("Year", 0);
  prop->set("CustomerNumber", "01.001");
  // The current period (2024/1) is filled in and written back.
  EXPECT_EQ(figure(*prop).to_currency(), amount(1000));
  EXPECT_EQ(prop->get("Year").to_long(), 2024);
  EXPECT_EQ(prop->get("EndPeriod").to_long(), 1);

  // The apostrophe is taken as part of the number: no customer matches, so the answer is 0 rather
  // than an error.
  auto quoted = question("endb", 2, 2);
  quoted->set("CustomerNumber", "01'");
  EXPECT_EQ(figure(*quoted).to_currency(), amount(0));
}

TEST_F(ReportDataTest, InvalidQuestionRaisesInsteadOfAnsweringTheUnfilteredFigure) {
  // An unknown bill type, status or data type each raises an AutomationError; none of them falls
  // back to the figure without that filter.
  for (const auto& [key, value] : {std::pair{"BillType", "foo"}, {"Status", "bar"}, {"DataType", "baz"}}) {
    auto prop = question("endb", 2, 2);
    prop->set(key, value);
    EXPECT_THROW(figure(*prop), AutomationError) << key;
  }
  auto prop = question("endb", 2, 2);
  // Year must be a number; text that is not one raises as well.
  prop->set("Year", "2024 or 1=1");
  EXPECT_THROW(figure(*prop), AutomationError);
}

TEST_F(ReportDataTest, LocalFiguresAddAdjustmentsDocumentCurrencyFiguresDoNot) {
  // U1 is in currency 2 with 700 local and 100 in the document currency; the adjustment row adds 5
  // to its local figure.
  const int32_t id = books_.document({.type = doc_kind::kSalesInvoice,
                                      .number = "U1",
                                      .period = 1,
                                      .customer = 12,
                                      .currency = 2,
                                      .amount = money(700, 100)});
  run("insert into t_rp_adjustRate (FContactID, FAdjustAmount, FRP, FCustomer, FCurrencyID, FItemClassID, FDC, FYear, "
      "FPeriod, FStatus) values (" +
      frame::sql_int(id) + ", 5, 1, 12, 2, 1, 1, 2024, 1, 1)");
  auto prop = question("endb", 2, 2);
  prop->set("CustomerNumber", "01.002");
  // Customer 12 in local figures: B1's 40 + U1's 700 + the adjustment of 5 = 745.
  EXPECT_EQ(figure(*prop).to_currency(), amount(745));
  prop->set("CurrencyNumber", "USD");
  // With a currency number the answer is U1's document-currency 100 alone; B1 and the local
  // adjustment drop out.
  EXPECT_EQ(figure(*prop).to_currency(), amount(100));
}

TEST_F(ReportDataTest, BatchAnswersValidRowsAndMarksTheOthers) {
  // Each batch row is a vector whose single cell holds a question dictionary.
  auto rows = Vector::create();
  auto add_row = [&](const std::shared_ptr<Dictionary>& q) {
    auto cells = Vector::create();
    cells->add(Variant(q));
    rows->add(Variant(cells));
  };
  add_row(question("endb", 2, 2));
  auto bad = question("endb", 2, 2);
  bad->set("BillType", "foo");
  add_row(bad);
  add_row(question("debi", 2, 2));
  // Year 0 asks for the module's current year, as in the single question.
  auto current_year = question("endb", 2, 2);
  current_year->set("Year", 0);
  add_row(current_year);

  const Variant answered = GetDataForReport2(state_, descriptor(), Variant(rows));
  // Rows of the answer are addressed from 1, and the helper's column c is item c + 1 of an
  // answered row. Column 1 holds the figure or an error text. Column 2 holds a code: 0 for an
  // answered row and 1000 for the invalid bill type.
  auto cell = [&](std::size_t row, std::size_t column) {
    return answered.to_vector()->item(row).to_vector()->item(column + 1);
  };
  EXPECT_EQ(cell(1, 1).to_currency(), amount(1240));
  EXPECT_EQ(cell(1, 2).to_long(), 0);
  EXPECT_EQ(cell(2, 1).to_string(), "#请选者正确的单据类型");
  EXPECT_EQ(cell(2, 2).to_long(), 1000);
  EXPECT_EQ(cell(3, 1).to_currency(), amount(540));
  EXPECT_EQ(cell(3, 2).to_long(), 0);
  EXPECT_EQ(cell(4, 1).to_currency(), amount(1240));
  EXPECT_EQ(cell(4, 2).to_long(), 0);
  // As with a single question, the current year is written back into that row's dictionary.
  EXPECT_EQ(current_year->get("Year").to_long(), 2024);
}

}  // namespace
}  // namespace qomar::analysis
