#include "contracts/subsidiary/subsidiary_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/subsidiary/result.h"
#include "platform/automation_error.h"
#include "tests/support/report_test.h"

namespace qomar::contracts {

inline std::ostream& operator<<(std::ostream& os, const ContractSubLdgRow& row) {
  contract_sub_ldg_columns().print(os, row);
  return os;
}

namespace {

using testing::money;

class ContractSubsidiaryLedgerTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    item(11, 1, "01", "O'Neil");
    run("insert into t_rp_BillType(FID,FName) values(1000002,'VAT invoice')");
  }

  // A sale invoice of one line, referenced by the contact movements.
  void invoice(int32_t id, int32_t period, int64_t amount) {
    const std::string date = "'2024-0" + std::to_string(period) + "-10'";
    run("insert into ICSale(FInterID,FBillNo,FDate,FFincDate,FYear,FPeriod,FClassTypeID,FCustID,FDeptID,FEmpID,"
        "FCurrencyID,FSaleStyle,FArApStatus,FCancellation,FSubSystemID,FCompactNo) values(" +
        std::to_string(id) + ",'INV" + std::to_string(id) + "'," + date + "," + date + ",2024," +
        std::to_string(period) + ",1000002,11,0,0,1,0,1,0,0,'C1')");
    run("insert into ICSaleEntry(FInterID,FEntryID,FAmount,FAmountIncludeTax,FStdAmount,FStdAmountIncludeTax) values(" +
        std::to_string(id) + ",1,0," + std::to_string(amount) + ",0," + std::to_string(amount) + ")");
    books_.document({.type = 3, .period = period, .customer = 11, .amount = money(amount, amount), .invoice_id = id});
  }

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

  std::vector<ContractSubLdgRow> ledger(const Dictionary& prop) {
    auto rs = GetSubLdg(state_, descriptor(), true, prop);
    return contract_sub_ldg_columns().read(*rs);
  }
};

ContractSubLdgRow summary_row(const std::string& caption, int32_t sum_sort, int32_t period, int64_t due,
                              int64_t balance, int32_t row_num) {
  ContractSubLdgRow r;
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

TEST_F(ContractSubsidiaryLedgerTest, InvoicesOpenWithEarlierDocumentsAndInitialDataAndRunTheBalance) {
  invoice(1, 1, 100);  // before the start: in the opening
  invoice(2, 2, 200);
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

  EXPECT_EQ(ledger(*options(0)), (std::vector<ContractSubLdgRow>{
                                     summary_row("期初余额", 100, 0, 0, 110, 2),
                                     document,
                                     summary_row("本期合计", 101, 2, 200, 0, 4),
                                     summary_row("本年累计", 103, 2, 200, 0, 5),
                                 }));
}

TEST_F(ContractSubsidiaryLedgerTest, HideOptionsEmptyALedgerWithoutDocumentsOrBalance) {
  invoice(1, 1, 100);
  auto prop = options(0);
  EXPECT_EQ(ledger(*prop).size(), 1u);  // the opening row alone
  prop->set("chkHideOccZero", Variant(true));
  EXPECT_TRUE(ledger(*prop).empty());
}

TEST_F(ContractSubsidiaryLedgerTest, UnknownBillTypeIsRejectedBeforeAnySql) {
  EXPECT_THROW(ledger(*options(7)), AutomationError);
  EXPECT_THROW(ledger(*options(-1)), AutomationError);
}

TEST_F(ContractSubsidiaryLedgerTest, DocumentDatesFromDecemberIntoTheNextYear) {
  run("insert into t_PeriodDate(FYear,FPeriod,FStartDate,FEndDate) values(2025,1,'2025-01-01','2025-01-31')");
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
    books_.document({.type = 3,
                     .period = 12,
                     .customer = 11,
                     .amount = money(int64_t{id} * 100, int64_t{id} * 100),
                     .invoice_id = id});
  }
  auto prop = Dictionary::create();
  prop->set("optDate", Variant(true));
  prop->set("DateFrom", Variant(std::string("2024-12-05")));
  prop->set("DateTo", Variant(std::string("2025-01-20")));
  prop->set("FItemClassID", Variant(int32_t{1}));
  prop->set("sItemNoStart", Variant(std::string("01")));
  prop->set("sItemNoEnd", Variant(std::string("01")));
  std::vector<std::string> rows;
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
