// Statements a hostile caller can send: nesting deep enough to exhaust the
// stack of a recursive translator, subqueries nested so that repeated work
// doubles per level, IN lists of many numbers, decimal types beyond 38
// digits, character types beyond a page, int arguments beyond int. Each gives
// a result or SQL Server's error within a bounded time.
#include <chrono>
#include <functional>
#include <string>

#include "platform/db/sql_server_errors.h"
#include "platform/db/tsql/parser.h"
#include "tests/db/sqlite_backend_fixture.h"

namespace qomar::db::testing {
namespace {

std::string repeat(std::string_view piece, int times) {
  std::string s;
  s.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// One way of nesting, as a statement of `depth` steps whose result is 1.
// `allowed` steps run: within the translator's bound and SQLite's (its
// parser's stack of about a hundred entries, which the translation of a
// subquery fills faster than its T-SQL; 64 tables in a join).
struct NestingShape {
  const char* name;
  int allowed;
  std::function<std::string(int)> statement;
};

const NestingShape kShapes[] = {
    {"parentheses", 100, [](int n) { return "select " + repeat("(", n) + "1" + repeat(")", n); }},
    {"and chain", 80, [](int n) { return "select 1 where 1=1" + repeat(" and 1=1", n); }},
    {"or chain", 80, [](int n) { return "select 1 where 1=0" + repeat(" or 1=0", n) + " or 1=1"; }},
    {"plus chain", 80, [](int n) { return "select 0" + repeat("+0", n) + "+1"; }},
    {"exclusive or chain", 20, [](int n) { return "select 1" + repeat("^0", n); }},
    {"derived tables", 12,
     [](int n) {
       std::string q = "select 1 as x";
       for (int i = 0; i < n; ++i) q = "select x from (" + q + ") t" + std::to_string(i);
       return q;
     }},
    {"isnull", 30, [](int n) { return "select " + repeat("isnull(", n) + "1" + repeat(",0)", n); }},
    {"case", 12, [](int n) { return "select " + repeat("case when 1=1 then ", n) + "1" + repeat(" end", n); }},
    {"scalar subqueries", 12, [](int n) { return "select " + repeat("(select ", n) + "1" + repeat(")", n); }},
    {"subqueries with from", 3,
     [](int n) { return "select " + repeat("(select x from (select ", n) + "1" + repeat(" as x) t)", n); }},
    {"not", 40, [](int n) { return "select 1 where " + repeat("not ", 2 * (n / 2)) + "1=1"; }},
    {"minus", 40, [](int n) { return "select " + repeat("- ", 2 * (n / 2)) + "1"; }},
    {"in lists of subqueries", 8,
     [](int n) { return "select 1 where 1 in (" + repeat("(select 1 where 1 in (", n) + "1" + repeat("))", n) + ")"; }},
    {"joins", 60,
     [](int n) {
       std::string s = "select 1 from (select 1 as x) t";
       for (int i = 0; i < n; ++i) s += " join (select 1 as x) t" + std::to_string(i) + " on 1=1";
       return s;
     }},
    {"nested blocks", 50, [](int n) { return repeat("if 1=1 begin ", n) + "select 1" + repeat(" end", n); }},
};

class NestingTest : public SqliteBackendTest {
 protected:
  // Seconds the statement took, failing the test if it took more than `limit`.
  template <typename F>
  void within(double limit, const std::string& what, F&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, limit) << what;
  }
};

TEST_F(NestingTest, DeepestAllowedNestingGivesItsResult) {
  for (const NestingShape& shape : kShapes) {
    const int depth = shape.allowed;
    within(10, shape.name, [&] {
      try {
        const Rowset rs = query(shape.statement(depth));
        ASSERT_EQ(rs.rows.size(), 1u) << shape.name;
        EXPECT_EQ(std::get<int64_t>(rs.rows[0][0]), 1) << shape.name;
      } catch (const DbError& e) {
        ADD_FAILURE() << shape.name << ": " << e.what();
      }
    });
  }
}

TEST_F(NestingTest, DeeperNestingFailsWithError191) {
  for (const NestingShape& shape : kShapes) {
    for (int depth : {tsql::kMaxNesting + 1, 5000}) {
      within(10, shape.name, [&] {
        try {
          cn_->execute(shape.statement(depth));
          ADD_FAILURE() << shape.name << " at depth " << depth << " ran";
        } catch (const DbError& e) {
          EXPECT_EQ(e.native_error(), kNestedTooDeeply) << shape.name << ": " << e.what();
          EXPECT_THAT(e.what(), ::testing::HasSubstr("Some part of your SQL statement is nested too deeply."));
        }
      });
    }
  }
  // Within the translator's bound but past SQLite's parser stack.
  EXPECT_EQ(error_of("select " + repeat("- ", 120) + "1"), kNestedTooDeeply);
  // The connection is still usable.
  EXPECT_EQ(query("select 2").rows.size(), 1u);
}

// Twice: the second time is where a statement's cached translation would run
// with the numbers bound as parameters.
TEST_F(NestingTest, InListOfAHundredThousandNumbersIsQuick) {
  cn_->execute("create table t (id int)");
  cn_->execute("insert into t values (7)");
  cn_->execute("insert into t values (99999)");
  cn_->execute("insert into t values (100000)");
  std::string list = "0";
  for (int i = 1; i < 100000; ++i) list += "," + std::to_string(i);
  for (int run = 0; run < 2; ++run) {
    within(20, "IN list, run " + std::to_string(run), [&] {
      const Rowset rs = query("select count(*) from t where id in (" + list + ")");
      ASSERT_EQ(rs.rows.size(), 1u);
      EXPECT_EQ(std::get<int64_t>(rs.rows[0][0]), 2);
    });
  }
}

// "-" before "-1" once became "--1", the start of a comment.
TEST_F(NestingTest, SignsBeforeANegativeNumberStayOperators) {
  const Rowset rs = query("select - -1, -(-2), - - -3, ~ -1");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0], (std::vector<Value>{int64_t{1}, int64_t{2}, int64_t{-3}, int64_t{0}}));
}

