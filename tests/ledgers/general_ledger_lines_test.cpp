// Ledger lines other than contacts (departments, employees) and group mode,
// in which a branch's rows go into the group's table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/caption.h"
#include "platform/connection_object.h"
#include "schema/vocabulary.h"
#include "tests/ledgers/general_ledger_fixture.h"

namespace qomar::ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

class GeneralLedgerLinesTest : public GeneralLedgerTest {
 protected:
  void SetUp() override {
    GeneralLedgerTest::SetUp();
    item(11, 1, "01.001", "Acme");
    item(12, 1, "01.002", "Bolt");
    sales_ = item(31, 2, "D1", "Sales");
    service_ = item(32, 2, "D2", "Service");
    clerk_ = item(41, 3, "E1", "Clerk");
    // The four period-1 balances are: contact 11 in department 31 with employee 41 (10/1), contact
    // 12 in 31 (20/2), contact 11 in 32 with 41 (5/5), and contact 12 with neither (7/7). Contact
    // 11 thus sums to 15/6, contact 12 to 27/9, and all to 42/15.
    balance(
        {.customer = 11, .period = 1, .debit = mp(10, 1), .ytd_debit = mp(10, 1), .department = 31, .employee = 41});
    balance({.customer = 12, .period = 1, .debit = mp(20, 2), .ytd_debit = mp(20, 2), .department = 31});
    balance({.customer = 11, .period = 1, .debit = mp(5, 5), .ytd_debit = mp(5, 5), .department = 32, .employee = 41});
    balance({.customer = 12, .period = 1, .debit = mp(7, 7), .ytd_debit = mp(7, 7)});
  }

  Line sales_, service_, clerk_;
};

TEST_F(GeneralLedgerLinesTest, DepartmentLinesSumTheirContactsAndKeepTheLineWithoutDepartment) {
  auto prop = options(2024, 1, 2024, 1);
  prop->set("GroupOption", "Department");
  std::vector<LedgerRow> expected;
  // The line without department (id 0, no number or name) comes first and holds contact 12's 7/7;
  // Sales adds 10/1 and 20/2 to 30/3.
  append(expected, triple({0, "", ""}, 2024, 1, {}, mp(7, 7), {}, mp(7, 7), mp(7, 7), {}));
  append(expected, triple(sales_, 2024, 1, {}, mp(30, 3), {}, mp(30, 3), mp(30, 3), {}));
  append(expected, triple(service_, 2024, 1, {}, mp(5, 5), {}, mp(5, 5), mp(5, 5), {}));
  append(expected, total_triple(2024, 1, "合计", {}, mp(42, 15), {}, mp(42, 15), mp(42, 15), {}));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerLinesTest, EmployeeLinesSumTheirContacts) {
  auto prop = options(2024, 1, 2024, 1);
  prop->set("GroupOption", "Employee");
  std::vector<LedgerRow> expected;
  // No employee gives 20/2 + 7/7 = 27/9 and Clerk gives 10/1 + 5/5 = 15/6; no total rows are
  // expected in employee mode.
  append(expected, triple({0, "", ""}, 2024, 1, {}, mp(27, 9), {}, mp(27, 9), mp(27, 9), {}));
  append(expected, triple(clerk_, 2024, 1, {}, mp(15, 6), {}, mp(15, 6), mp(15, 6), {}));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerLinesTest, DepartmentAndEmployeeBoundsSelectTheirRows) {
  auto prop = options(2024, 1, 2024, 1);
  // Department D1 keeps only department 31's balances, listed by contact.
  prop->set("DepartmentNumber", "D1");
  std::vector<LedgerRow> expected;
  append(expected, triple({11, "01.001", "Acme"}, 2024, 1, {}, mp(10, 1), {}, mp(10, 1), mp(10, 1), {}));
  append(expected, triple({12, "01.002", "Bolt"}, 2024, 1, {}, mp(20, 2), {}, mp(20, 2), mp(20, 2), {}));
  append(expected, total_triple(2024, 1, "合计", {}, mp(30, 3), {}, mp(30, 3), mp(30, 3), {}));
  EXPECT_EQ(ledger(true, *prop), expected);

  auto by_employee = options(2024, 1, 2024, 1);
  // Employee 41 with departments from D2 up leaves contact 11's 5/5 in department 32, and no total
  // rows are expected.
  by_employee->set("EmployeeID", 41);
  by_employee->set("DepartmentNumberFrom", "D2");
  EXPECT_EQ(ledger(true, *by_employee),
            triple({11, "01.001", "Acme"}, 2024, 1, {}, mp(5, 5), {}, mp(5, 5), mp(5, 5), {}));

  auto quoted = options(2024, 1, 2024, 1);
  // Bounds containing quotes match no department or employee, so the result is empty.
  quoted->set("DepartmentNumber", "D'1");
  quoted->set("EmployeeNumber", "E'1");
  EXPECT_EQ(ledger(true, *quoted), std::vector<LedgerRow>{});
}

