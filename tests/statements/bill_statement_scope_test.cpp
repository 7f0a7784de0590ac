// The bill statement on the payable side, in another language, through the
// contacts' responsible department, and split into invoice item lines.
#include <gtest/gtest.h>

#include <vector>

#include "schema/vocabulary.h"
#include "tests/statements/bill_statement_fixture.h"

namespace qomar::statements {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

// Department D1 Sales is the one the manager test creates as item 31.
BillRow with_department(BillRow row) {
  row.department_number = "D1";
  row.department_name = "Sales";
  return row;
}

// With chkManange the department range picks contacts by the department
// responsible for them, on top of the documents' own department.
TEST_F(BillStmtTest, ManagerRangeSelectsContactsByTheirResponsibleDepartment) {
  item(31, 2, "D1", "Sales");
  item(32, 2, "D2", "Service");
  // Acme (11) is the responsibility of department 31 (D1), and Bolt (12) of department 32 (D2).
  run("insert into t_Organization(FItemID,FDepartment,FEmployee) values(11,31,0)");
  run("insert into t_Organization(FItemID,FDepartment,FEmployee) values(12,32,0)");
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "A1",
            .date = "2024-02-03",
            .department = 31,
            .amount = money(100, 100)});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "B1",
            .date = "2024-02-04",
            .customer = 12,
            .department = 31,
            .amount = money(20, 20)});
  // Acme's own department, but outside the range: never listed.
  document({.id = 3,
            .type = doc_kind::kSalesInvoice,
            .number = "A2",
            .date = "2024-02-05",
            .department = 32,
            .amount = money(7, 7)});

  const BillRow acme = with_department(bill_row({.date = "2024-02-03",
                                                 .customer_number = "01.001",
                                                 .name = "Acme",
                                                 .number = "A1",
                                                 .debit = money(100, 100),
                                                 .balance = money(100, 100)}));
  const BillRow bolt = with_department(bill_row({.date = "2024-02-04",
                                                 .customer_number = "01.002",
                                                 .name = "Bolt",
                                                 .number = "B1",
                                                 .debit = money(20, 20),
                                                 .balance = money(20, 20),
                                                 .customer = 12}));
  struct Case {
    bool by_manager;
    std::vector<BillRow> expected;
  };
  // Without chkManange, both D1 documents are listed and Bolt is the last contact. With it, Bolt
  // drops out because its responsible department is D2, so Acme's subtotal becomes the last one.
  const Case cases[] = {
      {false,
       {acme, bill_subtotal(11, "01.001", "Acme", money(100, 100), {}, money(100, 100), false), bolt,
        bill_subtotal(12, "01.002", "Bolt", money(20, 20), {}, money(20, 20), true),
        bill_total(money(120, 120), {}, money(120, 120))}},
      {true,
       {acme, bill_subtotal(11, "01.001", "Acme", money(100, 100), {}, money(100, 100), true),
        bill_total(money(100, 100), {}, money(100, 100))}},
  };
  for (const Case& c : cases) {
    auto prop = options("2024-02-01", "2024-02-29");
    prop->set("DeptNoStart", "D1");
    prop->set("DeptNoEnd", "D1");
    // The option is set on each pass, so the two cases differ only in chkManange.
    prop->set("chkManange", c.by_manager);
    EXPECT_EQ(statement(*prop), c.expected) << "chkManange " << c.by_manager;
  }
}

