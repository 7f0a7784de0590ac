// The SQL Server functions as any SQLite host may call them (the loadable
// extension exposes them to the sqlite3 shell and Python): arguments no
// translation writes, such as lengths past 2^31, positions of -2^63 and
// 16-byte decimals beyond 38 digits, give SQL Server's answer or its error,
// and no C++ exception ever reaches SQLite (it would end the host process).
#include <new>
#include <stdexcept>
#include <string>

#include "platform/db/sql_server_errors.h"
#include "platform/db/sqlite/functions_support.h"
#include "tests/db/sqlite_functions_fixture.h"

namespace qomar::db::sqlite::testing {
namespace {

// The smallest 128-bit number in the storage form of a wide decimal (the
// sign bit flipped): no decimal has it, and its negation overflows.
constexpr const char* kBelowEveryDecimal = "X'00000000000000000000000000000000'";

class FunctionArgumentsTest : public SqliteFunctionsTest {};

TEST_F(FunctionArgumentsTest, ArgumentsOutOfRangeRaiseSqlServerErrors) {
  const std::string lowest = kBelowEveryDecimal;
  const std::vector<std::pair<std::string, int>> cases = {
      {"tsql_pad('x', 9223372036854775807, 0)", kTypeTooLong},
      {"tsql_pad('x', 8001, 0)", kTypeTooLong},
      {"tsql_pad('x', 4001, 1)", kTypeTooLong},
      {"tsql_xabs(" + lowest + ", 38)", kArithmeticOverflow},
      {"tsql_xneg(" + lowest + ", 38)", kArithmeticOverflow},
      {"tsql_xcast(" + lowest + ", 0, 0, 38)", kArithmeticOverflow},
      {"tsql_xreal(" + lowest + ", 0)", kArithmeticOverflow},
      {"tsql_xstr(" + lowest + ", 0, 0, -1)", kArithmeticOverflow},
      {"tsql_xround(15, 1, -9223372036854775808, 0, 38)", kArithmeticOverflow},
      {"tsql_xround(15, 1, 0, 9223372036854775807, 38)", kArithmeticOverflow},
      {"tsql_round(1.5, 9223372036854775807)", kArithmeticOverflow},
      {"tsql_round(1.5, -1e300)", kArithmeticOverflow},
      {"tsql_round(1.5, 1, 2147483648)", kArithmeticOverflow},
      {"tsql_eomonth('2005-01-31', -9223372036854775808)", kArithmeticOverflow},
      {"tsql_stuff('abc', 9223372036854775807, 1, 'x')", kArithmeticOverflow},
      {"tsql_space(-9223372036854775808)", kArithmeticOverflow},
      {"tsql_strfn(1.5, 9223372036854775807)", kArithmeticOverflow},
      {"tsql_strfn(1.5, 10, -9223372036854775808)", kArithmeticOverflow},
  };
  for (const auto& [expression, number] : cases) EXPECT_EQ(error_number(expression), number) << expression;
}

TEST_F(FunctionArgumentsTest, ExtremePositionsAndScalesGiveSqlServersValues) {
  const TextCase cases[] = {
      {"tsql_substring('abc', -9223372036854775808, 1)", ""},
      {"tsql_substring('abc', -9223372036854775808, 9223372036854775807)", ""},
      {"tsql_substring('abc', 9223372036854775807, 9223372036854775807)", ""},
      {"tsql_substring('abc', 2, 9223372036854775807)", "bc"},
      {"tsql_left('abc', 9223372036854775807)", "abc"},
      {"tsql_right('abc', 9223372036854775807)", "abc"},
      {"tsql_pad('x', 3, 0)", "x  "},
      {"tsql_str(-5, 2)", "-5.00"},
      {"tsql_xround(15, 1, 2147483647, 0, 18)", "15"},
      {"tsql_xround(15, 1, -2147483648, 0, 18)", "0"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
  // The largest integer at the largest scale: written, not scaled in 128 bits.
  EXPECT_EQ(text_of("tsql_str(-9223372036854775808, 38)"), "-9223372036854775808." + std::string(38, '0'));
}

// Functions that throw: the registration's guard turns what they throw into
// the statement's error.
void throws_bad_alloc(sqlite3_context*, int, sqlite3_value**) { throw std::bad_alloc(); }
void throws_length_error(sqlite3_context*, int, sqlite3_value**) { throw std::length_error("a length too large"); }
void no_result(sqlite3_context*) {}

TEST_F(FunctionArgumentsTest, ExceptionsBecomeTheStatementsError) {
  static constexpr FunctionEntry kThrowing[] = {
      {"throws_bad_alloc", 0, throws_bad_alloc},
      {"throws_length_error", 0, throws_length_error},
  };
  ASSERT_EQ(register_functions(handle_, kThrowing), SQLITE_OK);
  ASSERT_EQ(sqlite3_create_window_function(handle_, "throwing_step", 1, SQLITE_UTF8, nullptr, guarded<throws_bad_alloc>,
                                           guarded<no_result>, nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(error_number("throws_bad_alloc()"), kOutOfMemory);
  EXPECT_EQ(error_number("throwing_step(1)"), kOutOfMemory);
  EXPECT_EQ(text_of("throws_length_error()"), "error: [50000] The function failed: a length too large");
  // The handle stays usable.
  EXPECT_EQ(text_of("tsql_div(7, 2)"), "3");
}

}  // namespace
}  // namespace qomar::db::sqlite::testing
