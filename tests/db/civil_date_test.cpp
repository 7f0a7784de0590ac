// Day numbers of the proleptic Gregorian calendar and the text of dates.
#include "platform/db/civil_date.h"

#include <gtest/gtest.h>

namespace qomar::db {
namespace {

TEST(CivilDate, DayNumbersOfKnownDates) {
  struct Case {
    CivilDay date;
    int64_t days;
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},      {{1899, 12, 30}, -25569},
      {{1900, 1, 1}, -25567}, {{2000, 2, 29}, 11016},    {{2000, 3, 1}, 11017},
      {{1753, 1, 1}, -79257}, {{9999, 12, 31}, 2932896}, {{1600, 2, 29}, -135081},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(days_from_civil(c.date.year, c.date.month, c.date.day), c.days) << c.date.year << "-" << c.date.month;
    EXPECT_EQ(civil_from_days(c.days), c.date) << c.days;
  }
}

// Walks day by day across four centuries (1600 and 2000 leap, 1700 to 1900
// not): each day number is the next date of the calendar counted by hand.
TEST(CivilDate, ConsecutiveDayNumbersAreConsecutiveDates) {
  CivilDay expected{1599, 12, 31};
  for (int64_t days = days_from_civil(1599, 12, 31); expected.year < 2401; ++days) {
    ASSERT_EQ(civil_from_days(days), expected) << days;
    ASSERT_EQ(days_from_civil(expected.year, expected.month, expected.day), days);
    if (++expected.day > days_in_month(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) expected.month = 1, ++expected.year;
    }
  }
}

TEST(CivilDate, FebruaryOfLeapAndCommonYears) {
  EXPECT_EQ(days_in_month(2004, 2), 29);
  EXPECT_EQ(days_in_month(2000, 2), 29);
  EXPECT_EQ(days_in_month(1900, 2), 28);
  EXPECT_EQ(days_in_month(2005, 2), 28);
  EXPECT_EQ(days_in_month(2005, 4), 30);
  EXPECT_EQ(days_in_month(2005, 12), 31);
}

TEST(CivilDate, Text) {
  struct Case {
    DateTime value;
    const char* shortest;
    const char* seconds;
  };
  const Case cases[] = {
      {{2024, 1, 31}, "2024-01-31", "2024-01-31 00:00:00"},
      {{987, 3, 4, 5, 6, 7}, "0987-03-04 05:06:07", "0987-03-04 05:06:07"},
      {{2024, 1, 31, 0, 0, 0, 7}, "2024-01-31 00:00:00.007", "2024-01-31 00:00:00"},
      {{9999, 12, 31, 23, 59, 59, 997}, "9999-12-31 23:59:59.997", "9999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(datetime_text(c.value), c.shortest);
    EXPECT_EQ(datetime_text(c.value, TimeText::kSeconds), c.seconds);
  }
  EXPECT_EQ(date_text(2005, 4, 1), "2005-04-01");
  EXPECT_EQ(date_text(1, 1, 1), "0001-01-01");
  EXPECT_EQ(date_text(1900, 10, 20), "1900-10-20");
  EXPECT_EQ(date_text(10000, 1, 1), "10000-01-01");  // past four digits, as the format prints it
}

}  // namespace
}  // namespace qomar::db