// The payable side reads supplier documents, names them as purchases and
// payments, and runs the balance the same way.
TEST_F(BillStmtTest, PayableSideListsPurchasesAndPayments) {
  item(21, 8, "02.001", "Zinc");
  // PI0 falls before the range and makes Zinc's opening balance 40.
  document({.id = 1,
            .rp = 0,
            .type = doc_kind::kPurchaseInvoice,
            .number = "PI0",
            .date = "2024-01-20",
            .customer = 21,
            .amount = money(40, 40)});
  document({.id = 2,
            .rp = 0,
            .type = doc_kind::kPurchaseInvoice,
            .number = "PI1",
            .date = "2024-02-05",
            .customer = 21,
            .amount = money(200, 200),
            .invoice_id = 701});
  document({.id = 3,
            .rp = 0,
            .type = doc_kind::kPayment,
            .number = "PAY1",
            .date = "2024-02-10",
            .customer = 21,
            .amount = money(150, 150),
            .bill_id = 601});
  // A customer's invoice is not the supplier side's.
  document({.id = 4, .type = doc_kind::kSalesInvoice, .number = "INV1", .date = "2024-02-06", .amount = money(9, 9)});

  // The balance runs from the opening 40: PI1 adds 200 to make 240, and PAY1's credit of 150
  // leaves 90. inter_id comes from the invoice_id or bill_id of each document.
  const std::vector<BillRow> expected = {
      bill_opening(21, "02.001", "Zinc", money(40, 40)),
      bill_row({.date = "2024-02-05",
                .caption = "采购发票",
                .number = "PI1",
                .inter_id = 701,
                .type = doc_kind::kPurchaseInvoice,
                .debit = money(200, 200),
                .balance = money(240, 240),
                .customer = 21}),
      bill_row({.date = "2024-02-10",
                .caption = "付款单",
                .number = "PAY1",
                .inter_id = 601,
                .type = doc_kind::kPayment,
                .credit = money(150, 150),
                .discount = money(0, 0),
                .balance = money(90, 90),
                .customer = 21}),
      bill_subtotal(21, "02.001", "Zinc", money(200, 200), money(150, 150), money(90, 90), true),
      bill_total(money(200, 200), money(150, 150), money(90, 90)),
  };
  // The false flag selects the payable side, which drops the sales invoice INV1.
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29"), {}, "chs", false), expected);
}

// Every caption the walk writes follows the caller's language.
TEST_F(BillStmtTest, TraditionalChineseCaptions) {
  document(
      {.id = 1, .type = doc_kind::kSalesInvoice, .number = "INV0", .date = "2024-01-10", .amount = money(100, 100)});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-05",
            .amount = money(60, 60),
            .invoice_id = 902});
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-10",
            .amount = money(25, 25),
            .bill_id = 801});
  // Settlement 1 has one side on document 2 (INV1) and one on document 3 (REC1), each for 25.
  check(1, 2, "2024-02-10", money(25, 25));
  check(1, 3, "2024-02-10", money(25, 25));

  BillRow opening = bill_opening(11, "01.001", "Acme", money(100, 100));
  // The opening, subtotal and total captions change with the language; the rest of each row stays
  // the same.
  opening.bill_type = "期初餘額";
  BillRow subtotal = bill_subtotal(11, "01.001", "Acme", money(60, 60), money(25, 25), money(135, 135), true);
  subtotal.customer_number = "小計";
  BillRow total = bill_total(money(60, 60), money(25, 25), money(135, 135));
  total.name = "總計";
  // INV1's 60 on top of the opening 100 gives 160, and REC1's 25 takes it to 135. Settling 25 of
  // 60 leaves INV1 partly settled, while REC1's 25 is settled in full.
  const std::vector<BillRow> expected = {
      opening,
      bill_row({.date = "2024-02-05",
                .caption = "銷售發票",
                .number = "INV1",
                .inter_id = 902,
                .debit = money(60, 60),
                .balance = money(160, 160),
                .status = "部分核銷"}),
      bill_row({.date = "2024-02-10",
                .caption = "收款單",
                .number = "REC1",
                .inter_id = 801,
                .type = doc_kind::kReceipt,
                .credit = money(25, 25),
                .discount = money(0, 0),
                .balance = money(135, 135),
                .status = "完全核銷"}),
      subtotal,
      total,
  };
  EXPECT_EQ(statement(*options("2024-02-01", "2024-02-29"), {}, "cht"), expected);
}

