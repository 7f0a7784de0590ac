// Money and decimals through the embedded backend: every digit kept through
// storage, arithmetic, aggregation and output, and 8115 where a value leaves
// its type, as SQL Server reports it.
#include <sqlite3.h>

#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// Rows 1 and 2 hold the money maximum and minimum. Rows 3 and 4 differ in FAmount only in the
// fourth decimal, and rows 1 and 3 differ in FRate only in the tenth, so a double, with about 16
// significant digits, could not tell them apart. FSmall and FQty stay NULL and are used only by
// the overflow cases.
constexpr const char* kLimits =
    "create table #m (FID int, FAmount money, FSmall smallmoney, FRate decimal(28,10), FQty decimal(9,2))\n"
    "insert into #m (FID, FAmount, FRate) values (1, 922337203685477.5807, 123456789012345678.0123456789)\n"
    "insert into #m (FID, FAmount, FRate) values (2, -922337203685477.5808, -123456789012345678.0123456789)\n"
    "insert into #m (FID, FAmount, FRate) values (3, 12345678901234.5678, 123456789012345678.0123456788)\n"
    "insert into #m (FID, FAmount, FRate) values (4, 12345678901234.5679, -0.0000000001)\n";

// Empty subclass shared by the four instantiations below; each one prefixes its own name to the
// test names.
class ExactValues : public BatchCaseTest {};
TEST_P(ExactValues, MatchSqlServer) { check(); }

// Values at the limits come back digit for digit and order numerically. In the between case,
// FAmount in [-1, 12345678901235] keeps rows 3 and 4 and FRate < 0 keeps rows 2 and 4, leaving 4.
// The comparisons pick row 4 by amount, row 3 by the last FRate digit, and row 1 as the only
// amount above ...5806. UNION ALL doubles every value, so count(distinct) stays 4.
INSTANTIATE_TEST_SUITE_P(
    Storage, ExactValues,
    ::testing::Values(
        BatchCase{
            "MoneyKeepsEveryDigit",
            kLimits,
            "select FID, FAmount from #m order by FAmount",
            {"2|-922337203685477.5808", "3|12345678901234.5678", "4|12345678901234.5679", "1|922337203685477.5807"}},
        BatchCase{"WideDecimalKeepsEveryDigitAndSorts",
                  kLimits,
                  "select FID, FRate from #m order by FRate desc",
                  {"1|123456789012345678.0123456789", "3|123456789012345678.0123456788", "4|-0.0000000001",
                   "2|-123456789012345678.0123456789"}},
        BatchCase{"MinAndMaxOfWideDecimals",
                  kLimits,
                  "select min(FRate), max(FRate), min(FAmount), max(FAmount) from #m",
                  {"-123456789012345678.0123456789|123456789012345678.0123456789|-922337203685477.5808|"
                   "922337203685477.5807"}},
        BatchCase{"ComparisonsSeeTheLastDigit",
                  kLimits,
                  "select FID from #m where FAmount = 12345678901234.5679 or FRate = 123456789012345678.0123456788 "
                  "or FAmount > 922337203685477.5806 order by FID",
                  {"1", "3", "4"}},
        BatchCase{"ComparisonWithIntegersAndBetween",
                  kLimits,
                  "select FID from #m where FAmount between -1 and 12345678901235 and FRate < 0 order by FID",
                  {"4"}},
        BatchCase{"GroupAndDistinctOnExactValues",
                  kLimits,
                  "select count(distinct FAmount), count(distinct FRate) from (select FAmount, FRate from #m "
                  "union all select FAmount, FRate from #m) t",
                  {"4|4"}},
        BatchCase{"SmallmoneyLimits",
                  "create table #s (s smallmoney) insert into #s values (214748.3647) "
                  "insert into #s values (-214748.3648)",
                  "select s from #s order by s",
                  {"-214748.3648", "214748.3647"}},
        BatchCase{"VariablesHoldTheLimits",
                  "",
                  "declare @m money declare @d decimal(38,0) set @m = 922337203685477.5807 "
                  "set @d = -99999999999999999999999999999999999999 select @m, @d",
                  {"922337203685477.5807|-99999999999999999999999999999999999999"}}),
    case_name);

