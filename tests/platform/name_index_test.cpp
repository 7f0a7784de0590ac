#include "platform/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qomar {
namespace {

// The index finds what a search from the front with iequals finds, for names
// that differ in case, in length, or only in characters that are no letters
// but differ from one by bit 5 ('@' and '`', '[' and '{').
TEST(NameIndexTest, FindsWhatAScanFromTheFrontFinds) {
  const std::vector<std::string> names = {"FAmount", "FAMOUNT", "FAmountFor", "F@", "F`", "F[x]", "F{x}", "", "FID"};
  NameIndex index;
  for (size_t i = 0; i < names.size(); ++i) index.add(names[i], i);
  struct Case {
    std::string looked_up;
    int expected;
  };
  const Case cases[] = {
      {"FAmount", 0}, {"famount", 0}, {"FAMOUNT", 0}, {"famountfor", 2}, {"F@", 3},  {"F`", 4},         {"f[X]", 5},
      {"f{X}", 6},    {"", 7},        {"fid", 8},     {"FAmoun", -1},    {"FA", -1}, {"FAmountFo", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(index.find(c.looked_up), c.expected) << c.looked_up;
}

}  // namespace
}  // namespace qomar
