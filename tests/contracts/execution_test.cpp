/*
 * Checks the contract execution reports: the detail by phase, the per-contract sum with shares,
 * and the per-line report of quantities and amounts. The fixture builds contract C1 with two lines
 * and one receivable bill against them, and contract C2 with nothing executed. Each test fills an
 * options dictionary and runs one report. It then reads the rows through that report's column
 * table and compares them whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/execution/detail.h"
#include "contracts/execution/detail_result.h"
#include "contracts/execution/lines.h"
#include "contracts/execution/sum.h"
#include "platform/automation_error.h"
#include "tests/support/report_test.h"
#include "tests/support/test_values.h"

namespace qomar::contracts {

// Column-table printers for failure messages.
inline std::ostream& operator<<(std::ostream& os, const ExeDetailRow& row) {
  exe_detail_columns().print(os, row);
  return os;
}
inline std::ostream& operator<<(std::ostream& os, const ExeLineRow& row) {
  exe_line_columns().print(os, row);
  return os;
}
inline std::ostream& operator<<(std::ostream& os, const ExeSumRow& row) {
  exe_sum_columns().print(os, row);
  return os;
}

namespace {

using qomar::testing::amount;

// Contract C1 (total 200) has two lines of 100; one receivable bill has two
// equal lines of 100, one against each contract line. Contract C2 (total 0)
// has no documents.
class ContractExecutionTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    item(11, 1, "01", "O'Neil");
    run("insert into t_RP_SystemEnum(FItemID,FName) values(1,'Sales contract')");
    contract(1, "C1", "2024-01-05", 200, 5);
    contract(2, "C2", "2024-01-06", 0, 6);
    run("insert into t_RPContractEntry(FEntryID,FContractID,FIndex,FAmountIncludeTaxFor) values(101,1,1,100)");
    run("insert into t_RPContractEntry(FEntryID,FContractID,FIndex,FAmountIncludeTaxFor) values(102,1,2,100)");
    run("insert into t_rp_arpbill(FBillID,FNumber,FDate,FRP,FClassTypeID,FCustomer,FCurrencyID,FExchangeRate,FYear,"
        "FPeriod,FStatus) values(5,'AR5','2024-02-10',1,1000020,11,1,1,2024,2,1)");
    for (int line = 1; line <= 2; ++line) {
      run("insert into t_rp_arpbillentry(FBillID,FEntryID,FEntryID_SRC,FAmount,FAmountFor,FCheckQty,FRemainQty,"
          "FContractNo) values(5," +
          std::to_string(line) + "," + std::to_string(100 + line) + ",100,100,0,0,'C1')");
    }
  }

  // task is stored in FTaskID, the value sTask later filters on; C1 gets total 200 and task 5, C2
  // total 0 and task 6.
  void contract(int id, const std::string& number, const std::string& date, int64_t total, int task) {
    run("insert into t_RPContract(FContractID,FContractNo,FContractName,FContractTypeID,FCustomer,FDepartment,"
        "FEmployee,FCurrencyID,FExchangeRate,FTotalAmountFor,FDate,FStatus,FIsInit,FRP,FTaskID) values(" +
        std::to_string(id) + ",'" + number + "','Supply',1,11,0,0,1,1," + std::to_string(total) + ",'" + date +
        "',1,0,1," + std::to_string(task) + ")");
  }

  // bTicket selects the invoicing phase, titled 开票 in the rows, and SumByNo adds per-contract
  // subtotals and a grand total.
  std::shared_ptr<Dictionary> detail_options() {
    auto prop = Dictionary::create();
    prop->set("bTicket", Variant(true));
    prop->set("SumByNo", Variant(true));
    return prop;
  }

  std::vector<ExeDetailRow> detail(const Dictionary& prop) {
    return exe_detail_columns().read(*GetContractExeDetail(state_, descriptor(), true, prop));
  }
};

// Columns of a contract's row in the invoicing phase; type_id 3 marks document and contract rows
// in these expectations.
ExeDetailRow contract_row(const std::string& no, const std::string& date, int64_t total) {
  ExeDetailRow r;
  r.number = "01";
  r.name = "O'Neil";
  r.contract_type = "Sales contract";
  r.contract_name = "Supply";
  r.contract_no = no;
  r.currency_name = "人民币";
  r.total = amount(total);
  r.amount_decimal = 2;
  r.phase_name = "开票";
  r.date = Date::parse(date);
  r.type_id = 3;
  return r;
}

// A per-contract subtotal: 小计 in the department column and zero phase amounts except invoicing.
// Open invoiced is total - invoiced and open received is the whole total, so C1 gives 200 - 200 =
// 0 and 200.
ExeDetailRow subtotal_row(const std::string& no, const std::string& date, int64_t total, int64_t invoiced) {
  ExeDetailRow r = contract_row(no, date, total);
  r.dept_name = "小计";
  r.emp_no = "";
  r.emp_name = "";
  r.currency_name = "";
  r.phase_name = "";
  r.bill_number = "";
  for (std::optional<Currency>* phase_amount :
       {&r.ordered, &r.open_ordered, &r.delivered, &r.open_delivered, &r.received}) {
    *phase_amount = amount(0);
  }
  r.invoiced = amount(invoiced);
  r.open_invoiced = amount(total - invoiced);
  r.open_received = amount(total);
  r.type_id = 5;
  r.sum_sort = 101;
  return r;
}

TEST_F(ContractExecutionTest, DetailCountsEqualBillLinesAndListsContractsWithoutDocuments) {
  ExeDetailRow bill = contract_row("C1", "2024-01-05", 200);
  bill.bill_date = Date::from_ymd(2024, 2, 10);
  bill.bill_number = "AR5";
  // Both equal bill lines count: 100 + 100 gives one bill row invoiced 200.
  bill.invoiced = amount(200);
  // C2 has no documents yet is listed, with an empty explanation.
  ExeDetailRow empty = contract_row("C2", "2024-01-06", 0);
  empty.explanation = "";
  // The grand total (合计) sums all contracts: total 200, invoiced 200, open received 200. It names
  // no party or date, and its sort and sum type differ from a subtotal's.
  ExeDetailRow total = subtotal_row("合计", "2024-01-01", 200, 200);
  for (std::optional<std::string>* text : {&total.number, &total.name, &total.contract_type, &total.contract_name}) {
    *text = "";
  }
  total.dept_name.reset();
  total.emp_no.reset();
  total.emp_name.reset();
  total.date.reset();
  total.sum_type_id = 1;
  total.sum_sort = 100;
  EXPECT_EQ(detail(*detail_options()), (std::vector<ExeDetailRow>{
                                           bill,
                                           subtotal_row("C1", "2024-01-05", 200, 200),
                                           empty,
                                           subtotal_row("C2", "2024-01-06", 0, 0),
                                           total,
                                       }));
}

TEST_F(ContractExecutionTest, TaskMustBeAWholeNumberAndSelectsItsContracts) {
  auto prop = detail_options();
  prop->set("SumByNo", Variant(false));
  // sTask is text holding a whole number; 6 selects C2 alone, and without SumByNo there is no
  // subtotal or total row.
  prop->set("sTask", Variant(std::string("6")));
  const std::vector<ExeDetailRow> rows = detail(*prop);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].contract_no, "C2");
  prop->set("sTask", Variant(std::string("6 or 1=1")));
  // Text that is not a whole number is refused, not passed on.
  EXPECT_THROW(detail(*prop), AutomationError);
}

TEST_F(ContractExecutionTest, DetailWithoutAPhaseIsRejected) {
  auto prop = Dictionary::create();
  // No phase option set, so the report refuses to run.
  EXPECT_THROW(detail(*prop), AutomationError);
}

TEST_F(ContractExecutionTest, SumGivesSharesOnlyForContractsWithATotal) {
  auto prop = Dictionary::create();
  prop->set("SortKey", Variant(std::string("Contract")));
  auto row = [](const std::string& no, const std::string& date, int64_t total) {
    ExeSumRow r;
    r.number = "01";
    r.name = "O'Neil";
    r.contract_type = "Sales contract";
    r.contract_name = "Supply";
    r.contract_no = no;
    r.date = Date::parse(date);
    r.currency_name = "人民币";
    r.total = amount(total);
    r.amount_decimal = 2;
    r.open_invoiced = amount(total);
    r.open_received = amount(total);
    return r;
  };
  // Shares are fractions of the contract total: C1's 200 invoiced of 200 gives 1.0 with 0.0 open;
  // nothing received gives 0.0 with 1.0 open.
  ExeSumRow c1 = row("C1", "2024-01-05", 200);
  c1.invoiced = amount(200);
  c1.invoiced_share = 1.0;
  c1.open_invoiced = amount(0);
  c1.open_invoiced_share = 0.0;
  c1.received_share = 0.0;
  c1.open_received_share = 1.0;
  // C2's total is 0, so its shares stay unset.
  ExeSumRow c2 = row("C2", "2024-01-06", 0);
  // The total row carries amounts but no shares.
  ExeSumRow total = row("合计", "2024-01-01", 200);
  total.number = "";
  total.name = "";
  total.contract_type = "";
  total.contract_name = "";
  total.date.reset();
  total.currency_name = "";
  total.invoiced = amount(200);
  total.open_invoiced = amount(0);
  total.type_id = 1;
  total.sum_sort = 101;
  EXPECT_EQ(exe_sum_columns().read(*GetContractExeSum(state_, descriptor(), true, *prop)),
            (std::vector<ExeSumRow>{c1, c2, total}));
}

TEST_F(ContractExecutionTest, LineReportGivesQuantitiesAndAmountsPerContractLine) {
  run("insert into t_ICItem(FItemID,FNumber,FName,FModel,FQtyDecimal) values(7,'P7','Bolt','M8',0)");
  run("insert into t_MeasureUnit(FMeasureUnitID,FName,FUnitGroupID,FCoefficient,FStandard) values(3,'pcs',1,1,1)");
  // Every contract line gets product 7, unit pcs and a base quantity of 10, and every bill line
  // gets item 7.
  run("update t_RPContractEntry set FProductID=7,FUnitID=3,FQuantity_Base=10");
  run("update t_rp_arpbillentry set FItemID=7");
  run("insert into ICSale(FInterID,FBillNo,FDate,FYear,FPeriod,FTranType,FClassTypeID,FCustID,FCurrencyID,"
      "FExchangeRate,FArApStatus,FCancellation) values(9,'INV9','2024-03-01',2024,3,80,1000002,11,1,1,1,0)");
  run("insert into ICSaleEntry(FInterID,FEntryID,FItemID,FQty,FAmount,FTaxAmount,FStdAmount,FStdTaxAmount,"
      "FContractEntryID) values(9,1,7,4,30,10,30,10,101)");
  auto prop = Dictionary::create();
  prop->set("bTicket", Variant(true));
  prop->set("SumByNo", Variant(true));
  prop->set("sContractNoStart", Variant(std::string("C1")));
  prop->set("sContractNoEnd", Variant(std::string("C1")));
  std::vector<std::string> rows;
  for (const ExeLineRow& r : exe_line_columns().read(*GetContractReport(state_, descriptor(), true, *prop))) {
    // This amount shadows qomar::testing::amount within the loop; null columns print as null, and
    // quantities are cut to whole numbers.
    auto amount = [](const std::optional<Currency>& c) { return c ? c->to_string() : std::string("null"); };
    auto qty = [](const std::optional<double>& q) {
      return q ? std::to_string(static_cast<int64_t>(*q)) : std::string("null");
    };
    rows.push_back(r.line.value_or("null") + " " + r.bill_number.value_or("null") + " " + qty(r.invoiced_quantity) +
                   " " + amount(r.invoiced) + " " + qty(r.open_invoiced_quantity) + " " + amount(r.open_invoiced) +
                   " " + std::to_string(r.type_id));
  }
  // Line 1: the invoice line (4 of 10, 40 with tax) from the invoice and the
  // bill; line 2: the bill line alone.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "1 AR5 0 100 null null 3",
                      "1 INV9 4 40 null null 3",
                      "1  4 140 6 -40 5",
                      "2 AR5 0 100 null null 3",
                      "2  0 100 10 0 5",
                  }));
}

}  // namespace
}  // namespace qomar::contracts
