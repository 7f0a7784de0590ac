// The contact statement's modes: receipt pairing, document-remaining mode
// with the earlier-settlement row, and contract subtotals.
#include <gtest/gtest.h>

#include <vector>

#include "frame/query.h"
#include "schema/vocabulary.h"
#include "statements/contact/sql.h"
#include "tests/statements/contact_statement_fixture.h"

namespace qomar::statements {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

class ContactStmtPairingTest : public ContactStmtTest {
 protected:
  // The February range plus the switch that turns on pairing.
  std::shared_ptr<Dictionary> pairing_options() {
    auto prop = options("2024-02-01", "2024-02-29");
    prop->set("bIncludeReceiveBill", true);
    return prop;
  }
};

// One receipt settles two invoices (Acme); two receipts settle one invoice
// (Bolt). Each receipt is listed under the invoice it paid, with the share it
// paid; a receipt's unsettled remainder comes last.
TEST_F(ContactStmtPairingTest, ReceiptsListedUnderTheInvoicesTheyPaid) {
  // Acme has two invoices whose remaining amounts (20 and 10) are what REC1 did not pay: 100 - 20
  // = 80 and 50 - 10 = 40, which sum to REC1's 120.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-01",
            .amount = money(100, 100),
            .remain = money(20, 20)});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV2",
            .date = "2024-02-02",
            .amount = money(50, 50),
            .remain = money(10, 10)});
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-05",
            .amount = money(120, 120),
            .remain = money(0, 0)});
  // Settlement 1 has three sides: 80 on INV1, 40 on INV2 and the full 120 on REC1.
  check({.id = 1, .contact = 1, .date = "2024-02-05", .amount = money(80, 80)});
  check({.id = 1, .contact = 2, .date = "2024-02-05", .amount = money(40, 40)});
  check({.id = 1, .contact = 3, .date = "2024-02-05", .amount = money(120, 120)});
  // REC6 is never settled. Although it is dated before REC1, it is listed after the paired rows as
  // the unsettled remainder.
  document({.id = 4, .type = doc_kind::kReceipt, .number = "REC6", .date = "2024-02-03", .amount = money(40, 40)});
  // Bolt has one invoice with 80 settled (100 - 20), paid by two receipts of 30 and 50.
  document({.id = 5,
            .type = doc_kind::kSalesInvoice,
            .number = "INV3",
            .date = "2024-02-04",
            .customer = 12,
            .amount = money(100, 100),
            .remain = money(20, 20)});
  document({.id = 6,
            .type = doc_kind::kReceipt,
            .number = "REC2",
            .date = "2024-02-06",
            .customer = 12,
            .amount = money(30, 30),
            .remain = money(0, 0)});
  document({.id = 7,
            .type = doc_kind::kReceipt,
            .number = "REC3",
            .date = "2024-02-07",
            .customer = 12,
            .amount = money(50, 50),
            .remain = money(0, 0)});
  // Settlement 2 has the invoice's 80 on one side and the two receipts' 30 + 50 on the other.
  check({.id = 2, .contact = 5, .date = "2024-02-07", .amount = money(80, 80), .customer = 12});
  check({.id = 2, .contact = 6, .date = "2024-02-07", .amount = money(30, 30), .customer = 12});
  check({.id = 2, .contact = 7, .date = "2024-02-07", .amount = money(50, 50), .customer = 12});

  // Acme's running balance goes 100, 20, 70, 30, -10. REC1 appears twice with its shares of 80 and
  // 40, never its full 120. The subtotal credit is 80 + 40 + 40 = 160. Bolt goes 100, 70, 20. The
  // grand total closes at -10 + 20 = 10.
  const std::vector<Row> expected = {
      row({.date = "2024-02-01",
           .customer_number = "01.001",
           .name = "Acme",
           .number = "INV1",
           .debit = money(100, 100),
           .balance = money(100, 100),
           .status = "部分核销",
           .contract_no = "无"}),
      row({.date = "2024-02-05",
           .caption = "收款单",
           .number = "REC1",
           .credit = money(80, 80),
           .discount = money(0, 0),
           .balance = money(20, 20),
           .status = "已核销",
           .type = doc_kind::kReceipt}),
      row({.date = "2024-02-02",
           .number = "INV2",
           .debit = money(50, 50),
           .balance = money(70, 70),
           .status = "部分核销"}),
      row({.date = "2024-02-05",
           .caption = "收款单",
           .number = "REC1",
           .credit = money(40, 40),
           .discount = money(0, 0),
           .balance = money(30, 30),
           .status = "已核销",
           .type = doc_kind::kReceipt}),
      row({.date = "2024-02-03",
           .caption = "收款单",
           .number = "REC6",
           .credit = money(40, 40),
           .discount = money(0, 0),
           .balance = money(-10, -10),
           .status = "未核销",
           .type = doc_kind::kReceipt}),
      subtotal(money(150, 150), money(160, 160), money(-10, -10)),
      row({.date = "2024-02-04",
           .customer_number = "01.002",
           .name = "Bolt",
           .number = "INV3",
           .debit = money(100, 100),
           .balance = money(100, 100),
           .status = "部分核销",
           .contract_no = "无",
           .customer = 12}),
      row({.date = "2024-02-06",
           .caption = "收款单",
           .number = "REC2",
           .credit = money(30, 30),
           .discount = money(0, 0),
           .balance = money(70, 70),
           .status = "已核销",
           .type = doc_kind::kReceipt,
           .customer = 12}),
      row({.date = "2024-02-07",
           .caption = "收款单",
           .number = "REC3",
           .credit = money(50, 50),
           .discount = money(0, 0),
           .balance = money(20, 20),
           .status = "已核销",
           .type = doc_kind::kReceipt,
           .customer = 12}),
      subtotal(money(100, 100), money(80, 80), money(20, 20)),
      grand_total(money(250, 250), money(240, 240), money(10, 10)),
  };
  EXPECT_EQ(statement(*pairing_options()), expected);
  // The pairing table belongs to the call's connection: nothing is left behind.
  EXPECT_TRUE(db_.execute("select name from sysobjects where name like '%arTemp%'")[0].rowset.rows.empty());
}