TEST_F(NestingTest, DecimalTypesBeyondThirtyEightDigitsAreRefused) {
  struct Case {
    const char* statement;
    int error;
  };
  const Case cases[] = {
      {"select cast(1 as decimal(99,99))", kPrecisionTooLarge},
      {"select cast(1 as numeric(39,0))", kPrecisionTooLarge},
      {"select cast(1 as decimal(99999999999999999999,2))", kPrecisionTooLarge},
      {"select cast(1 as decimal(0,0))", kPrecisionTooLarge},
      {"select cast(1 as decimal(5,6))", kScaleAbovePrecision},
      {"declare @d decimal(40,2)", kPrecisionTooLarge},
      {"create table d (x decimal(39,2))", kPrecisionTooLarge},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.statement), c.error) << c.statement;

  // The widest types are read exactly, and a value too wide for its type
  // fails instead of overflowing.
  const Rowset rs = query("select cast(1 as decimal(38,2)), cast(-2.5 as numeric(3,1))");
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(rs.rows[0][0], Value(Decimal{100, 2}));
  EXPECT_EQ(rs.rows[0][1], Value(Decimal{-25, 1}));
  // Too wide for 128 bits at its scale: read without overflowing (the
  // sanitizers stop the test on an overflow), never as a wrapped decimal.
  try {
    const Rowset wide = query("select cast(9000000000000000000 as decimal(38,20))");
    ASSERT_EQ(wide.rows.size(), 1u);
    EXPECT_FALSE(std::holds_alternative<Decimal>(wide.rows[0][0]));
  } catch (const DbError& e) {
    EXPECT_NE(e.native_error(), 0) << e.what();
  }
}

// Found by the tsql fuzz target: a money literal of 39 digits had no number
// and its absence was read as one (UBSan: an index out of bounds). Money
// overflows; other numbers of more than 38 digits are out of range.
TEST_F(NestingTest, LiteralsOfMoreThanThirtyEightDigitsFailCleanly) {
  const std::string digits39 = repeat("9", 39);
  for (const std::string& statement : {"select $" + digits39, "select -$" + digits39,
                                       std::string("select $0666666666666666666666666666666666626666>6666655"),
                                       "select $" + digits39 + ".5", "select 1 where $" + digits39 + " > 0"}) {
    EXPECT_EQ(error_of(statement), kArithmeticOverflow) << statement;
  }
  for (const std::string& statement : {"select " + digits39, "select " + digits39 + ".5", "select -" + digits39}) {
    EXPECT_EQ(error_of(statement), kNumberOutOfRange) << statement;
  }
}

// A character type longer than SQL Server allows (8,000 bytes; 4,000 for
// nchar and nvarchar) is refused with error 131 where it is written, before
// a value of that length is made: cast('a' as char(999999999)) once padded
// its value to 2 GB.
class TypeLengthTest : public SqliteBackendTest {
 protected:
  // The first error's description, or "" when the batch succeeds.
  std::string error_text(std::string_view batch) {
    try {
      cn_->execute(batch);
    } catch (const DbError& e) {
      return e.errors().front().description;
    }
    return {};
  }
};