// In money units the first sum is 4000000000000000001 + 3000000000000000002, far past 2^53, so the
// final 3 survives only with integer arithmetic. avg over decimal(9,2) of 0.05/3 shows six
// decimals, 0.016667; avg over money of 5/3 rounds to 1.6667. round() goes half away from zero:
// 2.675 gives 2.68, 125 to tens gives 130, and -2.5 gives -3.0. A third argument of 1 truncates,
// so 2.679 becomes 2.67.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, ExactValues,
    ::testing::Values(
        BatchCase{"SumCrossing2To53UnitsIsExact",
                  "",
                  "select sum(a) from (select cast(400000000000000.0001 as money) as a union all "
                  "select cast(300000000000000.0002 as money)) t",
                  {"700000000000000.0003"}},
        BatchCase{"SumAvgOfDecimals",
                  "create table #q (q decimal(9,2)) insert into #q values (0.01) insert into #q values (0.02) "
                  "insert into #q values (0.02)",
                  "select sum(q), avg(q), sum(distinct q) from #q",
                  {"0.05|0.016667|0.03"}},
        BatchCase{"AvgOfMoneyRoundsToFourDecimals",
                  "create table #a (a money) insert into #a values (1) insert into #a values (2) "
                  "insert into #a values (2)",
                  "select avg(a) from #a",
                  {"1.6667"}},
        BatchCase{"MoneyByIntegers",
                  "",
                  "select cast(10 as money) / 3, cast(20 as money) / 3, 3 * cast(1.5 as money), "
                  "cast(7 as money) - 10",
                  {"3.3333|6.6667|4.5000|-3.0000"}},
        BatchCase{"MoneyByMoney",
                  "",
                  "select cast(1.2345 as money) * cast(1.2345 as money), cast(1 as money) / cast(3 as money)",
                  {"1.5240|0.3333"}},
        BatchCase{"MoneyByDecimalsIsDecimal",
                  "",
                  "select cast(10 as money) * 1.5, cast(10 as money) / 1.5",
                  {"15.00000|6.6666667"}},
        BatchCase{"DecimalByInteger", "", "select cast(1 as decimal(10,2)) / 3", {"0.3333333333333"}},
        BatchCase{"WideProductKeepsDigits",
                  "",
                  "select cast(12345678901234567890 as decimal(20,0)) * 10",
                  {"123456789012345678900"}},
        BatchCase{"RoundAndAbs",
                  "",
                  "select round(cast(2.675 as money), 2), round(cast(125 as money), -1), "
                  "round(cast(2.679 as money), 2, 1), abs(cast(-1.5 as money)), round(-2.5, 0)",
                  {"2.6800|130.0000|2.6700|1.5000|-3.0"}},
        BatchCase{"CaseIsnullAndCoalesceUnifyScales",
                  "",
                  "select isnull(cast(null as money), 2), coalesce(null, cast(1.5 as decimal(5,1)), "
                  "cast(2 as money)), case when 1 = 1 then cast(1.25 as decimal(5,2)) else 3 end",
                  {"2.0000|1.5000|1.25"}}),
    case_name);