// Pairing changes how the rows are shown, never the totals: a receipt that
// settled two invoices in full at another rate (local amounts differ from the
// invoices' settled parts) and an exchange adjustment with only a local rest
// add up to the same closing balance as in the plain presentation.
TEST_F(ContactStmtPairingTest, PairedTotalsEqualThePlainTotals) {
  // In local terms the receipt pays 156 for invoices settled at 103 + 52 = 155. The foreign sides
  // agree at 100 + 50 = 150.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-01",
            .amount = money(103, 100),
            .remain = money(0, 0)});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV2",
            .date = "2024-02-02",
            .amount = money(52, 50),
            .remain = money(0, 0)});
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-05",
            .amount = money(156, 150),
            .remain = money(0, 0)});
  check({.id = 1, .contact = 1, .date = "2024-02-05", .amount = money(103, 100)});
  check({.id = 1, .contact = 2, .date = "2024-02-05", .amount = money(52, 50)});
  check({.id = 1, .contact = 3, .date = "2024-02-05", .amount = money(156, 150)});
  // TH1 carries a local amount of 7 and no foreign amount, all of it remaining.
  document({.id = 4,
            .type = doc_kind::kReceipt,
            .number = "TH1",
            .date = "2024-02-29",
            .amount = money(7, 0),
            .remain = money(7, 0)});

  auto plain = options("2024-02-01", "2024-02-29");
  const std::vector<Row> plain_rows = statement(*plain);
  const std::vector<Row> paired_rows = statement(*pairing_options());
  ASSERT_FALSE(plain_rows.empty());
  ASSERT_FALSE(paired_rows.empty());
  // The debit is 103 + 52 = 155 and the credit is 156 + 7 = 163, so the balance closes at -8 local
  // and 0 foreign.
  EXPECT_EQ(plain_rows.back(), grand_total(money(155, 150), money(163, 150), money(-8, 0)));
  EXPECT_EQ(paired_rows.back(), plain_rows.back());
  EXPECT_EQ(paired_rows.size(), plain_rows.size() + 1);  // the receipt under each invoice
}

