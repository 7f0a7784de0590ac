/*
 * Tests the Dictionary and the Vector. Dictionary keys match in any ASCII letter case, keep the
 * spelling they were first set with, and are listed in the order they were added. A read of an
 * absent key raises an AutomationError with an HRESULT-style number, while get_or returns the
 * default it is given. Vector positions run from first_index 1 up to last_index, which equals the
 * count, and any position outside that range raises.
 */
#include "platform/dictionary.h"

#include <gtest/gtest.h>

#include "platform/automation_error.h"

namespace qomar {
namespace {

TEST(DictionaryTest, KeysIgnoreLetterCaseAndKeepTheirFirstSpelling) {
  Dictionary d;
  d.set("DateFrom", "2024-01-01");
  // The second set differs only in case, so it replaces the value but not the stored spelling: the
  // count stays 2 and keys() still reports "DateFrom".
  d.set("datefrom", "2024-02-01");
  d.set("bSortByNumber", true);
  EXPECT_EQ(d.count(), 2u);
  EXPECT_EQ(d.get("DATEFROM").to_string(), "2024-02-01");
  EXPECT_TRUE(d.exists("BSORTBYNUMBER"));
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"DateFrom", "bSortByNumber"}));
  // Only ASCII letters fold: other bytes compare exactly.
  d.set("名称", 1);
  EXPECT_FALSE(d.exists("名稱"));
}

TEST(DictionaryTest, AbsentKeysRaiseOrGiveTheDefault) {
  Dictionary d;
  d.set("bFDate", Variant::null());
  // A key that is stored with a null value counts as present, so get_or returns the stored null
  // and not the default false.
  EXPECT_TRUE(d.get_or("bFDate", false).is_null());
  EXPECT_EQ(d.get_or("chkShowAll", false).to_bool(), false);
  try {
    // get on a key that was never set throws, and the description names the missing key.
    d.get("iStartYear");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kInvalidArgument);
    EXPECT_NE(e.description().find("iStartYear"), std::string::npos);
  }
}

TEST(DictionaryTest, AddRefusesADuplicateKeyInAnyLetterCase) {
  Dictionary d;
  d.add("UserID", "1");
  try {
    // add, unlike set, refuses a key that already exists in any letter case, and the first value
    // stays, as the check below shows.
    d.add("userid", "2");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kDuplicateKey);
  }
  EXPECT_EQ(d.get("USERID").to_string(), "1");
}

TEST(DictionaryTest, RemoveKeepsTheOtherKeysFindable) {
  Dictionary d;
  for (const char* key : {"a", "b", "c", "d"}) d.set(key, key);
  // remove reports whether a key was found, so removing the same key again, in another case,
  // returns false.
  EXPECT_TRUE(d.remove("B"));
  EXPECT_FALSE(d.remove("b"));
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"a", "c", "d"}));
  // These lookups check that the keys left after a removal, and a key set afterwards, are still
  // found in any case.
  EXPECT_EQ(d.get("c").to_string(), "c");
  EXPECT_EQ(d.get("D").to_string(), "d");
  d.set("e", "e");
  EXPECT_EQ(d.get("e").to_string(), "e");
}

TEST(DictionaryTest, HoldsObjectsByReference) {
  auto outer = Dictionary::create();
  auto inner = Dictionary::create();
  // The shared object itself is stored, so a value set through inner after storing is seen through
  // outer.
  outer->set_object("dictRightAccess", inner);
  inner->set("NeedAccess", true);
  EXPECT_TRUE(outer->get("dictRightAccess").to_dictionary()->get("NeedAccess").to_bool());
}

TEST(VectorTest, PositionsRunFromOneToTheCount) {
  Vector v;
  // An empty Vector has first_index 1 and last_index 0, so a loop from first to last runs zero
  // times.
  EXPECT_EQ(v.first_index(), 1u);
  EXPECT_EQ(v.last_index(), 0u);
  v.add("2024.1");
  v.add("2024.3");
  // insert(n, x) places x at position n and moves the later items up; with three items, insert(4,
  // …) on the next line appends.
  v.insert(2, "2024.2");
  v.insert(4, "2024.4");
  std::string seen;
  for (size_t i = v.first_index(); i <= v.last_index(); ++i) seen += v.item(i).to_string() + ";";
  EXPECT_EQ(seen, "2024.1;2024.2;2024.3;2024.4;");
  v.remove(1);
  EXPECT_EQ(v.item(1).to_string(), "2024.2");
  // After remove(1) three items remain, so both 0 and 4 fall outside 1..3.
  for (size_t bad : {size_t{0}, size_t{4}}) {
    try {
      v.item(bad);
      ADD_FAILURE() << bad;
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), hresult::kSubscriptOutOfRange);
    }
  }
  v.clear();
  EXPECT_EQ(v.count(), 0u);
}

}  // namespace
}  // namespace qomar
