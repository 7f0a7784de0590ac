// The runtime functions of exact numbers: units in, units out, 128-bit
// arithmetic, SQL Server's rounding and its error 8115 at the edge of a type.
// Targets: 100 money, 101 smallmoney, 1..38 the precision of a decimal.
#include "tests/db/sqlite_functions_fixture.h"

namespace qomar::db::sqlite::testing {
namespace {

using ExactTest = SqliteFunctionsTest;

TEST_F(ExactTest, ConversionsToUnits) {
  const TextCase cases[] = {
      // A REAL is read as its decimal first, then rounded half away from zero.
      {"tsql_xcast(2.675, 0, 2, 18)", "268"},  // the double is 2.67499999...
      {"tsql_xcast(1.005, 0, 2, 18)", "101"},
      {"tsql_xcast(0.125, 0, 2, 18)", "13"},  // not banker's rounding
      {"tsql_xcast(-0.125, 0, 2, 18)", "-13"},
      {"tsql_xcast(0.1 + 0.2, 0, 4, 100)", "3000"},
      {"tsql_xcast(123456789012.3456, 0, 4, 100)", "1234567890123456"},
      // Text, as SQL Server reads varchar.
      {"tsql_xcast('12.34565', 0, 4, 100)", "123457"},
      {"tsql_xcast(' -0.5 ', 0, 0, 18)", "-1"},
      {"tsql_xcast('', 0, 4, 100)", "0"},  // money takes '' as 0
      {"tsql_xcast('12345678901234.5678', 0, 4, 100)", "123456789012345678"},
      // Units of one scale to another.
      {"tsql_xcast(3, 0, 4, 100)", "30000"},
      {"tsql_xcast(12345, 4, 2, 18)", "123"},
      {"tsql_xcast(12355, 4, 2, 18)", "124"},
      {"tsql_xcast(-12355, 4, 2, 18)", "-124"},
      {"tsql_xcast(9223372036854775807, 4, 4, 100)", "9223372036854775807"},
      {"tsql_xcast(-9223372036854775808, 4, 4, 100)", "-9223372036854775808"},
      {"tsql_xcast(2147483647, 4, 4, 101)", "2147483647"},
      {"tsql_xcast(-2147483648, 4, 4, 101)", "-2147483648"},
      {"tsql_xcast(999, 0, 0, 3)", "999"},
      {"tsql_xcast(NULL, 0, 4, 100)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

TEST_F(ExactTest, ArithmeticOnUnits) {
  const TextCase cases[] = {
      // + and -: the sum of two amounts past 2^53 units is exact.
      {"tsql_xarith(1, 4000000000000000001, 4, 3000000000000000002, 4, 4, 100)", "7000000000000000003"},
      {"tsql_xarith(2, 1, 0, 5, 1, 1, 18)", "5"},           // 1 - 0.5
      {"tsql_xarith(1, 15000, 4, 2, 0, 4, 100)", "35000"},  // 1.5 + 2
      // *: money * money keeps four decimals, rounded.
      {"tsql_xarith(3, 12345, 4, 12345, 4, 4, 100)", "15240"},  // 1.52399025
      {"tsql_xarith(3, 12345, 4, -3, 0, 4, 100)", "-37035"},
      {"tsql_xarith(3, 9223372036854775807, 4, 1, 0, 4, 100)", "9223372036854775807"},
      // /: the quotient at the result's scale, rounded half away from zero.
      {"tsql_xarith(4, 20000, 4, 3, 0, 4, 100)", "6667"},  // $2 / 3
      {"tsql_xarith(4, -20000, 4, 3, 0, 4, 100)", "-6667"},
      {"tsql_xarith(4, 10000, 4, 30000, 4, 4, 100)", "3333"},  // $1 / $3
      {"tsql_xarith(4, 20, 1, 3, 0, 6, 18)", "666667"},        // 2.0 / 3 at scale 6
      {"tsql_xarith(4, 1, 0, 8, 0, 3, 18)", "125"},
      // %: on the common scale.
      {"tsql_xarith(5, 75, 1, 2, 0, 1, 18)", "15"},  // 7.5 % 2
      {"tsql_xarith(1, NULL, 4, 1, 0, 4, 100)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

TEST_F(ExactTest, RoundingSignsAndOutput) {
  const TextCase cases[] = {
      {"tsql_xround(12345, 4, 2, 0, 100)", "12300"},
      {"tsql_xround(12355, 4, 2, 0, 100)", "12400"},
      {"tsql_xround(-12355, 4, 2, 0, 100)", "-12400"},
      {"tsql_xround(12355, 4, 2, 1, 100)", "12300"},       // truncated
      {"tsql_xround(1250000, 4, -1, 0, 100)", "1300000"},  // 125 to tens
      {"tsql_xround(12355, 4, 6, 0, 100)", "12355"},
      {"tsql_xneg(-9223372036854775807, 100)", "9223372036854775807"},
      {"tsql_xabs(-15, 18)", "15"},
      {"tsql_xint(25000, 4, 32, 1)", "3"},  // money rounds
      {"tsql_xint(-25000, 4, 32, 1)", "-3"},
      {"tsql_xint(29, 1, 32, 0)", "2"},  // decimal truncates
      {"tsql_xint(-29, 1, 32, 0)", "-2"},
      {"tsql_xreal(15, 1)", "1.5"},
      {"tsql_xstr(15000, 4, 2, -1)", "1.50"},
      {"tsql_xstr(-5, 4, 4, -1)", "-0.0005"},
      {"tsql_xstr(-9223372036854775808, 4, 4, -1)", "-922337203685477.5808"},
      {"tsql_xstr(125, 2, 2, 4)", "1.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

TEST_F(ExactTest, WideDecimalsKeepEveryDigitAndSort) {
  const TextCase cases[] = {
      {"tsql_xstr(tsql_xcast('123456789012345678.0123456789', 0, 10, 28), 10, 10, -1)",
       "123456789012345678.0123456789"},
      {"tsql_xstr(tsql_xcast('-99999999999999999999999999999999999999', 0, 0, 38), 0, 0, -1)",
       "-99999999999999999999999999999999999999"},
      {"length(tsql_xcast(1, 0, 0, 38))", "16"},
      // Byte order is numeric order, for negatives too.
      {"tsql_xcast(-100000000000000000000, 0, 0, 38) < tsql_xcast(-1, 0, 0, 38)", "1"},
      {"tsql_xcast(-1, 0, 0, 38) < tsql_xcast(0, 0, 0, 38)", "1"},
      {"tsql_xcast(0, 0, 0, 38) < tsql_xcast(1, 0, 0, 38)", "1"},
      {"tsql_xcast(1, 0, 0, 38) < tsql_xcast('100000000000000000000', 0, 0, 38)", "1"},
      {"tsql_xcast('1.5', 0, 1, 28) = tsql_xcast(15, 1, 1, 28)", "1"},
      {"tsql_xstr(tsql_xarith(3, tsql_xcast('12345678901234567890', 0, 0, 38), 0, 10, 0, 0, 38), 0, 0, -1)",
       "123456789012345678900"},
      {"tsql_xarith(1, tsql_xcast('0.5', 0, 1, 38), 1, 1, 0, 1, 18)", "15"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

TEST_F(ExactTest, SumsAreExactAndChecked) {
  exec("create table t(m integer, w blob)");
  exec("insert into t values (4000000000000000001, tsql_xcast('40000000000000000000.01', 0, 2, 38))");
  exec("insert into t values (3000000000000000002, tsql_xcast('-0.02', 0, 2, 38))");
  exec("insert into t values (NULL, NULL)");
  EXPECT_EQ(text_of("(select tsql_sum_money(m) from t)"), "7000000000000000003");
  EXPECT_EQ(text_of("(select tsql_xstr(tsql_sum_wide(w), 2, 2, -1) from t)"), "39999999999999999999.99");
  EXPECT_EQ(text_of("(select tsql_sum_money(m) from t where m is null)"), "NULL");
  EXPECT_EQ(error_number("(select tsql_sum_money(m) from (select m from t union all select m from t))"), 8115);
}

TEST_F(ExactTest, OverflowAndBadInputFailAsOnSqlServer) {
  const ErrorCase cases[] = {
      {"tsql_xcast(922337203685478, 0, 4, 100, 'int')", 8115},  // one past the money limit
      {"tsql_xcast(-922337203685478, 0, 4, 100, 'int')", 8115},
      {"tsql_xcast('922337203685477.5808', 0, 4, 100)", 8115},
      {"tsql_xcast(2147483648, 4, 4, 101)", 8115},  // one unit past smallmoney
      {"tsql_xcast(123, 0, 1, 3, 'int')", 8115},    // cast(123 as decimal(3,1))
      {"tsql_xcast(1e16, 0, 4, 100)", 8115},
      {"tsql_xcast('abc', 0, 4, 100)", 235},
      {"tsql_xcast('abc', 0, 2, 18)", 8114},
      {"tsql_xcast('', 0, 2, 18)", 8114},
      {"tsql_xcast('1e5', 0, 2, 18)", 8114},  // no exponent in decimal text
      {"tsql_xarith(1, 9223372036854775807, 4, 1, 4, 4, 100)", 8115},
      {"tsql_xarith(2, -9223372036854775808, 4, 1, 4, 4, 100)", 8115},
      {"tsql_xarith(3, 9223372036854775807, 4, 2, 0, 4, 100)", 8115},
      {"tsql_xarith(4, 1, 0, 0, 0, 6, 38)", 8134},
      {"tsql_xarith(5, 75, 1, 0, 0, 1, 18)", 8134},
      {"tsql_xarith(1, 999, 0, 1, 0, 0, 3)", 8115},
      {"tsql_xneg(-9223372036854775808, 100)", 8115},
      {"tsql_xabs(-9223372036854775808, 100)", 8115},
      {"tsql_xround(99900, 4, 0, 0, 5)", 8115},  // round(9.99, 0) as decimal(5,4) gives 10
      {"tsql_xint(21474836480000, 4, 32, 1)", 8115},
      {"tsql_xint(2560000, 4, 8, 1)", 8115},
      {"tsql_xstr(123456, 2, 2, 5)", 8115},
  };
  for (const auto& c : cases) EXPECT_EQ(error_number(c.expression), c.number) << c.expression;
}

}  // namespace
}  // namespace qomar::db::sqlite::testing
