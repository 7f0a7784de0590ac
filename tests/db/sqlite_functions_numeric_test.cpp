// Integer, float and text semantics of the SQL Server functions, where
// SQLite's own arithmetic gives a different answer (exact numbers:
// sqlite_functions_exact_test.cpp).
#include "tests/db/sqlite_functions_fixture.h"

namespace qomar::db::sqlite::testing {
namespace {

struct IntegerCase {
  const char* expression;
  int64_t expected;
};

using NumericTest = SqliteFunctionsTest;

// Each expression is evaluated through text_of, so a case compares only the text form of the
// result and cannot tell the integer 3 from the text '3'.
TEST_F(NumericTest, IntegerAndRealArithmetic) {
  const TextCase cases[] = {
      {"tsql_div(7, 2)", "3"},    // int / int truncates
      {"tsql_div(-7, 2)", "-3"},  // toward zero
      {"tsql_div(5, 100)", "0"},       {"tsql_div(5.0, 100)", "0.05"},  {"tsql_div(7.0, 2)", "3.5"},
      {"tsql_div('10', 4)", "2"},                                     // varchar converted to int
      {"tsql_div(NULL, 0)", "NULL"},   {"tsql_add('a', 'b')", "ab"},  // SQLite's + gives 0
      {"tsql_add('12', '3')", "123"},                                 // SQLite's + gives 15
      {"tsql_add('12', 3)", "15"},     {"tsql_add(1, 2)", "3"},         {"tsql_add(1.5, 2)", "3.5"},
      {"tsql_add('1.5', 1.0)", "2.5"}, {"tsql_add(NULL, 'a')", "NULL"}, {"tsql_add('a', NULL)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
  // These type checks cover what the text comparison misses: int divided by int, and a numeric
  // string added to an int, must both come back as SQLITE_INTEGER rather than as text or REAL.
  EXPECT_EQ(eval("select tsql_div(7, 2)").type, SQLITE_INTEGER);
  EXPECT_EQ(eval("select tsql_add('12', 3)").type, SQLITE_INTEGER);
}

TEST_F(NumericTest, AssignmentToIntBitAndFloat) {
  // The tsql_to_float expectations are in the form SQLite gives the text of a REAL ("5.0",
  // "1000.0"), so each of those results must be stored as a float even when the input was an
  // integer or an empty string.
  const TextCase cases[] = {
      {"tsql_to_int(3.9)", "3"},
      {"tsql_to_int(-3.9)", "-3"},
      {"tsql_to_int('')", "0"},
      {"tsql_to_int(' 42 ')", "42"},
      {"tsql_to_int('-7')", "-7"},
      {"tsql_to_int(NULL)", "NULL"},
      {"tsql_to_bit(0)", "0"},
      {"tsql_to_bit(5)", "1"},
      {"tsql_to_bit(-1)", "1"},
      {"tsql_to_bit(0.0)", "0"},
      {"tsql_to_bit(0.5)", "1"},
      {"tsql_to_bit('true')", "1"},
      {"tsql_to_bit('FALSE')", "0"},
      {"tsql_to_bit('2')", "1"},
      {"tsql_to_bit('0')", "0"},
      {"tsql_to_float('')", "0.0"},
      {"tsql_to_float('1e3')", "1000.0"},
      {"tsql_to_float(5)", "5.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

TEST_F(NumericTest, ConversionsThatFailOnSqlServer) {
  // Each number is what error_number must read from the bracket that opens the message: a result
  // of 0 would mean the call succeeded, and -1 that the message had no leading bracket.
  const ErrorCase cases[] = {
      {"tsql_div(1, 0)", 8134},           {"tsql_div(1.5, 0.0)", 8134},
      {"tsql_mod(1, 0)", 8134},           {"tsql_mod(1.5, 0.0)", 8134},
      {"tsql_mod('1', '0')", 8117},       {"tsql_div('a', 'b')", 8117},
      {"tsql_div('x', 2)", 245},          {"tsql_add('abc', 1)", 245},
      {"tsql_add('x', 1.0)", 8114},       {"tsql_to_int('abc')", 245},
      {"tsql_to_int('1.5')", 245},  // SQL Server does not read decimals as int
      {"tsql_to_int(3000000000)", 8115},  {"tsql_to_int(3000000000.0)", 8115},
      {"tsql_to_int('3000000000')", 248}, {"tsql_to_bit('abc')", 245},
      {"tsql_to_float('x')", 8114},       {"tsql_add(9223372036854775807, 1)", 8115},
  };
  for (const auto& c : cases) EXPECT_EQ(error_number(c.expression), c.number) << c.expression;
}

TEST_F(NumericTest, ErrorMessagesCarrySqlServerText) {
  // eval keeps sqlite3_errmsg in Cell::error, so these checks cover the full text that follows the
  // bracketed number, not just the number.
  EXPECT_EQ(eval("select tsql_div(1, 0)").error, "[8134] Divide by zero error encountered.");
  EXPECT_EQ(eval("select tsql_to_int('abc')").error,
            "[245] Conversion failed when converting the varchar value 'abc' to data type int.");
  EXPECT_EQ(eval("select tsql_xcast('x', 0, 2, 18)").error, "[8114] Error converting data type varchar to numeric.");
  // 922337203685478 lies just above money's largest value, 922337203685477.5807, so the conversion
  // overflows; the fifth argument 'int' is the source type the message names.
  EXPECT_EQ(eval("select tsql_xcast(922337203685478, 0, 4, 100, 'int')").error,
            "[8115] Arithmetic overflow error converting int to data type money.");
}

TEST_F(NumericTest, CoerceConvertsALiteralToTheOtherSidesType) {
  // Without affinity SQLite compares 5 = '5' as false; SQL Server converts '5'.
  EXPECT_EQ(text_of("(select 5 as c) = '5'"), "0");
  // tsql_coerce converts its second argument to the type of its first. An int 5 turns '5' into an
  // integer, and a date text turns '2005-3-31 ' into '2005-03-31'. A NULL on the left leaves the
  // literal as given.
  const TextCase cases[] = {
      {"(select 5 as c) = tsql_coerce(5, '5')", "1"},
      {"tsql_coerce(1.5, '1.50')", "1.5"},
      {"tsql_coerce(3, '')", "0"},
      {"tsql_coerce('2005-03-31', '2005-3-31 ')", "2005-03-31"},
      {"tsql_coerce('2005-03-31 10:00:00', '2005/03/31')", "2005-03-31"},
      {"tsql_coerce('abc', '2005-3-31')", "2005-3-31"},  // not a date column: unchanged
      {"tsql_coerce(NULL, 'x')", "x"},
      {"tsql_coerce(1, NULL)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
  // The coerced literal must be stored as an integer, so comparing it with an int column holds
  // under SQLite's own type rules.
  EXPECT_EQ(eval("select tsql_coerce(5, '5')").type, SQLITE_INTEGER);
  // A literal that cannot take the other side's type fails with 245, the same number tsql_to_int
  // raises for 'abc'.
  EXPECT_EQ(error_number("tsql_coerce(5, 'abc')"), 245);
}

// Each case inserts its values under its own group number, and sum_of totals just that group.
class SumTest : public SqliteFunctionsTest {
 protected:
  void SetUp() override {
    SqliteFunctionsTest::SetUp();
    // With REAL affinity on v, every inserted number is stored as a float, so the sums below start
    // from binary approximations such as 0.1.
    exec("create table m (grp int, id int, v REAL)");
  }
  // Inserts the values of one group.
  void insert(int group, const std::vector<std::string>& values) {
    // The id restarts at 1 for each call, so ids are unique only within a group; the window test
    // orders by id and relies on a single group.
    int id = 0;
    for (const auto& v : values) {
      // Values are spliced into the SQL as written, so the string "NULL" inserts a SQL NULL.
      exec("insert into m values (" + std::to_string(group) + "," + std::to_string(++id) + "," + v + ")");
    }
  }
  // The sum here is the one register_tsql_functions installs. Plain double addition of 0.1 and 0.2
  // gives 0.30000000000000004, which the exact cases below would reject.
  Cell sum_of(int group) { return eval("select sum(v) from m where grp = " + std::to_string(group)); }
};

TEST_F(SumTest, MoneyValuesAddExactly) {
  const struct {
    std::vector<std::string> values;
    double expected;
  } cases[] = {
      {{"0.1", "0.2", "-0.3"}, 0.0}, {{"1234567.89", "-1234567.8", "-0.09"}, 0.0},
      {{"0.1", "0.2"}, 0.3},         {{"0.0001", "0.0002"}, 0.0003},
      {{"1", "0.5"}, 1.5},       // integers join the exact sum
      {{"NULL", "2.25"}, 2.25},  // NULL skipped
  };
  // Groups are numbered 1, 2, … in case order. Groups 1 and 2 total exactly 0, so the having query
  // must list only groups 3 to 6.
  int group = 0;
  for (const auto& c : cases) {
    insert(++group, c.values);
    const Cell cell = sum_of(group);
    EXPECT_EQ(cell.type, SQLITE_FLOAT) << group;
    // Exact double equality: the sum must be the double nearest the decimal total, e.g. 0.3 for
    // 0.1 + 0.2.
    EXPECT_EQ(cell.real, c.expected) << "group " << group;
  }
  // The `<> 0` filter of a settled document holds as on SQL Server.
  EXPECT_EQ(rows("select grp from m group by grp having sum(v) <> 0 order by grp"),
            (std::vector<std::vector<std::string>>{{"3"}, {"4"}, {"5"}, {"6"}}));
}

TEST_F(SumTest, IntegersStayIntegersAndNullsGiveNull) {
  exec("create table i (v int)");
  EXPECT_TRUE(eval("select sum(v) from i").is_null());
  exec("insert into i values (NULL), (NULL)");
  EXPECT_TRUE(eval("select sum(v) from i").is_null());
  exec("insert into i values (1), (2), (3)");
  const Cell cell = eval("select sum(v) from i");
  EXPECT_EQ(cell.type, SQLITE_INTEGER);
  EXPECT_EQ(cell.integer, 6);
  exec("insert into i values (9223372036854775807)");
  // 6 + 9223372036854775807 exceeds int64, so the sum must raise 8115 rather than wrap or turn
  // into a float. error_number prefixes "select ", making this a full query.
  EXPECT_EQ(error_number("sum(v) from i"), 8115);
}

TEST_F(SumTest, ValuesWithMoreDecimalsUseCompensatedSummation) {
  // These values have more than four decimals, unlike the exact cases, so only a tolerance of
  // 1e-12 is checked.
  insert(1, {"1.00001", "1e15", "-1e15"});  // plain addition loses the 0.00001
  EXPECT_NEAR(sum_of(1).real, 1.00001, 1e-12);
}

TEST_F(SumTest, WorksAsAWindowFunction) {
  insert(1, {"0.1", "0.2", "-0.3", "0.123456"});
  // The frame is the current row and the one before it, so the value at id n is v(n-1) + v(n), and
  // v(n-2) has to be removed again.
  const auto window_sum = [&](int id) {
    return eval(
               "select s from (select id, sum(v) over (order by id rows between 1 preceding and current row) s "
               "from m) where id = " +
               std::to_string(id))
        .real;
  };
  // Rows leave the frame again: the inverse step must keep the sum exact.
  EXPECT_EQ(window_sum(1), 0.1);
  // id 2: 0.1 + 0.2 = 0.3; id 3: 0.2 + (-0.3) = -0.1, both exact after the 0.1 has left the frame.
  EXPECT_EQ(window_sum(2), 0.3);
  EXPECT_EQ(window_sum(3), -0.1);
  // id 4: -0.3 + 0.123456 = -0.176544; six decimals, so checked within 1e-15.
  EXPECT_NEAR(window_sum(4), -0.176544, 1e-15);
}

}  // namespace
}  // namespace qomar::db::sqlite::testing
