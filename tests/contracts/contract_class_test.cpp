// The Contract class: its late-bound methods of the contract family, and
// GetUnCkeckInit on the data source of an earlier report call.
#include "classes/contract.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/automation_error.h"
#include "schema/vocabulary.h"
#include "tests/support/report_test.h"

namespace qomar::classes {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

using testing::money;

// Uses the report fixture as it stands.
class ContractClassTest : public testing::ReportTest {};

// Document 3 has no status given and stays out of the sums; the unchecked invoice and receipt
// supply 100/1000 and 40/400.
TEST_F(ContractClassTest, GetUnCkeckInitSumsUncheckedDocumentsOnTheLastCallsDataSource) {
  item(11, 1, "C01", "Customer");
  books_.document(
      {.id = 1, .number = "I01", .date = "2024-01-05", .period = 1, .amount = money(100, 1000), .status = 0});
  books_.document({.id = 2,
                   .type = doc_kind::kReceipt,
                   .number = "R01",
                   .date = "2024-01-06",
                   .period = 1,
                   .amount = money(40, 400),
                   .status = 0});
  books_.document({.id = 3, .number = "CHECKED", .date = "2024-01-07", .period = 1, .amount = money(900, 900)});

  Contract contract;
  std::vector<Variant> args = {Variant(Currency()), Variant(Currency()), Variant(Currency()), Variant(Currency()),
                               Variant(2),          Variant(11),         Variant(0),          Variant(""),
                               Variant(0),          Variant(0),          Variant(2024),       Variant(2),
                               Variant(true),       Variant(false)};
  // Before any report call the object has no data source to read, so the method fails with
  // kObjectRequired.
  try {
    contract.invoke("GetUnCkeckInit", args);
    FAIL() << "no error without an earlier call";
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), hresult::kObjectRequired);
  }

  std::vector<Variant> report_args = {Variant(descriptor()), Variant(true), Variant(Dictionary::create())};
  // The report call leaves its data source on the object, where the next GetUnCkeckInit finds it.
  contract.invoke("GetGenInitLdg", report_args);
  contract.invoke("GetUnCkeckInit", args);
  // invoke writes results back into args by position: the invoice pair into the first two slots,
  // then the receipt pair.
  EXPECT_EQ(args[0].to_currency(), Currency::from_integer(100));
  EXPECT_EQ(args[1].to_currency(), Currency::from_integer(1000));
  EXPECT_EQ(args[2].to_currency(), Currency::from_integer(40));
  EXPECT_EQ(args[3].to_currency(), Currency::from_integer(400));
}

TEST_F(ContractClassTest, OnSaleTextIsAnsweredByName) {
  std::vector<Variant> args = {Variant(descriptor()), Variant(false), Variant(Dictionary::create()),
                               Variant(" where 1=1"), Variant("chs"), Variant(std::shared_ptr<Object>())};
  // Looked up by name; it returns SQL text built on the given filter, which the checks expect
  // extended with a fixed condition and the supplier column renamed.
  const Variant text = Contract().invoke("GetOnSaleForGenLdg", args);
  const std::string sql = text.to_string();
  EXPECT_NE(sql.find(" where 1=1 and isnull(b.FPoStyle,0) = 251"), std::string::npos) << sql;
  EXPECT_NE(sql.find("b.FSupplyID as FCustomer"), std::string::npos) << sql;
}

}  // namespace
}  // namespace qomar::classes
