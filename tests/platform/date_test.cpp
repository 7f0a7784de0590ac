/*
 * Tests the date-time value: dash or slash dates with optional time and milliseconds, rejection of
 * impossible dates and other formats, day and month arithmetic, round trips through the database
 * struct and through day serials counted from 1899-12-30, and ordering by date, then time.
 */
#include "platform/date.h"

#include <gtest/gtest.h>

#include "platform/automation_error.h"

namespace qomar {
namespace {

TEST(DateTest, ParsesDatesAndTimes) {
  struct Case {
    const char* text;
    const char* date;
    const char* datetime;
  };
  // Single-digit months and days and surrounding spaces are accepted, and milliseconds are parsed
  // but left out of the datetime text.
  const Case cases[] = {
      {"2026-05-31", "2026-05-31", "2026-05-31"},
      {" 2024-2-9 ", "2024-02-09", "2024-02-09"},
      {"2024/02/29", "2024-02-29", "2024-02-29"},
      {"2023-12-31 23:59:58", "2023-12-31", "2023-12-31 23:59:58"},
      {"2023-12-31T08:05", "2023-12-31", "2023-12-31 08:05:00"},
      {"1900-01-01 00:00:00.500", "1900-01-01", "1900-01-01 00:00:00"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.text);
    Date date = Date::parse(tc.text);
    EXPECT_EQ(date.to_string(), tc.date);
    EXPECT_EQ(date.to_datetime_string(), tc.datetime);
  }
  EXPECT_EQ(Date::parse("1900-01-01 00:00:00.5").millisecond(), 500);
}

TEST(DateTest, RejectsWhatIsNotADate) {
  // 2023 has no 29 February, and compact digits, two-digit years, mixed separators and trailing
  // text are all refused.
  for (const char* text : {"", "2023-02-29", "2024-13-01", "2024-00-10", "20240101", "24-01-01", "2024-01-01x",
                           "2024-01-01 25:00", "2024-01/01", "abc"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Date::try_parse(text).has_value());
  }
  EXPECT_THROW(Date::from_ymd(2023, 2, 29), AutomationError);
}

TEST(DateTest, DayArithmeticCrossesMonthsYearsAndLeapDays) {
  Date d = Date::parse("2024-02-28");
  EXPECT_EQ(d.add_days(1).to_string(), "2024-02-29");
  EXPECT_EQ(d.add_days(2).to_string(), "2024-03-01");
  EXPECT_EQ(Date::parse("2023-12-31").add_days(1).to_string(), "2024-01-01");
  EXPECT_EQ(Date::parse("2024-03-01").add_days(-366).to_string(), "2023-03-01");
  EXPECT_EQ(Date::days_between(Date::parse("2024-01-01"), Date::parse("2025-01-01")), 366);
  // Only calendar days count, so 23:00 to 01:00 the next day is 1.
  EXPECT_EQ(Date::days_between(Date::parse("2024-01-02 23:00"), Date::parse("2024-01-03 01:00")), 1);
  EXPECT_EQ(Date::days_between(Date::parse("2024-01-03"), Date::parse("2024-01-01")), -2);
  // add_months clamps to the month's last day: 31 January + 1 gives 29 February 2024, and 31 March
  // − 13 gives 28 February 2023.
  EXPECT_EQ(Date::parse("2024-01-31").add_months(1).to_string(), "2024-02-29");
  EXPECT_EQ(Date::parse("2024-03-31").add_months(-13).to_string(), "2023-02-28");
}

TEST(DateTest, RoundTripsThroughTheDatabaseAndDaySerials) {
  db::DateTime value{2026, 1, 15, 13, 45, 30, 250};
  EXPECT_EQ(Date::from_db(value).to_db(), value);
  // The default date is serial 0, 1899-12-30, so 1900-01-01 is serial 2.
  EXPECT_EQ(Date().to_string(), "1899-12-30");
  EXPECT_EQ(Date::parse("1900-01-01").to_serial(), 2);
  EXPECT_EQ(Date::from_serial(45000.5).to_datetime_string(), "2023-03-15 12:00:00");
  // A negative serial counts days back, its fraction is still the time of day.
  EXPECT_EQ(Date::from_serial(-1.25).to_datetime_string(), "1899-12-29 06:00:00");
  // The serial comes back exactly.
  EXPECT_EQ(Date::from_serial(-1.25).to_serial(), -1.25);
}

TEST(DateTest, OrdersByDateThenTime) {
  EXPECT_LT(Date::parse("2024-01-01 23:59"), Date::parse("2024-01-02"));
  EXPECT_LT(Date::parse("2024-01-01"), Date::parse("2024-01-01 00:00:01"));
  EXPECT_EQ(Date::parse("2024-01-01 10:00").date_only(), Date::parse("2024-01-01"));
}

}  // namespace
}  // namespace qomar