// Two receipts and two invoices settled against each other in one settlement
// cannot be paired: the statement falls back to the plain presentation.
TEST_F(ContactStmtPairingTest, ManyToManySettlementFallsBackToPlainRows) {
  // The two invoices total 100 and the two receipts total 100, all fully settled.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-01",
            .amount = money(60, 60),
            .remain = money(0, 0)});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV2",
            .date = "2024-02-02",
            .amount = money(40, 40),
            .remain = money(0, 0)});
  document({.id = 3,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-03",
            .amount = money(70, 70),
            .remain = money(0, 0)});
  document({.id = 4,
            .type = doc_kind::kReceipt,
            .number = "REC2",
            .date = "2024-02-04",
            .amount = money(30, 30),
            .remain = money(0, 0)});
  // Each document id n gets amounts[n - 1], so every side of settlement 1 records its document's
  // full amount.
  for (int32_t contact : {1, 2, 3, 4}) {
    const int64_t amounts[] = {60, 40, 70, 30};
    check({.id = 1,
           .contact = contact,
           .date = "2024-02-04",
           .amount = money(amounts[contact - 1], amounts[contact - 1])});
  }
  // In the plain presentation, rows follow their dates, and the balance runs 60, 100, 30, 0.
  const std::vector<Row> expected = {
      row({.date = "2024-02-01",
           .customer_number = "01.001",
           .name = "Acme",
           .number = "INV1",
           .debit = money(60, 60),
           .balance = money(60, 60),
           .status = "已核销",
           .contract_no = "无"}),
      row({.date = "2024-02-02",
           .number = "INV2",
           .debit = money(40, 40),
           .balance = money(100, 100),
           .status = "已核销"}),
      row({.date = "2024-02-03",
           .caption = "收款单",
           .number = "REC1",
           .credit = money(70, 70),
           .discount = money(0, 0),
           .balance = money(30, 30),
           .status = "已核销",
           .type = doc_kind::kReceipt}),
      row({.date = "2024-02-04",
           .caption = "收款单",
           .number = "REC2",
           .credit = money(30, 30),
           .discount = money(0, 0),
           .balance = money(0, 0),
           .status = "已核销",
           .type = doc_kind::kReceipt}),
      subtotal(money(100, 100), money(100, 100), money(0, 0)),
      grand_total(money(100, 100), money(100, 100), money(0, 0)),
  };
  EXPECT_EQ(statement(*pairing_options()), expected);
}

// A settlement that pairs two receipts with two invoices of two contacts
// cannot be paired on the statement of either contact alone: the pairings
// of the other contact's documents in the same settlement count as well.
// Each receipt comes before its invoice, so that the plain rows (by date)
// differ from paired ones (the receipt under its invoice).
TEST_F(ContactStmtPairingTest, ManyToManySettlementAcrossContactsFallsBackForOneContact) {
  document(
      {.id = 1, .type = 3, .number = "INV1", .date = "2024-02-03", .amount = money(60, 60), .remain = money(0, 0)});
  document({.id = 2,
            .type = 3,
            .number = "INV2",
            .date = "2024-02-04",
            .customer = 12,
            .amount = money(40, 40),
            .remain = money(0, 0)});
  document(
      {.id = 3, .type = 5, .number = "REC1", .date = "2024-02-01", .amount = money(70, 70), .remain = money(0, 0)});
  document({.id = 4,
            .type = 5,
            .number = "REC2",
            .date = "2024-02-02",
            .customer = 12,
            .amount = money(30, 30),
            .remain = money(0, 0)});
  // Documents 1 and 3 belong to Acme and documents 2 and 4 to Bolt, so each contact holds one
  // invoice and one receipt of the shared settlement.
  const int64_t amounts[] = {60, 40, 70, 30};
  const int32_t customers[] = {11, 12, 11, 12};
  for (int32_t contact : {1, 2, 3, 4}) {
    check({.id = 1,
           .contact = contact,
           .date = "2024-02-04",
           .amount = money(amounts[contact - 1], amounts[contact - 1]),
           .customer = customers[contact - 1]});
  }
  // Narrows both statements to one contact at a time. The plain statement supplies the expected
  // rows for the paired one.
  for (const char* number : {"01.001", "01.002"}) {
    auto paired = pairing_options();
    auto plain = options("2024-02-01", "2024-02-29");
    for (auto* prop : {paired.get(), plain.get()}) {
      prop->set("CustomerNumberFrom", std::string(number));
      prop->set("CustomerNumberTo", std::string(number));
    }
    const std::vector<Row> expected = statement(*plain);
    ASSERT_EQ(expected.size(), 4u) << number;  // the invoice, the receipt, subtotal and total
    EXPECT_EQ(statement(*paired), expected) << number;
  }
}

