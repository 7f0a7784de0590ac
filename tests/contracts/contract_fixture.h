// Contracts and the documents executed against them: a sales contract of
// Acme with an order, a delivery from the order, a USD invoice of that
// delivery carrying the contract number, and a receipt in the register; a
// contract of Beta without documents.
#pragma once

#include <string>
#include <string_view>

#include "platform/date.h"
#include "schema/vocabulary.h"
#include "tests/support/goods_test.h"

namespace qomar::contracts {

namespace doc_kind = qomar::schema::doc_kind;

using testing::money;

inline Date day(std::string_view text) { return Date::parse(text); }

class ContractTest : public testing::GoodsTest {
 protected:
  void SetUp() override {
    testing::GoodsTest::SetUp();
    run("insert into t_RP_SystemEnum (FItemID, FName) values (601, N'销售合同')");
    run("insert into t_Organization (FItemID) values (11)");
    run("insert into t_Organization (FItemID) values (12)");
    product(701, "P-1", "Widget");
    contract(1, "C1", "Supply deal", 11, 1000);
    contract(2, "C2", "Service deal", 12, 500);
  }

  void contract(int32_t id, const std::string& number, const std::string& name, int32_t customer, int64_t total) {
    run("insert into t_RPContract (FContractID, FContractNo, FContractName, FContractTypeID, FCustomer, "
        "FCurrencyID, FExchangeRate, FTotalAmountFor, FRP) values (" +
        frame::sql_int(id) + "," + frame::sql_quote(number) + "," + frame::sql_quote(name) + ",601," +
        frame::sql_int(customer) + ",1,1," + frame::sql_int(total) + ",1)");
  }

  // Order SO1 (800), its delivery OUT1 (600), the USD invoice INV1 of the
  // delivery with the contract number (local 700), receipt R1 (300).
  void executed_contract() {
    run("insert into SEOrder (FInterID, FBillNo, FDate, FContractID, FCustID, FCurrencyID, FExchangeRate, FStatus, "
        "FCancellation) values (101, 'SO1', '2024-01-05', 1, 11, 1, 1, 1, 0)");
    run("insert into SEOrderEntry (FInterID, FEntryID, FItemID, FQty, FFinalAmount) values (101, 1, 701, 10, 800)");
    run("insert into ICStockBill (FInterID, FBillNo, FDate, FTranType, FCurrencyID, FStatus, FCancellation, "
        "FOrderInterID) values (201, 'OUT1', '2024-01-10', 21, 1, 1, 0, 101)");
    run("insert into ICStockBillEntry (FInterID, FEntryID, FItemID, FUnitID, FQty, FAmount, FSourceEntryID) "
        "values (201, 1, 701, 1, 8, 600, 1)");
    run("insert into ICSale (FInterID, FBillNo, FDate, FTranType, FCustID, FCurrencyID, FExchangeRate, FCompactNo, "
        "FArApStatus, FCancellation, FOrderInterID, FOutStockInterID) "
        "values (301, 'INV1', '2024-01-20', 81, 11, 2, 7, 'C1', 1, 0, 0, 201)");
    run("insert into ICSaleEntry (FInterID, FEntryID, FItemID, FUnitID, FQty, FStdAmount, FStdTaxAmount, "
        "FSourceEntryID) values (301, 1, 701, 1, 8, 700, 0, 1)");
    books_.document({.type = doc_kind::kReceipt,
                     .number = "R1",
                     .date = "2024-01-25",
                     .period = 1,
                     .customer = 11,
                     .amount = money(300, 300),
                     .contract_no = "C1"});
  }

  std::shared_ptr<Dictionary> all_phases() {
    auto prop = options();
    for (const char* key : {"ChkOrder", "ChkInOut", "ChkTicket", "ChkAccept"}) prop->set(key, true);
    return prop;
  }
};

}  // namespace qomar::contracts
