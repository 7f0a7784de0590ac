// Batches that differ only in their literals share one translation; each run
// must still convert its own literals as SQL Server would.
#include "tests/db/sqlite_backend_fixture.h"

#include <sstream>

namespace qomar::db::testing {
namespace {

// Fixture whose temp table #t has one column each of int, varchar(5), datetime, money and bit, so
// one insert shape carries literals bound for five different conversions.
class ShapeCache : public SqliteBackendTest {
 protected:
  // The base SetUp runs first; the create table then goes through the connection cn_ it leaves
  // ready, so each test here starts from an empty #t.
  void SetUp() override {
    SqliteBackendTest::SetUp();
    // FName's limit of five is what the overflow test exceeds with the six characters of 'abcdef'.
    cn_->execute("create table #t (FID int, FName varchar(5), FDate datetime, FAmount money, FFlag bit)");
  }
  // Splices the values text verbatim into a fixed column list, so successive calls differ only in
  // their literals and share one statement shape; quotes inside a text literal must already be
  // doubled, as in 'x''y'.
  void insert(const std::string& values) {
    cn_->execute("insert into #t (FID, FName, FDate, FAmount, FFlag) values (" + values + ")");
  }
};

// The first insert is translated and cached, the next two reuse it. Traced: '2005-3-1' becomes
// 2005-03-01 with no time shown, '' in the datetime column becomes the base date 1900-01-01 while
// '' in FName stays empty, 1.5 and -2.25 gain money's four decimals, 'x''y' is stored as x'y and
// '2005/12/31 10:00' becomes 2005-12-31 10:00:00.
TEST_F(ShapeCache, EachRunConvertsItsOwnLiterals) {
  insert("1, 'abc', '2005-3-1', 1.5, 0");
  insert("2, '', '', -2.25, 1");
  insert("3, 'x''y', '2005/12/31 10:00', 12345.6789, 1");
  EXPECT_EQ(render_rows(query("select FID, FName, FDate, FAmount, FFlag from #t order by FID")),
            (std::vector<std::string>{"1|abc|2005-03-01|1.5000|0", "2||1900-01-01|-2.2500|1",
                                      "3|x'y|2005-12-31 10:00:00|12345.6789|1"}));
}

// The first insert stores the translation; the second reuses it with a name one character over
// varchar(5), and the failure must come from that run's own literal.
TEST_F(ShapeCache, ErrorsOfALaterRunAreItsOwn) {
  insert("1, 'abc', '2005-01-01', 1, 0");
  try {
    insert("2, 'abcdef', '2005-01-01', 1, 0");
    // Reached only when the overflowing insert did not throw.
    FAIL() << "varchar(5) overflow must fail";
  } catch (const DbError& e) {
    EXPECT_EQ(e.native_error(), 8152);
    // The description must quote 'abcdef', not the 'abc' of the run that filled the cache, so the
    // message is built from this run's literal.
    EXPECT_NE(e.errors().front().description.find("'abcdef'"), std::string::npos);
  }
  // A count of 1 shows the failed insert left no row behind.
  EXPECT_EQ(render_rows(query("select count(*) from #t")), (std::vector<std::string>{"1"}));
}

// The insert text is the same before and after the table changes, so a reused translation that
// kept money's conversion for FAmount would store 1.2346 instead of the int 1.
TEST_F(ShapeCache, TranslationFollowsATableRecreatedWithOtherTypes) {
  insert("1, 'abc', '2005-01-01', 1.23456, 0");
  // Dropping and recreating in one batch turns FAmount from money into int while every other
  // column keeps its type.
  cn_->execute("drop table #t create table #t (FID int, FName varchar(5), FDate datetime, FAmount int, FFlag bit)");
  insert("1, 'abc', '2005-01-01', 1.23456, 0");
  EXPECT_EQ(render_rows(query("select FAmount from #t")), (std::vector<std::string>{"1"}));
}

// Traced for FID 1: 10 + 0.1 - 0.3 + 5 + 0.2 = 15 exactly, since money is exact; for FID 2: 20 / 4
// = 5.
TEST_F(ShapeCache, UpdatesWithLiteralArithmetic) {
  insert("1, 'a', '2005-01-01', 10, 0");
  insert("2, 'b', '2005-01-01', 20, 0");
  // The four literals differ in sign, digits and decimals yet make one update shape, so the last
  // three runs reuse the first one's translation.
  for (const char* amount : {"0.1", "-0.3", "5", "0.2"}) {
    cn_->execute(std::string("Update #t set FAmount=FAmount +(") + amount + ") where FID=1");
  }
  cn_->execute("Update #t set FAmount=FAmount/4 where FID=2");
  // Dividing by zero fails with 8134 and leaves FID 2 at 5, as the final select confirms.
  EXPECT_EQ(error_of("Update #t set FAmount=FAmount/0 where FID=2"), 8134);
  EXPECT_EQ(render_rows(query("select FAmount from #t order by FID")), (std::vector<std::string>{"15.0000", "5.0000"}));
}

// A text literal is bound and stored as text whatever it reads like: a sign,
// an exponent beyond a float's range, a hexadecimal prefix or blanks around
// digits make no number of it. Each statement runs twice, translated and
// cached the first time, from the cache the second.
TEST_F(ShapeCache, TextLiteralsStayTextWhateverTheyReadLike) {
  // Each entry is spliced between quotes as it stands, so none may hold a quote, and each fits the
  // columns' 50 characters; the empty entry must come back as empty text, which renders as nothing
  // rather than NULL.
  const std::vector<std::string> texts = {
      "-1e300",
      "1e400",
      "1e-400",
      "-5",
      "-0",
      "+7",
      "-1.5",
      "0x10",
      " 12 ",
      "-",
      "--1",
      "-abc",
      "",
      "-9223372036854775809",
      "99999999999999999999999999999999999999999",
  };
  // varchar takes the plain literal and nvarchar the N'' one, so both kinds of text literal are
  // checked.
  cn_->execute("create table #s (FID int, FText varchar(50), FUni nvarchar(50))");
  std::vector<std::string> expected;
  // Pre-incremented below, so the rows take ids 1 to 30: two per text, 2k+1 and 2k+2 for the text
  // at index k.
  int id = 0;
  for (const std::string& text : texts) {
    for (int run = 0; run < 2; ++run) {
      cn_->execute("insert into #s (FID, FText, FUni) values (" + std::to_string(++id) + ", '" + text + "', N'" + text +
                   "')");
      // The expected row repeats the text unchanged in both columns, so any conversion to a number
      // would show as a mismatch.
      expected.push_back(std::to_string(id) + "|" + text + "|" + text);
    }
  }
  // The whole update and count pass runs twice, so the second pass finds each statement's
  // translation already cached.
  for (int run = 0; run < 2; ++run) {
    for (const std::string& text : texts) {
      // Sets FUni to the value it already holds, but from a varchar literal rather than N'', and
      // the where clause picks both rows of this text.
      cn_->execute("update #s set FUni = '" + text + "' where FText = '" + text + "'");
      // A count of exactly 2 means the text comparisons matched both rows of this text and nothing
      // else, and that FUni still equals the text after the update.
      EXPECT_EQ(render_rows(query("select count(*) from #s where FText = '" + text + "' and FUni = N'" + text + "'")),
                (std::vector<std::string>{"2"}))
          << text;
    }
  }
  // The final listing shows the updates left every stored value as inserted, in id order.
  EXPECT_EQ(render_rows(query("select FID, FText, FUni from #s order by FID")), expected);
}

// A batch's rowsets (column metadata and rows) or its errors, as text.
std::string outcome(Connection& cn, const std::string& batch, bool uncached) {
  // Collects one line per row count, a line of column metadata plus one line per row for each
  // rowset, or one line per reported error, so two runs of a batch compare as plain strings.
  std::ostringstream out;
  try {
    // A batch with parameters never takes the shape cache.
    std::vector<Result> results = uncached ? cn.execute(batch, std::vector<Value>{}) : cn.execute(batch);
    for (const Result& r : results) {
      // Statements without a rowset still print their affected-row count, so inserts, updates and
      // deletes are compared too.
      if (!r.is_rowset) {
        out << "rows affected " << r.row_count << "\n";
        continue;
      }
      // Name, numeric type code, size, precision, scale and nullability are all printed, so a
      // cached path that returned the right rows with other column metadata would still differ.
      for (const Column& c : r.rowset.columns) {
        out << c.name << ":" << static_cast<int>(c.type) << "," << c.size << "," << c.precision << "," << c.scale << ","
            << c.nullable << " ";
      }
      out << "\n";
      for (const std::string& row : render_rows(r.rowset)) out << row << "\n";
    }
  } catch (const DbError& e) {
    // When execute throws, results never reaches the loop, so a failing batch's text holds only
    // its errors, each with its native number and description.
    for (const ErrorInfo& info : e.errors()) out << "error " << info.native_error << ": " << info.description << "\n";
  }
  return out.str();
}

// Adds three rows to #t with FID 0, 1 and 2 and FAmount 1.5, -2.25 and 12345.6789, the last with
// NULL name and date, and a one-row #u for joins and subqueries.
class CachedSelect : public ShapeCache {
 protected:
  void SetUp() override {
    ShapeCache::SetUp();
    insert("0, 'abc', '2005-03-01', 1.5, 0");
    insert("1, 'ab', '2005-03-02', -2.25, 1");
    insert("2, NULL, NULL, 12345.6789, 1");
    cn_->execute("create table #u (FID int, FNote nvarchar(10))");
    cn_->execute("insert into #u (FID, FNote) values (1, N'one')");
  }
  // Runs the batch twice through the cache (translation stored, then reused)
  // and once outside it; all three must agree.
  void expect_same_as_uncached(const std::string& batch) {
    // The uncached run goes first, with an empty parameter list, so the expected text never comes
    // from the cache; the first cached call then stores a translation or reuses one left by an
    // earlier batch of the same shape, and the second reuses it.
    const std::string expected = outcome(*cn_, batch, true);
    EXPECT_EQ(outcome(*cn_, batch, false), expected) << batch;
    EXPECT_EQ(outcome(*cn_, batch, false), expected) << batch;
  }
};

// Each group shares one shape; the literals differ in value, length or class.
TEST_F(CachedSelect, RowsAndColumnTypesMatchTheUncachedPath) {
  // Later batches in a group reuse the translation stored by the first. Traced for the FAmount
  // group over 1.5, -2.25 and 12345.6789: > 1.5 matches FID 2 only, > -2.2500 and > 0.0 match FID
  // 0 and 2, and > 100000000000000000000 matches none.
  const std::vector<std::vector<std::string>> groups = {
      {"select * from #t where FID = 1", "select * from #t where FID = 2", "select * from #t where FID = 0"},
      {"select FID, FName from #t where FName = 'abc' or FName = 'ab '",
       "select FID, FName from #t where FName = 'x' "
       "or FName = 'abcdefgh'"},
      {"select FID from #t where FAmount > 1.5", "select FID from #t where FAmount > -2.2500",
       "select FID from #t where FAmount > 0.0", "select FID from #t where FAmount > 100000000000000000000"},
      {"select FID from #t where FDate < '2005-03-02'", "select FID from #t where FDate < '2005/3/3 10:00'"},
      {"select 'ab' FTag, FID from #t where FID in (1, 2) order by 2",
       "select 'abcdef' FTag, FID from #t where FID "
       "in (0, 1) order by 1"},
      {"select left(FName, 1) FL from #t where FID < 2", "select left(FName, 3) FL from #t where FID < 9"},
      {"select top 1 FID from #t where FFlag = 1 order by FID",
       "select top 2 FID from #t where FFlag = 0 order by FID"},
      {"select 1.5 * FAmount FA, FID from #t where FID = 1", "select 2 * FAmount FA, FID from #t where FID = 1"},
      {"select FFlag, count(*) FN, sum(FAmount) FS from #t where FID >= 0 group by FFlag having count(*) > 1",
       "select FFlag, count(*) FN, sum(FAmount) FS from #t where FID >= 1 group by FFlag having count(*) > 0"},
      {"select t.FID, u.FNote from #t t left join #u u on u.FID = t.FID and u.FNote = N'one' where t.FID > 0",
       "select t.FID, u.FNote from #t t left join #u u on u.FID = t.FID and u.FNote = N'two' where t.FID > 1"},
      {"select FID from #t where FID in (select FID from #u where FNote = N'one') and FName = 'ab'",
       "select FID from #t where FID in (select FID from #u where FNote = N'x') and FName = 'abc'"},
      {"select FID from #t where FName in ('ab', 'x') or FDate in ('2005-03-01') or FID in (-1, 2)",
       "select FID from #t where FName in ('abc', 'abcdefgh') or FDate in ('2005/3/2') or FID in (7, 8)"},
      {"select FID from #t where 1 < FID and not FAmount = 1.5",
       "select FID from #t where 0 < FID and not FAmount = 2"},
      {"select FID from #t where FDate < cast(year('2005-03-01') as varchar(4)) + '-03-02'",
       "select FID from #t where FDate < cast(year('2005-04-01') as varchar(4)) + '-13-01'",
       "select FID from #t where FDate < cast(year('2005-04-01') as varchar(4)) + '-03-01 10:00'"},
      {"select case when FID = 1 then 'one' else 'other' end FC from #t where FID = 1",
       "select case when FID = 2 then 'two' else 'different' end FC from #t where FID = 1"},
  };
  for (const std::vector<std::string>& group : groups) {
    for (const std::string& batch : group) expect_same_as_uncached(batch);
  }
}

// These batches divide by the FID of 0, compare FName's text with 1, compare FID with 'x' or '1',
// name an unknown column or name an unknown table; both cached runs must report the same rows, or
// the same numbers and descriptions, as the uncached one.
TEST_F(CachedSelect, ErrorsMatchTheUncachedPath) {
  for (const char* batch : {"select FAmount / FID from #t where FID = 1", "select FAmount / FID from #t where FID = 0",
                            "select FID from #t where FName = 1", "select FID from #t where FID = 'x'",
                            "select FID from #t where FID = '1'", "select FNope from #t where FID = 1",
                            "select FID from #nothing where FID = 1"}) {
    expect_same_as_uncached(batch);
  }
}

// The first two batches leave translations for the old #t cached before it is recreated.
TEST_F(CachedSelect, FollowsATableRecreatedWithOtherColumns) {
  expect_same_as_uncached("select * from #t where FID = 1");
  expect_same_as_uncached("select FID, FName from #t where FID = 1");
  // The new #t keeps FID, turns FName into decimal(9,2), drops FDate and adds FOther, so select *
  // gains another column list and the FDate batch must fail on both paths.
  cn_->execute("drop table #t create table #t (FID int, FName decimal(9,2), FOther varchar(3))");
  cn_->execute("insert into #t (FID, FName, FOther) values (2, 3.25, 'xyz')");
  for (const char* batch : {"select * from #t where FID = 2", "select FID, FName from #t where FID = 2",
                            "select FID, FDate from #t where FID = 2"}) {
    expect_same_as_uncached(batch);
  }
  // decimal(9,2) renders 3.25 with its two decimals.
  EXPECT_EQ(render_rows(query("select * from #t where FID = 2")), (std::vector<std::string>{"2|3.25|xyz"}));
}

// The cache keeps each statement's translation, so batches of any mix of the
// same statements reuse them; every statement still reports its own error.
TEST_F(ShapeCache, BatchesOfMixedStatementsMatchTheUncachedPath) {
  // The third batch divides FID 1's FAmount of 1.5 by zero and the fourth inserts 'toolong', seven
  // characters, into varchar(5), so errors fall mid-batch and at a batch's start among statements
  // shared with other batches.
  const std::vector<std::string> batches = {
      "insert into #t (FID, FName) values (1, 'a') insert into #t (FID, FName) values (2, 'b')",
      "update #t set FAmount = 1.5 where FID = 1 insert into #t (FID, FName) values (3, 'c')",
      ("insert into #t (FID, FName) values (4, 'd') update #t set FAmount = 2 where FID = 4 "
       "update #t set FAmount = FAmount / 0 where FID = 1 delete from #t where FID = 2"),
      "insert into #t (FID, FName) values (5, 'toolong') insert into #t (FID, FName) values (6, 'f')",
      "delete from #t where FID = 3 update #t set FAmount = 1.5 where FID = 6",
  };
  // Recreates #t so every run starts from the same empty table, then joins each batch's outcome
  // with the final contents, read uncached so only the batches' paths differ.
  auto run_all = [&](bool uncached) {
    cn_->execute("drop table #t create table #t (FID int, FName varchar(5), FDate datetime, FAmount money, FFlag bit)");
    std::string all;
    for (const std::string& batch : batches) all += outcome(*cn_, batch, uncached);
    return all + outcome(*cn_, "select FID, FName, FAmount from #t order by FID", true);
  };
  const std::string expected = run_all(true);
  // Both errors must appear in the expected text, or the comparisons below would not cover error
  // reporting.
  EXPECT_NE(expected.find("error 8134"), std::string::npos);
  EXPECT_NE(expected.find("error 8152"), std::string::npos);
  // The first cached run stores the translations and the second reuses them; both must match the
  // uncached text exactly.
  EXPECT_EQ(run_all(false), expected);
  EXPECT_EQ(run_all(false), expected);
}

// Decimal items of a VALUES row share a shape whatever their digits: each
// must still be converted to its column's type as it would be alone.
TEST_F(ShapeCache, DecimalValuesOfAnyPrecisionMatchTheUncachedPath) {
  // Every row sends its five literals to money, decimal(9,2), int, varchar(12) and bit, so one
  // literal meets five conversions.
  const char* create = "create table #n (FMoney money, FDec decimal(9,2), FInt int, FText varchar(12), FBit bit)";
  // Rows mix digit counts and signs: 9.999 and 0.005 need rounding into decimal(9,2), -2.5 and 0.9
  // go into int, 1234567.125 fills decimal(9,2)'s seven integer digits, 99999999.99 is eleven
  // characters for varchar(12), and -0.0 and 0.0001 go into bit.
  const std::vector<std::string> rows = {
      "1.5, 1.5, 1.5, 1.5, 1.5",
      "0.0, 0.00, 0.0, 0.0, 0.0",
      "-123456.7891, 9.999, -2.5, 12.25, 0.5",
      "1234567.125, 1234567.125, 7.75, 123456.7, -0.0",
      "12345678901.1234, 0.005, 0.9, 99999999.99, 3.25",
      "-0.0001, -0.015, -0.9, -0.0001, 0.0001",
  };
  // Creates #n, runs each row as its own insert batch, reads the table uncached and drops it, so
  // successive runs start empty.
  auto run_all = [&](bool uncached) {
    cn_->execute(create);
    std::string all;
    for (const std::string& row : rows) {
      all += outcome(*cn_, "insert into #n (FMoney, FDec, FInt, FText, FBit) values (" + row + ")", uncached);
    }
    all += outcome(*cn_, "select * from #n", true);
    cn_->execute("drop table #n");
    return all;
  };
  const std::string expected = run_all(true);
  EXPECT_EQ(run_all(false), expected);
  EXPECT_EQ(run_all(false), expected);
}

// More shapes than the cache holds: a statement whose translation a batch
// reuses must still run when the cache is emptied to store the others.
TEST_F(ShapeCache, ReusedTranslationsSurviveACacheFullOfShapes) {
  insert("1, 'a', '2005-01-01', 0, 0");
  insert("2, 'b', '2005-01-01', 0, 0");
  // Each batch gets a longer IN list, so 600 batches make 600 distinct shapes, while the first and
  // third statements have the same text every time and are reused.
  constexpr int kBatches = 600;
  std::string list = "0";
  for (int k = 0; k < kBatches; ++k) {
    list += ", 9";  // one more literal each time: a new shape
    cn_->execute(
        "update #t set FAmount = FAmount + 1 where FID = 1 update #t set FAmount = FAmount + 2 where FID in (" + list +
        ") update #t set FAmount = FAmount + 1 where FID = 2");
  }
  // Traced: the IN list holds only 0 and 9, matching neither row, so each batch adds 1 to FID 1
  // and 1 to FID 2; after 600 batches both hold 600.0000.
  EXPECT_EQ(
      render_rows(query("select FID, FAmount from #t order by FID")),
      (std::vector<std::string>{"1|" + std::to_string(kBatches) + ".0000", "2|" + std::to_string(kBatches) + ".0000"}));
}

}  // namespace
}  // namespace qomar::db::testing
