// Date text as SQL Server reads it under DATEFORMAT ymd, stored in the
// canonical form that compares correctly with 'yyyy-mm-dd' literals.
#include "tests/db/sqlite_functions_fixture.h"

namespace qomar::db::sqlite::testing {
namespace {

// The canonical text is yyyy-mm-dd, with the time appended only when it is not midnight and
// milliseconds only when nonzero. Six digits read as yymmdd, so '200504' is 2020-05-04, and a lone
// time takes the base date 1900-01-01. Fractions round to 1/300-second ticks: .001 falls to .000,
// .002 rises to .003 and .005 to .007. At the last second of 2005, .999 carries into 2006.
TEST(CanonicalDatetime, ReadsWhatSqlServerReads) {
  const TextCase cases[] = {
      {"2005-04-01", "2005-04-01"},
      {"2005-4-01", "2005-04-01"},  // built by string arithmetic, unpadded
      {"2005-4-1", "2005-04-01"},
      {"20050401", "2005-04-01"},
      {"200504", "2020-05-04"},  // yymmdd
      {"2005", "2005-01-01"},
      {"2005/04/01", "2005-04-01"},
      {"2005.4.1", "2005-04-01"},
      {"05-4-1", "2005-04-01"},
      {"99-4-1", "1999-04-01"},
      {"2005-03-31 ", "2005-03-31"},  // trailing blank
      {"  2005-03-31", "2005-03-31"},
      {"", "1900-01-01"},
      {"2004-02-29", "2004-02-29"},
      {"2000-02-29", "2000-02-29"},
      {"2005-03-31 00:00:00", "2005-03-31"},
      {"2005-03-31 00:00:00.000", "2005-03-31"},
      {"2005-03-31 13:05", "2005-03-31 13:05:00"},
      {"2005-03-31T13:05:07", "2005-03-31 13:05:07"},
      {"20050331 13:05:07", "2005-03-31 13:05:07"},
      {"2005-03-31 1:05 PM", "2005-03-31 13:05:00"},
      {"2005-03-31 12:30AM", "2005-03-31 00:30:00"},
      {"2005-03-31 13:05:07.5", "2005-03-31 13:05:07.500"},
      {"2005-03-31 13:05:07.002", "2005-03-31 13:05:07.003"},  // 1/300 second ticks
      {"2005-03-31 13:05:07.001", "2005-03-31 13:05:07"},
      {"2005-03-31 13:05:07.005", "2005-03-31 13:05:07.007"},
      {"2005-12-31 23:59:59.999", "2006-01-01"},  // rounds into the next year
      {"10:30", "1900-01-01 10:30:00"},
      {"9999-12-31 23:59:59.997", "9999-12-31 23:59:59.997"},
  };
  for (const auto& c : cases) {
    const auto result = canonical_datetime(c.expression);
    // ASSERT, so that a failed parse stops before *result is read.
    ASSERT_TRUE(result.has_value()) << c.expression;
    EXPECT_EQ(*result, c.expected) << c.expression;
  }
}

// Rejected inputs include February 29 of non-leap 2005 and of 1900, which is divisible by 100 but
// not by 400; a year before 1753; mixed separators; four fraction digits; PM after hour 13; and
// the last millisecond of 9999, which would round past the last valid value.
TEST(CanonicalDatetime, RejectsWhatSqlServerRejects) {
  const char* cases[] = {
      "abc",
      "2005-13-01",
      "2005-00-10",
      "2005-02-29",
      "1900-02-29",
      "2005-02-30",
      "2005-04-31",
      "1752-12-31",
      "2005-4",
      "2005-04-01x",
      "2005-04/01",
      "2005-04-01 25:00",
      "2005-04-01 10:60",
      "2005-04-01T",
      "2005-04-01 10:00:00.1234",
      "2005-04-01 13:00 PM",
      "9999-12-31 23:59:59.999",
      "2005--04-01",
  };
  for (const char* input : cases) EXPECT_FALSE(canonical_datetime(input).has_value()) << input;
}

using DatetimeTest = SqliteFunctionsTest;

// Numbers count days from 1900-01-01: 38441 is 2005-04-01, 1.5 is noon of January 2, and -1 is the
// day before. smalldatetime rounds to the minute, so 29.998 seconds goes down, 29.999 goes up, and
// 23:59:30 carries into the next day.
TEST_F(DatetimeTest, AssignmentConversion) {
  const TextCase cases[] = {
      {"tsql_to_datetime('')", "1900-01-01"},
      {"tsql_to_datetime('2005-4-01')", "2005-04-01"},
      {"tsql_to_datetime(0)", "1900-01-01"},
      {"tsql_to_datetime(38441)", "2005-04-01"},
      {"tsql_to_datetime(1.5)", "1900-01-02 12:00:00"},
      {"tsql_to_datetime(-1)", "1899-12-31"},
      {"tsql_to_datetime(NULL)", "NULL"},
      {"tsql_to_smalldatetime('2005-03-31 10:00:29.998')", "2005-03-31 10:00:00"},
      {"tsql_to_smalldatetime('2005-03-31 10:00:29.999')", "2005-03-31 10:01:00"},
      {"tsql_to_smalldatetime('2005-03-31 23:59:30')", "2005-04-01"},
      {"tsql_to_smalldatetime('')", "1900-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

TEST_F(DatetimeTest, ComparisonWithAnUnpaddedDate) {
  // As text '2005-05-03' < '2005-4-01'; as dates it is later.
  EXPECT_EQ(text_of("'2005-05-03' < '2005-4-01'"), "1");
  EXPECT_EQ(text_of("'2005-05-03' < tsql_to_datetime('2005-4-01')"), "0");
  // A stored midnight value equals the literal and later times sort after it.
  EXPECT_EQ(text_of("tsql_to_datetime('2005-03-31 00:00:00') <= '2005-03-31'"), "1");
  EXPECT_EQ(text_of("tsql_to_datetime('2005-03-31 08:00') <= '2005-03-31'"), "0");
}

// Date parts accept the same loose text and numbers as the conversion, with both '' and 0 giving
// year 1900.
TEST_F(DatetimeTest, DateParts) {
  const TextCase cases[] = {
      {"year('2005-4-01')", "2005"}, {"month('2005-4-01') + 1", "5"},    {"day('20050415')", "15"},
      {"year('')", "1900"},          {"month('2005-03-31 13:05')", "3"}, {"year(0)", "1900"},
      {"year(NULL)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

// 241 is for text that is not a date at all, and 242 for a well-formed date outside the calendar
// or the type's range. 8115 is for a day count past year 9999, since 3000000 days from 1900 passes
// it. smalldatetime rejects both 1899-12-31 and 2080-01-01.
TEST_F(DatetimeTest, ConversionErrors) {
  const struct {
    const char* expression;
    int number;
  } cases[] = {
      {"tsql_to_datetime('abc')", 241},
      {"tsql_to_datetime('2005-04-01 25:00')", 241},
      {"tsql_to_datetime('2005-13-01')", 242},  // December + 1: a month out of range
      {"tsql_to_datetime('2005-02-30')", 242},
      {"tsql_to_datetime('1700-01-01')", 242},
      {"tsql_to_datetime(3000000)", 8115},
      {"tsql_to_smalldatetime('2080-01-01')", 242},
      {"tsql_to_smalldatetime('1899-12-31')", 242},
      {"month('2005-13-01')", 242},
      {"year('abc')", 241},
  };
  for (const auto& c : cases) EXPECT_EQ(error_number(c.expression), c.number) << c.expression;
  // The error text carries the number in brackets ahead of SQL Server's message.
  EXPECT_EQ(eval("select tsql_to_datetime('abc')").error,
            "[241] Conversion failed when converting date and/or time from character string.");
}

TEST_F(DatetimeTest, UsableInAGeneratedColumn) {
  // Deterministic functions may appear in generated columns and indexes.
  exec("create table d (raw text, FDate text as (tsql_to_datetime(raw)))");
  exec("create index d_date on d (tsql_to_datetime(raw))");
  exec("insert into d (raw) values ('2005-4-1')");
  EXPECT_EQ(rows("select FDate from d"), (std::vector<std::vector<std::string>>{{"2005-04-01"}}));
}

}  // namespace
}  // namespace qomar::db::sqlite::testing