TEST_F(GeneralLedgerLinesTest, DepartmentKnownOnlyThroughALaterDocumentOpensWithItsOwnBalance) {
  const Line stores = item(33, 2, "D3", "Stores");
  // Opening the books in 2023 lets the 2023.12 balance supply the opening of 2024.
  set_arp("FARUseYear", "2023");
  balance({.customer = 12, .year = 2023, .period = 12, .begin = mp(70, 7), .department = 33});
  document({.customer = 12, .type = doc_kind::kSalesInvoice, .period = 5, .amount = mp(11, 1), .department = 33});
  auto prop = options(2024, 1, 2024, 6);
  prop->set("GroupOption", "Department");
  prop->set("DepartmentID", 33);
  std::vector<LedgerRow> expected;
  // Periods 1 to 4 have no Stores rows; period 5 opens with the carried 70/7, adds the document's
  // 11/1 and closes at 81/8, and period 6 carries 81/8.
  append(expected, triple(stores, 2024, 5, mp(70, 7), mp(11, 1), {}, mp(81, 8), mp(11, 1), {}));
  append(expected, quiet_triple(stores, 2024, 6, mp(81, 8), mp(11, 1), {}));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerLinesTest, ByManagerSelectsContactsThroughTheirResponsibleDepartment) {
  // Contact 11's responsible department is 31, contact 12's is 32.
  run("insert into t_Organization(FItemID,FDepartment,FEmployee) values(11,31,0)");
  run("insert into t_Organization(FItemID,FDepartment,FEmployee) values(12,32,0)");
  auto prop = options(2024, 1, 2024, 1);
  prop->set("bQueryByManager", true);
  prop->set("DepartmentID", 31);
  // Contact 11 is chosen through its responsible department, and all its balances count, including
  // the 5/5 booked in department 32, giving 15/6.
  EXPECT_EQ(ledger(true, *prop), triple({11, "01.001", "Acme"}, 2024, 1, {}, mp(15, 6), {}, mp(15, 6), mp(15, 6), {}));
}

TEST_F(GeneralLedgerLinesTest, RegionAndTradeAreLowerBoundsOfTheContactsCompanyInfo) {
  run("insert into t_SubMessage(FInterID,FID,FName,FTypeID) values(1,'R1','North',1)");
  run("insert into t_SubMessage(FInterID,FID,FName,FTypeID) values(2,'R2','East',1)");
  run("insert into t_SubMessage(FInterID,FID,FName,FTypeID) values(3,'T1','Retail',2)");
  run("insert into t_Organization(FItemID,FRegionID,FTrade) values(11,1,3)");
  run("insert into t_Organization(FItemID,FRegionID,FTrade) values(12,2,3)");
  auto prop = options(2024, 1, 2024, 1);
  // The region bound is compared with region names: North is at or above M but East is not, so
  // only contact 11 remains; Retail is above O'Neill for both, and the quote must pass through the
  // query.
  prop->set("Region", "M");
  prop->set("Trade", "O'Neill");
  EXPECT_EQ(ledger(true, *prop), triple({11, "01.001", "Acme"}, 2024, 1, {}, mp(15, 6), {}, mp(15, 6), mp(15, 6), {}));
}

