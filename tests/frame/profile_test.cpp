/*
 * Tests the profile helpers that read settings and calendar rows through a CDataSource or a
 * caller's connection. Database-backed tests run on a fresh TestDatabase with SubID=AR. Fake
 * connections record each statement and the bound parameters, showing which table is chosen and
 * that stored text enters SQL only as bound values or whole numbers. A registered PeriodInfo
 * double stands in for the period component.
 */
#include "frame/profile.h"

#include <gtest/gtest.h>

#include "platform/automation_error.h"
#include "tests/frame/doubles.h"
#include "tests/frame/frame_test_support.h"

namespace qomar::frame {
namespace {

using qomar::testing::TestDatabase;
using testing::data_source_for;
using testing::descriptor_for;
using testing::Double;
using testing::FakeConnection;
using testing::one_column;
using testing::Registered;

// descriptor_for adds UserID=7 to the test database's braced connection string, and ";SubID=AR"
// follows.
class ProfileTest : public ::testing::Test {
 protected:
  TestDatabase database_;
  std::shared_ptr<CDataSource> source_ = data_source_for(descriptor_for(database_, ";SubID=AR"));
};

TEST_F(ProfileTest, ReadSysProfileChoosesTheTableByExactCategory) {
  database_.execute(
      "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FARUseYear', '2023');"
      "insert into t_SystemProfile (FCategory, FKey, FValue) values ('GL', 'PeriodCount', '13')");
  // Category "ARP" reads from t_RP_SystemProfile.
  EXPECT_EQ(ReadSysProfile(*source_, "FARUseYear", "ARP").to_string(), "2023");
  // "arp" is not "ARP": the statement goes to t_SystemProfile, which has no such row.
  EXPECT_EQ(ReadSysProfile(*source_, "FARUseYear", "arp").to_string(), "0");
  // Other categories read from t_SystemProfile.
  EXPECT_EQ(ReadSysProfile(*source_, "PeriodCount", "GL").to_long(), 13);
  // A missing row answers the default passed in. Without one, the missing row above reads as "0".
  EXPECT_EQ(ReadSysProfile(*source_, "Missing", "GL", Variant(int32_t{4})).to_long(), 4);
}

// The fake records each statement and the bound parameters, so the category and key, quote
// included, are shown to be bound and not spliced.
TEST(ReadSysProfile, BindsCategoryThenKey) {
  auto log = std::make_shared<std::vector<std::string>>();
  auto params = std::make_shared<std::vector<db::Value>>();
  auto source = data_source_for("ConnectString={x}", [&](std::string_view) {
    auto cn = std::make_unique<FakeConnection>(log);
    cn->params_ = params;
    return cn;
  });
  ReadSysProfile(*source, "k'ey", "ARP");
  // For t_RP_SystemProfile the category is compared through UPPER and bound first, then the key.
  EXPECT_EQ(log->back(), "Select FValue From t_RP_SystemProfile Where UPPER(FCategory) = ? And FKey = ?");
  EXPECT_EQ(*params, (std::vector<db::Value>{std::string("ARP"), std::string("k'ey")}));
  ReadSysProfile(*source, "PeriodCount", "GL");
  // For t_SystemProfile the category is compared as given.
  EXPECT_EQ(log->back(), "Select FValue From t_SystemProfile Where FCategory = ? And FKey = ?");
}

// The row is stored under 'arp' in lower case and is still found. A missing key answers the third
// argument, "" reading as "0". A null connection answers an empty Variant.
TEST_F(ProfileTest, ReadArpProfileOnTheCallersConnection) {
  database_.execute("insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('arp', 'FAPCurYear', '2024')");
  EXPECT_EQ(ReadArpProfile(&database_.connection(), "FAPCurYear", "").to_string(), "2024");
  EXPECT_EQ(ReadArpProfile(&database_.connection(), "FAPCurPeriod", "").to_string(), "0");
  EXPECT_EQ(ReadArpProfile(&database_.connection(), "FAPCurPeriod", "1").to_string(), "1");
  EXPECT_TRUE(ReadArpProfile(nullptr, "FAPCurYear", "1").is_empty());
  // A quote in the key cannot end the text literal.
  EXPECT_EQ(ReadArpProfile(&database_.connection(), "x' or '1'='1", "none").to_string(), "none");
}

// Answers 12 for an empty calendar or when no period exceeds 12, and the highest period otherwise
// (13 here).
TEST_F(ProfileTest, MaxPeriodNeverBelowTwelve) {
  EXPECT_EQ(GetMaxPeriod(*source_), 12);  // an empty calendar
  database_.execute("insert into t_PeriodDate (FYear, FPeriod) values (2024, 4)");
  EXPECT_EQ(GetMaxPeriod(*source_), 12);
  database_.execute("insert into t_PeriodDate (FYear, FPeriod) values (2023, 13)");
  EXPECT_EQ(GetMaxPeriod(*source_), 13);
}

// The date is read from t_PeriodDate for the IC start year and StartPeriod settings. 1900-01-01 is
// answered when either setting or the matching calendar row is missing.
TEST_F(ProfileTest, ICStartDate) {
  const Date none = Date::from_ymd(1900, 1, 1);
  EXPECT_EQ(GetICStartDate(*source_), none);
  database_.execute(
      "insert into t_PeriodDate (FYear, FPeriod, FStartDate) values (2024, 3, '2024-03-01');"
      "insert into t_SystemProfile (FCategory, FKey, FValue) values ('IC', 'startyear', '2024');");
  EXPECT_EQ(GetICStartDate(*source_), none);  // no start period
  database_.execute("insert into t_SystemProfile (FCategory, FKey, FValue) values ('IC', 'StartPeriod', '3')");
  EXPECT_EQ(GetICStartDate(*source_), Date::from_ymd(2024, 3, 1));
  database_.execute("update t_SystemProfile set FValue='4' where FKey='StartPeriod'");
  EXPECT_EQ(GetICStartDate(*source_), none);  // no calendar row
}

// The fake answers the two settings reads with each case's values and gives every other statement
// an empty FStartDate result, so the date is always 1900-01-01. The log shows whether a date query
// was issued.
TEST(GetICStartDate, StoredValuesEnterSqlOnlyAsWholeNumbers) {
  struct Case {
    std::optional<db::Value> year, period;
    std::vector<std::string> statements;  // after the two settings reads
  };
  const std::string year_sql = "SELECT FValue FROM t_systemprofile where FCategory='IC' and FKey='startyear'";
  const std::string period_sql = "SELECT FValue FROM t_systemprofile where FCategory='IC' and FKey='StartPeriod'";
  // Empty, NULL, "2020;x" and "3 or 1=1" stop before the date query. " 2020 " with 3 issues it
  // with the trimmed numbers spliced in.
  const Case cases[] = {
      {std::string(""), std::string("3"), {}},
      {db::Value(db::Null{}), std::string("3"), {}},
      {std::string("2020;x"), std::string("3"), {}},
      {std::string("2020"), std::string("3 or 1=1"), {}},
      {std::string(" 2020 "),
       int64_t{3},
       {"SELECT FStartDate from t_perioddate\r\n    WHERE FYear=2020 and Fperiod=3"}},
  };
  for (const Case& c : cases) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto source = data_source_for("ConnectString={x}", [&](std::string_view) {
      return std::make_unique<FakeConnection>(log, [&](std::string_view sql) -> std::vector<db::Result> {
        if (sql == year_sql) return one_column("FValue", {c.year});
        if (sql == period_sql) return one_column("FValue", {c.period});
        // Any statement other than the two settings reads, such as the date query, gets no rows.
        return one_column("FStartDate", {});
      });
    });
    EXPECT_EQ(GetICStartDate(*source), Date::from_ymd(1900, 1, 1));
    // The first statement shows GetICStartDate reads on an uncommitted connection.
    std::vector<std::string> expected = {"SET TRANSACTION ISOLATION LEVEL READ UnCOMMITTED", year_sql, period_sql};
    expected.insert(expected.end(), c.statements.begin(), c.statements.end());
    EXPECT_EQ(*log, expected);
  }
}

// Records the descriptor and date it is asked about. It answers period 5 through the out argument
// and returns year 2024, or throws when `fail` is set.
struct PeriodDouble : Double<PeriodInfo> {
  std::string sdsn;
  Date asked;
  bool fail = false;
  int32_t GetPeriod(const std::string& descriptor, Date& date, int32_t& period) override {
    if (fail) throw AutomationError(static_cast<int32_t>(0x80004005), "QomPeriod.clsPeriodInfo", "no calendar");
    sdsn = descriptor;
    asked = date;
    period = 5;
    return 2024;
  }
};

// GetYearPeriod returns the component's period and stores its year in `year`. The component
// receives the descriptor text unchanged. When the component throws, GetYearPeriod returns 0 and
// leaves `year` at 1999.
TEST(GetYearPeriod, AsksThePeriodComponentAndSwallowsItsErrors) {
  auto calendar = std::make_shared<PeriodDouble>();
  Registered<PeriodInfo> registration([&] { return calendar; });
  auto source = data_source_for("ConnectString={x};SubID=AR");
  int32_t year = 1999;
  EXPECT_EQ(GetYearPeriod(*source, Date::from_ymd(2024, 5, 20), year), 5);
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(calendar->sdsn, "ConnectString={x};SubID=AR");
  EXPECT_EQ(calendar->asked, Date::from_ymd(2024, 5, 20));

  calendar->fail = true;
  year = 1999;
  EXPECT_EQ(GetYearPeriod(*source, Date::from_ymd(2024, 5, 20), year), 0);
  EXPECT_EQ(year, 1999);
}

// IsArSub is true for "AR", "ear" and "xs" and false for "ap", "EAP" and "". IsEarEapSub is true
// only for "ear" and "EAP", in either case.
TEST(SubsystemTests, ReceivableSideAndCounterparts) {
  struct Case {
    std::string_view sub;
    bool ar, ear_eap;
  };
  const Case cases[] = {{"AR", true, false},  {"ap", false, false}, {"ear", true, true},
                        {"EAP", false, true}, {"xs", true, false},  {"", false, false}};
  for (const Case& c : cases) {
    // No ConnectString entry is given: these checks read only SubID.
    auto source = data_source_for("SubID=" + std::string(c.sub));
    EXPECT_EQ(IsArSub(*source), c.ar) << c.sub;
    EXPECT_EQ(IsEarEapSub(*source), c.ear_eap) << c.sub;
  }
  // Without a SubID entry both checks throw instead of answering false.
  auto without = data_source_for("UserID=1");
  EXPECT_THROW(IsArSub(*without), AutomationError);
  EXPECT_THROW(IsEarEapSub(*without), AutomationError);
}

// true reads the FARUse settings and false the FAPUse ones. The missing FAPUsePeriod reads as
// period 0.
TEST_F(ProfileTest, UsePeriodBySide) {
  database_.execute(
      "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FARUseYear', '2023');"
      "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FARUsePeriod', '5');"
      "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FAPUseYear', '2022')");
  EXPECT_EQ(ReadUsePeriod(*source_, true), (YearPeriod{2023, 5}));
  EXPECT_EQ(ReadUsePeriod(*source_, false), (YearPeriod{2022, 0}));
}

// Both forms read the same settings: the component on its own connection, the
// caller's connection inside the caller's transaction.
TEST_F(ProfileTest, CurrentPeriodBySideOnEitherConnection) {
  // Both sides are stored, so each flag must pick its own year and period.
  database_.execute(
      "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FARCurYear', '2026');"
      "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FARCurPeriod', '6');"
      "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FAPCurYear', '2025');"
      "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FAPCurPeriod', '11')");
  EXPECT_EQ(ReadCurrentPeriod(*source_, true), (YearPeriod{2026, 6}));
  EXPECT_EQ(ReadCurrentPeriod(*source_, false), (YearPeriod{2025, 11}));
  // The overload taking the caller's connection answers the same values as the one taking the data
  // source.
  EXPECT_EQ(ReadCurrentPeriod(database_.connection(), true), (YearPeriod{2026, 6}));
  EXPECT_EQ(ReadCurrentPeriod(database_.connection(), false), (YearPeriod{2025, 11}));
  // Once the period setting is deleted, both forms answer period 0 and keep the year.
  database_.execute("delete from t_RP_SystemProfile where FKey = 'FAPCurPeriod'");
  EXPECT_EQ(ReadCurrentPeriod(*source_, false), (YearPeriod{2025, 0}));
  EXPECT_EQ(ReadCurrentPeriod(database_.connection(), false), (YearPeriod{2025, 0}));
}

}  // namespace
}  // namespace qomar::frame
