// The TSQL_CI collation and the text conversions, where SQL Server's
// Chinese_PRC_CI_AS database and its varchar(n) rules differ from SQLite.
#include "platform/db/collation.h"
#include "tests/db/sqlite_functions_fixture.h"

namespace qomar::db::sqlite::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

using CollationTest = SqliteFunctionsTest;

TEST(CompareText, OrdersLikeTheDatabaseCollation) {
  const struct {
    const char* a;
    const char* b;
    int expected;  // sign of compare_text(a, b)
  } cases[] = {
      {"abc", "ABC", 0},     // case ignored
      {"abc", "abc   ", 0},  // trailing blanks ignored
      {"ＡＢＣ", "abc", 0},  // full-width letters fold to ASCII
      {"ａ１", "A1", 0},
      {"abc", "abc\xe3\x80\x80", 0},  // a trailing ideographic space is a blank too
      {"Zeta", "alpha", 1},           // binary order would put 'Z' first
      {"a\t", "a", -1},               // a tab sorts below the blank padding
      {"a", "a!", -1},
      {"9", "A", -1},          // digits before letters
      {"A.1", "A1", -1},       // '.' before digits
      {"zzzzzz", "张三", -1},  // ASCII sentinels before Chinese text
      {"李四", "张三", -1},    // pinyin: Li before Zhang (code points say otherwise)
      {"本年累计", "本期合计", -1},
      {"本期合计", "期初余额", -1},
      {"É", "é", 0},  // Latin-1 case folds, accents stay
      {"e", "é", -1},
      {"Я", "я", 0},
      {"\xF0\x9F\x98\x80", "齐", 1},  // characters outside the table come last
      {"", "   ", 0},
      {"", "a", -1},
  };
  for (const auto& c : cases) {
    const int result = compare_text(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.a << " vs " << c.b;
    const int reverse = compare_text(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(CompareText, SharedPrefixEndingInsideACharacter) {
  // 期 (E6 9C 9F) and 本 (E6 9C AC) share two bytes; the comparison must not
  // resume in the middle of the character.
  EXPECT_GT(compare_text("期", "本"), 0);
  EXPECT_LT(compare_text("a本", "a期"), 0);
}

TEST_F(CollationTest, OrderByCaptionsDescending) {
  exec("create table c (FExplanation varchar(20) collate TSQL_CI)");
  exec("insert into c values ('本期合计'), ('本年累计'), ('期初余额')");
  EXPECT_EQ(rows("select FExplanation from c order by FExplanation desc"),
            (Rows{{"期初余额"}, {"本期合计"}, {"本年累计"}}));
}

TEST_F(CollationTest, GroupsAndJoinsIgnoreCaseAndTrailingBlanks) {
  exec("create table a (FNumber varchar(20) collate TSQL_CI)");
  exec("insert into a values ('Abc'), ('abc '), ('ABC'), ('abd')");
  EXPECT_EQ(rows("select count(*) from a group by FNumber order by FNumber"), (Rows{{"3"}, {"1"}}));
  EXPECT_EQ(rows("select count(distinct FNumber) from a"), (Rows{{"2"}}));
  EXPECT_EQ(rows("select count(*) from a where FNumber = 'ABC  '"), (Rows{{"3"}}));
  EXPECT_EQ(rows("select count(*) from a x join a y on x.FNumber = y.FNumber"), (Rows{{"10"}}));
  // The range bound with a 'Z' suffix keeps every number of the prefix.
  EXPECT_EQ(rows("select count(*) from a where FNumber <= 'ab' || 'Z'"), (Rows{{"4"}}));
}

TEST_F(CollationTest, CompareTextFunction) {
  const TextCase cases[] = {
      {"tsql_compare_text('a', 'B')", "-1"},    {"tsql_compare_text('B', 'a')", "1"},
      {"tsql_compare_text('x ', 'X')", "0"},    {"tsql_compare_text('中', 'A')", "1"},
      {"tsql_compare_text(10, '9')", "-1"},  // compared as text
      {"tsql_compare_text(NULL, 'a')", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

using TextConversionTest = SqliteFunctionsTest;

TEST_F(TextConversionTest, AssignmentToVarcharChecksTheLength) {
  const TextCase cases[] = {
      {"tsql_to_varchar('abc', 3)", "abc"},
      {"tsql_to_varchar('abc   ', 3)", "abc"},  // only blanks lost: no error
      {"tsql_to_varchar('中文', 4)", "中文"},   // 2 bytes per Chinese character
      {"tsql_to_varchar('abc', -1)", "abc"},
      {"tsql_to_varchar(3, 10)", "3"},
      {"tsql_to_varchar(12345, 2)", "*"},  // int too long for varchar
      {"tsql_to_varchar(1.5, 10)", "1.5"},
      {"tsql_to_varchar(0.1, 10)", "0.1"},
      {"tsql_to_varchar(1e20, 30)", "100000000000000000000"},
      {"tsql_to_varchar(NULL, 3)", "NULL"},
      {"tsql_to_nvarchar('中文', 2)", "中文"},  // UTF-16 units
      {"tsql_to_nvarchar('abc  ', 3)", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
  const ErrorCase errors[] = {
      {"tsql_to_varchar('abcd', 3)", 8152},
      {"tsql_to_varchar('中文', 3)", 8152},
      {"tsql_to_varchar('a  b', 3)", 8152},
      {"tsql_to_varchar(123.456, 3)", 8115},
      {"tsql_to_nvarchar('中文字', 2)", 8152},
      {"tsql_to_nvarchar(12345, 2)", 8115},  // int to nvarchar fails rather than '*'
  };
  for (const auto& c : errors) EXPECT_EQ(error_number(c.expression), c.number) << c.expression;
  EXPECT_EQ(eval("select tsql_to_varchar('abcd', 3)").error, "[8152] String or binary data would be truncated.");
}

TEST_F(TextConversionTest, CastTruncatesWithoutSplittingCharacters) {
  const TextCase cases[] = {
      {"tsql_cast_varchar('abcdefghijkl', 10)", "abcdefghij"},  // SQLite's CAST keeps all 12
      {"tsql_cast_varchar('中文字', 5)", "中文"},
      {"tsql_cast_varchar('中文字', 4)", "中文"},
      {"tsql_cast_varchar('中文字', -1)", "中文字"},
      {"tsql_cast_varchar(2005, 4)", "2005"},
      {"tsql_cast_varchar(12345, 4)", "*"},
      {"tsql_cast_nvarchar('中文字', 2)", "中文"},
      {"tsql_cast_nvarchar('a\xF0\x9F\x98\x80"
       "b', 2)",
       "a"},  // a surrogate pair takes two units
      {"tsql_cast_nvarchar(NULL, 10)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
  EXPECT_EQ(error_number("tsql_cast_varchar(123.456, 4)"), 8115);
}

TEST_F(TextConversionTest, NumbersAsText) {
  const TextCase cases[] = {
      {"tsql_str(3)", "3"},
      {"tsql_str(0.1)", "0.1"},
      {"tsql_str(0.1 + 0.2)", "0.3"},
      {"tsql_str(5.0)", "5"},
      {"tsql_str(-0.0)", "0"},
      {"tsql_str(1e-7)", "0.0000001"},
      {"tsql_str(123456789012.5)", "123456789012.5"},
      {"tsql_str(123456789012.3456)", "123456789012.3456"},
      {"tsql_str(1e20)", "100000000000000000000"},
      {"tsql_str(1.5, 4)", "1.5000"},
      {"tsql_str(2.675, 2)", "2.68"},
      {"tsql_str(7, 2)", "7.00"},
      {"tsql_str(-0.5, 0)", "-1"},
      {"tsql_str('x')", "x"},
      {"tsql_str(NULL)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

TEST_F(TextConversionTest, CharIndex) {
  const TextCase cases[] = {
      {"charindex('.', '1.2.3')", "2"},    {"charindex('.', '1.2.3', 3)", "4"},
      {"charindex('.', '1.2.3', 0)", "2"}, {"charindex('.', '1.2.3', 9)", "0"},
      {"charindex('x', 'abc')", "0"},      {"charindex('B', 'abc')", "2"},  // letter case ignored
      {"charindex('文', '中文')", "2"},                                     // characters, not bytes
      {"charindex('', 'abc')", "0"},       {"charindex('.', NULL)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
}

}  // namespace
}  // namespace qomar::db::sqlite::testing