TEST_F(GeneralLedgerLinesTest, CaptionsFollowTheCallersLanguage) {
  auto prop = options(2024, 1, 2024, 1);
  // The upper contact bound 01.001 keeps only contact 11.
  prop->set("CustomerNumberTo", "01.001");
  const std::vector<LedgerRow> rows = rows_of(*GetGenLdg(state_, descriptor("en"), true, *prop));
  std::vector<LedgerRow> expected =
      triple({11, "01.001", "Acme"}, 2024, 1, {}, mp(15, 6), {}, mp(15, 6), mp(15, 6), {});
  // Expected explanations go through the same caption lookup, and the assert stops the test from
  // passing if the lookup leaves the Chinese text unchanged.
  for (LedgerRow& row : expected) row.explanation = frame::GetCaption(row.explanation, "en");
  ASSERT_NE(expected[0].explanation, "期初余额") << "no English caption for the opening row";
  EXPECT_EQ(rows, expected);
}

class GeneralLedgerGroupModeTest : public GeneralLedgerLinesTest {
 protected:
  void SetUp() override {
    GeneralLedgerLinesTest::SetUp();
    // A second connection to the same database, handed to the ledger as cnn; the group table is
    // created on it and read back through it.
    group_cn_ = db_.connect();
    group_cn_->execute(
        " create table tmpArGroupGenLdg( FSonCompany varchar(255) not null default(''), FLngYear int, "
        "FLngPeriod int, FCustomer int,  FPeriod varchar(7), FNumber varchar(255), FName varchar(80), "
        "FExplanation varchar(255), FMustRPAmount money, FMustRPAmountFor money, FRPAmount money, "
        "FRPAmountFor money, FEndBalance money, FEndBalanceFor money ) ");
  }

  std::shared_ptr<Dictionary> group_options(int32_t item_class) {
    auto prop = options(2024, 1, 2024, 1);
    // Group mode, with the branch name that fills son_company on every written row.
    prop->set("bGetGroupLdg", true);
    prop->set_object("cnn", ConnectionObject::create(group_cn_));
    prop->set("SonCompanyName", "Branch A");
    prop->set("FItemClassID", item_class);
    return prop;
  }

  std::vector<LedgerRow> group_table() {
    for (auto& result : group_cn_->execute("select * from tmpArGroupGenLdg")) {
      // Returns the first rowset among the select's results; with none, the vector is empty.
      if (result.is_rowset) return rows_of(*Recordset::from_rowset(result.rowset));
    }
    return {};
  }

  std::shared_ptr<db::Connection> group_cn_;
};

TEST_F(GeneralLedgerGroupModeTest, BranchRowsAndTotalsGoIntoTheGroupTableWithTheBranchName) {
  auto prop = group_options(1);
  // In group mode the call returns no recordset; its rows, totals included, go into the group
  // table.
  EXPECT_EQ(ledger_recordset(true, *prop), nullptr);
  std::vector<LedgerRow> expected;
  append(expected, triple({11, "01.001", "Acme"}, 2024, 1, {}, mp(15, 6), {}, mp(15, 6), mp(15, 6), {}));
  append(expected, triple({12, "01.002", "Bolt"}, 2024, 1, {}, mp(27, 9), {}, mp(27, 9), mp(27, 9), {}));
  append(expected, total_triple(2024, 1, "合计", {}, mp(42, 15), {}, mp(42, 15), mp(42, 15), {}));
  for (LedgerRow& row : expected) row.son_company = "Branch A";
  EXPECT_EQ(group_table(), expected);
}

TEST_F(GeneralLedgerGroupModeTest, ItemClassTenListsEveryContactWithoutTotals) {
  auto prop = group_options(10);
  EXPECT_EQ(ledger_recordset(true, *prop), nullptr);
  std::vector<LedgerRow> expected;
  // Item class 10 writes every contact with the branch name and no total rows.
  append(expected, triple({11, "01.001", "Acme"}, 2024, 1, {}, mp(15, 6), {}, mp(15, 6), mp(15, 6), {}, "Branch A"));
  append(expected, triple({12, "01.002", "Bolt"}, 2024, 1, {}, mp(27, 9), {}, mp(27, 9), mp(27, 9), {}, "Branch A"));
  EXPECT_EQ(group_table(), expected);
}

}  // namespace
}  // namespace qomar::ledgers
