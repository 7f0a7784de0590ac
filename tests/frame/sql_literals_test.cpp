/*
 * Checks the helpers that report code uses to write SQL literals and read options. sql_escape and
 * sql_quote double single quotes, and sql_int, sql_money and sql_date print values as SQL text.
 * The option_* functions read a Dictionary by key without regard to case, and their errors name
 * the key. parse_int32 and is_sql_name accept only whole numbers and plain names, and period_index
 * orders year and period pairs.
 */
#include "frame/sql_literals.h"
#include "frame/options.h"
#include "frame/period_index.h"

#include <gtest/gtest.h>

#include "platform/automation_error.h"

namespace qomar::frame {
namespace {

TEST(SqlText, QuotesAreDoubledAndNothingElseChanges) {
  struct Case {
    std::string_view text, escaped;
  };
  // Only quotes change, including in text built to look like an injected condition and in
  // multibyte text.
  const Case cases[] = {
      {"", ""},
      {"O'Brien", "O''Brien"},
      {"'", "''"},
      {"''", "''''"},
      {"x' or '1'='1", "x'' or ''1''=''1"},
      // LIKE wildcards keep their meaning: escaping them would change which rows match.
      {"0'1%_[a]", "0''1%_[a]"},
      {"期初'余额", "期初''余额"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sql_escape(c.text), c.escaped) << c.text;
    EXPECT_EQ(sql_quote(c.text), "'" + std::string(c.escaped) + "'") << c.text;
  }
}

TEST(SqlNumbers, IntegersMoneyAndDates) {
  EXPECT_EQ(sql_int(-2147483648LL), "-2147483648");
  EXPECT_EQ(sql_int(2026), "2026");
  // Money keeps up to four decimals exactly.
  EXPECT_EQ(sql_money(Currency::parse("12345678.9999")), "12345678.9999");
  // A double would print 1.23457e+06, valid SQL with another amount.
  EXPECT_EQ(sql_money(Currency::parse("1234567.89")), "1234567.89");
  EXPECT_EQ(sql_money(Currency::parse("-0.0001")), "-0.0001");
  // From_units counts ten-thousandths; this is INT64_MAX units, printed whole with no rounding.
  EXPECT_EQ(sql_money(Currency::from_units(922337203685477LL * 10000 + 5807)), "922337203685477.5807");
  // The time of day is dropped and the leap day is kept.
  EXPECT_EQ(sql_date(Date::from_ymd(2024, 2, 29, 23, 59, 58)), "'2024-02-29'");
  EXPECT_EQ(sql_date(Date::from_ymd(1900, 1, 1)), "'1900-01-01'");
}

TEST(Options, NumbersConvertWhenReadOrTheOptionIsNamed) {
  Dictionary options;
  options.set("iStartYear", Variant("2026"));
  options.set("iPeriod", Variant(int16_t{5}));
  // These values begin like numbers and must fail conversion rather than be cut short.
  options.set("CustomerID", Variant("1 or 1=1"));
  options.set("DepartmentID", Variant("3; drop table t_Item"));
  options.set("AmtMax", Variant("12345678.9999"));
  options.set("DateFrom", Variant("2024-03-15 10:30"));
  options.set("Nothing", Variant::null());

  EXPECT_EQ(option_long(options, "istartyear"), 2026);  // keys ignore letter case
  EXPECT_EQ(option_int(options, "iPeriod"), 5);
  EXPECT_EQ(option_long(options, "absent", 12), 12);
  // 12345678.9999 becomes 123456789999 units, that is, times 10000.
  EXPECT_EQ(option_currency(options, "AmtMax"), Currency::from_units(123456789999LL));
  EXPECT_EQ(option_date(options, "DateFrom"), Date::from_ymd(2024, 3, 15));
  EXPECT_EQ(sql_date(option_date(options, "DateFrom")), "'2024-03-15'");

  // Text with trailing matter and a null value both throw kTypeMismatch, and the description
  // includes the key.
  for (std::string_view key : {"CustomerID", "DepartmentID", "Nothing"}) {
    try {
      option_long(options, key);
      ADD_FAILURE() << key << " converted";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), hresult::kTypeMismatch) << key;
      EXPECT_NE(e.description().find(key), std::string::npos) << e.description();
    }
  }
  EXPECT_THROW(option_currency(options, "CustomerID"), AutomationError);
  EXPECT_THROW(option_date(options, "CustomerID"), AutomationError);
}

// A missing required key gives kInvalidArgument; text that cannot be converted gives
// kTypeMismatch. Both name the key.
TEST(Options, RequiredOptionsNameTheMissingKey) {
  Dictionary options;
  options.set("iEndYear", Variant("2024"));
  options.set("DateTo", Variant("2024-03-20 18:30"));
  options.set("DateFrom", Variant("x"));
  EXPECT_EQ(required_option_long(options, "iendyear"), 2024);
  EXPECT_EQ(required_option_date(options, "DateTo"), Date::from_ymd(2024, 3, 20));

  try {
    required_option_long(options, "iStartYear");
    ADD_FAILURE() << "an absent option was read";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kInvalidArgument);
    EXPECT_NE(e.description().find("iStartYear"), std::string::npos) << e.description();
  }
  try {
    required_option_date(options, "DateFrom");
    ADD_FAILURE() << "\"x\" was read as a date";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kTypeMismatch);
    EXPECT_NE(e.description().find("DateFrom"), std::string::npos) << e.description();
  }
}