// With chkShowDetail an invoice becomes one row per item line: the line's
// amount, what is left of it after the checks that named the line, its
// quantities, and a status of its own.
TEST_F(BillStmtTest, InvoiceSplitIntoItemLines) {
  run("insert into t_ICItem(FItemID,FNumber,FName,FModel,FPriceDecimal,FQtyDecimal) values"
      "(51,'P-01','Pump','M-1',2,0),(52,'V-01','Valve','M-2',2,0)");
  item(51, 4, "P-01", "Pump");
  item(52, 4, "V-01", "Valve");
  run("insert into t_MeasureUnit(FMeasureUnitID,FName) values(61,'pcs')");
  // Invoice 901 has two lines: Pump, 2 at 100, making 200; and Valve, 4 at 25, making 100. The
  // document's total is 300.
  run("insert into ICSale(FInterID,FBillNo,FClassTypeID) values(901,'INV1',0)");
  run("insert into ICSaleEntry(FInterID,FEntryID,FItemID,FUnitID,FAuxQty,FAuxTaxPrice,FDiscountRate,FAmount,"
      "FStdAmount) values(901,1,51,61,2,100,0,200,200),(901,2,52,61,4,25,0,100,100)");
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-05",
            .amount = money(300, 300),
            .remain = money(250, 250),
            .invoice_id = 901});
  document({.id = 2,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-10",
            .amount = money(50, 50),
            .remain = money(0, 0),
            .bill_id = 801});
  check(1, 1, "2024-02-10", money(50, 50));
  check(1, 2, "2024-02-10", money(50, 50));
  // The check names the Valve line and two of its four pieces.
  run("insert into t_rp_checkentry(FInterID,FID,FContactID,FType,FIsInit,FBillID,FEntryID,FCheckAmount,"
      "FCheckAmountFor,FCheckQuantity) values(1,1,1,3,0,901,2,50,50,2)");

  auto prop = options("2024-02-01", "2024-02-29");
  prop->set("chkShowDetail", true);
  prop->set("optBill", true);
  prop->set("bShowSumQty", true);

  // An item line adds the item, model, unit, price and quantities to a document row, with two
  // price decimals as set in t_ICItem.
  auto line = [](const BillLineExpect& e, const std::string& name, const std::string& model, double price,
                 double quantity, double remain_quantity) {
    BillRow r = bill_row(e);
    r.item_name = name;
    r.model = model;
    r.unit_name = "pcs";
    r.price = price;
    r.quantity = quantity;
    r.remain_quantity = remain_quantity;
    r.price_decimal = 2;
    return r;
  };
  // Quantities sum over the lines: 2 plus 4 gives 6, and the 2 left of each line give 4. The
  // balance of 250 equals 200 left on Pump plus 50 on Valve.
  BillRow subtotal = bill_subtotal(11, "01.001", "Acme", money(300, 300), {}, money(250, 250), true);
  subtotal.quantity = 6;
  subtotal.remain_quantity = 4;
  BillRow total = bill_total(money(300, 300), {}, money(250, 250));
  total.quantity = 6;
  total.remain_quantity = 4;
  // Each line's balance is what is left of that line, not a running sum. Only the first line
  // carries the contact's number and name, and the receipt REC1 gets no row.
  const std::vector<BillRow> expected = {
      line({.date = "2024-02-05",
            .customer_number = "01.001",
            .name = "Acme",
            .number = "INV1",
            .inter_id = 901,
            .debit = money(200, 200),
            .balance = money(200, 200)},
           "Pump", "M-1", 100, 2, 2),
      line({.date = "2024-02-05",
            .number = "INV1",
            .inter_id = 901,
            .debit = money(100, 100),
            .balance = money(50, 50),
            .status = "部分核销"},
           "Valve", "M-2", 25, 4, 2),
      subtotal,
      total,
  };
  EXPECT_EQ(statement(*prop), expected);

  // An item range keeps only the invoices, and the lines, of those items.
  prop->set("GoodNo1", "V-01");
  prop->set("GoodNo2", "V-99");
  // Valve is now the contact's first row, so it takes the number and name that the second line
  // lacked.
  BillRow valve = expected[1];
  valve.customer_number = "01.001";
  valve.name = "Acme";
  BillRow valve_subtotal = bill_subtotal(11, "01.001", "Acme", money(100, 100), {}, money(50, 50), true);
  valve_subtotal.quantity = 4;
  valve_subtotal.remain_quantity = 2;
  BillRow valve_total = bill_total(money(100, 100), {}, money(50, 50));
  valve_total.quantity = 4;
  valve_total.remain_quantity = 2;
  EXPECT_EQ(statement(*prop), (std::vector<BillRow>{valve, valve_subtotal, valve_total}));
}

}  // namespace
}  // namespace qomar::statements
