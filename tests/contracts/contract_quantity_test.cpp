// The quantity screen of the contracts: documents per contract line in the
// line's unit, lines without documents, and settlements attributed to the
// line their invoice line comes from.
#include <gtest/gtest.h>

#include <vector>

#include "contracts/execution/screen_quantity.h"
#include "tests/contracts/contract_fixture.h"
#include "tests/support/test_values.h"

namespace qomar::contracts {

// Prints a row through its column table when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const ScreenQuantityRow& row) {
  screen_quantity_columns().print(os, row);
  return os;
}

namespace {

using qomar::testing::amount;

class ContractQuantityTest : public ContractTest {
 protected:
  void SetUp() override {
    ContractTest::SetUp();
    unit(2, "box", "12");
    // C1 has two lines of the same product: L1 (10 boxes, 800) and L2 (5 pcs, 50).
    line(11, 1, 1, 2, 10, 800);
    line(12, 1, 2, 1, 5, 50);
    // An order drawn from L1 only: 24 pcs = 2 boxes.
    run("insert into SEOrder (FInterID, FBillNo, FDate, FContractID, FCustID, FCurrencyID, FExchangeRate, FStatus, "
        "FCancellation) values (101, 'SO1', '2024-01-05', 1, 11, 1, 1, 1, 0)");
    run("insert into SEOrderEntry (FInterID, FEntryID, FItemID, FQty, FFinalAmount, FSourceEntryID) "
        "values (101, 1, 701, 24, 160, 11)");
  }

  // detail fills both FEntryID and FDetailID; the second argument goes to FContractID, and
  // position goes to FIndex, which shows as the row's entry.
  void line(int32_t detail, int32_t index, int32_t position, int32_t unit_id, int64_t quantity, int64_t total) {
    run("insert into t_RPContractEntry (FEntryID, FDetailID, FContractID, FIndex, FProductID, FUnitID, FQuantity, "
        "FAmountIncludeTaxFor) values (" +
        frame::sql_int(detail) + "," + frame::sql_int(detail) + "," + frame::sql_int(index) + "," +
        frame::sql_int(position) + ",701," + frame::sql_int(unit_id) + "," + frame::sql_int(quantity) + "," +
        frame::sql_int(total) + ")");
  }

  // Drops other contracts so the expectations only cover C1.
  std::vector<ScreenQuantityRow> rows(const Dictionary& prop) {
    std::vector<ScreenQuantityRow> all =
        screen_quantity_columns().read(*GetCompContactQuyForGUI(state_, descriptor(), true, prop));
    std::vector<ScreenQuantityRow> of_c1;
    for (const ScreenQuantityRow& row : all) {
      if (row.contract_no == "C1") of_c1.push_back(row);
    }
    return of_c1;
  }

  // Columns common to every C1 row, with the line's own quantity and total.
  static ScreenQuantityRow line_row(const std::string& position, int32_t phase, const std::string& caption,
                                    double quantity, int64_t total) {
    return {.number = "01.001",
            .name = "Acme",
            .item_number = "P-1",
            .item_name = "Widget",
            .contract_no = "C1",
            .entry = position,
            .phase_name = caption,
            .total_quantity = quantity,
            .total = amount(total),
            .phase = phase};
  }
};

TEST_F(ContractQuantityTest, LineWithoutDocumentsIsListedBesideALineOfTheSameProduct) {
  auto prop = options();
  prop->set("ChkOrder", true);
  prop->set("ChkTicket", true);
  // The order quantity is shown in the line's unit: 24 pcs in boxes of 12 is 2, with the entry's
  // amount 160.
  ScreenQuantityRow order = line_row("1", 1, "订单", 10, 800);
  order.bill_number = "SO1";
  order.date = day("2024-01-05");
  order.order_quantity = 2;
  order.order = amount(160);
  // L2 has no document: listed under the first phase, then given the other phase's empty row.
  EXPECT_EQ(rows(*prop),
            (std::vector<ScreenQuantityRow>{order, line_row("1", 3, "开票", 10, 800), line_row("2", 1, "订单", 5, 50),
                                            line_row("2", 3, "开票", 5, 50)}));
}

TEST_F(ContractQuantityTest, SettlementsCountOnTheLineOfTheirInvoiceLine) {
  // An invoice of P drawn from L1 (no order), 12 pcs, settled for 4 pcs.
  run("insert into ICSale (FInterID, FBillNo, FDate, FTranType, FCustID, FCurrencyID, FExchangeRate, FCompactNo, "
      "FArApStatus, FCancellation, FOrderInterID) values (301, 'INV1', '2024-01-20', 81, 11, 1, 1, 'C1', 1, 0, 0)");
  // FSourceEntryID 11 ties this invoice line to L1.
  run("insert into ICSaleEntry (FInterID, FEntryID, FItemID, FUnitID, FQty, FStdAmount, FStdTaxAmount, "
      "FSourceEntryID) values (301, 1, 701, 1, 12, 90, 0, 11)");
  run("insert into t_rp_checkentry (FInvoiceID, FEntryID, FType, FCheckAmountFor, FCheckQuantity) "
      "values (301, 1, 3, 30, 4)");
  auto prop = options();
  prop->set("ChkTicket", true);
  prop->set("ChkAccept", true);
  const std::vector<ScreenQuantityRow> result = rows(*prop);
  std::vector<ScreenQuantityRow> settled;
  for (const ScreenQuantityRow& row : result) {
    // Keeps phase-4 rows that name a bill, which leaves out the empty per-phase rows.
    if (row.phase == 4 && row.bill_number) settled.push_back(row);
  }
  ASSERT_EQ(settled.size(), 1u);
  EXPECT_EQ(settled[0].entry, "1");
  EXPECT_EQ(settled[0].accept, amount(30));
  EXPECT_NEAR(*settled[0].accept_quantity, 0.33, 1e-9);  // 4 pcs in boxes of 12, two decimals
}

TEST_F(ContractQuantityTest, SubtotalCarriesOpenQuantities) {
  auto prop = options();
  prop->set("ChkOrder", true);
  prop->set("bSumByContractNo", true);
  const std::vector<ScreenQuantityRow> result = rows(*prop);
  // The assertions expect the row at index 1 to be the subtotal of entry 1.
  ASSERT_EQ(result.size(), 4u);
  ScreenQuantityRow subtotal = result[1];
  EXPECT_EQ(subtotal.phase, 5);
  EXPECT_EQ(subtotal.entry, "1");
  // Open quantities are the line's 10 boxes less what each phase did: 10 - 2 = 8 for order, and
  // all 10 for delivery, which has no document here. The open invoice amount is the full 800,
  // while the open order amount is absent.
  EXPECT_EQ(subtotal.open_order_quantity, 8);
  EXPECT_EQ(subtotal.open_in_out_quantity, 10);
  EXPECT_EQ(subtotal.open_ticket, amount(800));
  EXPECT_FALSE(subtotal.open_order.has_value());
}

}  // namespace
}  // namespace qomar::contracts
