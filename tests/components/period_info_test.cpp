/*
 * Checks that PeriodInfo's GetPeriod returns the fiscal year of the period enclosing a date and
 * writes that period's number into its out-parameter. A date outside every period raises an
 * AutomationError and leaves the out-parameter as it was.
 */
#include "components/period_info.h"

#include "tests/components/component_fixture.h"

namespace qomar::components {
namespace {

class PeriodInfoTest : public ComponentTest {
 protected:
  void SetUp() override {
    // The calendar has a period 13 for 2023 that covers December, so the year and period returned
    // come from this table and not from the month.
    run("insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2023, 13, '2023-12-01', "
        "'2023-12-31')\n"
        "insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2024, 1, '2024-01-01', '2024-01-31')\n"
        "insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2024, 2, '2024-02-01', "
        "'2024-02-29')\n");
  }
  PeriodInfo periods_;
};

TEST_F(PeriodInfoTest, GetPeriodFindsThePeriodEnclosingTheDay) {
  struct Case {
    Date date;
    int32_t year;
    int32_t period;
  };
  const Case cases[] = {
      {Date::from_ymd(2023, 12, 31, 18, 30), 2023, 13},  // the last day, with a time of day
      {Date::from_ymd(2024, 1, 1), 2024, 1},
      {Date::from_ymd(2024, 2, 29), 2024, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.to_datetime_string());
    Date date = c.date;
    int32_t period = 0;
    EXPECT_EQ(periods_.GetPeriod(descriptor(1), date, period), c.year);
    EXPECT_EQ(period, c.period);
  }
}

TEST_F(PeriodInfoTest, DateOutsideTheCalendarRaises) {
  Date date = Date::from_ymd(2024, 3, 1);
  int32_t period = 7;
  AutomationError error = raised_error([&] { periods_.GetPeriod(descriptor(1), date, period); });
  EXPECT_EQ(error.description(), "no accounting period contains 2024-03-01");
  // The out-parameter still holds 7, so a failing lookup writes nothing into it.
  EXPECT_EQ(period, 7);
}

}  // namespace
}  // namespace qomar::components
