// The company-contact reports: contracts against the invoiced and received
// amounts of the register, and contract lines against invoiced and settled
// quantities.
#include <gtest/gtest.h>

#include <vector>

#include "contracts/company_contact/company_contact.h"
#include "contracts/company_contact/result.h"
#include "platform/automation_error.h"
#include "schema/vocabulary.h"
#include "tests/contracts/contract_fixture.h"
#include "tests/support/test_values.h"

namespace qomar::contracts {

namespace doc_kind = qomar::schema::doc_kind;

// Prints a row through its column table, so gtest can show row contents when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const CompContactRow& row) {
  comp_contact_columns().print(os, row);
  return os;
}
inline std::ostream& operator<<(std::ostream& os, const CompContactQuantityRow& row) {
  comp_contact_quantity_columns().print(os, row);
  return os;
}

namespace {

using qomar::testing::amount;

// Seeds the contract type 601 name and two contracts: C1 for customer 11 with total 1000, and C2
// for customer 12 with total 500.
class CompContactTest : public testing::GoodsTest {
 protected:
  void SetUp() override {
    testing::GoodsTest::SetUp();
    run("insert into t_RP_SystemEnum (FItemID, FName) values (601, N'销售合同')");
    contract(1, "C1", "Supply deal", 11, 1000);
    contract(2, "C2", "Service deal", 12, 500);
  }

  void contract(int32_t id, const std::string& number, const std::string& name, int32_t customer, int64_t total,
                int32_t department = 0) {
    // Every contract is inserted with currency 1, exchange rate 1 and FRP=1. The number and name
    // go through sql_quote, so quotes in them stay literal text.
    run("insert into t_RPContract (FContractID, FContractNo, FContractName, FContractTypeID, FCustomer, FDepartment, "
        "FCurrencyID, FExchangeRate, FTotalAmountFor, FRP) values (" +
        frame::sql_int(id) + "," + frame::sql_quote(number) + "," + frame::sql_quote(name) + ",601," +
        frame::sql_int(customer) + "," + frame::sql_int(department) + ",1,1," + frame::sql_int(total) + ",1)");
  }

  std::vector<CompContactRow> amounts(const Dictionary& prop) {
    // Runs the amount report and turns its recordset into rows through the column table.
    return comp_contact_columns().read(*GetCompContact(state_, descriptor(), true, prop));
  }
  std::vector<CompContactQuantityRow> quantities(const Dictionary& prop) {
    return comp_contact_quantity_columns().read(*GetCompContactQuy(state_, descriptor(), true, prop));
  }
};

TEST_F(CompContactTest, ContractsAgainstInvoicedAndReceivedAmounts) {
  // Expected invoiced 610 is I1's 600 plus O1's 10, both second money figures. Received 250 comes
  // from R1.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I1",
                   .customer = 11,
                   .amount = money(4200, 600),
                   .contract_no = "C1"});
  books_.document({.type = doc_kind::kOtherReceivable,
                   .number = "O1",
                   .customer = 11,
                   .amount = money(70, 10),
                   .contract_no = "C1"});
  books_.document(
      {.type = doc_kind::kReceipt, .number = "R1", .customer = 11, .amount = money(1750, 250), .contract_no = "C1"});
  // Unaudited: counted only with FchkCheck.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I2",
                   .customer = 11,
                   .amount = money(350, 50),
                   .status = 0,
                   .contract_no = "C1"});
  // Another contact's document with the contract's number does not join.
  books_.document(
      {.type = doc_kind::kSalesInvoice, .number = "I3", .customer = 12, .amount = money(7, 7), .contract_no = "C1"});

  // By default the unaudited I2 and the customer-12 document I3 are both left out, giving 610.
  auto prop = options();
  prop->set("SortKey", "Number");
  const std::vector<CompContactRow> expected = {
      {"01.001", "Acme", "Supply deal", "C1", "人民币", amount(1000), amount(610), amount(250)},
      {"01.002", "Beta", "Service deal", "C2", "人民币", amount(500), std::nullopt, std::nullopt},
  };
  EXPECT_EQ(amounts(*prop), expected);

  // With FchkCheck the unaudited I2 adds its 50, giving 610 + 50 = 660. The number range keeps
  // only C1.
  prop->set("FchkCheck", true);
  prop->set("FContractNoFrom", "C1");
  prop->set("FContractNoTo", "C1");
  EXPECT_EQ(amounts(*prop),
            (std::vector<CompContactRow>{
                {"01.001", "Acme", "Supply deal", "C1", "人民币", amount(1000), amount(660), amount(250)},
            }));
}

// An unknown key fails (tests/hostile/choice_options_test.cpp).
TEST_F(CompContactTest, SortByNameDescendingAndAnEmptyKeyGivesNoOrder) {
  auto prop = options();
  prop->set("SortKey", "Name");
  prop->set("SortOrder", "Down");
  // The Down order by name puts Beta before Acme.
  std::vector<CompContactRow> rows = amounts(*prop);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Beta");
  EXPECT_EQ(rows[1].name, "Acme");

  prop->set("SortKey", "");
  // With an empty key the row order is not fixed, so only the count is checked.
  EXPECT_EQ(amounts(*prop).size(), 2u);
}

