// The contract detail: register documents per contract with subtotals, and
// the execution screens (phases of each contract, the summary per contract).
#include <gtest/gtest.h>

#include <vector>

#include "contracts/execution/contract_detail.h"
#include "contracts/execution/screen_contact.h"
#include "contracts/execution/screen_detail.h"
#include "contracts/execution/screen_result.h"
#include "platform/automation_error.h"
#include "schema/vocabulary.h"
#include "tests/contracts/contract_fixture.h"
#include "tests/support/test_values.h"

namespace qomar::contracts {

namespace doc_kind = qomar::schema::doc_kind;

// Printers that show each row through its column table when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const ContractDetailRow& row) {
  contract_detail_columns().print(os, row);
  return os;
}
inline std::ostream& operator<<(std::ostream& os, const ScreenDetailRow& row) {
  screen_detail_columns().print(os, row);
  return os;
}
inline std::ostream& operator<<(std::ostream& os, const ScreenContactRow& row) {
  screen_contact_columns().print(os, row);
  return os;
}

namespace {

using qomar::testing::amount;

TEST_F(ContractTest, DetailListsRegisterDocumentsWithSubtotals) {
  // Both documents belong to customer 11 and carry contract number C1. The report shows the second
  // money value of each, 600 and 250, beside the contract's total of 1000.
  books_.document({.type = doc_kind::kSalesInvoice,
                   .number = "I1",
                   .date = "2024-01-05",
                   .customer = 11,
                   .amount = money(4200, 600),
                   .contract_no = "C1"});
  books_.document({.type = doc_kind::kReceipt,
                   .number = "R1",
                   .date = "2024-01-09",
                   .customer = 11,
                   .amount = money(1750, 250),
                   .contract_no = "C1"});
  auto prop = options();
  // With subtotals, each contract ends with a 小计 row summing its documents. C2 has no documents
  // but still gets an empty row and a zero subtotal.
  prop->set("bSumByContractNo", true);
  const std::vector<ContractDetailRow> expected = {
      {"01.001", "Acme", "销售合同", "Supply deal", "C1", "人民币", amount(1000), "I1", day("2024-01-05"), amount(600),
       amount(0)},
      {"01.001", "Acme", "销售合同", "Supply deal", "C1", "人民币", amount(1000), "R1", day("2024-01-09"), amount(0),
       amount(250)},
      {"", "", "", "", "小计", "", amount(0), "", std::nullopt, amount(600), amount(250)},
      {"01.002", "Beta", "销售合同", "Service deal", "C2", "人民币", amount(500), "", std::nullopt, amount(0),
       amount(0)},
      {"", "", "", "", "小计", "", amount(0), "", std::nullopt, amount(0), amount(0)},
  };
  EXPECT_EQ(contract_detail_columns().read(*GetContractDetail(state_, descriptor(), true, *prop)), expected);

  // Without subtotals the query's rows, document columns Null for C2.
  prop->set("bSumByContractNo", false);
  // Without subtotals: C1's two document rows and one C2 row whose document columns are absent
  // rather than empty or zero.
  const std::vector<ContractDetailRow> plain =
      contract_detail_columns().read(*GetContractDetail(state_, descriptor(), true, *prop));
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[2], (ContractDetailRow{"01.002", "Beta", "销售合同", "Service deal", "C2", "人民币", amount(500),
                                         std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
}

// Contract columns as the fixture sets them; any contract other than C1 gets Beta's.
ScreenDetailRow phase_row(const std::string& contract, int32_t phase, const std::string& caption) {
  ScreenDetailRow row;
  if (contract == "C1") {
    row = {.number = "01.001", .name = "Acme", .contract_name = "Supply deal", .total = amount(1000)};
  } else {
    row = {.number = "01.002", .name = "Beta", .contract_name = "Service deal", .total = amount(500)};
  }
  row.contract_type = "销售合同";
  row.contract_no = contract;
  row.currency_name = "人民币";
  row.amount_decimal = 2;
  row.phase_name = caption;
  row.contract_currency = 1;
  row.phase = phase;
  return row;
}

// A document of contract C1 in a phase, its amount in the phase's column.
ScreenDetailRow document_row(int32_t phase, const std::string& caption, const std::string& bill,
                             const std::string& date, int64_t value, int32_t currency = 1, double rate = 1) {
  ScreenDetailRow row = phase_row("C1", phase, caption);
  row.bill_number = bill;
  row.date = day(date);
  row.document_currency = currency;
  row.bill_rate = rate;
  // Each phase has its own amount column; phase 4 and any other value land in accept.
  switch (phase) {
    case 1: row.order = amount(value); break;
    case 2: row.in_out = amount(value); break;
    case 3: row.ticket = amount(value); break;
    default: row.accept = amount(value); break;
  }
  return row;
}

// Subtotals are phase 5 dated 1900-01-01, with open order and delivery 0. Open invoice and receipt
// are the total minus what was done: C1's 1000 with invoice 700 leaves 300, and receipt 300 leaves
// 700.
ScreenDetailRow subtotal_row(const std::string& contract, int64_t total, int64_t order, int64_t in_out, int64_t ticket,
                             int64_t accept) {
  ScreenDetailRow row = phase_row(contract, 5, "");
  row.currency_name = "";
  row.bill_number = "";
  row.date = day("1900-01-01");
  row.contract_currency = 0;
  row.order = amount(order);
  row.open_order = amount(0);
  row.in_out = amount(in_out);
  row.open_in_out = amount(0);
  row.ticket = amount(ticket);
  row.open_ticket = amount(total - ticket);
  row.accept = amount(accept);
  row.open_accept = amount(total - accept);
  return row;
}

TEST_F(ContractTest, ScreenDetailListsEachPhaseOnceAndFillsEmptyPhases) {
  executed_contract();
  auto prop = all_phases();
  prop->set("bSumByContractNo", true);
  // The grand total reuses the subtotal shape for both contracts' 1500: open invoice 1500 - 700 =
  // 800, open receipt 1500 - 300 = 1200, marked by sum_type 1.
  ScreenDetailRow total = subtotal_row("C1", 1500, 800, 600, 700, 300);
  // The grand total names no contract or party.
  total.number = total.name = total.contract_type = total.contract_name = total.contract_no = "";
  total.total = amount(1500);
  total.open_ticket = amount(800);
  total.open_accept = amount(1200);
  total.sum_type = 1;
  // C1's documents appear once per phase, in phase order; the invoice is in currency 2 at rate 7
  // with local 700. C2 has none, so each of its phases gets an empty row before a subtotal with
  // all 500 open.
  const std::vector<ScreenDetailRow> expected = {
      document_row(1, "订单", "SO1", "2024-01-05", 800),
      document_row(2, "出库", "OUT1", "2024-01-10", 600),
      // Found by its contract number and through the delivery: counted once.
      document_row(3, "开票", "INV1", "2024-01-20", 700, 2, 7),
      document_row(4, "收款", "R1", "2024-01-25", 300),
      subtotal_row("C1", 1000, 800, 600, 700, 300),
      phase_row("C2", 1, "订单"),
      phase_row("C2", 2, "出库"),
      phase_row("C2", 3, "开票"),
      phase_row("C2", 4, "收款"),
      subtotal_row("C2", 500, 0, 0, 0, 0),
      total,
  };
  EXPECT_EQ(screen_detail_columns().read(*GetContractDetailForGUI(state_, descriptor(), true, *prop)), expected);
}

TEST_F(ContractTest, ScreenDetailShowsOnlyTheSelectedPhases) {
  executed_contract();
  auto prop = options();
  // Only the order and invoice phases, and no subtotal option, so phases 2 and 4 and every
  // subtotal row drop out.
  prop->set("ChkOrder", true);
  prop->set("ChkTicket", true);
  const std::vector<ScreenDetailRow> expected = {
      document_row(1, "订单", "SO1", "2024-01-05", 800),
      document_row(3, "开票", "INV1", "2024-01-20", 700, 2, 7),
      phase_row("C2", 1, "订单"),
      phase_row("C2", 3, "开票"),
  };
  EXPECT_EQ(screen_detail_columns().read(*GetContractDetailForGUI(state_, descriptor(), true, *prop)), expected);
}

TEST_F(ContractTest, ScreensRejectNoPhaseAndTextIds) {
  // options() selects no phase, so the screen refuses to run; a TxtTask that is not a whole number
  // is refused by both screens.
  EXPECT_THROW(GetContractDetailForGUI(state_, descriptor(), true, *options()), AutomationError);
  auto prop = all_phases();
  prop->set("TxtTask", "1 or 1=1");
  EXPECT_THROW(GetContractDetailForGUI(state_, descriptor(), true, *prop), AutomationError);
  EXPECT_THROW(GetCompContactForGUI(state_, descriptor(), true, *prop), AutomationError);
}

TEST_F(ContractTest, ScreenSummaryFoldsPhasesPerContract) {
  executed_contract();
  // A receipt of another contact with the contract's number does not count.
  books_.document({.type = doc_kind::kReceipt,
                   .number = "R9",
                   .date = "2024-01-26",
                   .customer = 12,
                   .amount = money(50, 50),
                   .contract_no = "C1"});
  auto prop = options();
  // Number descending puts C2 (01.002) before C1.
  prop->set("SortKey", "Number");
  prop->set("SortOrder", "Down");
  // Percentages are of the contract total: invoice 700 of 1000 is 70 with 30 open, and receipt 300
  // is 30 with 70 open. R9, though numbered C1, belongs to customer 12 and is left out.
  ScreenContactRow c1{.number = "01.001",
                      .name = "Acme",
                      .contract_type = "销售合同",
                      .contract_name = "Supply deal",
                      .contract_no = "C1",
                      .currency_name = "人民币",
                      .total = amount(1000),
                      .amount_decimal = 2,
                      .order = amount(800),
                      .in_out = amount(600),
                      .ticket = amount(700),
                      .ticket_per = 70,
                      .open_ticket = amount(300),
                      .open_ticket_per = 30,
                      .accept = amount(300),
                      .accept_per = 30,
                      .open_accept = amount(700),
                      .open_accept_per = 70};
  // C2 leaves its phase amounts unset: 0 percent done and all 500 open.
  ScreenContactRow c2{.number = "01.002",
                      .name = "Beta",
                      .contract_type = "销售合同",
                      .contract_name = "Service deal",
                      .contract_no = "C2",
                      .currency_name = "人民币",
                      .total = amount(500),
                      .amount_decimal = 2,
                      .ticket_per = 0,
                      .open_ticket = amount(500),
                      .open_ticket_per = 100,
                      .accept_per = 0,
                      .open_accept = amount(500),
                      .open_accept_per = 100};
  // The total adds both contracts (1500, open invoice 800, open receipt 1200) but carries no
  // percentages.
  ScreenContactRow total{.total = amount(1500),
                         .amount_decimal = 2,
                         .order = amount(800),
                         .in_out = amount(600),
                         .ticket = amount(700),
                         .open_ticket = amount(800),
                         .accept = amount(300),
                         .open_accept = amount(1200),
                         .type = doc_kind::kOtherReceivable};
  EXPECT_EQ(screen_contact_columns().read(*GetCompContactForGUI(state_, descriptor(), true, *prop)),
            (std::vector<ScreenContactRow>{c2, c1, total}));
}

}  // namespace
}  // namespace qomar::contracts
