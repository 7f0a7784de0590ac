// The exchange-adjustment list: one line per contact, department, employee,
// currency and adjustment kind of the current year.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "frame/sql_literals.h"
#include "ledgers/adjust_rate/adjust_rate_list.h"
#include "platform/automation_error.h"
#include "platform/registry.h"
#include "schema/vocabulary.h"
#include "tests/support/report_test.h"

namespace qomar::ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

struct AdjustLine {
  std::string customer;
  std::string department;
  std::string employee;
  std::string currency;
  std::optional<std::string> debit;  // null when the kind is a credit
  std::optional<std::string> credit;

  friend bool operator==(const AdjustLine&, const AdjustLine&) = default;
};

std::ostream& operator<<(std::ostream& os, const AdjustLine& l) {
  return os << "{" << l.customer << "|" << l.department << "|" << l.employee << "|" << l.currency << " D "
            << l.debit.value_or("null") << " C " << l.credit.value_or("null") << "}";
}

// Every test starts with currency 2 (US dollar) and five items. 11 and 12 are contacts written
// with rp 1, 21 is written with rp 0, and 31 and 41 serve as the department and the employee.
class AdjustRateTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    testing::ReportTest::SetUp();
    run("insert into t_Currency(FCurrencyID,FNumber,FName,FScale) values(2,'USD','US dollar',2)");
    item(11, 1, "01.001", "Acme");
    // The quote in this name has to pass through the report's SQL intact and come back in the
    // list.
    item(12, 1, "01.002", "O'Brien");
    item(21, 8, "02.001", "Supplier");
    item(31, 2, "D1", "Sales");
    item(41, 3, "E1", "Ann");
  }

  // The defaults make a kind-985 adjustment of 10 for Acme in currency 2, in period 1 of 2024,
  // with no department or employee; each test sets only the fields it checks.
  struct Adjustment {
    int32_t customer = 11;
    int32_t money_type = 985;
    std::string amount = "10";
    int32_t year = 2024;
    int32_t period = 1;
    int32_t department = 0;
    int32_t employee = 0;
    int32_t currency = 2;
    int32_t rp = 1;
  };
  void adjustment(const Adjustment& a) {
    // An adjustment is an other-receivable document. The first part of its amount is the parsed
    // text, the second is zero, and bill_type carries the kind.
    books_.document({.rp = a.rp,
                     .type = doc_kind::kOtherReceivable,
                     .year = a.year,
                     .period = a.period,
                     .customer = a.customer,
                     .department = a.department,
                     .employee = a.employee,
                     .currency = a.currency,
                     .amount = {Currency::parse(a.amount), Currency{}},
                     .bill_type = a.money_type});
  }

  std::vector<AdjustLine> list(bool arp, const Dictionary& prop) {
    std::shared_ptr<Recordset> rs = GetAdjustRate(state_, descriptor(), arp, prop);
    std::vector<AdjustLine> lines;
    // An empty recordset gives no lines without moving through it.
    if (rs->record_count() == 0) return lines;
    auto money = [&](const char* name) -> std::optional<std::string> {
      const Variant& v = rs->value(name);
      if (v.is_null()) return std::nullopt;
      return v.to_currency().to_string();
    };
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
      lines.push_back({rs->value("Fcustomer").to_string(), rs->value("FDepartment").to_string(),
                       rs->value("FEmployee").to_string(), rs->value("FCurrency").to_string(), money("FAmountD"),
                       money("FAmountC")});
    }
    return lines;
  }

  // Sorted, since the list has no order of its own.
  std::vector<AdjustLine> sorted_list(bool arp, const Dictionary& prop) {
    std::vector<AdjustLine> lines = list(arp, prop);
    // std::nullopt sorts before any value, so lines with no debit (credit lines) come first,
    // ordered by their credit text. Currency is not part of the key.
    std::sort(lines.begin(), lines.end(), [](const AdjustLine& a, const AdjustLine& b) {
      return std::tie(a.customer, a.department, a.employee, a.debit, a.credit) <
             std::tie(b.customer, b.department, b.employee, b.debit, b.credit);
    });
    return lines;
  }
};

