// Option values a hostile caller can give, checked when read: years and
// periods outside their range, a NUL in a text, text too long for its
// column, amounts and dates that overflow. Each fails naming the option, or
// (a vanishingly small amount) reads as what it rounds to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/options.h"
#include "platform/automation_error.h"
#include "platform/currency.h"
#include "platform/dictionary.h"

namespace qomar::frame {
namespace {

// The error's description, or "" when the call did not fail.
template <typename F>
std::string error_of(F&& call) {
  try {
    call();
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), hresult::kInvalidArgument) << error.description();
    return error.description();
  }
  return {};
}

TEST(OptionRanges, YearsAndPeriodsOutsideTheirRangeNameTheOption) {
  struct Case {
    Variant value;
    bool year;         // read as a year, else as a period
    int32_t expected;  // 0: the read fails
  };
  const Case cases[] = {
      {2026, true, 2026}, {"2026", true, 2026}, {1900, true, 1900},    {9999, true, 9999},
      {1899, true, 0},    {10000, true, 0},     {2147483647, true, 0}, {"-2147483648", true, 0},
      {0, true, 0},       {1, false, 1},        {13, false, 13},       {99, false, 99},
      {0, false, 0},      {-1, false, 0},       {100, false, 0},       {2147483647, false, 0},
  };
  for (const Case& c : cases) {
    Dictionary options;
    options.set("iEndYear", c.value);
    int32_t read = 0;
    const std::string error = error_of([&] {
      read = c.year ? required_option_year(options, "iEndYear") : required_option_period(options, "iEndYear");
    });
    const std::string shown = c.value.to_string();
    if (c.expected != 0) {
      EXPECT_EQ(read, c.expected) << shown;
      EXPECT_EQ(error, "") << shown;
    } else {
      EXPECT_NE(error.find("iEndYear"), std::string::npos) << shown << ": " << error;
      EXPECT_NE(error.find(shown), std::string::npos) << shown << ": " << error;
    }
  }
}

TEST(OptionRanges, AnAbsentOptionTakesItsDefaultAndAGivenOneIsChecked) {
  Dictionary options;
  EXPECT_EQ(option_long_in(options, "PeriodFrom", 0, kMaxPeriod), 0);
  EXPECT_EQ(option_long_in(options, "Year", kFirstYear, kLastYear), 0);  // 0: not asked
  options.set("Year", 0);
  EXPECT_NE(error_of([&] { option_long_in(options, "Year", kFirstYear, kLastYear); }).find("Year"), std::string::npos);
  options.set("PeriodFrom", 0);
  EXPECT_EQ(option_long_in(options, "PeriodFrom", 0, kMaxPeriod), 0);
  EXPECT_NE(error_of([&] { required_option_year(Dictionary(), "iStartYear"); }).find("iStartYear"), std::string::npos);
}

// Options needed together are checked together: the error names every one
// missing, and nothing fails when all are there (whatever their values).
TEST(OptionChecks, OptionsNeededTogetherNameEveryOneMissing) {
  struct Case {
    std::vector<std::string> given;
    std::string missing;  // "": no error
  };
  const Case cases[] = {
      {{"DateFrom", "DateTo"}, ""}, {{"datefrom", "DATETO"}, ""}, {{"DateFrom"}, "DateTo"},
      {{"DateTo"}, "DateFrom"},     {{}, "DateFrom, DateTo"},     {{"DateFromX", "Date"}, "DateFrom, DateTo"},
  };
  for (const Case& c : cases) {
    Dictionary options;
    for (const std::string& key : c.given) options.set(key, Variant());
    const std::string error = error_of([&] { require_options(options, {"DateFrom", "DateTo"}); });
    if (c.missing.empty()) {
      EXPECT_EQ(error, "") << c.given.size();
    } else {
      EXPECT_EQ(error, "required options missing: " + c.missing);
    }
  }
}

