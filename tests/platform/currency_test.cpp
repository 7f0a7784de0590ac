/*
 * Tests a fixed-point money type held as a 64-bit count of ten-thousandths: parsing into canonical
 * text, exact addition, half-to-even rounding of extra decimals, products and quotients, overflow
 * and division-by-zero errors with their messages, and conversion from database decimals and
 * doubles. Every failure is an AutomationError carrying an hresult number.
 */
#include "platform/currency.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/automation_error.h"

namespace qomar {
namespace {

Currency c(const char* text) { return Currency::parse(text); }

TEST(CurrencyTest, ParsesAndWritesPlainDecimalText) {
  struct Case {
    const char* text;
    int64_t units;
    const char* canonical;
  };
  // Units are value times 10000, so 1234.5 is 12345000 and int64 max is 922337203685477.5807. The
  // canonical text drops trailing zeros, a plus sign and the sign of zero. Past four decimals,
  // 0.00005 is half a unit and rounds to even 0, 0.00015 rounds to 2, and anything above half
  // rounds up to 1.
  const Case cases[] = {
      {"1234.5", 12345000, "1234.5"},
      {"-0.0001", -1, "-0.0001"},
      {"12345678.9999", 123456789999, "12345678.9999"},
      {"0", 0, "0"},
      {"-0", 0, "0"},
      {"  +7 ", 70000, "7"},
      {".5", 5000, "0.5"},
      {"-5.50", -55000, "-5.5"},
      {"922337203685477.5807", std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
      {"-922337203685477.5808", std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
      // More than four decimals: half to even on the fourth.
      {"0.00005", 0, "0"},
      {"0.00015", 2, "0.0002"},
      {"0.000050000000000000000000000000000001", 1, "0.0001"},
      {"-2.50005", -25000, "-2.5"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.text);
    Currency value = c(tc.text);
    EXPECT_EQ(value.units(), tc.units);
    EXPECT_EQ(value.to_string(), tc.canonical);
  }
}

TEST(CurrencyTest, RejectsTextThatIsNotAPlainNumber) {
  // 922337203685477.5808 is one unit past int64 max; only its negative, int64 min, parses.
  for (const char* text : {"", "  ", "abc", "1e3", "1,000.00", "12.3.4", "--1", "1 2", "922337203685477.5808"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Currency::try_parse(text).has_value());
  }
  // Unlike try_parse, parse throws a type mismatch that quotes the text.
  try {
    Currency::parse("12abc");
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kTypeMismatch);
    EXPECT_NE(e.description().find("12abc"), std::string::npos);
  }
}

TEST(CurrencyTest, AdditionAndSubtractionAreExact) {
  // Doubles leave 1234567.89 - 1234567.8 - 0.09 at about -1.5e-10.
  EXPECT_TRUE((c("1234567.89") - c("1234567.8") - c("0.09")).is_zero());
  Currency sum;
  // Ten additions of 1000 units give exactly 10000 units.
  for (int i = 0; i < 10; ++i) sum += c("0.1");
  EXPECT_EQ(sum, c("1"));
}

TEST(CurrencyTest, MultiplicationAndDivisionRoundHalfToEven) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    const char* expected;
  };
  const Case cases[] = {
      {"0.0001", '*', "0.5", "0"},       // 0.00005 -> even 0
      {"0.0003", '*', "0.5", "0.0002"},  // 0.00015 -> even 0.0002
      {"0.0005", '*', "0.5", "0.0002"},  // 0.00025 -> even 0.0002
      {"-0.0003", '*', "0.5", "-0.0002"},
      {"1.0001", '*', "1.0001", "1.0002"},  // 1.00020001
      {"12345678.9999", '*', "2", "24691357.9998"},
      {"1", '/', "3", "0.3333"},
      {"2", '/', "3", "0.6667"},
      {"0.0001", '/', "2", "0"},       // 0.00005
      {"0.0003", '/', "2", "0.0002"},  // 0.00015
      {"-0.0001", '/', "-2", "0"},
      {"100", '/', "8", "12.5"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(tc.a) + tc.op + tc.b);
    Currency result = tc.op == '*' ? c(tc.a) * c(tc.b) : c(tc.a) / c(tc.b);
    EXPECT_EQ(result.to_string(), tc.expected);
  }
  // An integer divisor rounds the same way: 5 units / 2 = 2.5, which rounds to even 2.
  EXPECT_EQ((c("0.0005") / int64_t{2}).to_string(), "0.0002");
  EXPECT_EQ((c("1.5") * int64_t{3}).to_string(), "4.5");
}

TEST(CurrencyTest, OverflowAndDivisionByZeroAreErrors) {
  const Currency max = Currency::from_units(std::numeric_limits<int64_t>::max());
  const Currency min = Currency::from_units(std::numeric_limits<int64_t>::min());
  // On a call that returns, ADD_FAILURE records the failure and the test goes on to the next
  // operation.
  auto expect_error = [](auto&& operation, int32_t number) {
    try {
      operation();
      ADD_FAILURE() << "no error";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), number) << e.what();
    }
  };
  expect_error([&] { return max + c("0.0001"); }, hresult::kOverflow);
  expect_error([&] { return min - c("0.0001"); }, hresult::kOverflow);
  // int64 min has no positive counterpart.
  expect_error([&] { return -min; }, hresult::kOverflow);
  expect_error([&] { return max * c("2"); }, hresult::kOverflow);
  expect_error([&] { return max * int64_t{-2}; }, hresult::kOverflow);
  expect_error([&] { return c("1") / Currency(); }, hresult::kDivisionByZero);
  expect_error([&] { return c("1") / int64_t{0}; }, hresult::kDivisionByZero);
  // 2^60 whole units would need 2^60 × 10000, which is beyond int64.
  expect_error([&] { return Currency::from_integer(int64_t{1} << 60); }, hresult::kOverflow);
  expect_error([&] { return Currency::from_double(1e300); }, hresult::kOverflow);
}