TEST_F(TypeLengthTest, LengthsBeyondAPageAreRefusedWithError131) {
  struct Case {
    const char* statement;
    const char* message;
  };
  const Case cases[] = {
      {"select cast('a' as char(999999999))",
       "The size (999999999) given to the type 'char' exceeds the maximum allowed for any data type (8000)."},
      {"select cast('a' as varchar(8001))",
       "The size (8001) given to the type 'varchar' exceeds the maximum allowed for any data type (8000)."},
      {"select cast('a' as nchar(4001))",
       "The size (4001) given to the type 'nchar' exceeds the maximum allowed for any data type (4000)."},
      {"select convert(nvarchar(2147483647), 'a')",
       "The size (2147483647) given to the type 'nvarchar' exceeds the maximum allowed for any data type (4000)."},
      {"select convert(character(99999999999999999999), 'a')",
       "The size (2147483647) given to the type 'char' exceeds the maximum allowed for any data type (8000)."},
      {"declare @v varchar(10000) set @v = 'a' select @v",
       "The size (10000) given to the type 'varchar' exceeds the maximum allowed for any data type (8000)."},
      {"create table #w (FID int, FNote nvarchar(5000))",
       "The size (5000) given to the column 'FNote' exceeds the maximum allowed for any data type (4000)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_of(c.statement), kTypeTooLong) << c.statement;
    EXPECT_EQ(error_text(c.statement), c.message) << c.statement;
  }
  EXPECT_EQ(error_of("select 1 from #w"), kInvalidObject);  // the table was not made
}

TEST_F(TypeLengthTest, TheLongestLengthsAreTaken) {
  cn_->execute("create table #w (FText varchar(8000), FChar char(8000), FUni nvarchar(4000), FMax varchar(max))");
  cn_->execute("insert into #w (FText, FChar, FUni, FMax) values ('a', 'b', N'c', 'd')");
  EXPECT_EQ(render_rows(query("declare @v nchar(4000) set @v = N'x' "
                              "select len(FText), len(replace(FChar, ' ', '.')), len(FUni), len(FMax), "
                              "len(replace(@v, ' ', '.')), len(replace(cast('e' as char(8000)), ' ', '.')), "
                              "len(convert(varchar(8000), 'fg')) from #w")),
            (std::vector<std::string>{"1|8000|1|1|4000|8000|2"}));
}

// Arguments SQL Server takes as int (ROUND's length and function, STUFF's
// start and length, SPACE, STR, EOMONTH's months) fail with error 8115 when
// they leave int's range; bigint positions (SUBSTRING, LEFT, RIGHT,
// CHARINDEX) give what the text has there. Found with UBSan: a start of
// -2^63 overflowed, and round(1.5, -2^63) gave 2.0.
TEST_F(NestingTest, IntArgumentsOutOfRangeFailAndBigintPositionsClamp) {
  for (const char* statement : {
           "select round(1.5, -9223372036854775808)",
           "select round(1.5, 9223372036854775807)",
           "select round(1.5e0, 2147483648)",
           "select round(15, -2147483649)",
           "select round(cast(1.5 as money), 1, 2147483648)",
           "select round(1.5e0, 1, -2147483649)",
           "select stuff('abc', 9223372036854775807, 1, 'x')",
           "select stuff('abc', 1, -9223372036854775808, 'x')",
           "select space(2147483648)",
           "select str(1.5, 2147483648)",
           "select eomonth('2005-01-31', 9223372036854775807)",
           "select dateadd(day, 2147483648, '2005-01-01')",
       }) {
    try {
      cn_->execute(statement);
      ADD_FAILURE() << statement << " succeeded";
    } catch (const DbError& e) {
      EXPECT_EQ(e.native_error(), kArithmeticOverflow) << statement;
      EXPECT_THAT(e.errors().front().description,
                  ::testing::StartsWith("Arithmetic overflow error converting expression to data type int."))
          << statement;
    }
  }
  struct Case {
    const char* expression;
    const char* expected;
  };
  const Case cases[] = {
      {"substring('abc', -9223372036854775808, 1)", ""},
      {"substring('abc', -9223372036854775808, 9223372036854775807)", ""},
      {"substring('abc', 2, 9223372036854775807)", "bc"},
      {"substring('abc', 9223372036854775807, 9223372036854775807)", ""},
      {"left('abc', 9223372036854775807)", "abc"},
      {"right('abc', 9223372036854775807)", "abc"},
      {"charindex('b', 'abc', 9223372036854775807)", "0"},
      {"charindex('b', 'abc', -9223372036854775808)", "2"},
      {"round(1.5, 2147483647)", "1.5"},
      {"round(1.5, -2147483648)", "0.0"},
      {"round(155, -1.5)", "160"},  // the length is truncated to int
      {"round(1.55, 0.5)", "2.00"},
      {"round(1.25, 1, 2147483647)", "1.20"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render_rows(query(std::string("select ") + c.expression)), (std::vector<std::string>{c.expected}))
        << c.expression;
  }
}

// A command timeout stops the statement running at the deadline, whatever
// path runs it (translated, from the shape cache, SELECT INTO, inside a
// transaction): it fails as SQL Server's client reports a timeout, changes
// nothing, and the rest of the batch does not run. The connection then runs
// the next batch as usual.
class CommandTimeoutTest : public SqliteBackendTest {
 protected:
  void SetUp() override {
    SqliteBackendTest::SetUp();
    std::string fill = "create table #n (n int) create table #w (n int) create table #log (FStep int)";
    for (int i = 0; i < 400; ++i) fill += " insert into #n (n) values (" + std::to_string(i) + ")";
    cn_->execute(fill);
    cn_->set_command_timeout(1);
  }

  // Runs `batch`, which must be stopped by the timeout within a few seconds.
  void expect_timeout(const std::string& batch) {
    const auto start = std::chrono::steady_clock::now();
    try {
      cn_->execute(batch);
      ADD_FAILURE() << "no timeout: " << batch;
    } catch (const DbError& e) {
      const ErrorInfo& last = e.errors().back();
      EXPECT_EQ(last.number, kQueryTimeoutExpired) << batch;
      EXPECT_EQ(last.sql_state, "HYT00") << batch;
      EXPECT_EQ(last.description, "Query timeout expired") << batch;
      EXPECT_EQ(last.native_error, 0) << batch;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 20.0) << batch;
  }

  std::vector<std::string> steps() { return render_rows(query("select FStep from #log order by FStep")); }
};

// Three copies of 400 rows joined: 64 million rows, far beyond a second.
constexpr const char* kCrossJoin = "from #n a, #n b, #n c where a.n + b.n <> c.n";

TEST_F(CommandTimeoutTest, TheStoppedStatementChangesNothingAndTheBatchEnds) {
  expect_timeout(std::string("insert into #log (FStep) values (1) insert into #w (n) select a.n ") + kCrossJoin +
                 " insert into #log (FStep) values (2)");
  EXPECT_EQ(steps(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(render_rows(query("select count(*) from #w")), (std::vector<std::string>{"0"}));

  expect_timeout(std::string("select a.n into #x ") + kCrossJoin);
  EXPECT_EQ(error_of("select count(*) from #x"), kInvalidObject);

  expect_timeout(std::string("begin transaction insert into #log (FStep) values (3) insert into #w (n) select a.n ") +
                 kCrossJoin + " commit");
  EXPECT_EQ(steps(), (std::vector<std::string>{"1"}));  // the transaction was rolled back
  cn_->execute("begin transaction insert into #log (FStep) values (4) commit");
  EXPECT_EQ(steps(), (std::vector<std::string>{"1", "4"}));
}

TEST_F(CommandTimeoutTest, CachedStatementsStopToo) {
  // The first run translates and caches the shape, the second runs it from the cache.
  for (int run = 0; run < 2; ++run) expect_timeout(std::string("select count(*) ") + kCrossJoin + " + 1");
  for (int step : {5, 6}) cn_->execute("insert into #log (FStep) values (" + std::to_string(step) + ")");
  EXPECT_EQ(steps(), (std::vector<std::string>{"5", "6"}));
}

TEST_F(CommandTimeoutTest, ZeroLiftsTheLimit) {
  cn_->set_command_timeout(0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(render_rows(query("select count(*) from #n a, #n b, #n c where a.n < 300 and b.n < 300 and a.n + b.n "
                              "<> c.n + 1000")),
            (std::vector<std::string>{"36000000"}));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (seconds < 1.5) GTEST_SKIP() << "36 million rows took " << seconds << " s: too fast to outlast the old limit";
}

}  // namespace
}  // namespace qomar::db::testing