// Money to varchar keeps two decimals, so ...5678 shows as .57, while a decimal keeps its own
// scale (1.500). To integers, money rounds half away from zero (2.5 to 3, -2.5 to -3) but a
// decimal truncates (2.9 to 2, -2.9 to -2). The text '12.34565' rounds to 12.3457. Inserting into
// decimal(5,1) rounds 12.34 to 12.3 and -12.35 to -12.4.
INSTANTIATE_TEST_SUITE_P(
    Conversions, ExactValues,
    ::testing::Values(BatchCase{"ToTextAsSqlServerWritesIt",
                                "",
                                "select cast(cast(12345678901234.5678 as money) as varchar(30)), "
                                "cast(cast(1.5 as decimal(9,3)) as varchar(10)), 'x' + cast(cast(2 as money) "
                                "as varchar)",
                                {"12345678901234.57|1.500|x2.00"}},
                      BatchCase{"ToIntegersMoneyRoundsDecimalTruncates",
                                "",
                                "select cast(cast(2.5 as money) as int), cast(2.9 as int), cast(-2.9 as int), "
                                "cast(cast(-2.5 as money) as bigint)",
                                {"3|2|-2|-3"}},
                      BatchCase{"ToFloatAndBack",
                                "",
                                "select cast(cast(1.5 as money) as float), cast(cast(0.1 as float) as money), "
                                "cast('12.34565' as money)",
                                {"1.5|0.1000|12.3457"}},
                      BatchCase{"DecimalRescalesOnAssignment",
                                "create table #d (d decimal(5,1)) insert into #d values (12.34) "
                                "insert into #d values (-12.35)",
                                "select d from #d order by d",
                                {"-12.4", "12.3"}}),
    case_name);

// Money ends at 922337203685477.5807, so one unit past it already fails. decimal(3,1) holds up to
// 99.9, so 123 fails, 99.95 fails because it rounds to 100.0, and 12.34 fits as 12.3. Row 2's
// -922337203685477.5808 has no positive counterpart, so negating or doubling it overflows. Rows 1
// and 3 together exceed the maximum in sum(), and 2147483648 is one past int. Division by zero is
// 8134, a literal over 38 digits is 1007, and precision 39 is 2750.
INSTANTIATE_TEST_SUITE_P(
    Overflow, ExactValues,
    ::testing::Values(
        BatchCase{"CastOnePastMoneyLimit", "", "select cast(922337203685478 as money)", {}, 8115},
        BatchCase{"CastOnePastNegativeMoneyLimit", "", "select cast(-922337203685478 as money)", {}, 8115},
        BatchCase{"CastUnitPastMoneyLimit", "", "select cast(922337203685477.5808 as money)", {}, 8115},
        BatchCase{"ConvertPastMoneyLimit", "", "select convert(money, '922337203685477.5808')", {}, 8115},
        BatchCase{"CastIntoDecimalTooNarrow", "", "select cast(123 as decimal(3,1))", {}, 8115},
        BatchCase{"CastRoundingPastPrecision", "", "select cast(99.95 as decimal(3,1))", {}, 8115},
        BatchCase{"CastIntoDecimalThatFits", "", "select cast(12.34 as decimal(3,1))", {"12.3"}},
        BatchCase{
            "InsertPastSmallmoney", "create table #s (s smallmoney)", "insert into #s values (214748.3648)", {}, 8115},
        BatchCase{"InsertPastMoney", kLimits, "insert into #m (FAmount) values (922337203685477.5808)", {}, 8115},
        BatchCase{"InsertPastDecimal", kLimits, "insert into #m (FQty) values (10000000)", {}, 8115},
        BatchCase{"UpdatePastMoney", kLimits, "update #m set FAmount = FAmount + 1 where FID = 1", {}, 8115},
        BatchCase{"AdditionPastMoney", kLimits, "select FAmount + FAmount from #m where FID = 1", {}, 8115},
        BatchCase{"ProductPastMoney", kLimits, "select FAmount * 2 from #m where FID = 2", {}, 8115},
        BatchCase{"NegationPastMoney", kLimits, "select -FAmount from #m where FID = 2", {}, 8115},
        BatchCase{"SumPastMoney", kLimits, "select sum(FAmount) from #m where FID in (1, 3)", {}, 8115},
        BatchCase{"MoneyToIntPastInt", "", "select cast(cast(2147483648 as money) as int)", {}, 8115},
        BatchCase{"DivisionByZero", "", "select cast(1 as money) / 0", {}, 8134},
        BatchCase{"LiteralOfMoreThan38Digits", "", "select 1234567890123456789012345678901234567890.5", {}, 1007},
        BatchCase{"PrecisionAbove38", "", "create table #p (p decimal(39,2))", {}, 2750}),
    case_name);