// Document-remaining mode: each row shows its own remaining amount, and the
// settlements in the period of documents dated before it make one row.
// The pairing table's two counts, each set in one grouped pass, against the
// count per row they replace (kept here as the reference): rows that share a
// settlement and an invoice or a receipt, NULL keys, a row alone.
TEST_F(ContactStmtPairingTest, PairingCountsEqualACountPerRow) {
  // FRCount counts the rows that share FRPID and FCheckID, and FCount counts those that share
  // FReceiveID and FCheckID. A NULL key never satisfies "=", so such a row counts 0 on that side.
  const std::string reference =
      " update  a  set FRCount=(select count(*) from #arTempPairing b where  b.FRPID=a.FRPID and "
      "b.FCheckID=a.FCheckID) from  #arTempPairing a; update  a  set FCount=(select count(*) from #arTempPairing  b "
      "where  b.FReceiveID=a.FReceiveID and b.FCheckID=a.FCheckID) from #arTempPairing a";
  const ContactStmtOptions options;
  // Default options, with the pairing table named to match the reference SQL.
  const ContactStmtSql sql(options, {.pairing_table = "#arTempPairing"});
  // Builds the table afresh, applies one update, reads it back in a fixed order and drops it, so
  // that the reference run and the tested run start from the same rows.
  auto counts_after = [&](const std::string& update) {
    run("create table #arTempPairing(FCheckID int null, FReceiveID int null, FRPID int null, FRCount int not null, "
        "FCount int not null)");
    // The keys cover rows that share a settlement and an invoice or a receipt, duplicated
    // NULL-receipt rows, a NULL settlement, a zero FRPID, and NULL FRPIDs.
    for (const char* row : {"1, 10, 20", "1, 10, 21", "1, 11, 20", "2, 10, 20", "2, null, 20", "2, null, 20",
                            "null, 12, 22", "3, 13, 0", "4, 14, null", "4, 15, null"}) {
      run(std::string("insert into #arTempPairing values (") + row + ", 0, 0)");
    }
    run(update);
    std::vector<std::vector<db::Value>> rows =
        frame::query_rows(db_.connection(),
                          "select FCheckID, FReceiveID, FRPID, FRCount, FCount from #arTempPairing "
                          "order by FCheckID, FReceiveID, FRPID, FRCount, FCount")
            .rows;
    run("drop table #arTempPairing");
    return rows;
  };
  const auto expected = counts_after(reference);
  // The grouped update must leave every row's two counts exactly as the per-row reference does.
  EXPECT_EQ(counts_after(sql.pairing_count()), expected);
  // The comparison can tell: the row (1, 10, 20) shares its invoice and its
  // receipt with one row each; the row with NULL keys (sorted first) counts 0.
  ASSERT_EQ(expected.size(), 10U);
  // For the row (1, 10, 20), FRCount is 2 because of (1, 10, 20) and (1, 11, 20), and FCount is 2
  // because of (1, 10, 20) and (1, 10, 21).
  EXPECT_EQ(expected[1], (std::vector<db::Value>{int64_t{1}, int64_t{10}, int64_t{20}, int64_t{2}, int64_t{2}}));
  EXPECT_EQ(std::get<int64_t>(expected[0][3]) + std::get<int64_t>(expected[0][4]), 0);
}

