// The text a Variant holds: every length on either side of the inline size,
// embedded zero bytes and UTF-8, through copies, moves and assignments.
#include "platform/compact_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/variant.h"

namespace qomar {
namespace {

std::vector<std::string> texts() {
  return {"",
          "a",
          std::string(14, 'x'),
          std::string(15, 'y'),
          std::string(16, 'z'),
          std::string("with\0zero", 9),
          std::string("\0", 1) + std::string(20, 'q'),
          "期初余额",
          "客户名称很长的一家公司",
          std::string(100000, 'w')};
}

TEST(CompactTextTest, KeepsEveryByteThroughCopiesMovesAndAssignments) {
  for (const std::string& text : texts()) {
    SCOPED_TRACE(text.size());
    const CompactText original(text);
    EXPECT_EQ(original.view(), text);

    CompactText copy(original);
    EXPECT_EQ(copy.view(), text);
    CompactText moved(std::move(copy));
    EXPECT_EQ(moved.view(), text);
    EXPECT_EQ(copy.view(), "");  // NOLINT(bugprone-use-after-move): a moved-from text is empty

    // Assignment over a text of the other kind (inline over heap and back).
    CompactText assigned(std::string(40, '#'));
    assigned = original;
    EXPECT_EQ(assigned.view(), text);
    CompactText short_one("s");
    short_one = std::move(assigned);
    EXPECT_EQ(short_one.view(), text);
    const CompactText& same = short_one;
    short_one = same;  // assigned to itself, the text stays
    EXPECT_EQ(short_one.view(), text);

    EXPECT_EQ(original, CompactText(text));
    EXPECT_FALSE(original == CompactText(text + "."));
  }
}

// A default string_view holds no pointer: the text is empty, not undefined
// (the sanitizers fail this test when the null pointer reaches memcpy).
TEST(CompactTextTest, AnEmptyViewWithoutAPointerIsTheEmptyText) {
  const std::string_view nothing;
  EXPECT_EQ(CompactText(nothing).view(), "");
  EXPECT_EQ(Variant(nothing).to_string(), "");
}

TEST(CompactTextTest, VariantTextIsUnchangedAndComparesByValue) {
  for (const std::string& text : texts()) {
    SCOPED_TRACE(text.size());
    const Variant value(text);
    EXPECT_EQ(value.type(), VarType::String);
    EXPECT_EQ(value.to_string(), text);
    EXPECT_EQ(value, Variant(std::string_view(text)));
    EXPECT_EQ(std::get<std::string>(value.to_db()), text);
  }
  EXPECT_FALSE(Variant("abc") == Variant("abd"));
}

}  // namespace
}  // namespace qomar