// A statement that overflows changes nothing, also where some rows fit.
TEST_F(SqliteBackendTest, OverflowingUpdateChangesNoRow) {
  cn_->execute(kLimits);
  // Only row 1 overflows (922337203685477.5807 + 1); rows 2 to 4 would fit, yet all four amounts
  // must read back unchanged.
  EXPECT_EQ(error_of("update #m set FAmount = FAmount + 1"), 8115);
  EXPECT_EQ(render_rows(query("select FAmount from #m order by FID")),
            (std::vector<std::string>{"922337203685477.5807", "-922337203685477.5808", "12345678901234.5678",
                                      "12345678901234.5679"}));
  // Doubling overflows rows 1 and 2 but fits rows 3 and 4 (24691357802469.1356 and
  // 24691357802469.1358); the count staying at 4 shows that no row of the insert was kept.
  EXPECT_EQ(error_of("insert into #m (FID, FAmount) select FID + 10, FAmount * 2 from #m"), 8115);
  EXPECT_EQ(render_rows(query("select count(*) from #m")), std::vector<std::string>{"4"});
}

// Amounts reach the caller as exact decimals, also from a cached statement
// shape whose literals are bound as parameters, and from a parameter.
TEST_F(SqliteBackendTest, ValuesReachTheCallerExactly) {
  cn_->execute("create table t (a money, d decimal(28,10))");
  for (const char* a : {"922337203685477.5807", "-922337203685477.5808", "0.0001"}) {
    cn_->execute(std::string("insert into t (a, d) values (") + a + ", " + a + ")");
  }
  const Rowset r = query("select a, d from t where a > -922337203685477.5808 order by a");
  ASSERT_EQ(r.rows.size(), 2u);
  // A Decimal holds integer units and a scale: {1, 4} is 0.0001. The WHERE drops the minimum,
  // leaving 0.0001 and then the maximum.
  EXPECT_EQ(std::get<Decimal>(r.rows[0][0]), (Decimal{1, 4}));
  EXPECT_EQ(std::get<Decimal>(r.rows[1][0]), (Decimal{INT64_MAX, 4}));
  // The same maximum in decimal(28,10) has six more decimal places, so its units are INT64_MAX
  // times 10^6, which needs the 128-bit type.
  EXPECT_EQ(std::get<Decimal>(r.rows[1][1]), (Decimal{__int128{INT64_MAX} * 1000000, 10}));
  // This is -2^63 units at scale 4, the money minimum. It is written as -9223372036854775807 - 1
  // because 9223372036854775808 does not fit a signed 64-bit literal. The count of 1 is the row
  // the earlier WHERE excluded.
  const std::vector<Value> params{Decimal{-9223372036854775807 - 1, 4}};
  const Rowset p = first_rowset(cn_->execute("select count(*) from t where a = ?", params));
  EXPECT_EQ(render_rows(p), std::vector<std::string>{"1"});
}

// A database whose money columns were kept as REAL before exact storage is
// refused with a message to recreate it, never misread.
TEST_F(SqliteBackendTest, DatabaseOfInexactStorageIsRefused) {
  // Release the fixture's connection before the file is written through a raw SQLite handle.
  cn_.reset();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path_.string().c_str(), &raw), SQLITE_OK);
  // SQLite takes any declared type name, so the table is created with MONEY_REAL here, outside the
  // backend, without error.
  ASSERT_EQ(sqlite3_exec(raw, "create table t_Old (FID INT, FAmount MONEY_REAL); insert into t_Old values (1, 1.5)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  cn_ = open_another();
  try {
    // Reading must throw DbError; reaching the next line means the column was read, and the test
    // fails. The message must name the type and ask for the database to be recreated.
    cn_->execute("select FAmount from t_Old");
    ADD_FAILURE() << "an old database was read";
  } catch (const DbError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("MONEY_REAL"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Recreate it"));
  }
}

}  // namespace
}  // namespace qomar::db::testing