TEST_F(AdjustRateTest, AdjustmentWithoutDepartmentOrEmployeeIsListedWithEmptyNames) {
  adjustment({.money_type = 985, .amount = "12.5"});
  // Department and employee 0 list as empty names, and sort before Sales/Ann.
  adjustment({.money_type = 988, .amount = "7", .department = 31, .employee = 41});
  Dictionary prop;
  EXPECT_EQ(sorted_list(true, prop),
            (std::vector<AdjustLine>{{"Acme", "", "", "US dollar", "12.5", std::nullopt},
                                     {"Acme", "Sales", "Ann", "US dollar", "7", std::nullopt}}));
}

TEST_F(AdjustRateTest, DebitAndCreditKindsOfOneContactGiveTwoLines) {
  adjustment({.money_type = 985, .amount = "10"});
  // This is the same contact and kind in another period, so it merges with the line above into one
  // debit of 15. Kinds 986 and 987 each give a credit line of their own.
  adjustment({.money_type = 985, .amount = "5", .period = 2});
  adjustment({.money_type = 986, .amount = "3"});
  adjustment({.money_type = 987, .amount = "4"});
  adjustment({.money_type = 1, .amount = "99"});  // not an adjustment
  Dictionary prop;
  EXPECT_EQ(sorted_list(true, prop), (std::vector<AdjustLine>{{"Acme", "", "", "US dollar", std::nullopt, "3"},
                                                              {"Acme", "", "", "US dollar", std::nullopt, "4"},
                                                              {"Acme", "", "", "US dollar", "15", std::nullopt}}));
}

TEST_F(AdjustRateTest, PeriodFromZeroMeansNoLowerBoundWithinTheCurrentYear) {
  for (int32_t period = 1; period <= 4; ++period) {
    adjustment({.amount = std::to_string(period), .period = period});
  }
  adjustment({.amount = "100", .year = 2023, .period = 2});  // not the current year
  struct Case {
    int32_t from;
    int32_t to;
    const char* sum;
  } cases[] = {{0, 3, "6"}, {2, 3, "5"}, {0, 0, "10"}, {4, 0, "4"}};
  for (const Case& c : cases) {
    Dictionary prop;
    prop.set("PeriodFrom", c.from);
    prop.set("Periodto", c.to);
    EXPECT_EQ(list(true, prop), (std::vector<AdjustLine>{{"Acme", "", "", "US dollar", c.sum, std::nullopt}}))
        << "periods " << c.from << " to " << c.to;
  }
}

TEST_F(AdjustRateTest, FiltersRestrictTheSideAndTheContactRange) {
  adjustment({.customer = 11, .amount = "1"});
  adjustment({.customer = 12, .amount = "2", .department = 31});
  adjustment({.customer = 21, .amount = "3", .rp = 0});
  adjustment({.customer = 12, .amount = "4", .currency = 1});
  {
    Dictionary prop;
    prop.set("CustomerNumberFrom", "01.002");
    // The upper bound carries a quote. Acme (01.001) falls below the range, and O'Brien's
    // currency-1 document is dropped by CurrencyID, which leaves only the line of 2.
    prop.set("CustomerNumberTo", "9'");
    prop.set("CurrencyID", 2);
    EXPECT_EQ(list(true, prop), (std::vector<AdjustLine>{{"O'Brien", "Sales", "", "US dollar", "2", std::nullopt}}));
  }
  {
    Dictionary prop;
    // arp false lists only the rp 0 document.
    EXPECT_EQ(list(false, prop), (std::vector<AdjustLine>{{"Supplier", "", "", "US dollar", "3", std::nullopt}}));
  }
  {
    Dictionary prop;
    // Only O'Brien's document carries department 31; the other two have department 0.
    prop.set("DepartmentID", 31);
    EXPECT_EQ(list(true, prop), (std::vector<AdjustLine>{{"O'Brien", "Sales", "", "US dollar", "2", std::nullopt}}));
  }
}

TEST_F(AdjustRateTest, NonNumericPeriodFailsBeforeAnySql) {
  Dictionary prop;
  // The period option holds SQL text rather than a number, and the call must raise an automation
  // error.
  prop.set("PeriodFrom", "1 or 1=1");
  EXPECT_THROW(list(true, prop), AutomationError);
}

}  // namespace
}  // namespace qomar::ledgers
