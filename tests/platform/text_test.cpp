/*
 * Tests the text helpers: positional %n substitution in captions, nz replacing only null and empty
 * variants, trimming of spaces only, left-to-right replace_all, case-insensitive equality and
 * StringBuilder appending.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace qomar {
namespace {

TEST(TextTest, FormatCaptionPutsValuesByPosition) {
  struct Case {
    const char* format;
    std::vector<std::string> values;
    const char* expected;
  };
  // Positions start at 1, may repeat and may be two digits; %0, a position past the values and a
  // bare % stay as written.
  const Case cases[] = {
      {"%1年%2月", {"2026", "5"}, "2026年5月"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1%1", {"x"}, "xx"},
      {"%3 stays", {"a", "b"}, "%3 stays"},
      {"100% and %", {"a"}, "100% and %"},
      {"%10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"%0", {"a"}, "%0"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.format);
    EXPECT_EQ(format_caption(tc.format, tc.values), tc.expected);
  }
}

TEST(TextTest, NzReplacesNullAndEmptyOnly) {
  EXPECT_EQ(nz(Variant::null(), "").to_string(), "");
  EXPECT_EQ(nz(Variant(), 0).to_long(), 0);
  // Zero and empty text are values, not empty, so nz keeps them.
  EXPECT_EQ(nz(Variant(int32_t{0}), 5).to_long(), 0);
  EXPECT_EQ(nz(Variant(""), "x").to_string(), "");
}

TEST(TextTest, TrimRemovesBlanksOnly) {
  EXPECT_EQ(trim("  期初余额  "), "期初余额");
  EXPECT_EQ(ltrim("  a "), "a ");
  EXPECT_EQ(rtrim("  a "), "  a");
  // Tabs are not blanks here.
  EXPECT_EQ(trim("\ta\t"), "\ta\t");
}

TEST(TextTest, ReplaceAllAndCaseHelpers) {
  EXPECT_EQ(replace_all(" ##tAlias##.FCustomer in ##tAlias##", "##tAlias##", "c"), " c.FCustomer in c");
  // Matches do not overlap: "aaa" becomes "b" plus the leftover "a".
  EXPECT_EQ(replace_all("aaa", "aa", "b"), "ba");
  EXPECT_TRUE(iequals("FNumber", "fnumber"));
  EXPECT_FALSE(iequals("FNumber", "FNumbe"));
  StringBuilder sb;
  sb << "select "
     << "1";
  sb.append(" from t");
  EXPECT_EQ(sb.str(), "select 1 from t");
}

}  // namespace
}  // namespace qomar