TEST_F(CompContactTest, FiltersTakeQuotesAsTextAndIdsAsNumbers) {
  // Contract 3 has quotes in its number and name, and department 31.
  contract(3, "C'3", "O'Neil deal", 11, 300, 31);
  auto prop = options();
  prop->set("FContractName", "O'Neil deal");
  // The department id is given as text and still matches the number 31.
  prop->set("DepartmentID", "31");
  EXPECT_EQ(amounts(*prop),
            (std::vector<CompContactRow>{
                {"01.001", "Acme", "O'Neil deal", "C'3", "人民币", amount(300), std::nullopt, std::nullopt},
            }));
  // Text that is not a number makes both reports raise instead of running the query.
  prop->set("DepartmentID", "3 or 1=1");
  EXPECT_THROW(GetCompContact(state_, descriptor(), true, *prop), AutomationError);
  EXPECT_THROW(GetCompContactQuy(state_, descriptor(), true, *prop), AutomationError);
}

TEST_F(CompContactTest, QuantitiesOfALineSettledTwiceCountOnce) {
  product(701, "P-1", "Widget");
  // The expected total 120 is the line's quantity 10 times the 12 given for unit 2.
  unit(2, "box", "12");
  run("insert into t_RPContractEntry (FEntryID, FContractID, FIndex, FProductID, FUnitID, FQuantity) "
      "values (1, 1, 1, 701, 2, 10)");
  run("insert into ICSale (FInterID, FBillNo, FDate, FCustID, FCompactNo, FArApStatus) "
      "values (81, 'S81', '2024-02-10', 11, 'C1', 1)");
  run("insert into ICSaleEntry (FInterID, FEntryID, FItemID, FUnitID, FQty) values (81, 1, 701, 1, 10)");
  // Two check entries of 4 and 6 on the same invoice line add up to settled 10, but the line must
  // still appear only once.
  run("insert into t_rp_checkentry (FInvoiceID, FEntryID, FType, FCheckQuantity) values (81, 1, 3, 4)");
  run("insert into t_rp_checkentry (FInvoiceID, FEntryID, FType, FCheckQuantity) values (81, 1, 3, 6)");
  // An unaudited invoice counts only with FchkCheck.
  run("insert into ICSale (FInterID, FBillNo, FDate, FCustID, FCompactNo, FArApStatus) "
      "values (82, 'S82', '2024-02-11', 11, 'C1', 0)");
  run("insert into ICSaleEntry (FInterID, FEntryID, FItemID, FUnitID, FQty) values (82, 1, 701, 1, 3)");

  CompContactQuantityRow row{.type_name = "销售合同",
                             .number = "01.001",
                             .name = "Acme",
                             .contract_name = "Supply deal",
                             .contract_no = "C1",
                             .date = day("2024-02-10"),
                             .currency_name = "人民币",
                             .total = 120,
                             .product_name = "Widget",
                             .model = "M-P-1",
                             .invoiced = 10,
                             .settled = 10,
                             .bill_no = "S81"};
  auto prop = options();
  // The upper customer number bound keeps only contact 01.001.
  prop->set("CustomerNumberTo", "01.001");
  EXPECT_EQ(quantities(*prop), std::vector<CompContactQuantityRow>{row});

  prop->set("FchkCheck", true);
  CompContactQuantityRow unaudited = row;
  unaudited.date = day("2024-02-11");
  unaudited.invoiced = 3;
  // S82 has no check entries, so its settled quantity is 0.
  unaudited.settled = 0;
  unaudited.bill_no = "S82";
  const std::vector<CompContactQuantityRow> rows = quantities(*prop);
  ASSERT_EQ(rows.size(), 2u);
  // The report fixes no order between the two invoices, so either order is accepted.
  EXPECT_TRUE((rows[0] == row && rows[1] == unaudited) || (rows[0] == unaudited && rows[1] == row));
}

TEST_F(CompContactTest, ContractLineWithoutInvoicesIsListedOnce) {
  product(701, "P-1", "Widget");
  run("insert into t_RPContractEntry (FEntryID, FContractID, FIndex, FProductID, FUnitID, FQuantity) "
      "values (1, 2, 1, 701, 1, 5)");
  // Without an invoice the date, invoiced, settled and bill number keep their default values, and
  // total 5 is the line quantity.
  const std::vector<CompContactQuantityRow> expected = {{.type_name = "销售合同",
                                                         .number = "01.002",
                                                         .name = "Beta",
                                                         .contract_name = "Service deal",
                                                         .contract_no = "C2",
                                                         .currency_name = "人民币",
                                                         .total = 5,
                                                         .product_name = "Widget",
                                                         .model = "M-P-1"}};
  // A single expected row means the line is not repeated when there is no invoice to join.
  EXPECT_EQ(quantities(*options()), expected);
}

}  // namespace
}  // namespace qomar::contracts
