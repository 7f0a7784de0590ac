#include "schema/initial_data.h"

#include <gtest/gtest.h>

#include "tests/support/test_database.h"

namespace qomar::schema {
namespace {

// The calendar of the initial rows: twelve periods, each from the first to the
// last day of its month, February by the leap-year rule of its century.
TEST(InitialData, CalendarPeriodsAreTheMonthsOfTheYear) {
  struct Case {
    int year;
    int february_days;
  };
  const Case cases[] = {{2024, 29}, {2023, 28}, {2000, 29}, {2100, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    testing::TestDatabase db;
    create_initial_data(db.connection(), c.year);
    std::vector<db::Result> results =
        db.execute("select FYear, FPeriod, FStartDate, FEndDate from t_PeriodDate order by FPeriod");
    const db::Rowset& rows = results.front().rowset;
    ASSERT_EQ(rows.rows.size(), 12u);
    for (int month = 1; month <= 12; ++month) {
      const std::vector<db::Value>& row = rows.rows[month - 1];
      const bool thirty = month == 4 || month == 6 || month == 9 || month == 11;
      const int last_day = month == 2 ? c.february_days : thirty ? 30 : 31;
      EXPECT_EQ(row[0], db::Value(int64_t{c.year}));
      EXPECT_EQ(row[1], db::Value(int64_t{month}));
      EXPECT_EQ(row[2], db::Value(db::DateTime{c.year, month, 1})) << month;
      EXPECT_EQ(row[3], db::Value(db::DateTime{c.year, month, last_day})) << month;
    }
  }
}

}  // namespace
}  // namespace qomar::schema