// INV0 opens at its full 100/10. REC1 settles 70/7 of it in February, and that settlement appears
// as a separate row of -70/-7 while REC1 itself is not listed. With INV1's 50/5, the statement
// closes at 100 - 70 + 50 = 80 local and 10 - 7 + 5 = 8 foreign.
TEST_F(ContactStmtTest, RemainingModeAddsTheEarlierSettlementRow) {
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV0",
            .date = "2024-01-10",
            .amount = money(100, 10),
            .remain = money(30, 3)});
  document({.id = 2,
            .type = doc_kind::kReceipt,
            .number = "REC1",
            .date = "2024-02-10",
            .amount = money(70, 7),
            .remain = money(0, 0)});
  check({.id = 1, .contact = 1, .date = "2024-02-10", .amount = money(70, 7)});
  check({.id = 1, .contact = 2, .date = "2024-02-10", .amount = money(70, 7)});
  document({.id = 3, .type = doc_kind::kSalesInvoice, .number = "INV1", .date = "2024-02-05", .amount = money(50, 5)});

  auto prop = options("2024-02-01", "2024-02-29");
  // Turns on the document-remaining mode.
  prop->set("bBillRemainAmount", true);
  // The earlier-settlement row starts from an opening row without a number or name. It then takes
  // a blank caption, its own explanation, and type and pre of -2 in place of the opening's -1 and
  // -3.
  Row earlier = opening(11, "", "", money(-70, -7));
  earlier.bill_type = "";
  earlier.explanation = "期初单据余额在查询期间的核销和坏账金额";
  earlier.type = -2;
  earlier.pre = -2;
  const std::vector<Row> expected = {
      opening(11, "01.001", "Acme", money(100, 10)),
      earlier,
      row({.date = "2024-02-05",
           .number = "INV1",
           .debit = money(50, 5),
           .balance = money(50, 5),
           .contract_no = "无"}),
      subtotal(money(50, 5), {}, money(80, 8)),
      grand_total(money(50, 5), {}, money(80, 8)),
  };
  EXPECT_EQ(statement(*prop), expected);
}

// With contracts: a subtotal per contract ("小计"), per contact ("合计") and
// the grand total ("总计") in the contract column; rows keep their own balance.
TEST_F(ContactStmtTest, ContractSubtotals) {
  // Acme has invoices under contracts C1 and C2 and a receipt without a contract. Bolt has one
  // invoice under C1.
  document({.id = 1,
            .type = doc_kind::kSalesInvoice,
            .number = "INV1",
            .date = "2024-02-05",
            .amount = money(100, 100),
            .contract_no = "C1"});
  document({.id = 2,
            .type = doc_kind::kSalesInvoice,
            .number = "INV2",
            .date = "2024-02-03",
            .amount = money(50, 50),
            .contract_no = "C2"});
  document({.id = 3, .type = doc_kind::kReceipt, .number = "REC1", .date = "2024-02-10", .amount = money(30, 30)});
  document({.id = 4,
            .type = doc_kind::kSalesInvoice,
            .number = "INV3",
            .date = "2024-02-11",
            .customer = 12,
            .amount = money(7, 7),
            .contract_no = "C1"});
  auto prop = options("2024-02-01", "2024-02-29");
  prop->set("bContractNo", true);
  // Acme's rows are grouped by contract rather than date. The receipt without a contract comes
  // first, in the "无" group, and INV2 (dated 3 February) follows INV1 because it belongs to C2.
  // Each group's balance starts again from 0, so INV1 shows 100, not 70. Acme's "合计" is 150 - 30 =
  // 120, and the grand total is 120 + 7 = 127.
  const std::vector<Row> expected = {
      row({.date = "2024-02-10",
           .customer_number = "01.001",
           .name = "Acme",
           .caption = "收款单",
           .number = "REC1",
           .credit = money(30, 30),
           .discount = money(0, 0),
           .balance = money(-30, -30),
           .type = doc_kind::kReceipt,
           .contract_no = "无"}),
      total("", "小计", {}, money(30, 30), money(-30, -30)),
      row({.date = "2024-02-05",
           .number = "INV1",
           .debit = money(100, 100),
           .balance = money(100, 100),
           .contract_no = "C1"}),
      total("", "小计", money(100, 100), {}, money(100, 100)),
      row({.date = "2024-02-03",
           .number = "INV2",
           .debit = money(50, 50),
           .balance = money(50, 50),
           .contract_no = "C2"}),
      total("", "小计", money(50, 50), {}, money(50, 50)),
      total("", "合计", money(150, 150), money(30, 30), money(120, 120)),
      row({.date = "2024-02-11",
           .customer_number = "01.002",
           .name = "Bolt",
           .number = "INV3",
           .debit = money(7, 7),
           .balance = money(7, 7),
           .contract_no = "C1",
           .customer = 12}),
      total("", "小计", money(7, 7), {}, money(7, 7)),
      total("", "合计", money(7, 7), {}, money(7, 7)),
      total("", "总计", money(157, 157), money(30, 30), money(127, 127)),
  };
  EXPECT_EQ(statement(*prop), expected);
}

}  // namespace
}  // namespace qomar::statements