// The message says which operation overflowed, with its operands.
TEST(CurrencyTest, OverflowMessageNamesTheOperation) {
  const Currency max = Currency::from_units(std::numeric_limits<int64_t>::max());
  struct Case {
    std::function<Currency()> operation;
    std::string message;
  };
  const Case cases[] = {
      {[&] { return max + c("0.0001"); }, "overflow: 922337203685477.5807 + 0.0001 does not fit in Currency"},
      {[&] { return -max - c("2"); }, "overflow: -922337203685477.5807 - 2 does not fit in Currency"},
      {[&] { return max * c("1.5"); }, "overflow: 922337203685477.5807 * 1.5 does not fit in Currency"},
      {[&] { return max / c("0.5"); }, "overflow: 922337203685477.5807 / 0.5 does not fit in Currency"},
      {[&] { return Currency::from_integer(int64_t{1} << 60); },
       "overflow: 1152921504606846976 does not fit in Currency"},
  };
  for (const Case& tc : cases) {
    try {
      tc.operation();
      ADD_FAILURE() << "no error: " << tc.message;
    } catch (const AutomationError& e) {
      EXPECT_NE(std::string(e.what()).find(tc.message), std::string::npos) << e.what();
    }
  }
}

TEST(CurrencyTest, ConvertsFromDatabaseDecimalsAndDoubles) {
  // from_decimal takes a value and a scale: {123456789, 4} is 12345.6789.
  EXPECT_EQ(Currency::from_decimal({123456789, 4}).to_string(), "12345.6789");
  EXPECT_EQ(Currency::from_decimal({15, 1}).to_string(), "1.5");
  // decimal(28,10): rounded half to even at the fourth decimal.
  EXPECT_EQ(Currency::from_decimal({12345500000, 10}).to_string(), "1.2346");
  EXPECT_EQ(Currency::from_decimal({12344500000, 10}).to_string(), "1.2344");
  EXPECT_EQ(Currency::from_decimal({-12344500001, 10}).to_string(), "-1.2345");
  EXPECT_EQ(c("-12.34").to_decimal(), (db::Decimal{-123400, 4}));
  EXPECT_EQ(Currency::from_double(1234567.89).to_string(), "1234567.89");
  // The result is rounded to the nearest unit, so the binary error of 0.1 + 0.2 disappears.
  EXPECT_EQ(Currency::from_double(0.1 + 0.2).to_string(), "0.3");
  EXPECT_EQ(Currency::from_double(-0.00015).to_string(), "-0.0002");
}

TEST(CurrencyTest, RoundsAndWritesAFixedNumberOfDecimals) {
  // round keeps n decimals half to even: 2.345 gives 2.34, 2.355 gives 2.36 and -2.5 gives -2.
  // to_string_fixed pads or rounds the same way, so -0.125 gives -0.12. More than four decimals
  // throws.
  EXPECT_EQ(c("2.345").round(2).to_string(), "2.34");
  EXPECT_EQ(c("2.355").round(2).to_string(), "2.36");
  EXPECT_EQ(c("-2.5").round(0).to_string(), "-2");
  EXPECT_EQ(c("2.5").to_string_fixed(2), "2.50");
  EXPECT_EQ(c("-0.125").to_string_fixed(2), "-0.12");
  EXPECT_EQ(c("7").to_string_fixed(0), "7");
  EXPECT_THROW(c("1").round(5), AutomationError);
}

}  // namespace
}  // namespace qomar
