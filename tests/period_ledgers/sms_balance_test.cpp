// The compact balance query: the closing balance per contact and currency at
// one period, and the checks of its period and currency name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "period_ledgers/balance/balance.h"
#include "period_ledgers/balance/result.h"
#include "platform/automation_error.h"
#include "tests/period_ledgers/period_ledger_fixture.h"

namespace qomar::period_ledgers {

// Lets gtest print a mismatched row through the same column table that reads the rows, so a
// failure shows every column.
inline std::ostream& operator<<(std::ostream& os, const SmsBalanceRow& row) {
  sms_balance_columns().print(os, row);
  return os;
}

namespace {

class SmsBalanceTest : public PeriodLedgerTest {
 protected:
  // The base setup runs first so its tables exist; then currency 2 is added with scale 2 and
  // exchange rate 7, so tests can post in a second currency next to currency 1.
  void SetUp() override {
    PeriodLedgerTest::SetUp();
    run("insert into t_Currency (FCurrencyID, FNumber, FName, FScale, FExchangeRate, FOperator) values (2, 'USD', "
        "'美元', 2, 7, '*')");
  }
  // Passes true as the third argument and reads the recordset back through the column table, so
  // the tests compare whole rows.
  std::vector<SmsBalanceRow> balances(const Dictionary& prop) {
    std::shared_ptr<Recordset> rs = GetSMSGenLdg(state_, descriptor(), true, prop);
    return sms_balance_columns().read(*rs);
  }
  // An empty end_period leaves FEndPeriod unset, which the last case of the table below uses to
  // call with a currency name only.
  static std::shared_ptr<Dictionary> at(const std::string& end_period, const std::string& contact = "01") {
    auto prop = Dictionary::create();
    if (!end_period.empty()) prop->set("FEndPeriod", Variant(end_period));
    prop->set("FItemNumber", Variant(contact));
    return prop;
  }
};

// Contact 11 opens at 100 in currency 1 only; its USD invoice of 350/50 still gives a second row
// with balance 50, and the invoice of contact 12 stays out because only contact "01" is asked for.
TEST_F(SmsBalanceTest, KeepsTheMovementOfACurrencyWithoutOpening) {
  books_.balance({.period = 3, .customer = 11, .currency = 1, .begin = money(100, 100)});
  set_module_periods(2024, 1, 2024, 3);
  invoice({.id = 1, .number = "USD1", .date = "2024-03-05", .period = 3, .currency = 2, .amount = money(350, 50)});
  invoice({.id = 2, .number = "B1", .date = "2024-03-05", .period = 3, .customer = 12, .amount = money(8, 8)});

  const std::vector<SmsBalanceRow> expected = {
      {.item_number = "01", .item_name = "Acme", .currency_name = "人民币", .balance_for = Currency::from_integer(100)},
      {.item_number = "01", .item_name = "Acme", .currency_name = "美元", .balance_for = Currency::from_integer(50)},
  };
  EXPECT_EQ(balances(*at("202403")), expected);
}

TEST_F(SmsBalanceTest, PlantedFragmentsChangeNothing) {
  books_.balance({.period = 1, .customer = 11, .begin = money(100, 100)});
  // The same property object is reused, so the added keys are the only difference between the
  // calls.
  auto prop = at("202401");
  const std::vector<SmsBalanceRow> plain = balances(*prop);
  ASSERT_EQ(plain.size(), 1u);
  prop->set("chkGroupBy", Variant(true));
  prop->set("strCreateFields", Variant(std::string("x int);drop table t_item;--")));
  prop->set("strAnalyzeFields", Variant(std::string("FCustomer) ;--")));
  prop->set("FilterWhere", Variant(std::string(" where 1=0 ")));
  EXPECT_EQ(balances(*prop), plain);
  // A fresh call returning the same row shows that t_item, the table named in the planted text,
  // still answers.
  EXPECT_EQ(balances(*at("202401")), plain) << "t_item is still there";
}

TEST_F(SmsBalanceTest, InvalidPeriodsAndCurrencyNamesFailWithTheirCaption) {
  struct Case {
    std::string end_period;
    std::string currency;
    std::string message;  // empty: accepted
  };
  // An empty message marks a call that must succeed.
  const std::vector<Case> cases = {
      {"20241", "", "查询期间非法！"},
      {"202413", "", "查询期间非法！"},
      {"202400", "", "查询期间非法！"},
      {"2024-3", "", "查询期间非法！"},
      {"202403", "", ""},
      {"202403", "Euro", "查询币种名称非法！"},
      {"", "美元", ""},
  };
  for (const Case& c : cases) {
    auto prop = at(c.end_period);
    if (!c.currency.empty()) prop->set("FCurrencyName", Variant(c.currency));
    // A case passes either by returning with an empty message or by throwing an AutomationError
    // whose description equals its message.
    try {
      balances(*prop);
      EXPECT_EQ(c.message, "") << c.end_period << " " << c.currency << " was accepted";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.description(), c.message) << c.end_period << " " << c.currency;
      // Every error also names the query as its source.
      EXPECT_EQ(e.source(), "QomArLedger.NewContract.GetSMSGenLdg");
    }
  }
}

}  // namespace
}  // namespace qomar::period_ledgers