TEST(OptionChecks, TextWithANulOrTooLongForItsColumnNamesTheOption) {
  Dictionary options;
  options.set("DepartmentNumber", std::string("01\0' or 1=1", 11));
  EXPECT_NE(error_of([&] { option_text(options, "DepartmentNumber"); }).find("DepartmentNumber"), std::string::npos);

  struct Case {
    std::string text;
    bool fits;  // in a column of 10 bytes
  };
  const Case cases[] = {
      {"", true},
      {"0123456789", true},
      {"01234567890", false},
      {"五个中文字", true},  // two bytes each in the database's code page
      {"六个中文字符", false},
      {std::string(10000, 'x'), false},
  };
  for (const Case& c : cases) {
    options.set("SonCompanyName", c.text);
    std::string read;
    const std::string error = error_of([&] { read = option_text_fitting(options, "SonCompanyName", 10); });
    if (c.fits) {
      EXPECT_EQ(read, c.text);
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find("SonCompanyName"), std::string::npos) << c.text.size() << ": " << error;
    }
  }
}

// An nvarchar column counts characters: Chinese text fits as long as Latin
// text; a character outside the basic plane takes two.
TEST(OptionChecks, TextLongerThanAnNvarcharColumnNamesTheOption) {
  struct Case {
    std::string text;
    bool fits;  // in a column of 5 characters
  };
  const Case cases[] = {
      {"", true},
      {"abcde", true},
      {"abcdef", false},
      {"五个中文字", true},
      {"六个中文字符", false},
      {"😀😀x", true},
      {"😀😀😀", false},
      {std::string(1 << 20, 'x'), false},
  };
  Dictionary options;
  for (const Case& c : cases) {
    options.set("FItemName", c.text);
    std::string read;
    const std::string error = error_of([&] { read = option_ntext_fitting(options, "FItemName", 5); });
    if (c.fits) {
      EXPECT_EQ(read, c.text);
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find("option FItemName is"), std::string::npos) << c.text.size() << ": " << error;
    }
  }
}

TEST(OptionChecks, AmountsAndDatesThatOverflowNameTheOption) {
  struct Case {
    Variant value;
    bool date;  // read as a date, else as an amount
  };
  const Case cases[] = {
      {1e300, false}, {"1e300", false}, {"-99999999999999999999", false}, {1e300, true}, {-1e12, true},
  };
  for (const Case& c : cases) {
    Dictionary options;
    options.set("AmtMax", c.value);
    try {
      if (c.date) {
        option_date(options, "AmtMax");
      } else {
        option_currency(options, "AmtMax");
      }
      ADD_FAILURE() << c.value.to_string() << " converted";
    } catch (const AutomationError& error) {
      EXPECT_NE(error.description().find("AmtMax"), std::string::npos) << error.description();
    }
  }
}

// Found by the option fuzz target: "922337203685477.5807" read as a whole
// number overflowed while rounding, with a message that did not name the option.
TEST(OptionChecks, WholeNumbersFromAmountsRoundHalfToEvenOrNameTheOption) {
  struct Case {
    Variant value;
    int32_t expected;  // 0 with `fails`
    bool fails;
  };
  const Case cases[] = {
      {"2.5", 2, false},
      {"3.5", 4, false},
      {"-2.5", -2, false},
      {"-3.5001", -4, false},
      {Variant(Currency::parse("0.5")), 0, false},
      {Variant(Currency::parse("-1.5")), -2, false},
      {Variant(Currency::parse("2147483647.4999")), 2147483647, false},
      {"2147483647.5", 0, true},
      {"922337203685477.5807", 0, true},
      {"-922337203685477.5808", 0, true},
      {Variant(Currency::parse("922337203685477.5807")), 0, true},
      {Variant(Currency::parse("-922337203685477.5808")), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.to_string());
    Dictionary options;
    options.set("FItemClassID", c.value);
    try {
      EXPECT_EQ(option_long(options, "FItemClassID"), c.expected);
      EXPECT_FALSE(c.fails) << "converted";
    } catch (const AutomationError& error) {
      EXPECT_TRUE(c.fails) << error.description();
      EXPECT_NE(error.description().find("FItemClassID"), std::string::npos) << error.description();
    }
  }
}

TEST(OptionChecks, AVanishinglySmallAmountReadsAsZero) {
  for (const Variant& tiny : {Variant(1e-300), Variant("1e-300"), Variant(-4.9e-324), Variant("0.00004")}) {
    Dictionary options;
    options.set("AmtMax", tiny);
    EXPECT_EQ(option_currency(options, "AmtMax"), Currency()) << tiny.to_string();
  }
  Dictionary options;
  options.set("AmtMax", "1.00006e0");
  EXPECT_EQ(option_currency(options, "AmtMax"), Currency::parse("1.0001"));
}

}  // namespace
}  // namespace qomar::frame