TEST(Options, TextAndBooleans) {
  Dictionary options;
  options.set("txtTrade0", Variant(" O'Hara "));
  options.set("bSortByNumber", Variant("True"));
  options.set("chkGroupBy", Variant("0"));
  options.set("EmptyText", Variant());
  EXPECT_EQ(option_text(options, "txtTrade0"), " O'Hara ");  // untrimmed, unescaped: escaping is the splice's job
  // An empty Variant falls back to the default, just like an absent key.
  EXPECT_EQ(option_text(options, "EmptyText", "x"), "x");
  EXPECT_EQ(option_text(options, "absent", "x"), "x");
  EXPECT_TRUE(option_bool(options, "bSortByNumber"));
  // "0" reads as false even when the default is true.
  EXPECT_FALSE(option_bool(options, "chkGroupBy", true));
  EXPECT_TRUE(option_bool(options, "absent", true));
}

TEST(ParseInt32, OnlyWholeNumbers) {
  struct Case {
    std::string_view text;
    std::optional<int32_t> value;
  };
  // Surrounding spaces and a sign are allowed. Trailing text, decimals, exponents, a lone sign and
  // values outside int32 give no value.
  const Case cases[] = {
      {"2020", 2020},
      {" 7 ", 7},
      {"-1", -1},
      {"+3", 3},
      {"", {}},
      {"  ", {}},
      {"2020;x", {}},
      {"1 or 1=1", {}},
      {"12.0", {}},
      {"1e3", {}},
      {"2147483647", 2147483647},
      {"2147483648", {}},
      {"-2147483648", INT32_MIN},
      {"-", {}},
      {"99999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_int32(c.text), c.value) << '"' << c.text << '"';
}

TEST(SqlName, OnlyCodeNamesPass) {
  struct Case {
    const char* name;
    bool valid;
  };
  // Letters, digits, '#', '.' and '_' pass. Spaces, quotes, ';', "--", brackets, parentheses and
  // non-ASCII bytes fail.
  const Case cases[] = {
      {"#tempAr", true}, {"b.FYear", true},   {"x1", true},           {"##tAlias##", true},
      {"", false},       {"b.FYear ", false}, {"O'Hara", false},      {"FCustomer;drop", false},
      {"a--b", false},   {"[x]", false},      {"isnull(a,0)", false}, {"\xe4\xb8\xad", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_sql_name(c.name), c.valid) << '"' << c.name << '"';
}

TEST(PeriodIndex, ThirteenthPeriodStaysBeforeTheNextYear) {
  // The index is year times the period count, raised to at least 12, plus the period.
  EXPECT_EQ(period_index(2024, 1, 12), 2024 * 12 + 1);
  EXPECT_EQ(period_index(2024, 1, 4), 2024 * 12 + 1);  // never below 12
  // 2023/13 gives 2023*13+13 = 26312 and 2024/1 gives 2024*13+1 = 26313, so period 13 still sorts
  // before the next year.
  EXPECT_LT(period_index(2023, 13, 13), period_index(2024, 1, 13));
  EXPECT_EQ(period_index(2023, 13, 13), 2023 * 13 + 13);

  EXPECT_EQ(period_index_sql("b.FYear", "b.FPeriod", 12), "b.FYear*12+b.FPeriod");
  EXPECT_EQ(period_index_sql("FYear", "FPeriod", 13), "FYear*13+FPeriod");
  // A period count of 0 is treated as 12.
  EXPECT_EQ(period_index_sql("FYear", "FPeriod", 0), "FYear*12+FPeriod");
}

TEST(PeriodIndex, StartIsClampedToTheUsePeriodAsAWholePair) {
  struct Case {
    YearPeriod start, use, expected;
  };
  // The start is raised to the use pair only when the pair as a whole, year first, is earlier. For
  // example, 2022/8 before 2023/5 becomes 2023/5, while 2024/1 stays because its year is later.
  const Case cases[] = {
      {{2022, 8}, {2023, 5}, {2023, 5}},
      {{2024, 1}, {2023, 5}, {2024, 1}},
      {{2023, 5}, {2023, 5}, {2023, 5}},
      {{2023, 3}, {2023, 5}, {2023, 5}},
      // The year of one pair with the period of the other would give 2024/13.
      {{2024, 1}, {2023, 13}, {2024, 1}},
      {{2023, 12}, {2023, 13}, {2023, 13}},
      // A module without a use period (year 0) clamps nothing.
      {{2024, 2}, {0, 0}, {2024, 2}},
  };
  for (const Case& c : cases) {
    YearPeriod got = clamp_start_period(c.start, c.use);
    EXPECT_EQ(got, c.expected) << c.start.year << "/" << c.start.period << " use " << c.use.year << "/" << c.use.period
                               << " gave " << got.year << "/" << got.period;
  }
}

}  // namespace
}  // namespace qomar::frame
